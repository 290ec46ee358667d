// The shared row controls: value in, click or drag, value and callback out.
#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qml_fixture.h"
#include "ui/settings_window.h"

using lumox::test::QmlFixture;
using lumox::ui::SettingsWindow;

namespace {

// Loads a small QML scene of row controls bound to a real SettingsWindow. The scene writes what
// its controls raise into an events list on its root item, so a test can check the property and
// the callback separately.
class RowControls : public ::testing::Test {
protected:
    RowControls() : qml(QUrl::fromLocalFile(LUMOX_SOURCE_DIR "/tests/qml/settings/RowsHarness.qml").toString(), &state) {
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
    }
    QStringList events() const { return qml.root()->property("events").toStringList(); }
    QPoint centre_of(const char* name) const {
        QQuickItem* item = qml.item(name);
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    }
    // The item named child below the control named control.
    QQuickItem* part(const char* control, const char* child) const {
        // Gives null when either the control or the child is missing. centre_of and track_point
        // use the item directly, so the names passed on to them must exist in the scene.
        QQuickItem* c = qml.item(control);
        return c ? c->findChild<QQuickItem*>(child) : nullptr;
    }
    QPoint centre_of(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // x is measured along the track and may lie outside it: the drag test uses -50 and 400 to go
    // past both ends. The result is in scene coordinates, which serve as window coordinates for
    // the events.
    QPointF track_point(const char* slider, double x) const {
        QQuickItem* track = part(slider, "slider_track");
        return track->mapToScene(QPointF(x, 2.5));
    }

    // Declared before qml, because the scene is given a pointer to it and has to be gone before it
    // is destroyed.
    SettingsWindow state;
    QmlFixture qml;
};

TEST_F(RowControls, AToggleClickWritesItsLinkThenRaisesOnce) {
    QQuickItem* area = part("linked_toggle", "toggle_area");
    ASSERT_NE(area, nullptr);
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, centre_of(area));
    QmlFixture::process(10);
    EXPECT_TRUE(state.get_auto_hide());
    // The text carries both the value raised and the checked state at that moment, so raising
    // before the link is written would give a different string.
    EXPECT_EQ(events(), QStringList{"toggled true checked true"}) << "the link holds the new value when it is raised";
    // The link is still a binding: a change from outside moves the switch and
    // raises nothing.
    state.set_auto_hide(false);
    QmlFixture::process(10);
    EXPECT_FALSE(qml.item("linked_toggle")->property("checked").toBool());
    EXPECT_EQ(events().size(), 1);
    // The checked property changes at once but the knob is animated, so its position is read after
    // a longer wait: 2 when off and 18 when on.
    QmlFixture::process(250);
    EXPECT_EQ(part("linked_toggle", "toggle_knob")->x(), 2);
    state.set_auto_hide(true);
    QmlFixture::process(250);
    EXPECT_EQ(part("linked_toggle", "toggle_knob")->x(), 18) << "the knob glides to 18 when checked";
    // A click on the label does nothing.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, centre_of(part("linked_toggle", "toggle_label")));
    QmlFixture::process(10);
    EXPECT_EQ(events().size(), 1);
}

TEST_F(RowControls, ADisabledToggleIgnoresClicksAndShowsTheOffTrack) {
    QQuickItem* row = qml.item("disabled_toggle");
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, centre_of(part("disabled_toggle", "toggle_area")));
    QmlFixture::process(250);
    // This switch is on and has to stay on after the click. Its knob therefore stays at 18, the
    // checked side, although the track takes the colour of the off state.
    EXPECT_TRUE(row->property("checked").toBool());
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(part("disabled_toggle", "toggle_track")->property("color").value<QColor>(), QColor("#0FFFFFFF"));
    EXPECT_DOUBLE_EQ(part("disabled_toggle", "toggle_switch")->opacity(), 0.4);
    EXPECT_EQ(part("disabled_toggle", "toggle_knob")->x(), 18);
    EXPECT_EQ(part("disabled_toggle", "toggle_label")->property("color").value<QColor>(), QColor("#4CFFFFFF"));
}

TEST_F(RowControls, ASliderDragSetsRoundedClampedValuesOnEveryMove) {
    // The slider runs from 10 to 100 along a track of 200, so 55 lies halfway: (55 - 10) / 90 *
    // 200 = 100.
    state.set_idle_width(55);
    QmlFixture::process(10);
    QQuickItem* slider = qml.item("slider");
    EXPECT_DOUBLE_EQ(slider->property("fill_width").toDouble(), 100.0);
    // Press and release without a move: nothing.
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, track_point("slider", 50).toPoint());
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, track_point("slider", 50).toPoint());
    QmlFixture::process(10);
    EXPECT_TRUE(events().isEmpty());
    // x 0 -> 10, x 102 -> round(55.9) = 56, x -50 -> 10, x 400 -> 100, and a
    // move to the same value raises again.
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, track_point("slider", 1).toPoint());
    for (double x : {0.0, 102.0, 102.0, -50.0, 400.0}) {
        // Built by hand so that the position keeps its fraction and may lie beyond the track. For
        // a move Qt expects NoButton as the button that changed and LeftButton among those held;
        // without the held button it would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, track_point("slider", x), qml.window()->mapToGlobal(track_point("slider", x)),
                         Qt::NoButton, Qt::LeftButton, {});
        // sendEvent delivers before it returns, so the event can live on the stack and the moves
        // arrive one by one, without being merged.
        QCoreApplication::sendEvent(qml.window(), &move);
    }
    // The release where the last move ended (no move of its own).
    const QPointF end = track_point("slider", 400);
    QMouseEvent release(QEvent::MouseButtonRelease, end, qml.window()->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(qml.window(), &release);
    QmlFixture::process(10);
    EXPECT_EQ(events(), (QStringList{"changed 10", "changed 56", "changed 56", "changed 10", "changed 100"}));
    EXPECT_EQ(slider->property("value").toInt(), 100);
    EXPECT_DOUBLE_EQ(slider->property("fill_width").toDouble(), 200.0);
    // The knob's left edge is the end of the fill less the knob's radius: 200 - 6 = 194.
    EXPECT_DOUBLE_EQ(slider->property("knob_x").toDouble(), 194.0);
    EXPECT_EQ(part("slider", "slider_value")->property("text").toString(), "100px");
}

TEST_F(RowControls, SliderValuesRoundHalvesAwayFromZeroAndAFlatRangeDrawsNoFill) {
    QQuickItem* slider = qml.item("slider");
    // The value is 10 + x / 200 * 90, rounded and kept within 10 to 100. So 101 gives 55.45 and
    // rounds to 55, 102 gives 55.9 and rounds to 56, and the last two lie outside the track.
    const struct {
        double x;
        int value;
    } cases[] = {{0, 10}, {100, 55}, {101, 55}, {102, 56}, {-50, 10}, {400, 100}};
    for (const auto& c : cases) {
        QVariant out;
        // A QML function without declared types takes and returns QVariant, so the arguments have
        // to be wrapped this way for the call to match.
        QMetaObject::invokeMethod(slider, "value_at", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, c.x));
        EXPECT_EQ(out.toInt(), c.value) << c.x;
    }
    // With 0 to 40 on the same track, 7.5 gives exactly 1.5 and 2.5 gives exactly 0.5. Rounding
    // halves to even would also turn 1.5 into 2 but would turn 0.5 into 0, so the second pair is
    // the one that tells the two rules apart.
    slider->setProperty("min", 0);
    slider->setProperty("max", 40);
    for (const auto& [x, value] : {std::pair{7.5, 2}, std::pair{2.5, 1}}) {
        QVariant out;
        QMetaObject::invokeMethod(slider, "value_at", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, x));
        EXPECT_EQ(out.toInt(), value) << x;
    }
    EXPECT_DOUBLE_EQ(qml.item("flat_slider")->property("fill_width").toDouble(), 0.0);
}

TEST_F(RowControls, TheSliderKnobCastsAHalfBlackShadowBlurredBy4) {
    state.set_idle_width(55);
    QmlFixture::process(10);
    QQuickItem* knob = part("slider", "slider_knob");
    QQuickItem* shadow = part("slider", "slider_knob_shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->property("color").value<QColor>(), QColor("#7F000000"));
    EXPECT_DOUBLE_EQ(shadow->property("blur").toDouble(), 4);
    EXPECT_DOUBLE_EQ(shadow->property("radius").toDouble(), 6);
    EXPECT_EQ(QRectF(shadow->x(), shadow->y(), shadow->width(), shadow->height()),
              QRectF(knob->x(), knob->y(), knob->width(), knob->height()))
        << "under the knob, without an offset";
    EXPECT_TRUE(shadow->isVisible());
    // It follows the knob along the track.
    state.set_idle_width(100);
    QmlFixture::process(10);
    EXPECT_DOUBLE_EQ(shadow->x(), 194);
}

TEST_F(RowControls, TextsAreExposedWithTheirOwnText) {
    EXPECT_EQ(part("header", "page_header_heading")->property("text").toString(), "MODULE CONTROL");
    EXPECT_EQ(part("header", "page_header_heading")->property("color").value<QColor>(), QColor("#00E5FF"));
    for (const char* control : {"linked_toggle", "slider"}) {
        // Compared as std::string, since == on two char pointers would compare addresses and not
        // the text.
        QQuickItem* label = part(control, std::string(control) == "slider" ? "slider_label" : "toggle_label");
        ASSERT_NE(label, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(a, nullptr) << control;
        EXPECT_EQ(a->role(), QAccessible::StaticText);
        EXPECT_EQ(a->text(QAccessible::Name), label->property("text").toString());
    }
    EXPECT_EQ(qml.item("linked_toggle")->height(), 76);
    EXPECT_EQ(qml.item("divider")->height(), 1);
}

// A linked toggle shows and writes a property of the window or, for a switch
// with no property of its own, the window's switches entry of that name, and
// raises its key either way.
class HeldSwitches : public ::testing::Test {
protected:
    // The entry must be among the switches before the scene loads and binds to it. Members are
    // initialised in the order they are declared, so the insert is placed in the initialiser of a
    // member that stands between state and qml. The comma expression makes that member true; its
    // value is not used.
    HeldSwitches()
        : inserted((state.switches()->insert(QStringLiteral("example_switch"), false), true)),
          qml(QUrl::fromLocalFile(LUMOX_SOURCE_DIR "/tests/qml/settings/SwitchHarness.qml").toString(), &state) {
        qml.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        // Installed after the scene has loaded, so the list holds what the clicks raise and
        // nothing from the loading.
        state.on_bool_setting_changed([this](const QString& key, bool value) {
            raised.push_back(key + (value ? " = true" : " = false"));
        });
    }
    void click(const char* toggle) {
        QQuickItem* area = qml.item(toggle)->findChild<QQuickItem*>("toggle_area");
        QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                          area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint());
        QmlFixture::process(10);
    }
    bool checked(const char* toggle) const { return qml.item(toggle)->property("checked").toBool(); }

    SettingsWindow state;
    // Has to stay between state and qml: further up, state would not exist yet, and further down,
    // the scene would load without the entry.
    bool inserted;
    QmlFixture qml;
    QStringList raised;
};

TEST_F(HeldSwitches, AToggleWritesWhereItsSwitchIsHeld) {
    click("property_toggle");
    click("held_toggle");
    EXPECT_TRUE(state.get_auto_hide());
    // The entry is named with an underscore, while the key raised for it, checked below, has a
    // hyphen: example_switch and "example-switch".
    EXPECT_TRUE(state.switches()->value(QStringLiteral("example_switch")).toBool());
    EXPECT_FALSE(state.switches()->contains(QStringLiteral("auto_hide"))) << "a property is not copied among the switches";
    EXPECT_EQ(raised, (QStringList{"auto-hide = true", "example-switch = true"}));
    // Changes from outside move both and raise nothing.
    state.set_auto_hide(false);
    // Inserting under a name that exists replaces its value, which is how a switch without a
    // property is changed from outside.
    state.switches()->insert(QStringLiteral("example_switch"), false);
    QmlFixture::process(10);
    EXPECT_FALSE(checked("property_toggle"));
    EXPECT_FALSE(checked("held_toggle"));
    EXPECT_EQ(raised.size(), 2);
}

}  // namespace
