// The rows model under a view: which rows a new list keeps (their delegates
// stay, with a reader's place and the keyboard focus), which it inserts or
// removes, and when it starts over.
#include "ui/keyed_rows_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QVariantMap>

namespace {

using lumox::ui::KeyedRowsModel;

// "a b c" → rows with those ids; a "name" that says which list it came from.
QVariantList rows(const QString& ids, const QString& from = QStringLiteral("old")) {
    QVariantList out;
    for (const QString& id : ids.split(' ', Qt::SkipEmptyParts))
        out.append(QVariantMap{{"id", id == "_" ? QString() : id}, {"name", from + ":" + id}});
    return out;
}

// What the model told its views, in order: "+1-2" (rows 1 to 2 inserted),
// "-0-0" (removed), "~3" (row 3 changed), "reset".
struct Told {
    explicit Told(KeyedRowsModel& m) {
        QObject::connect(&m, &KeyedRowsModel::rowsInserted, [this](auto, int a, int b) {
            said << QStringLiteral("+%1-%2").arg(a).arg(b);
        });
        QObject::connect(&m, &KeyedRowsModel::rowsRemoved, [this](auto, int a, int b) {
            said << QStringLiteral("-%1-%2").arg(a).arg(b);
        });
        QObject::connect(&m, &KeyedRowsModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex&) { said << QStringLiteral("~%1").arg(a.row()); });
        QObject::connect(&m, &KeyedRowsModel::modelReset, [this] { said << QStringLiteral("reset"); });
    }
    QStringList said;
};

TEST(KeyedRowsModel, KeepsTheRowsThatStayAndStartsOverOnlyWhenTheyMove) {
    const struct {
        const char* before;
        const char* after;
        bool same_content;  // rows that stay keep their record
        QStringList told;
    } cases[] = {
        {"a b c", "a b c", false, {"~0", "~1", "~2"}},
        {"a b c", "a b c", true, {}},
        {"b c", "a b c", true, {"+0-0"}},                // a file dropped in front
        {"a c", "a b c", true, {"+1-1"}},
        {"a b", "a b c d", true, {"+2-3"}},
        {"a b c", "a c", true, {"-1-1"}},               // one removed
        {"a b c d e", "b e", true, {"-2-3", "-0-0"}},
        {"a b c", "", true, {"-0-2"}},
        {"", "a b", true, {"+0-1"}},
        {"a b c", "x a c y", false, {"-1-1", "+0-0", "+3-3", "~1", "~2"}},
        {"a b c", "c b a", true, {"reset"}},            // the rows that stay changed order
        {"a b", "a a b", true, {"reset"}},              // two rows with one id
        {"a b", "a _ b", true, {"reset"}},              // a row without one
        {"_ _", "_ _", false, {"~0", "~1"}},            // id-less rows of one length: in place
    };
    for (const auto& c : cases) {
        KeyedRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set_rows(rows(c.before));
        Told told(model);
        QSignalSpy rows_changed(&model, &KeyedRowsModel::rows_changed);
        const QVariantList after = rows(c.after, c.same_content ? "old" : "new");
        model.set_rows(after);
        const std::string what = std::string(c.before) + " → " + c.after;
        EXPECT_EQ(told.said, c.told) << what << ": " << told.said.join(' ').toStdString();
        EXPECT_EQ(model.rows(), after) << what;
        ASSERT_EQ(model.rowCount(), after.size()) << what;
        for (int i = 0; i < model.rowCount(); ++i)
            EXPECT_EQ(model.data(model.index(i), KeyedRowsModel::kEntryRole), after[i]) << what << " row " << i;
        EXPECT_EQ(rows_changed.count(), c.told.isEmpty() && rows(c.before) == after ? 0 : 1) << what;
    }
}

}  // namespace
