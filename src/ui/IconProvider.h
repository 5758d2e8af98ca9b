#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

namespace kestrova {

// Maps the symbol names the interface uses ("shippingbox", "chart.pie", …) to glyphs of the
// Material Design icon font, and draws them in a given colour.
class IconProvider {
public:
    struct Glyph {
        const char *symbol;
        const char *materialName;
        char16_t codepoint;
    };

    static const QList<Glyph> &glyphs();
    static std::optional<QChar> glyph(const QString &symbol);

    // The icon font at a pixel size; the font is loaded on first use.
    static QFont font(int pixelSize);
    static bool fontAvailable();

    // Unknown symbols draw nothing: an empty pixmap of the requested size.
    static QPixmap pixmap(const QString &symbol, int pixelSize, const QColor &color,
                          qreal devicePixelRatio = 1.0);
    static QIcon icon(const QString &symbol, const QColor &color, int pixelSize = 16);
    // Draws the glyph centred in rect, for painted views that need no pixmap.
    static void paint(QPainter &painter, const QRectF &rect, const QString &symbol, int pixelSize,
                      const QColor &color);
};

} // namespace kestrova
