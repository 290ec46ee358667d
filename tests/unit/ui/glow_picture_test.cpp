// The painted glow against the GPU's: its values were read off a screenshot
// of Qt's own RectangularGlow (white on black, a 154 px disc, glow radius 12,
// corner radius 89) on the row through the disc's centre.
#include <QImage>
#include <gtest/gtest.h>

#include "ui/glow_picture.h"

using lumox::ui::GlowLook;
using lumox::ui::glow_extent;
using lumox::ui::paint_glow;

TEST(GlowPicture, PaintsTheGlowAsTheShaderDraws) {
    const GlowLook disc{QSizeF(154, 154), 12, 89, 0, QColor(Qt::white)};
    EXPECT_DOUBLE_EQ(glow_extent(disc), 101);
    const QImage glow = paint_glow(disc);
    ASSERT_EQ(glow.size(), QSize(356, 356));
    const int row = 101 + 77;
    struct Case {
        int from_edge;  // pixels from the disc's left edge, outward positive
        int value;      // as the shader drew it
    } cases[] = {{51, 8}, {2, 71}, {-33, 157}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from_edge);
        const int x = 101 - c.from_edge;
        EXPECT_NEAR(qAlpha(glow.pixel(x, row)), c.value, 2);
        EXPECT_EQ(glow.pixel(x, row), glow.pixel(glow.width() - 1 - x, row)) << "the same on the other side";
    }
    EXPECT_EQ(qAlpha(glow.pixel(0, row)), 0) << "nothing at the square's edge";
}

TEST(GlowPicture, TakesTheColoursAlphaAndClampsTheCorner) {
    const QImage faint = paint_glow({QSizeF(40, 40), 12, 32, 0, QColor(0, 0, 0, 76)});
    const QImage full = paint_glow({QSizeF(40, 40), 12, 32, 0, QColor(0, 0, 0, 255)});
    const QPoint centre(full.width() / 2, full.height() / 2);
    EXPECT_NEAR(qAlpha(faint.pixel(centre)), qAlpha(full.pixel(centre)) * 76 / 255, 1);
    // A corner radius beyond half the box and the glow is taken as that much.
    EXPECT_DOUBLE_EQ(glow_extent({QSizeF(40, 20), 4, 100, 0, Qt::black}), 4 + 10 + 4);
    EXPECT_TRUE(paint_glow({QSizeF(40, 40), 12, 32, 0, Qt::transparent}).isNull());
}
