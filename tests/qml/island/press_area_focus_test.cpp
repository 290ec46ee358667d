#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtGlobal>

#include <string>
#include <vector>

#include "support/qml_fixture.h"

using lumox::test::QmlFixture;

namespace {

std::vector<std::string>* g_warnings = nullptr;

void keep_warning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (g_warnings && type == QtWarningMsg) g_warnings->push_back(text.toStdString());
}

// A control on the island that has the keyboard (the island was opened from
// it) while what holds it closes.
const char* const kHolder = R"(import QtQuick
import "qrc:/ui/common"
Window {
    width: 200
    height: 100
    Item {
        objectName: "holder"
        width: 120
        height: 40
        PressArea {
            objectName: "area"
            name: "Tab"
            anchors.fill: parent
        }
    }
}
)";

}  // namespace

// A focused control that stops being reachable by Tab lets go of the
// keyboard first: Qt refuses (with a warning) to take Tab focus off the
// item that has the active focus.
TEST(PressAreaFocus, AFocusedControlThatGoesAwayWarnsNothing) {
    const struct {
        const char* what;
        const char* target;
        const char* property;
        QVariant value;
    } cases[] = {
        {"hidden", "holder", "visible", false},
        {"shrunk to nothing", "holder", "width", 0},
        {"disabled", "area", "enabled", false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("Holder.qml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHolder);
    file.close();
    for (const auto& c : cases) {
        QmlFixture qml(QUrl::fromLocalFile(path).toString(), nullptr);
        QQuickItem* holder = qml.item("holder");
        QQuickItem* area = qml.item("area");
        ASSERT_TRUE(holder && area) << c.what;
        qml.window()->show();
        area->forceActiveFocus(Qt::TabFocusReason);
        QmlFixture::process();
        ASSERT_TRUE(area->hasActiveFocus()) << c.what;

        std::vector<std::string> warnings;
        g_warnings = &warnings;
        const QtMessageHandler before = qInstallMessageHandler(keep_warning);
        qml.item(QString::fromLatin1(c.target))->setProperty(c.property, c.value);
        QmlFixture::process();
        area->setFocus(false);
        QmlFixture::process();
        qInstallMessageHandler(before);
        g_warnings = nullptr;
        EXPECT_TRUE(warnings.empty()) << c.what << ": " << (warnings.empty() ? "" : warnings.front());
        // Tab reaches it again only while it still has the keyboard.
        EXPECT_EQ(area->activeFocusOnTab(), area->hasActiveFocus()) << c.what;
    }
}
