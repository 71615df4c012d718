#pragma once

#include <QStringList>

namespace paginox {

class Class1;

// The desktop program: starts up in the desktop's language (English unless Japanese), runs the
// event loop until Quit and returns the exit status. The command-line arguments that Qt does not
// take for itself name documents to check.
int runDesktopProgram(int argc, char** argv);

// The start-up after the application object exists, in its fixed order: the shared menu bar,
// the application's handlers bound by item name and the window icon, then the launch report
// (Event_Open), then one open-document event per document, in order. On desktops without a global
// menu bar a start window appears when no document has opened a window.
void startDesktopProgram(Class1& app, const QStringList& documents);

} // namespace paginox
