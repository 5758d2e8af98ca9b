#include "library/WarrantyCardPainter.h"
#include "support/PictureDifference.h"

#include "ui/Theme.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

namespace kestrova::test {
namespace {

struct CardCase {
    const char *name;
    int daysRemaining;
    ColorScheme scheme;
};

void PrintTo(const CardCase &c, std::ostream *out)
{
    *out << c.name;
}

CardContent content(int daysRemaining)
{
    CardContent card;
    card.name = QStringLiteral("Lave-linge WW90T");
    card.brand = QStringLiteral("Samsung");
    card.store = QStringLiteral("Darty");
    card.price = QString::fromUtf8("649,00 €");
    card.duration = QStringLiteral("2 an(s)");
    card.progress = 0.6;
    card.daysRemaining = daysRemaining;
    card.categorySymbol = QStringLiteral("refrigerator");
    card.categoryColor = QStringLiteral("orange");
    card.purchaseDate = QStringLiteral("1 juil. 2023");
    card.expiryDate = QStringLiteral("1 juil. 2025");
    return card;
}

// One card on the window's background; `moved` draws it through a moved painter, which the
// painter draws anew instead of copying its kept face.
QImage drawn(const CardContent &card, bool moved)
{
    const QRect where(12, 8, 340, WarrantyCardPainter::cardHeight());
    QImage image(where.size() + QSize(24, 16), QImage::Format_ARGB32_Premultiplied);
    image.fill(Theme::instance()[NamedColor::Background]);
    QPainter painter(&image);
    if (moved) {
        painter.translate(where.topLeft());
        WarrantyCardPainter::paint(painter, QRect(QPoint(0, 0), where.size()), card, {});
    } else {
        WarrantyCardPainter::paint(painter, where, card, {});
    }
    return image;
}

class CardFace : public ::testing::TestWithParam<CardCase> {
protected:
    void TearDown() override { Theme::instance().setScheme(ColorScheme::light); }
};

// A card copied from its kept face shows as one drawn anew: a dimmed card as dimmed, its
// outline in its colour, to the rounding of drawing in two steps; twice, the second copy from
// the face the first kept.
TEST_P(CardFace, LooksAsOneDrawnAnew)
{
    Theme::instance().setScheme(GetParam().scheme);
    const CardContent card = content(GetParam().daysRemaining);
    const QImage anew = drawn(card, true);
    constexpr int kRounding = 2;
    EXPECT_LE(largestDifference(drawn(card, false), anew), kRounding);
    EXPECT_LE(largestDifference(drawn(card, false), anew), kRounding);
}

INSTANTIATE_TEST_SUITE_P(Looks, CardFace,
                         ::testing::Values(CardCase{"RunningLight", 400, ColorScheme::light},
                                           CardCase{"EndingSoonLight", 20, ColorScheme::light},
                                           CardCase{"OverLight", -30, ColorScheme::light},
                                           CardCase{"RunningDark", 400, ColorScheme::dark},
                                           CardCase{"OverDark", -30, ColorScheme::dark}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova::test
