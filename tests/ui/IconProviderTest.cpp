/*
 * Checks the icon glyph table: its hand-written codepoints against the icon font package's map,
 * skipping when that map is not installed. It also checks that the font covers every glyph, that
 * every warranty category's symbol is mapped, that a pixmap paints in the given colour, and that
 * an unknown symbol yields a fully transparent pixmap.
 */
#include "ui/IconProvider.h"
#include "core/WarrantyCategory.h"

#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

const char *const kCodepoints = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

// Our table writes codepoints by hand; the font package's own map must agree with it.
TEST(IconProvider, CodepointsAgreeWithTheFontPackage)
{
    QFile file(QString::fromLatin1(kCodepoints));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "icon font codepoint map not installed";
    const QString text = QString::fromUtf8(file.readAll());
    for (const auto &g : IconProvider::glyphs()) {
        // Finds the entry `"name": hex` for the glyph's escaped name: an entry `"x": 1f` captures
        // "1f", which parses in base 16 to 31.
        const QRegularExpression entry(
            QStringLiteral("\"%1\": ([0-9a-f]+)")
                .arg(QRegularExpression::escape(QString::fromLatin1(g.materialName))));
        const auto match = entry.match(text);
        ASSERT_TRUE(match.hasMatch()) << g.materialName;
        EXPECT_EQ(match.captured(1).toUInt(nullptr, 16), g.codepoint) << g.symbol;
    }
}

TEST(IconProvider, TheFontHasEveryGlyph)
{
    ASSERT_TRUE(IconProvider::fontAvailable());
    // A raw font of the icon font at 24 pixels answers, for each codepoint, whether it has a
    // glyph.
    const QRawFont raw = QRawFont::fromFont(IconProvider::font(24));
    ASSERT_TRUE(raw.isValid());
    for (const auto &g : IconProvider::glyphs())
        EXPECT_TRUE(raw.supportsCharacter(QChar(g.codepoint))) << g.symbol;
}

TEST(IconProvider, EveryCategorySymbolIsMapped)
{
    for (const auto category : allWarrantyCategories())
        EXPECT_TRUE(IconProvider::glyph(iconName(category)).has_value()) << iconName(category).toStdString();
}

TEST(IconProvider, PixmapIsDrawnInTheGivenColour)
{
    const QImage image = IconProvider::pixmap(QStringLiteral("plus"), 32, Qt::red).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    bool sawRed = false;
    for (int y = 0; y < image.height() && !sawRed; ++y)
        for (int x = 0; x < image.width() && !sawRed; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Loose bounds allow for antialiased edges: one mostly opaque, strongly red pixel is
            // enough.
            sawRed = c.alpha() > 200 && c.red() > 200 && c.green() < 60;
        }
    EXPECT_TRUE(sawRed);
}

TEST(IconProvider, UnknownSymbolDrawsNothing)
{
    EXPECT_FALSE(IconProvider::glyph(QStringLiteral("no.such.symbol")).has_value());
    const QImage image = IconProvider::pixmap(QStringLiteral("no.such.symbol"), 16, Qt::red).toImage();
    // ASSERT stops at the first visible pixel instead of reporting every pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0);
}

} // namespace
} // namespace kestrova
