#include "ui/keyed_rows_model.h"

#include <QSet>
#include <QVariantMap>
#include <optional>

namespace lumox::ui {
namespace {

QVariant id_of(const QVariant& row) { return row.toMap().value(QStringLiteral("id")); }
QString key_of(const QVariant& row) { return id_of(row).toString(); }

bool same_ids(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (id_of(a[i]) != id_of(b[i])) return false;
    return true;
}

// The ids of rows, or nothing when a row has none or two rows share one
// (such a list cannot be matched row for row).
std::optional<QSet<QString>> unique_keys(const QVariantList& rows) {
    QSet<QString> keys;
    for (const QVariant& row : rows) {
        const QString key = key_of(row);
        if (key.isEmpty() || keys.contains(key)) return std::nullopt;
        keys.insert(key);
    }
    return keys;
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
    if (same_ids(rows, rows_)) {
        change_in_place(rows);
    } else if (!insert_and_remove(rows)) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    emit rows_changed();
}

void KeyedRowsModel::change_in_place(const QVariantList& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows_[i] == rows[i]) continue;
        rows_[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed, {kEntryRole});
    }
}

// Rows that stay keep their delegates (and with them a reader's place and
// the keyboard focus): the rows that went are removed, the new ones inserted
// where they stand. Only when the rows that stay changed their order does
// the caller replace everything.
bool KeyedRowsModel::insert_and_remove(const QVariantList& rows) {
    const auto old_keys = unique_keys(rows_), new_keys = unique_keys(rows);
    if (!old_keys || !new_keys) return false;
    QStringList staying_before, staying_after;
    for (const QVariant& row : rows_)
        if (new_keys->contains(key_of(row))) staying_before << key_of(row);
    for (const QVariant& row : rows)
        if (old_keys->contains(key_of(row))) staying_after << key_of(row);
    if (staying_before != staying_after) return false;

    for (qsizetype last = rows_.size() - 1; last >= 0;) {
        if (new_keys->contains(key_of(rows_[last]))) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !new_keys->contains(key_of(rows_[first - 1]))) --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
        rows_.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    for (qsizetype i = 0; i < rows.size();) {
        if (old_keys->contains(key_of(rows[i]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < rows.size() && !old_keys->contains(key_of(rows[end]))) ++end;
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(end - 1));
        for (qsizetype j = i; j < end; ++j) rows_.insert(j, rows[j]);
        endInsertRows();
        i = end;
    }
    change_in_place(rows);
    return true;
}

}  // namespace lumox::ui
