#pragma once

#include <QStringList>

class QCoreApplication;

namespace paginox {

// True when the desktop's UI languages, most preferred first, ask for the English texts: any
// language but Japanese does. Japanese desktops, and a desktop without a chosen language (the C
// or POSIX locale), keep the program's Japanese source texts.
bool wantsEnglish(const QStringList& uiLanguages);

// Installs the application's translations for uiLanguages: the program's English texts when
// they want English, else Qt's Japanese texts for its own dialogs and buttons. Call before any
// window or menu is built.
void installTranslation(QCoreApplication& app, const QStringList& uiLanguages);

} // namespace paginox
