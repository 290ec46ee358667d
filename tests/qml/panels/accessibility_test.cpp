// What assistive tools see of the expanded island: every text with the role
// text and its text as label, every picture with the role image.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickWindow>
#include <QTest>

#include "panels_fixture.h"

namespace {

using lumox::test::PanelsFixture;

struct Exposed {
    QStringList texts;
    int images = 0;
    QStringList other_roles;
};

void walk(QAccessibleInterface* node, Exposed& out, int depth = 0) {
    if (!node || depth > 64) return;
    if (!node->state().invisible) {
        switch (node->role()) {
            case QAccessible::StaticText: out.texts << node->text(QAccessible::Name); break;
            case QAccessible::Graphic:
                ++out.images;
                EXPECT_EQ(node->text(QAccessible::Name), "") << "pictures carry no label";
                break;
            case QAccessible::Window:
            case QAccessible::Client: break;
            default: out.other_roles << QString::number(node->role()); break;
        }
    }
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), out, depth + 1);
}

Exposed exposed(PanelsFixture& f) {
    Exposed out;
    walk(QAccessible::queryAccessibleInterface(f.qml().window()), out);
    return out;
}

TEST(Accessibility, HomeTabTextsAndPictures) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.settle(100);
    const Exposed home = exposed(f);
    for (const char* label : {"No Media Playing", "Connect your player", "♪", "100%"})
        EXPECT_TRUE(home.texts.contains(label)) << label << " in " << home.texts.join("|").toStdString();
    EXPECT_EQ(home.texts.count("0:00"), 2);
    EXPECT_EQ(home.texts.count("10"), 2) << "the two seek labels";
    // Seven tab icons and the source badge's fallback icon.
    EXPECT_EQ(home.images, 8);
    EXPECT_TRUE(home.other_roles.isEmpty()) << "touch areas and shapes are not exposed: "
                                            << home.other_roles.join(",").toStdString();
    EXPECT_FALSE(home.texts.contains("CPU")) << "a hidden panel is not exposed";

    f.state().set_media_title("Blue <b>Monday</b>");
    f.settle();
    EXPECT_TRUE(exposed(f).texts.contains("Blue <b>Monday</b>")) << "outside text stays as it is";
}

TEST(Accessibility, StatsTabLabelsAndIcons) {
    PanelsFixture f;
    QQuickWindow* w = f.qml().window();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    f.state().set_active_tab("stats");
    f.state().set_cpu_percent(42.42);
    f.settle(100);
    const Exposed stats = exposed(f);
    for (const char* label : {"CPU", "Memory", "GPU", "42.4%"})
        EXPECT_TRUE(stats.texts.contains(label)) << label << " in " << stats.texts.join("|").toStdString();
    EXPECT_EQ(stats.images, 7 + 3) << "tab icons and the three meter icons";
    EXPECT_FALSE(stats.texts.contains("No Media Playing"));
}

}  // namespace
