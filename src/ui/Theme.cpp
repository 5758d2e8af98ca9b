/*
 * Holds the light and dark values of each named and standard colour, and builds from them the
 * application palette and the scroll bar style sheet for a scheme. A single instance keeps the
 * current scheme and emits changed() when setScheme() switches it. Free helpers blend colours and
 * measure contrast from sRGB relative luminance.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrova {

namespace {

// One row of kNamed. name is the text that namedColorFromName() matches and name() returns.
struct NamedEntry {
    NamedColor color;
    const char *name;
    QRgb light;
    QRgb dark;
};

// entry() indexes this table by the enum's value, so row i must hold the NamedColor whose value is
// i.
constexpr std::array<NamedEntry, 13> kNamed{{
    {NamedColor::Background, "Background", 0xF3F4F7, 0x121419},
    {NamedColor::BackgroundSecondary, "BackgroundSecondary", 0xE9EBF0, 0x191C22},
    {NamedColor::CardBackground, "CardBackground", 0xFFFFFF, 0x1F232A},
    {NamedColor::CardBackgroundHover, "CardBackgroundHover", 0xDFE6F1, 0x2B313B},
    {NamedColor::Border, "Border", 0xDCE0E7, 0x2F343E},
    {NamedColor::TextPrimary, "TextPrimary", 0x181B21, 0xF1F3F6},
    {NamedColor::TextSecondary, "TextSecondary", 0x545B68, 0xAEB4BF},
    {NamedColor::TextTertiary, "TextTertiary", 0x636976, 0x848C97},
    {NamedColor::StatusActive, "StatusActive", 0x096345, 0x32C890},
    {NamedColor::StatusActiveDark, "StatusActiveDark", 0x034E37, 0x0E9F6E},
    {NamedColor::StatusWarning, "StatusWarning", 0x7F4C00, 0xFBAE3C},
    {NamedColor::StatusExpired, "StatusExpired", 0xA81818, 0xF89696},
    {NamedColor::Pro, "Pro", 0x7C4DFF, 0xA78BFA},
}};

struct StandardEntry {
    const char *name;
    QRgb light;
    QRgb dark;
};

// Searched by exact, case-sensitive name in standardColor().
constexpr std::array<StandardEntry, 12> kStandard{{
    {"blue", 0x007AFF, 0x0A84FF},
    {"purple", 0xAF52DE, 0xBF5AF2},
    {"orange", 0xFF9500, 0xFF9F0A},
    {"green", 0x34C759, 0x30D158},
    {"pink", 0xFF2D55, 0xFF375F},
    {"cyan", 0x32ADE6, 0x64D2FF},
    {"red", 0xFF3B30, 0xFF453A},
    {"brown", 0xA2845E, 0xAC8E68},
    {"gray", 0x8E8E93, 0x98989D},
    {"indigo", 0x5856D6, 0x5E5CE6},
    {"yellow", 0xFFCC00, 0xFFD60A},
    {"mint", 0x00C7BE, 0x63E6E2},
}};

// The standard blue, same hue, darker.
constexpr StandardEntry kProminent{"prominent", 0x0070EB, 0x0973DE};

const NamedEntry &entry(NamedColor color)
{
    // No search is done: the enum value is the row index.
    return kNamed[static_cast<std::size_t>(color)];
}

// Any scheme other than dark takes the light value.
QRgb pick(QRgb light, QRgb dark, ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? dark : light;
}

} // namespace

Theme &Theme::instance()
{
    static Theme theme;
    return theme;
}

QColor Theme::color(NamedColor name, ColorScheme scheme)
{
    const auto &e = entry(name);
    return QColor(pick(e.light, e.dark, scheme));
}

QColor Theme::focusColor(ColorScheme scheme)
{
    // The dark scheme uses StatusActive and the light scheme uses StatusActiveDark.
    return color(scheme == ColorScheme::dark ? NamedColor::StatusActive : NamedColor::StatusActiveDark,
                 scheme);
}

QColor Theme::onAccentColor(ColorScheme scheme)
{
    // On an accent, the dark scheme uses the Background colour and the light scheme uses white.
    return scheme == ColorScheme::dark ? color(NamedColor::Background, scheme) : QColor(Qt::white);
}

QColor Theme::prominentColor(ColorScheme scheme)
{
    return QColor(pick(kProminent.light, kProminent.dark, scheme));
}

QColor Theme::controlOutline(ColorScheme scheme)
{
    return color(NamedColor::TextSecondary, scheme);
}

QColor Theme::standardColor(const QString &name, ColorScheme scheme)
{
    for (const auto &e : kStandard) {
        if (name == QLatin1String(e.name))
            return QColor(pick(e.light, e.dark, scheme));
    }
    // An unknown name falls back to gray. gray is in kStandard, so this recursion ends at once:
    // "teal" gives gray.
    return standardColor(QStringLiteral("gray"), scheme);
}

std::optional<NamedColor> Theme::namedColorFromName(const QString &name)
{
    for (const auto &e : kNamed) {
        // The match is case-sensitive: "background" matches nothing and gives nullopt.
        if (name == QLatin1String(e.name))
            return e.color;
    }
    return std::nullopt;
}

QString Theme::name(NamedColor color)
{
    return QString::fromLatin1(entry(color).name);
}

const QList<NamedColor> &Theme::allNamedColors()
{
    // Built once, on the first call, in table order.
    static const QList<NamedColor> all = [] {
        QList<NamedColor> list;
        for (const auto &e : kNamed)
            list.append(e.color);
        return list;
    }();
    return all;
}

QPalette Theme::palette(ColorScheme scheme)
{
    const auto c = [scheme](NamedColor n) { return color(n, scheme); };
    QPalette p;
    p.setColor(QPalette::Window, c(NamedColor::Background));
    p.setColor(QPalette::WindowText, c(NamedColor::TextPrimary));
    p.setColor(QPalette::Base, c(NamedColor::CardBackground));
    p.setColor(QPalette::AlternateBase, c(NamedColor::BackgroundSecondary));
    p.setColor(QPalette::Text, c(NamedColor::TextPrimary));
    p.setColor(QPalette::PlaceholderText, c(NamedColor::TextTertiary));
    p.setColor(QPalette::Button, c(NamedColor::CardBackground));
    p.setColor(QPalette::ButtonText, c(NamedColor::TextPrimary));
    p.setColor(QPalette::ToolTipBase, c(NamedColor::CardBackground));
    p.setColor(QPalette::ToolTipText, c(NamedColor::TextPrimary));
    p.setColor(QPalette::Highlight, c(NamedColor::StatusActive));
    // Highlighted text and bright text stay white in both schemes.
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, c(NamedColor::StatusActive));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, c(NamedColor::CardBackgroundHover));
    p.setColor(QPalette::Midlight, c(NamedColor::Border));
    p.setColor(QPalette::Mid, c(NamedColor::Border));
    p.setColor(QPalette::Dark, c(NamedColor::TextTertiary));
    // Only the shadow's alpha differs: 160 of 255 in dark, 60 in light.
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, scheme == ColorScheme::dark ? 160 : 60));
    // Disabled text in these three roles uses TextTertiary. Every other role keeps one colour
    // across all groups.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(NamedColor::TextTertiary));
    return p;
}

QString Theme::styleSheet(ColorScheme scheme)
{
    // The thumb is TextTertiary at 45% of its alpha, and 75% when hovered.
    const QColor thumb = withAlpha(color(NamedColor::TextTertiary, scheme), 0.45);
    const QColor hover = withAlpha(color(NamedColor::TextTertiary, scheme), 0.75);
    // %1 is the thumb colour and %2 its hover colour, both written with HexArgb so alpha is kept.
    // The zero-sized add-line and sub-line remove the arrow buttons.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 12px; margin: 2px 1px 2px 0; }"
               "QScrollBar:horizontal { background: transparent; height: 12px; margin: 0 2px 1px 2px; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 32px; margin: "
               "0 2px; }"
               "QScrollBar::handle:horizontal { background: %1; border-radius: 4px; min-width: 32px; margin: "
               "2px 0; }"
               "QScrollBar::handle:hover { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(thumb.name(QColor::HexArgb), hover.name(QColor::HexArgb));
}

void Theme::setScheme(ColorScheme scheme)
{
    // Stored before changed() is emitted, so slots that read the scheme see the new one.
    m_scheme = scheme;
    // Without a QApplication, such as a core application with no widgets, the palette and style
    // sheet are skipped, but changed() still goes out.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(palette(scheme));
        app->setStyleSheet(styleSheet(scheme));
    }
    emit changed();
}

QColor withAlpha(QColor color, double opacity)
{
    // Multiplies the alpha rather than replacing it: alpha 0.5 at opacity 0.45 becomes 0.225.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor composited(const QColor &top, const QColor &base)
{
    // Over-blending by top's alpha. base's alpha is not read and the result is opaque. Top red 1
    // at alpha 0.25 over red 0 gives 0.25.
    const double a = top.alphaF();
    const auto mix = [a](double over, double under) {
        return static_cast<float>(over * a + under * (1 - a));
    };
    return QColor::fromRgbF(mix(top.redF(), base.redF()), mix(top.greenF(), base.greenF()),
                            mix(top.blueF(), base.blueF()));
}

namespace {

double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        // Converts sRGB to linear light: values up to 0.04045 are divided by 12.92, and the rest
        // follow the 2.4 power curve.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    // A weighted sum of the linear channels, from 0 for black to 1 for white.
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The lighter value goes over the darker, each plus 0.05, so argument order does not matter.
    // White against black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace kestrova
