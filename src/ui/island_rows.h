#pragma once
// Row records of the island's list models and their conversion to the
// QVariantMap rows that VedudoWindow's model properties hold. QML reads a
// row's fields as `modelData.<field>`.
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace lumox::ui {

// One file on the shelf.
struct ShelfRow {
    QString id;
    QString name;       // file name
    QString path;       // full path
    QString size_text;  // size as the core formats it
    bool has_thumbnail = false;
    QString thumbnail;  // URL of the picture to show (the image file itself); empty without one
    bool is_image = false;
    bool is_video = false;
};

// One day of the calendar card's day strip.
struct CalendarStripDay {
    QString weekday;  // "%a" in capital letters
    QString day;      // "%d"
    QString month;    // "%B"
    QString year;     // "%Y"
    bool is_today = false;
};

// One event of the selected day.
struct CalendarDayEvent {
    QString title;
    QString time;  // time label as the calendar sync formats it
};

// One of the 42 cells of the date picker's month (first column Sunday).
struct CalendarGridCell {
    QString text;  // day of the month; empty outside the month
    bool in_month = false;
    bool is_selected = false;
    bool is_today = false;
};

inline QVariantMap to_row(const ShelfRow& r) {
    return {{"id", r.id},
            {"name", r.name},
            {"path", r.path},
            {"size_text", r.size_text},
            {"has_thumbnail", r.has_thumbnail},
            {"thumbnail", r.thumbnail},
            {"is_image", r.is_image},
            {"is_video", r.is_video}};
}

inline QVariantMap to_row(const CalendarStripDay& r) {
    return {{"weekday", r.weekday}, {"day", r.day}, {"month", r.month}, {"year", r.year},
            {"is_today", r.is_today}};
}

inline QVariantMap to_row(const CalendarDayEvent& r) { return {{"title", r.title}, {"time", r.time}}; }

inline QVariantMap to_row(const CalendarGridCell& r) {
    return {{"text", r.text}, {"in_month", r.in_month}, {"is_selected", r.is_selected},
            {"is_today", r.is_today}};
}

// A whole model from a list of records: set_shelf_items(to_model(rows)).
template <typename Row>
QVariantList to_model(const std::vector<Row>& rows) {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& r : rows) out.append(to_row(r));
    return out;
}

}  // namespace lumox::ui
