/*
 * Lets the user edit a print profile: resolution limits, bleed, spot inks and severities. The
 * controls hold the edits: showProfile fills them, from the saved profile at first or from the
 * defaults on request, and profile reads them back. Nothing is stored until accept saves;
 * cancelling drops the edits.
 */
#include <paginox/PreferencesDialog.h>

#include <paginox/print_facts.h>
#include <paginox/profile_settings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace paginox {

namespace {

// Values pass through the box's range and decimals: with 0 decimals a stored 250.4 shows and reads
// back as 250, and a negative one as 0.
QDoubleSpinBox* figureBox(double most, int decimals, const QString& unit, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, most);
    box->setDecimals(decimals);
    box->setSuffix(QLatin1Char(' ') + unit);
    return box;
}

// The choices of a severity, most severe first.
QComboBox* severityBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(PreferencesDialog::tr("エラー"), int(Severity::Error));
    box->addItem(PreferencesDialog::tr("警告"), int(Severity::Warning));
    box->addItem(PreferencesDialog::tr("確認しない"), int(Severity::Off));
    return box;
}

Severity severityOf(const QComboBox* box) {
    return Severity(box->currentData().toInt());
}

// Each severity needs an item in severityBox: for one without, findData gives -1, nothing is
// selected, and severityOf would read back the value 0.
void showSeverity(QComboBox* box, Severity severity) {
    box->setCurrentIndex(box->findData(int(severity)));
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent), minPpi_(figureBox(greatestPpi, 0, QStringLiteral("ppi"), this)),
      errorPpi_(figureBox(greatestPpi, 0, QStringLiteral("ppi"), this)),
      minLineArtPpi_(figureBox(greatestPpi, 0, QStringLiteral("ppi"), this)),
      rgb_(severityBox(this)), maxSpotInks_(new QSpinBox(this)),
      minBleedMm_(figureBox(millimetresOfGreatestBleed, 1, QStringLiteral("mm"), this)),
      mixedPageSizes_(severityBox(this)) {
    setWindowTitle(tr("環境設定"));
    maxSpotInks_->setRange(0, 1000);

    auto* form = new QFormLayout;
    // The colon belongs to the visible label only; the accessible name goes without.
    const auto addRow = [form](const QString& label, QWidget* control) {
        control->setAccessibleName(label);
        form->addRow(label + QLatin1Char(':'), control);
    };
    addRow(tr("画像の最低解像度"), minPpi_);
    addRow(tr("エラーとする解像度"), errorPpi_);
    addRow(tr("モノクロ2階調画像の最低解像度"), minLineArtPpi_);
    addRow(tr("RGB"), rgb_);
    addRow(tr("特色の上限"), maxSpotInks_);
    addRow(tr("裁ち落としの最小幅"), minBleedMm_);
    addRow(tr("ページサイズの混在"), mixedPageSizes_);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* restore = buttons->button(QDialogButtonBox::RestoreDefaults);
    restore->setText(tr("標準に戻す"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    // The restore button neither accepts nor rejects, so it needs its own handler. It only fills
    // the controls with a default profile; the saved one changes when OK is pressed.
    connect(restore, &QPushButton::clicked, this, [this] { showProfile(PrintProfile()); });
    // accept is virtual, so this reaches the override below, which saves first.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, so it is not resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showProfile(savedProfile());
}

PrintProfile PreferencesDialog::profile() const {
    PrintProfile profile;
    profile.minPpi = minPpi_->value();
    profile.errorPpi = errorPpi_->value();
    profile.minLineArtPpi = minLineArtPpi_->value();
    profile.rgb = severityOf(rgb_);
    profile.maxSpotInks = maxSpotInks_->value();
    profile.minBleedMm = minBleedMm_->value();
    profile.mixedPageSizes = severityOf(mixedPageSizes_);
    return profile;
}

void PreferencesDialog::showProfile(const PrintProfile& profile) {
    minPpi_->setValue(profile.minPpi);
    errorPpi_->setValue(profile.errorPpi);
    minLineArtPpi_->setValue(profile.minLineArtPpi);
    showSeverity(rgb_, profile.rgb);
    maxSpotInks_->setValue(profile.maxSpotInks);
    minBleedMm_->setValue(profile.minBleedMm);
    showSeverity(mixedPageSizes_, profile.mixedPageSizes);
}

void PreferencesDialog::accept() {
    // Saved before the base call, which closes the dialog and emits accepted, so that whoever
    // reacts to that comes after the saving.
    saveProfile(profile());
    QDialog::accept();
}

} // namespace paginox
