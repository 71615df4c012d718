#pragma once

#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <string>

class QProcess;

namespace paginox::testing {

// How a program run by a test ended, and what it wrote.
struct ProgramRun {
    int status = -1; // -1 when a signal ended the program
    int signal = 0;  // the signal that ended it
    std::string out;
    std::string err;
};

// A GUI platform that does not exist and no display: any initialisation of the GUI libraries
// fails in it.
QProcessEnvironment withoutWindowSystem();

// Runs program to its end. prepare may set the working directory or where the standard streams
// go before it starts; started runs once it has started.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = withoutWindowSystem(),
                      const std::function<void(QProcess&)>& prepare = {},
                      const std::function<void()>& started = {});

} // namespace paginox::testing
