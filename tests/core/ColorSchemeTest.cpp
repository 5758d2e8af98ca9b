/*
 * Checks effectiveColorScheme against a table of cases. An app theme of exactly "dark" or "light"
 * wins over the desktop. "system" follows the desktop and falls back to light when the desktop
 * states no preference. A theme written any other way, capitalised or empty, is treated as
 * following the desktop.
 */
#include "core/ColorScheme.h"

#include <gtest/gtest.h>

using namespace kestrova;
using Preference = DesktopAppearance::Preference;

// One table row. The label names the generated test, appTheme is read as Latin-1, and expected is
// the scheme the function must return.
struct SchemeCase {
    const char *label;
    const char *appTheme;
    Preference desktop;
    ColorScheme expected;
};
class EffectiveScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(EffectiveScheme, ChosenThemeElseTheDesktopElseLight)
{
    EXPECT_EQ(effectiveColorScheme(QString::fromLatin1(GetParam().appTheme), GetParam().desktop),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, EffectiveScheme,
    ::testing::Values(SchemeCase{"DarkOnLightDesktop", "dark", Preference::light, ColorScheme::dark},
                      SchemeCase{"LightOnDarkDesktop", "light", Preference::dark, ColorScheme::light},
                      SchemeCase{"SystemOnDarkDesktop", "system", Preference::dark, ColorScheme::dark},
                      SchemeCase{"SystemWithoutPreference", "system", Preference::none, ColorScheme::light},
                      SchemeCase{"CapitalisedFollowsTheDesktop", "Dark", Preference::light,
                                 ColorScheme::light},
                      SchemeCase{"EmptyFollowsTheDesktop", "", Preference::dark, ColorScheme::dark}),
    [](const auto &info) { return std::string(info.param.label); });
