#pragma once
// A list model over rows that each carry an "id" (QVariantMap rows, as the
// state objects hold them), for a view that builds only the rows in view;
// QML makes one as KeyedRowsModel (import Lumox).
// A new list with the same ids in the same order changes the rows in place:
// the view keeps its scroll position and its current row, and rebuilds
// nothing. A list that adds or drops rows (ids unique, the others in their
// order) inserts and removes just those; any other list replaces all rows.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariantList>

namespace lumox::ui {

class KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    // The list the model follows (QML binds it: rows: state.calendar_list).
    Q_PROPERTY(QVariantList rows READ rows WRITE set_rows NOTIFY rows_changed)

public:
    using QAbstractListModel::QAbstractListModel;

    // A delegate reads its whole row as `entry` (entry.id, entry.name, ...).
    static constexpr int kEntryRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList rows() const { return rows_; }
    void set_rows(const QVariantList& rows);
    Q_SIGNAL void rows_changed();

private:
    void change_in_place(const QVariantList& rows);
    bool insert_and_remove(const QVariantList& rows);

    QVariantList rows_;
};

}  // namespace lumox::ui
