/*
 * Runs a program to its end for a test and collects its exit code or signal and its output, by
 * default in an environment where no GUI can start.
 */
#include "program_run.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace paginox::testing {

QProcessEnvironment withoutWindowSystem() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both variables gone, a toolkit finds no running display to fall back on.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "no-such-platform");
    return environment;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment,
                      const std::function<void(QProcess&)>& prepare,
                      const std::function<void()>& started) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (prepare)
        prepare(process);
    process.start(program, arguments);
    // A build that relinks the program while it is started makes it fail to start.
    EXPECT_TRUE(process.waitForStarted(-1)) << process.errorString().toStdString();
    if (started)
        started();
    // QProcess gathers the output while it waits, so a program that writes more than a pipe holds
    // does not block.
    process.waitForFinished(-1);

    ProgramRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    else
        run.signal = process.exitCode(); // Qt gives the signal's number there
    // Empty when prepare sent the standard streams elsewhere.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace paginox::testing
