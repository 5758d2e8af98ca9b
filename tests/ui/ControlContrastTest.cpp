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

// Pixels of `image` in the focus colour.
int focusPixels(const QImage &image)
{
    const QColor focus = Theme::instance().focus();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - focus.red()) + std::abs(pixel.green() - focus.green()) +
                         std::abs(pixel.blue() - focus.blue()) <
                     60;
        }
    return count;
}

// A sheet opens with the focus on a push button, under the application's style sheet: it wears
// the ring, not Fusion's faint edge alone, however it got the focus.
TEST(FocusedPushButton, WearsTheRingHoweverItGotTheFocus)
{
    Theme::instance().setScheme(ColorScheme::light);
    AppStyle style;
    QDialog dialog;
    auto *first = new QPushButton(QStringLiteral("Annuler"));
    auto *second = new QPushButton(QStringLiteral("Fermer"));
    // A link or a card-like button draws its own face from its style sheet.
    auto *styled = new QPushButton(QStringLiteral("Modifier manuellement"));
    styled->setStyleSheet(QStringLiteral("QPushButton { color: #444; border: none; padding: 3px 5px; }"));
    auto *row = new QHBoxLayout(&dialog);
    for (QPushButton *button : {first, second, styled}) {
        button->setStyle(&style);
        row->addWidget(button);
    }
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (QPushButton *button : {first, styled}) {
        SCOPED_TRACE(button->text().toStdString());
        // A 2-point ring around the button; Fusion's edge alone is one point wide.
        const int ring = 3 * (button->width() + button->height());
        second->setFocus(Qt::OtherFocusReason);
        EXPECT_LT(focusPixels(button->grab().toImage()), ring);
        button->setFocus(Qt::OtherFocusReason);
        ASSERT_FALSE(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
        EXPECT_GE(focusPixels(button->grab().toImage()), ring);
    }
    second->setFocus(Qt::TabFocusReason);
    for (QPushButton *button : {first, styled}) {
        button->setFocus(Qt::BacktabFocusReason);
        EXPECT_GE(focusPixels(button->grab().toImage()), 3 * (button->width() + button->height()))
            << button->text().toStdString();
    }
}

} // namespace
} // namespace kestrova
