#pragma once

#include "desktop_test_support.h"
#include "net_service_stand_in.h"

#include "Class1.h"
#include "desktop_program.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace paginox::testing {

// Runs the tests of a Test object inside the desktop program, started as with no document: its
// launch report goes to a stand-in, never to the network, and its start window goes, since the
// tests set up their own windows. What the program remembers between runs goes to a folder of
// the test run's own.
template <class Test> int runInDesktopProgram(int argc, char** argv) {
    QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    Class1 app(argc, argv, MenuBarPlacement::PerWindow);
    ServiceStandIn service;
    startDesktopProgram(app, {});
    QCoreApplication::processEvents();
    qDeleteAll(shownWindows<QWidget>());
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace paginox::testing
