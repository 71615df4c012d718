#include "net_service_stand_in.h"

#include "Class1.h"
#include "desktop_program.h"
#include <paginox/translation.h>

#include <QLocale>

// The desktop program as it starts from the command line, its check service replaced by a
// stand-in so that the launch report never leaves the machine: for the checks that run the
// program as a separate process on a display of their own.
int main(int argc, char** argv) {
    paginox::Class1 app(argc, argv);
    paginox::installTranslation(app, QLocale::system().uiLanguages());
    paginox::testing::ServiceStandIn service;
    paginox::startDesktopProgram(app, QCoreApplication::arguments().mid(1));
    return QCoreApplication::exec();
}
