#pragma once
// What the island's QML needs from C++: the box layout rule, path fitting,
// meter texts and tinted icons. Installed on every engine that loads a window
// root (create_root).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QQmlEngine;
class QQuickItem;

namespace lumox::ui {

// The QML singleton "Ui" of the module "Lumox" (import Lumox).
class UiHelpers : public QObject {
    Q_OBJECT
    // The windows are painted by Qt Quick's software painter, which runs no
    // shaders: glows and masks are painted instead (platform/software_drawing.h).
    Q_PROPERTY(bool software_painting READ software_painting CONSTANT)
public:
    using QObject::QObject;

    bool software_painting() const;

    // Places cells along one axis. cells: a list of maps with the optional keys
    // min, max, preferred, min_percent, max_percent, stretch (defaults: 0,
    // unbounded, 0, 0, 100, 1). Returns one [pos, size] pair per cell.
    Q_INVOKABLE QVariantList box(double size, double padding_start, double padding_end, double spacing,
                                 const QString& align, const QVariantList& cells) const;
    // The size information of such a layout along its axis, as a cell map.
    Q_INVOKABLE QVariantMap box_info(double padding_start, double padding_end, double spacing,
                                     const QString& align, const QVariantList& cells) const;
    Q_INVOKABLE QString percent_text(double value) const;
    // Rounds halves away from zero (the battery text); JS Math.round does not.
    Q_INVOKABLE double round_half_away(double value) const;
    // Analog clock hands (ui/clock/clock_hands.h): the angles in degrees and
    // one hand's path text from the centre (c, c).
    Q_INVOKABLE double hour_hand_angle(int hour, int minute) const;
    Q_INVOKABLE double minute_hand_angle(int minute, int second) const;
    Q_INVOKABLE QString hand_path(double centre, double length, double angle) const;
    // Gives back what the items dropped just before held: once they are
    // deleted, their script objects are collected, the compiled components
    // that nothing uses any more are dropped, the windows' caches are freed
    // and the allocator returns its free pages to the system.
    Q_INVOKABLE void return_unused_memory();
    // Moves `item` just after its sibling among their parent's children:
    // the order Tab walks them in.
    Q_INVOKABLE void stack_after(QQuickItem* item, QQuickItem* sibling) const;

private:
    friend void install_ui_helpers(QQmlEngine& engine);
    QQmlEngine* engine_ = nullptr;
};

// Registers the "Lumox" module (once per process) and adds the icon image
// provider to the engine (image://icon/<file under assets/icons>?tint=RRGGBB).
void install_ui_helpers(QQmlEngine& engine);

}  // namespace lumox::ui
