#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <functional>

class QItemSelectionModel;

namespace paginox {

class DetailsPane;
class DetailsReading;
struct BatchRow;

// Shows the current row of a batch window's table in its details pane: what the row's facts tell
// at once, then what its details tell (a document's XMP alone), read on a details thread. Only
// the current row is read: a row that stops being current has its reading stopped and its result
// dropped. A pane out of sight (closed by its splitter) reads nothing until it shows again.
class RowDetailsReading final : public QObject {
public:
    using RowLookup = std::function<const BatchRow*(const QModelIndex&)>;
    RowDetailsReading(QItemSelectionModel* selection, RowLookup rowAt, DetailsPane* pane);

protected:
    // Shows the current row when the pane comes into sight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QModelIndex& current);

    QItemSelectionModel* const selection_;
    const RowLookup rowAt_;
    DetailsPane* const pane_;
    QPointer<DetailsReading> reading_;
    QPersistentModelIndex shown_;
};

} // namespace paginox
