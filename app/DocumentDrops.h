#pragma once

#include <QObject>

namespace paginox {

// Takes documents dropped on any window of the program that accepts drops: each dropped file
// becomes an open-document event for the application, as if the desktop had handed it over.
// Installed as the application's event filter.
class DocumentDrops final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace paginox
