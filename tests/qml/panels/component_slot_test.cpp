// Slots for the components other parts of the island supply: the component
// when it is built in, with its inputs bound, else a placeholder.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QUrl>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

namespace {

using lumox::test::QmlFixture;

QObject* loaded(QmlFixture& qml, const char* slot) {
    QObject* s = qml.find(slot);
    return s ? s->property("item").value<QObject*>() : nullptr;
}

TEST(ComponentSlot, BindsInputsOneToOneAndBothWaysWhereAsked) {
    lumox::ui::VedudoWindow state;
    QmlFixture qml(QUrl::fromLocalFile(LUMOX_SOURCE_DIR "/tests/qml/panels/SlotHarness.qml").toString(), &state);
    ASSERT_NE(qml.root(), nullptr);
    QObject* item = loaded(qml, "supplied_slot");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(qml.find("supplied_slot")->property("supplied").toBool());
    EXPECT_EQ(item->property("label").toString(), "No Media Playing");
    state.set_media_title("Track");
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Track");

    // The component changes the input itself: the state takes the value, and
    // later writes of the state reach the component again.
    item->setProperty("label", "Flipped");
    QmlFixture::process();
    EXPECT_EQ(state.get_media_title(), "Flipped");
    state.set_media_title("Next");
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Next");

    // Dropped and created again by its condition: a fresh component, bound again.
    state.set_tab_clock_enabled(false);
    QmlFixture::process();
    EXPECT_EQ(loaded(qml, "supplied_slot"), nullptr);
    state.set_tab_clock_enabled(true);
    state.set_media_title("Again");
    QmlFixture::process();
    ASSERT_NE(loaded(qml, "supplied_slot"), nullptr);
    EXPECT_EQ(loaded(qml, "supplied_slot")->property("label").toString(), "Again");
    state.set_media_title("Later");
    QmlFixture::process();
    EXPECT_EQ(loaded(qml, "supplied_slot")->property("label").toString(), "Later");
}

TEST(ComponentSlot, PlaceholderUntilTheComponentIsBuiltIn) {
    lumox::ui::VedudoWindow state;
    QmlFixture qml(QUrl::fromLocalFile(LUMOX_SOURCE_DIR "/tests/qml/panels/SlotHarness.qml").toString(), &state);
    QObject* slot = qml.find("missing_slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->property("supplied").toBool());
    QObject* item = loaded(qml, "missing_slot");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("label").toString(), "NoSuchPanel");
    // The slot's condition creates and drops it.
    state.set_tab_media_enabled(false);
    QmlFixture::process();
    EXPECT_EQ(loaded(qml, "missing_slot"), nullptr);
    state.set_tab_media_enabled(true);
    QmlFixture::process();
    EXPECT_NE(loaded(qml, "missing_slot"), nullptr);
}

}  // namespace
