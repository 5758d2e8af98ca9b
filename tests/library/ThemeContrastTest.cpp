#include "library/BadgeStyle.h"
#include "library/StatusStyle.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrova {
namespace {

// Text must stand out by 4.5:1 from what it is written on; symbols that carry meaning by 3:1.
constexpr double kText = 4.5;
constexpr double kGraphic = 3.0;

using Colour = std::function<QColor(ColorScheme)>;

// A colour drawn at an opacity over an opaque one, as the screen shows it.
QColor over(const QColor &top, const QColor &base)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                            float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)));
}

Colour named(NamedColor color)
{
    return [color](ColorScheme scheme) { return Theme::color(color, scheme); };
}

// A status colour used as a background: its tint over the surface below.
Colour tinted(NamedColor status, NamedColor surface)
{
    return [status, surface](ColorScheme scheme) {
        return over(withAlpha(Theme::color(status, scheme), StatusStyle::kBackgroundOpacity),
                    Theme::color(surface, scheme));
    };
}

Colour badgeOn(BadgeStyle style, NamedColor row)
{
    return [style, row](ColorScheme scheme) {
        const BadgeColor back = badgeBackground(style);
        return over(withAlpha(Theme::color(back.color, scheme), back.opacity), Theme::color(row, scheme));
    };
}

Colour badgeText(BadgeStyle style)
{
    return [style](ColorScheme scheme) {
        const BadgeColor fore = badgeForeground(style);
        return withAlpha(Theme::color(fore.color, scheme), fore.opacity);
    };
}

struct TextPair {
    std::string name;
    Colour text;
    Colour background;
    double minimum;
};

const NamedColor kSurfaces[] = {NamedColor::Background, NamedColor::BackgroundSecondary,
                                NamedColor::CardBackground, NamedColor::CardBackgroundHover};
const NamedColor kStatuses[] = {NamedColor::StatusActive, NamedColor::StatusWarning,
                                NamedColor::StatusExpired};

std::string nameOf(NamedColor color)
{
    return Theme::name(color).toStdString();
}

// Every text colour on every surface the windows write it on.
std::vector<TextPair> textPairs()
{
    std::vector<TextPair> pairs;
    const auto add = [&pairs](std::string name, Colour text, Colour background, double minimum = kText) {
        pairs.push_back({std::move(name), std::move(text), std::move(background), minimum});
    };
    for (const NamedColor text : {NamedColor::TextPrimary, NamedColor::TextSecondary})
        for (const NamedColor surface : kSurfaces)
            add(nameOf(text) + "_on_" + nameOf(surface), named(text), named(surface));
    // Dates, stores, captions and section headers; the selected row never holds tertiary text.
    for (const NamedColor surface :
         {NamedColor::Background, NamedColor::BackgroundSecondary, NamedColor::CardBackground})
        add("TextTertiary_on_" + nameOf(surface), named(NamedColor::TextTertiary), named(surface));
    for (const NamedColor status : kStatuses) {
        for (const NamedColor surface :
             {NamedColor::Background, NamedColor::BackgroundSecondary, NamedColor::CardBackground}) {
            // Brands, "Photo ajoutée", links, the delete button's caption.
            add(nameOf(status) + "_on_" + nameOf(surface), named(status), named(surface));
            // Card badges and the detail sheet's status capsule.
            add(nameOf(status) + "_on_its_tint_over_" + nameOf(surface), named(status),
                tinted(status, surface));
        }
    }
    // An expired card is dimmed whole, its texts with it: they are chosen to read on it all the same.
    const double dimmed = StatusStyle::cardLook(-1).cardOpacity;
    const Colour dimmedCard = [dimmed](ColorScheme scheme) {
        return over(withAlpha(Theme::color(NamedColor::CardBackground, scheme), dimmed),
                    Theme::color(NamedColor::Background, scheme));
    };
    const auto onDimmed = [dimmed](NamedColor text, Colour under) -> Colour {
        return [=](ColorScheme scheme) {
            return withAlpha(
                StatusStyle::readableWhenDimmed(Theme::color(text, scheme), under(scheme), dimmed), dimmed);
        };
    };
    // Name and price, store, dates and bullet, brand.
    for (const NamedColor text :
         {NamedColor::TextPrimary, NamedColor::TextTertiary, NamedColor::StatusActive})
        add(nameOf(text) + "_on_DimmedCard", onDimmed(text, dimmedCard), dimmedCard);
    const Colour dimmedBadge = [dimmed, dimmedCard](ColorScheme scheme) {
        return over(withAlpha(Theme::color(NamedColor::StatusExpired, scheme),
                              StatusStyle::kBackgroundOpacity * dimmed),
                    dimmedCard(scheme));
    };
    add("StatusExpired_on_its_tint_over_DimmedCard", onDimmed(NamedColor::StatusExpired, dimmedBadge),
        dimmedBadge);
    const std::pair<BadgeStyle, const char *> badges[] = {{BadgeStyle::Default, "Default"},
                                                          {BadgeStyle::Success, "Success"},
                                                          {BadgeStyle::Warning, "Warning"},
                                                          {BadgeStyle::Danger, "Danger"}};
    for (const auto &[style, label] : badges)
        for (const NamedColor row : {NamedColor::BackgroundSecondary, NamedColor::CardBackgroundHover})
            add(std::string("SidebarBadge") + label + "_on_" + nameOf(row), badgeText(style),
                badgeOn(style, row));
    // Save buttons, the add button, the checked segment: both ends of their gradient.
    for (const NamedColor accent : {NamedColor::StatusActive, NamedColor::StatusActiveDark})
        add("OnAccent_on_" + nameOf(accent), &Theme::onAccentColor, named(accent));
    // The camera sheet's "Prendre la photo" and "Utiliser cette photo".
    add(
        "White_on_Prominent", [](ColorScheme) { return QColor(Qt::white); }, &Theme::prominentColor);
    add("ProSymbol_on_CardBackground", named(NamedColor::Pro), named(NamedColor::CardBackground), kGraphic);
    return pairs;
}

class ThemeContrast : public ::testing::TestWithParam<std::tuple<TextPair, ColorScheme>> {};

TEST_P(ThemeContrast, TextReadsOnItsBackground)
{
    const auto &[pair, scheme] = GetParam();
    const QColor background = pair.background(scheme);
    const QColor text = over(pair.text(scheme), background);
    EXPECT_GE(contrastRatio(text, background), pair.minimum)
        << text.name().toStdString() << " on " << background.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ThemeContrast,
                         ::testing::Combine(::testing::ValuesIn(textPairs()),
                                            ::testing::Values(ColorScheme::light, ColorScheme::dark)),
                         [](const auto &info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == ColorScheme::dark ? "_dark" : "_light");
                         });

} // namespace
} // namespace kestrova
