#pragma once

#include <QStringList>

class QCoreApplication;

namespace paginox {

// True when the desktop's UI languages, most preferred first, ask for the English texts: any
// language but Japanese does. Japanese desktops, and a desktop without a chosen language (the C
// or POSIX locale), keep the program's Japanese source texts.
bool wantsEnglish(const QStringList& uiLanguages);

// Installs the English translation into the application when uiLanguages want it. Call before
// any window or menu is built.
void installTranslation(QCoreApplication& app, const QStringList& uiLanguages);

} // namespace paginox
