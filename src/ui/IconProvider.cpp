/*
 * Turns the interface's symbol names into glyphs of an icon font loaded from a fixed path, and
 * draws them. glyph looks a name up in a hash built once from kGlyphs. font makes a QFont of the
 * family loadedFamily registered on first use. paint draws the glyph centred in a rectangle with
 * that font. pixmap keeps paint's output in QPixmapCache, keyed by symbol, size, colour and ratio.
 * icon puts pixmaps at ratios 1 and 2 into one QIcon.
 */
#include "ui/IconProvider.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

namespace kestrova {

namespace {

// Symbol name on the left, the Material icon that stands for it and its codepoint.
const QList<IconProvider::Glyph> kGlyphs{
    // categories
    {"iphone", "smartphone", 0xe32c},
    {"tv", "tv", 0xe333},
    {"refrigerator", "kitchen", 0xeb47},
    {"laptopcomputer", "laptop", 0xe31e},
    {"applewatch", "watch", 0xe334},
    {"headphones", "headphones", 0xf01f},
    {"car", "directions_car", 0xe531},
    {"house", "home", 0xe88a},
    {"shippingbox", "inventory_2", 0xe1a1},
    {"tag", "sell", 0xf05b},
    // library window
    {"house.fill", "home", 0xe88a},
    {"shippingbox.fill", "inventory_2", 0xe1a1},
    {"checkmark.shield", "verified_user", 0xe8e8},
    {"checkmark.shield.fill", "verified_user", 0xe8e8},
    {"clock", "schedule", 0xe8b5},
    {"clock.fill", "watch_later", 0xe924},
    {"exclamationmark.triangle", "warning", 0xe002},
    {"exclamationmark.triangle.fill", "warning", 0xe002},
    {"exclamationmark.circle.fill", "error", 0xe000},
    {"chart.pie", "pie_chart", 0xe6c4},
    {"gear", "settings", 0xe8b8},
    {"bell", "notifications", 0xe7f4},
    {"info.circle", "info", 0xe88e},
    {"arrow.up.arrow.down", "swap_vert", 0xe8d5},
    {"chevron.up", "expand_less", 0xe5ce},
    {"chevron.down", "expand_more", 0xe5cf},
    {"calendar", "calendar_today", 0xe935},
    {"calendar.badge.clock", "event_repeat", 0xeb7b},
    {"textformat", "text_fields", 0xe262},
    {"eurosign", "euro", 0xea15},
    {"eurosign.circle.fill", "euro", 0xea15},
    {"star.fill", "star", 0xe838},
    {"plus", "add", 0xe145},
    {"plus.circle.fill", "add_circle", 0xe147},
    {"xmark.circle.fill", "cancel", 0xe5c9},
    {"checkmark", "check", 0xe5ca},
    {"checkmark.circle.fill", "check_circle", 0xe86c},
    {"trash", "delete", 0xe872},
    {"arrow.right", "arrow_forward", 0xe5c8},
    {"list.bullet", "format_list_bulleted", 0xe241},
    {"square.grid.2x2", "grid_view", 0xe9b0},
    {"magnifyingglass", "search", 0xe8b6},
    {"xmark", "close", 0xe5cd},
    // editor
    {"camera.fill", "photo_camera", 0xe412},
    {"arrow.triangle.2.circlepath.camera", "cameraswitch", 0xefeb},
    {"arrow.down.doc.fill", "file_download", 0xe2c4},
    {"doc.badge.plus", "note_add", 0xe89c},
    {"doc.fill", "insert_drive_file", 0xe24d},
    {"doc.text.fill", "description", 0xe873},
    {"doc.text.magnifyingglass", "find_in_page", 0xe880},
    {"storefront", "storefront", 0xea12},
    {"eye", "visibility", 0xe8f4},
    {"photo", "image", 0xe3f4},
    {"photo.fill", "photo", 0xe410},
    // detail sheet and its tools
    {"bag.fill", "shopping_bag", 0xf1cc},
    {"wrench.and.screwdriver", "handyman", 0xf10b},
    {"wrench.and.screwdriver.fill", "handyman", 0xf10b},
    {"wrench.fill", "build", 0xe869},
    {"pencil", "edit", 0xe3c9},
    {"map", "map", 0xe55b},
    {"safari", "explore", 0xe87a},
    {"square.and.arrow.up", "ios_share", 0xe6b8},
    {"doc.on.doc", "content_copy", 0xe14d},
    {"envelope", "mail", 0xe158},
    {"arrow.up.right", "north_east", 0xf1e1},
    {"arrow.up.right.square", "open_in_new", 0xe89e},
    {"arrow.up.left.and.arrow.down.right", "open_in_full", 0xf1ce},
    {"arrow.down.circle.fill", "arrow_circle_down", 0xf181},
};

// An absolute path: if the file is missing, addApplicationFont returns -1, no families come back,
// and the family name below is used instead.
constexpr auto kFontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

QString loadedFamily()
{
    // A function-local static, so the font is registered once, on the first call from any of the
    // methods below.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontPath));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Installed fonts are also known to fontconfig under this family.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

} // namespace

// The table in its own order, some codepoints shared by several symbols.
const QList<IconProvider::Glyph> &IconProvider::glyphs()
{
    return kGlyphs;
}

std::optional<QChar> IconProvider::glyph(const QString &symbol)
{
    // Built on the first lookup; each symbol is inserted once, and a repeated symbol would keep
    // the last codepoint.
    static const QHash<QString, QChar> index = [] {
        QHash<QString, QChar> map;
        for (const auto &g : kGlyphs)
            map.insert(QString::fromLatin1(g.symbol), QChar(g.codepoint));
        return map;
    }();
    // An exact, case-sensitive match on the whole name.
    const auto found = index.constFind(symbol);
    if (found == index.constEnd())
        return std::nullopt;
    return *found;
}

QFont IconProvider::font(int pixelSize)
{
    QFont f(loadedFamily());
    f.setPixelSize(pixelSize);
    // Keeps Qt from drawing a codepoint with another font when the icon font lacks it.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

bool IconProvider::fontAvailable()
{
    // True whenever the family name is known, including the fallback name of a font installed on
    // the system.
    return QFontDatabase::families().contains(loadedFamily());
}

void IconProvider::paint(QPainter &painter, const QRectF &rect, const QString &symbol, int pixelSize,
                         const QColor &color)
{
    const auto g = glyph(symbol);
    // An unknown symbol leaves the painter untouched.
    if (!g)
        return;
    // The caller's font and pen come back unchanged after drawing.
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(*g));
    painter.restore();
}

QPixmap IconProvider::pixmap(const QString &symbol, int pixelSize, const QColor &color,
                             qreal devicePixelRatio)
{
    // One entry per combination, e.g. "gear", 16, opaque white and ratio 2 give
    // "gear|16|#ffffffff|2".
    const QString key = symbol + u'|' + QString::number(pixelSize) + u'|' + color.name(QColor::HexArgb) +
                        u'|' + QString::number(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    // Size 16 at ratio 2 gives 32×32 device pixels, which the device pixel ratio turns back into
    // 16×16 logical ones.
    pm = QPixmap(QSize(pixelSize, pixelSize) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // Starts transparent, so an unknown symbol leaves an empty pixmap of the requested size, which
    // is cached like any other.
    pm.fill(Qt::transparent);
    {
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Logical coordinates: the device pixel ratio scales them onto the pixmap.
        paint(painter, QRectF(0, 0, pixelSize, pixelSize), symbol, pixelSize, color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon IconProvider::icon(const QString &symbol, const QColor &color, int pixelSize)
{
    QIcon result;
    // QIcon picks the pixmap that suits the screen's ratio.
    for (const qreal ratio : {1.0, 2.0})
        result.addPixmap(pixmap(symbol, pixelSize, color, ratio));
    return result;
}

} // namespace kestrova
