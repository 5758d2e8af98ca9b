#include "ui/AppStyle.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(ContrastRatio, MatchesTheKnownExtremes)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

// Focus rings, checked boxes and the edge of an empty box must stand out by 3:1 from whatever
// they are drawn on, in both schemes.
struct IndicatorCase {
    const char *what;
    QColor (*indicator)(ColorScheme);
};

class IndicatorContrast : public ::testing::TestWithParam<IndicatorCase> {};

TEST_P(IndicatorContrast, StandsOutFromEveryBackground)
{
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const auto background : {NamedColor::Background, NamedColor::BackgroundSecondary,
                                      NamedColor::CardBackground, NamedColor::CardBackgroundHover}) {
            EXPECT_GE(contrastRatio(GetParam().indicator(scheme), Theme::color(background, scheme)), 3.0)
                << GetParam().what << " on " << Theme::name(background).toStdString()
                << (scheme == ColorScheme::dark ? " (dark)" : " (light)");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Indicators, IndicatorContrast,
                         ::testing::Values(IndicatorCase{"focus ring and checked box", &Theme::focusColor},
                                           IndicatorCase{"empty check box", &Theme::controlOutline}));

// What the style actually paints: the darkest or lightest pixel of an empty box on a dark card.
TEST(CheckBoxOnADarkCard, ShowsItsEdge)
{
    Theme::instance().setScheme(ColorScheme::dark);
    AppStyle style;
    QCheckBox box;
    box.setStyle(&style);
    box.setAutoFillBackground(true);
    QPalette palette = box.palette();
    const QColor card = Theme::color(NamedColor::CardBackground, ColorScheme::dark);
    palette.setColor(QPalette::Window, card);
    box.setPalette(palette);
    box.resize(box.sizeHint());
    const QImage image = box.grab().toImage();
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), card));
    Theme::instance().setScheme(ColorScheme::light);
    EXPECT_GE(strongest, 3.0);
}

// A sheet opens with the focus on a push button: it wears the same ring as after Tab, not
// Fusion's faint edge alone.
TEST(FocusedPushButton, WearsTheRingHoweverItGotTheFocus)
{
    AppStyle style;
    QDialog dialog;
    auto *first = new QPushButton(QStringLiteral("Annuler"));
    auto *second = new QPushButton(QStringLiteral("Fermer"));
    for (QPushButton *button : {first, second})
        button->setStyle(&style);
    auto *row = new QHBoxLayout(&dialog);
    row->addWidget(first);
    row->addWidget(second);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    second->setFocus(Qt::OtherFocusReason);
    const QImage plain = first->grab().toImage();
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage opened = first->grab().toImage();
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::BacktabFocusReason);
    const QImage tabbed = first->grab().toImage();
    EXPECT_NE(opened, plain);
    EXPECT_EQ(opened, tabbed);
}

} // namespace
} // namespace kestrova
