#include "ui/keyed_rows_model.h"

#include <QVariantMap>

namespace lumox::ui {
namespace {

QVariant id_of(const QVariant& row) { return row.toMap().value(QStringLiteral("id")); }

bool same_ids(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (id_of(a[i]) != id_of(b[i])) return false;
    return true;
}

}  // namespace

int KeyedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const {
    if (role != kEntryRole || !index.isValid() || index.row() >= rows_.size()) return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const { return {{kEntryRole, "entry"}}; }

void KeyedRowsModel::set_rows(const QVariantList& rows) {
    if (rows == rows_) return;
    if (!same_ids(rows, rows_)) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows_[i] == rows[i]) continue;
            rows_[i] = rows[i];
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed, {kEntryRole});
        }
    }
    emit rows_changed();
}

}  // namespace lumox::ui
