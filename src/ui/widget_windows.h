#pragma once
// State objects of the two desktop widget windows (the painted clock widget
// window ui/clock_widget/clock_widget_view.h draws from the first; the QML
// root ui/widgets/GenericWidgetWindow.qml binds to the second as its
// required property `state`). The widget manager writes the looks and
// texts; the windows raise drag_start on a left press while unlocked and
// menu_request on a right press.
#include <QColor>
#include <QString>

#include "ui/state_object.h"

namespace lumox::ui {

// One clock widget: time, am/pm and date on a dark rounded card.
class StatsWidgetWindow : public QObject {
    Q_OBJECT
    LUMOX_PROPERTY(QString, time_text, "12:07")
    LUMOX_PROPERTY(QString, ampm_text, "pm")
    LUMOX_PROPERTY(QString, date_text, "Wednesday, 20 May")
    LUMOX_PROPERTY(QString, window_title, "Lumox Clock Widget 0")
    LUMOX_PROPERTY(QString, size_name, "M")   // "S", "M", "L", "XL"; any other is "M"
    LUMOX_PROPERTY(double, background_opacity, 0.96)
    LUMOX_PROPERTY(int, corner_radius, 26)
    LUMOX_PROPERTY(QColor, text_color, 0xFF, 0xFF, 0xFF)
    LUMOX_PROPERTY(bool, locked, true)
    LUMOX_CALLBACK0(drag_start)
    LUMOX_CALLBACK0(menu_request)

public:
    explicit StatsWidgetWindow(QObject* parent = nullptr) : QObject(parent) {}
};

// One generic widget: its type, a "LIVE"/"LOCKED" badge and its title.
class GenericWidgetWindow : public QObject {
    Q_OBJECT
    LUMOX_PROPERTY(QString, widget_id, "")
    LUMOX_PROPERTY(QString, widget_title, "Widget")
    LUMOX_PROPERTY(QString, widget_type, "widget")
    LUMOX_PROPERTY(double, background_opacity, 0.96)
    LUMOX_PROPERTY(bool, locked, true)
    LUMOX_CALLBACK0(drag_start)
    LUMOX_CALLBACK0(menu_request)

public:
    explicit GenericWidgetWindow(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace lumox::ui
