// The slot of one of the island's components: the component made by its
// condition with its inputs bound, held while the slot is not live.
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

// Not live, the inputs keep what they showed, a list among them, and the
// component's own change still reaches the island; live again they show the
// island's values. A component made while the slot is not live starts from
// the island's values.
TEST(ComponentSlot, HoldsItsInputsWhileNotLiveAndCatchesUpAfter) {
    lumox::ui::VedudoWindow state;
    state.set_media_title("Shown");
    state.set_lyric_lines({"one"});
    QmlFixture qml(QUrl::fromLocalFile(LUMOX_SOURCE_DIR "/tests/qml/panels/SlotHarness.qml").toString(), &state);
    ASSERT_NE(qml.root(), nullptr);
    QObject* item = loaded(qml, "supplied_slot");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("lines").toStringList(), QStringList{"one"});

    qml.root()->setProperty("live", false);
    state.set_media_title("Meanwhile");
    state.set_lyric_lines({"two"});
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Shown");
    EXPECT_EQ(item->property("lines").toStringList(), QStringList{"one"});

    item->setProperty("label", "Typed");
    QmlFixture::process();
    EXPECT_EQ(state.get_media_title(), "Typed");
    state.set_media_title("Later");
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Typed") << "bound again, it holds again";

    qml.root()->setProperty("live", true);
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Later");
    EXPECT_EQ(item->property("lines").toStringList(), QStringList{"two"});

    qml.root()->setProperty("live", false);
    state.set_tab_clock_enabled(false);
    QmlFixture::process();
    state.set_media_title("Rebuilt");
    state.set_tab_clock_enabled(true);
    QmlFixture::process();
    item = loaded(qml, "supplied_slot");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("label").toString(), "Rebuilt");
    state.set_media_title("Hidden");
    QmlFixture::process();
    EXPECT_EQ(item->property("label").toString(), "Rebuilt");
}

}  // namespace
