/*
 * Checks the Theme palette. Each of the thirteen named colours round-trips through its name and
 * differs between light and dark. Primary text stands well apart in lightness from cards. Every
 * warranty category's colour name resolves. Switching the scheme updates the application palette
 * and emits changed.
 */
#include "ui/Theme.h"
#include "core/WarrantyCategory.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

TEST(Theme, EveryNamedColourHasItsNameAndDiffersBetweenSchemes)
{
    ASSERT_EQ(Theme::allNamedColors().size(), 13);
    for (const auto color : Theme::allNamedColors()) {
        EXPECT_EQ(Theme::namedColorFromName(Theme::name(color)), color);
        EXPECT_NE(Theme::color(color, ColorScheme::light), Theme::color(color, ColorScheme::dark))
            << Theme::name(color).toStdString();
    }
    // A name outside the set gives an empty optional, not a default colour.
    EXPECT_FALSE(Theme::namedColorFromName(QStringLiteral("background")).has_value());
}

// Text must stand out from the card it is written on in both schemes.
TEST(Theme, PrimaryTextContrastsWithCards)
{
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const double text = Theme::color(NamedColor::TextPrimary, scheme).lightnessF();
        const double card = Theme::color(NamedColor::CardBackground, scheme).lightnessF();
        EXPECT_GT(std::abs(text - card), 0.7);
    }
}

TEST(Theme, EveryCategoryColourIsAStandardColour)
{
    // A category colour equal to gray's is taken as the fallback for an unrecognised name, so
    // categories named gray are skipped.
    const QColor fallback = Theme::standardColor(QStringLiteral("gray"), ColorScheme::light);
    for (const auto category : allWarrantyCategories()) {
        if (colorName(category) == QLatin1String("gray"))
            continue;
        EXPECT_NE(Theme::standardColor(colorName(category), ColorScheme::light), fallback)
            << colorName(category).toStdString();
    }
}

TEST(Theme, ApplyingAThemeRepaintsTheApplication)
{
    Theme &theme = Theme::instance();
    QSignalSpy spy(&theme, &Theme::changed);
    theme.setScheme(ColorScheme::dark);
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window),
              Theme::color(NamedColor::Background, ColorScheme::dark));
    theme.setScheme(ColorScheme::light);
    // Two scheme changes emit two signals. The last one also returns the shared instance to light
    // for later tests.
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace kestrova
