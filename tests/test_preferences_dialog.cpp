/*
 * Works the preferences dialog as a user would: it sets controls found by their accessible names,
 * presses the standard buttons, and compares the profile in the dialog and the saved one with an
 * expected profile. The saved profile lives in QSettings, which main redirects to a temporary
 * folder and which is cleared before each test, so neither the user's settings nor an earlier test
 * can leak in.
 */
#include <paginox/PreferencesDialog.h>
#include <paginox/profile_settings.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace paginox;

namespace {

// Both the control's type and its full accessible name must match; the first match is returned, or
// null if there is none. The names are Japanese, so the dialog has to show its Japanese texts.
template <class Control> Control* control(const PreferencesDialog& dialog, const char* name) {
    for (Control* each : dialog.findChildren<Control*>())
        if (each->accessibleName() == QString::fromUtf8(name))
            return each;
    return nullptr;
}

void press(const PreferencesDialog& dialog, QDialogButtonBox::StandardButton which) {
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// Compares through the list of keys, so a profile field without a key there would not be noticed.
bool sameProfile(const PrintProfile& a, const PrintProfile& b) {
    for (const std::string_view key : profileKeys)
        if (profileValue(a, key) != profileValue(b, key))
            return false;
    return true;
}

} // namespace

class PreferencesDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function.
    void init() {
        QSettings(QStringLiteral("paginox-desk"), QStringLiteral("paginox-desk")).clear();
    }

    void okSavesWhatTheControlsHoldAndCancelDoesNot() {
        PreferencesDialog dialog;
        control<QDoubleSpinBox>(dialog, "画像の最低解像度")->setValue(250);
        control<QSpinBox>(dialog, "特色の上限")->setValue(4);
        control<QDoubleSpinBox>(dialog, "裁ち落としの最小幅")->setValue(5);
        QComboBox* rgb = control<QComboBox>(dialog, "RGB");
        rgb->setCurrentIndex(rgb->findText(QStringLiteral("エラー")));
        QComboBox* mixed = control<QComboBox>(dialog, "ページサイズの混在");
        mixed->setCurrentIndex(mixed->findText(QStringLiteral("確認しない")));
        press(dialog, QDialogButtonBox::Ok);

        PrintProfile expected;
        expected.minPpi = 250;
        expected.maxSpotInks = 4;
        expected.minBleedMm = 5;
        expected.rgb = Severity::Error;
        expected.mixedPageSizes = Severity::Off;
        QVERIFY(sameProfile(savedProfile(), expected));

        // A new dialog shows what was saved; Cancel leaves it.
        PreferencesDialog again;
        QVERIFY(sameProfile(again.profile(), expected));
        // An edit that differs from the saved value gives Cancel something to discard.
        control<QDoubleSpinBox>(again, "エラーとする解像度")->setValue(90);
        press(again, QDialogButtonBox::Cancel);
        QVERIFY(sameProfile(savedProfile(), expected));
    }

    void restoreDefaultsShowsTheDefaultsAndOkSavesThem() {
        PrintProfile changed;
        changed.minLineArtPpi = 800;
        changed.rgb = Severity::Off;
        saveProfile(changed);
        PreferencesDialog dialog;
        QVERIFY(sameProfile(dialog.profile(), changed));
        press(dialog, QDialogButtonBox::RestoreDefaults);
        QVERIFY(sameProfile(dialog.profile(), PrintProfile()));
        press(dialog, QDialogButtonBox::Ok);
        QVERIFY(sameProfile(savedProfile(), PrintProfile()));
    }
};

int main(int argc, char** argv) {
    // The paths must be set before any QSettings object is made, and the folder must outlive the
    // tests. Both formats are redirected.
    QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    PreferencesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences_dialog.moc"
