/*
 * Checks the theme's fixed colour table, the lookup between colour names and colours, the mapping
 * of category colour names, how a stored app-theme string picks a scheme, and that applying a
 * theme reaches the whole application. The last test works on the shared `Theme::instance()` and
 * leaves it in the light scheme for later tests.
 */
#include "core/WarrantyCategory.h"
#include "library/Theme.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

TEST(Theme, EveryNamedColourHasItsNameAndDiffersBetweenSchemes)
{
    // The count fixes the size of the named set, so adding or removing a colour means updating
    // this number. Each colour must also survive the round trip through its name.
    ASSERT_EQ(Theme::allNamedColors().size(), 13);
    for (const auto color : Theme::allNamedColors()) {
        EXPECT_EQ(Theme::namedColorFromName(Theme::name(color)), color);
        EXPECT_NE(Theme::color(color, ColorScheme::Light), Theme::color(color, ColorScheme::Dark))
            << Theme::name(color).toStdString();
    }
    // The lowercase spelling is not accepted as a name.
    EXPECT_FALSE(Theme::namedColorFromName(QStringLiteral("background")).has_value());
}

// Text must stand out from the card it is written on in both schemes.
TEST(Theme, PrimaryTextContrastsWithCards)
{
    for (const auto scheme : {ColorScheme::Light, ColorScheme::Dark}) {
        const double text = Theme::color(NamedColor::TextPrimary, scheme).lightnessF();
        const double card = Theme::color(NamedColor::CardBackground, scheme).lightnessF();
        // Lightness runs from 0 to 1, so a gap above 0.7 needs, for example, text at 0.1 on a card
        // at 0.9 or lighter.
        EXPECT_GT(std::abs(text - card), 0.7);
    }
}

TEST(Theme, EveryCategoryColourIsAStandardColour)
{
    // Any name that is not recognised would give the same colour as gray. A category equal to this
    // fallback therefore points to a name the theme does not know. Gray itself is skipped because
    // it always matches.
    const QColor fallback = Theme::standardColor(QStringLiteral("gray"), ColorScheme::Light);
    for (const auto category : allWarrantyCategories()) {
        if (colorName(category) == QLatin1String("gray"))
            continue;
        EXPECT_NE(Theme::standardColor(colorName(category), ColorScheme::Light), fallback)
            << colorName(category).toStdString();
    }
}

struct AppThemeCase {
    const char *name;
    const char *stored;
    ColorScheme desktop;
    ColorScheme expected;
};

class AppThemeScheme : public ::testing::TestWithParam<AppThemeCase> {};

TEST_P(AppThemeScheme, FollowsTheStoredValue)
{
    const auto &c = GetParam();
    EXPECT_EQ(Theme::schemeForAppTheme(QString::fromLatin1(c.stored), c.desktop), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AppThemeScheme,
    ::testing::Values(AppThemeCase{"LightOnDarkDesktop", "light", ColorScheme::Dark, ColorScheme::Light},
                      AppThemeCase{"DarkOnLightDesktop", "dark", ColorScheme::Light, ColorScheme::Dark},
                      AppThemeCase{"SystemFollowsDesktop", "system", ColorScheme::Dark, ColorScheme::Dark},
                      AppThemeCase{"UnknownFollowsDesktop", "Dark", ColorScheme::Light, ColorScheme::Light},
                      AppThemeCase{"EmptyFollowsDesktop", "", ColorScheme::Dark, ColorScheme::Dark}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Theme, ApplyingAThemeRepaintsTheApplication)
{
    Theme &theme = Theme::instance();
    // The spy counts `changed` signals. Two applications must give two signals, and the second one
    // also puts the shared instance back to light.
    QSignalSpy spy(&theme, &Theme::changed);
    theme.applyAppTheme(QStringLiteral("dark"));
    EXPECT_EQ(theme.scheme(), ColorScheme::Dark);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window),
              Theme::color(NamedColor::Background, ColorScheme::Dark));
    theme.applyAppTheme(QStringLiteral("light"));
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace kestrova
