/*
 * Checks StatusStyle's colour choices through two parameterised tables: the days left before
 * expiry give a status colour and a card look, and a health percentage gives a colour.
 */
#include "library/StatusStyle.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// One row holds the days left and the status, border colour and opacities a card should get; name
// becomes the suffix of the test name.
struct CardCase {
    const char *name;
    int days;
    NamedColor status;
    NamedColor border;
    double borderOpacity;
    double cardOpacity;
};

class CardLookByDays : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardLookByDays, ColoursFollowTheStatus)
{
    const auto &c = GetParam();
    const auto look = StatusStyle::cardLook(c.days);
    EXPECT_EQ(look.status, c.status);
    EXPECT_EQ(StatusStyle::statusColor(c.days), c.status);
    EXPECT_EQ(look.border, c.border);
    EXPECT_DOUBLE_EQ(look.borderOpacity, c.borderOpacity);
    EXPECT_DOUBLE_EQ(look.cardOpacity, c.cardOpacity);
}

// Rows sit on each side of the boundaries. Above 30 days the card is plain, with a normal border
// at full opacity. From 0 to 30 days it turns to warning, with a faint border at 0.3. Below zero
// it is expired and the whole card fades to 0.6.
INSTANTIATE_TEST_SUITE_P(
    Borders, CardLookByDays,
    ::testing::Values(
        CardCase{"ThirtyOne", 31, NamedColor::StatusActive, NamedColor::Border, 1.0, 1.0},
        CardCase{"Thirty", 30, NamedColor::StatusWarning, NamedColor::StatusWarning, 0.3, 1.0},
        CardCase{"Zero", 0, NamedColor::StatusWarning, NamedColor::StatusWarning, 0.3, 1.0},
        CardCase{"MinusOne", -1, NamedColor::StatusExpired, NamedColor::StatusExpired, 0.3, 0.6},
        CardCase{"LongExpired", -4000, NamedColor::StatusExpired, NamedColor::StatusExpired, 0.3, 0.6}),
    [](const auto &info) { return std::string(info.param.name); });

struct HealthCase {
    int percentage;
    NamedColor color;
};

class HealthColour : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthColour, ThresholdsAtEightyAndFifty)
{
    EXPECT_EQ(StatusStyle::healthColor(GetParam().percentage), GetParam().color);
}

// Values on each side of 80 and 50: 80 and above is active, 50 to 79 is warning, and below 50 is
// expired.
INSTANTIATE_TEST_SUITE_P(
    Borders, HealthColour,
    ::testing::Values(HealthCase{100, NamedColor::StatusActive}, HealthCase{80, NamedColor::StatusActive},
                      HealthCase{79, NamedColor::StatusWarning}, HealthCase{50, NamedColor::StatusWarning},
                      HealthCase{49, NamedColor::StatusExpired}, HealthCase{0, NamedColor::StatusExpired}),
    [](const auto &info) { return "Percent" + std::to_string(info.param.percentage); });

} // namespace
} // namespace kestrova
