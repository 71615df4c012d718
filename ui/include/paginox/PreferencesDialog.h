#pragma once

#include <paginox/print_profile.h>

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace paginox {

// Edit ▸ Preferences: the print profile the Preflight checks use. OK keeps it in the settings
// file; readings made after that use it, while open details windows keep what they show.
class PreferencesDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // The profile the controls show.
    PrintProfile profile() const;
    void showProfile(const PrintProfile& profile);

    void accept() override;

private:
    QDoubleSpinBox* minPpi_;
    QDoubleSpinBox* errorPpi_;
    QDoubleSpinBox* minLineArtPpi_;
    QComboBox* rgb_;
    QSpinBox* maxSpotInks_;
    QDoubleSpinBox* minBleedMm_;
    QComboBox* mixedPageSizes_;
};

} // namespace paginox
