#pragma once

#include "core/ColorScheme.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

#include <optional>

namespace kestrova {

// The named colours every window shares, with a light and a dark value each.
enum class NamedColor {
    Background,
    BackgroundSecondary,
    CardBackground,
    CardBackgroundHover,
    Border,
    TextPrimary,
    TextSecondary,
    TextTertiary,
    StatusActive,
    StatusActiveDark,
    StatusWarning,
    StatusExpired,
    Pro,
};

// The one theme table: named colours and the standard colours ("blue", "purple", …) that
// categories and settings rows refer to, resolved for the scheme in force.
class Theme : public QObject {
    Q_OBJECT

public:
    static Theme &instance();

    static QColor color(NamedColor name, ColorScheme scheme);
    // The ring around the control that has the keyboard focus, and the fill of a checked box:
    // the accent, dark enough on the light backgrounds to stand out by 3:1 or more.
    static QColor focusColor(ColorScheme scheme);
    // Text and symbols on an accent fill ("StatusActive", "StatusActiveDark"): white on the light
    // scheme's deep green; white cannot be read on the dark scheme's bright green, so near black.
    static QColor onAccentColor(ColorScheme scheme);
    // Fill of a button whose caption is white (the camera's actions): the standard blue, deep
    // enough for white text to read at 4.5:1 in both schemes.
    static QColor prominentColor(ColorScheme scheme);
    // The edge of an unchecked check box: the plain border colour vanishes on a dark card.
    static QColor controlOutline(ColorScheme scheme);
    // Standard colour by its name; unknown names give gray, so a typo never paints black.
    static QColor standardColor(const QString &name, ColorScheme scheme);
    static std::optional<NamedColor> namedColorFromName(const QString &name);
    static QString name(NamedColor color);
    static const QList<NamedColor> &allNamedColors();
    static QPalette palette(ColorScheme scheme);
    // Thin scroll bars without arrows, in the theme's colours, for every window.
    static QString styleSheet(ColorScheme scheme);

    // Colours of the scheme in force.
    QColor operator[](NamedColor name) const { return color(name, m_scheme); }
    QColor standard(const QString &name) const { return standardColor(name, m_scheme); }
    QColor focus() const { return focusColor(m_scheme); }
    QColor outline() const { return controlOutline(m_scheme); }
    QColor onAccent() const { return onAccentColor(m_scheme); }
    QColor prominent() const { return prominentColor(m_scheme); }
    ColorScheme scheme() const { return m_scheme; }

    // The application's palette from the table, then changed() so painted views redraw.
    void setScheme(ColorScheme scheme);

signals:
    void changed();

private:
    Theme() = default;

    ColorScheme m_scheme = ColorScheme::light;
};

// A colour at a given opacity, as the views use status colours behind text.
QColor withAlpha(QColor color, double opacity);

// `top` drawn over the opaque `base`, as the screen shows it.
QColor composited(const QColor &top, const QColor &base);

// Contrast ratio of two opaque colours, from 1 (same luminance) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

} // namespace kestrova
