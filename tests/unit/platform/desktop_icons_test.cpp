#include <gtest/gtest.h>

#include <QImage>

#include "platform/linux/desktop_icons.h"
#include "support/temp_dir.h"

using lumox::platform::DesktopIcons;
using lumox::test::TempDir;
using lumox::test::write_file;

namespace {
void save_png(const std::filesystem::path& path, int size, QColor color) {
    std::filesystem::create_directories(path.parent_path());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}
}  // namespace

TEST(DesktopIcons, FollowsDesktopEntryThenThemeThenPixmaps) {
    TempDir user, system;
    // "player": its entry names icon "player-icon", themed at two sizes (the
    // larger wins); a user entry shadows the system one.
    write_file(system / "applications/player.desktop", "[Desktop Entry]\nName=P\nIcon=wrong\n");
    write_file(user / "applications/player.desktop",
               "[Desktop Entry]\nName=P\nIcon[de]=wrong\nIconTheme=x\nIcon = player-icon\n[Desktop Action x]\nIcon=wrong\n");
    save_png(system / "icons/hicolor/48x48/apps/player-icon.png", 48, Qt::red);
    save_png(system / "icons/hicolor/128x128/apps/player-icon.png", 128, Qt::green);
    // "absolute": its entry names a file by path; a huge one is scaled down.
    save_png(user / "art/big.png", 600, Qt::blue);
    write_file(user / "applications/absolute.desktop",
               "[Desktop Entry]\nIcon=" + (user / "art/big.png").string() + "\n");
    // "noentry": no desktop entry, the id itself is the icon name (pixmaps).
    save_png(system / "pixmaps/noentry.png", 32, Qt::yellow);
    // "traversal": the entry's icon value tries to leave the icon folders.
    write_file(user / "applications/traversal.desktop", "[Desktop Entry]\nIcon=../../art/big\n");

    DesktopIcons icons({user.path(), system.path()});
    struct Case {
        std::string id;
        int size;  // 0: no icon
        QColor color;
    };
    const Case cases[] = {
        {"player", 128, Qt::green},      {"player.desktop", 128, Qt::green}, {"absolute", 256, Qt::blue},
        {"noentry", 32, Qt::yellow},     {"traversal", 0, {}},             {"../pixmaps/noentry", 0, {}},
        {"missing", 0, {}},              {"", 0, {}},
    };
    for (const Case& c : cases) {
        const QImage image = icons.icon_for(c.id);
        if (c.size == 0) {
            EXPECT_TRUE(image.isNull()) << c.id;
            continue;
        }
        ASSERT_FALSE(image.isNull()) << c.id;
        EXPECT_EQ(image.width(), c.size) << c.id;
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), c.color.rgb()) << c.id;
    }
}
