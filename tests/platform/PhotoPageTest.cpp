/*
 * Tests PhotoPage::paperOnly on made-up grayscale pictures. A printed page drawn tilted on a
 * darker table must come back cut close to the page, with the leftover table turned white.
 * Pictures where no page stands out from a background must come back unchanged.
 */
#include "platform/ocr/PhotoPage.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// A white page with a few dark lines of "print".
QImage printedPage(QSize size)
{
    QImage page(size, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    // The bars are 6 px high and start at each eighth of the height before seven eighths. For a
    // 600 × 800 page that gives six bars at y = 100 to 600, each 360 px wide from x = 60.
    for (int y = size.height() / 8; y < size.height() * 7 / 8; y += size.height() / 8)
        painter.fillRect(QRect(size.width() / 10, y, size.width() * 6 / 10, 6), Qt::black);
    return page;
}

// The page lying tilted on a table, with a border of table all round.
QImage photographed(const QImage &page, double degrees, int border, int table)
{
    // The photo is the page plus a border on every side, filled with the table's gray. The page is
    // turned about the photo's centre, with smoothing on its edges.
    QImage photo(page.size() + QSize(2 * border, 2 * border), QImage::Format_Grayscale8);
    photo.fill(table);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(photo.width() / 2.0, photo.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-page.width() / 2.0, -page.height() / 2.0), page);
    return photo;
}

} // namespace

TEST(PhotoPage, CutsATiltedPageFromTheTableAndWhitensWhatIsLeftOfTheTable)
{
    const QImage page = printedPage(QSize(600, 800));
    // The photo is 900 × 1100. A 600 × 800 page turned 3° has a bounding box of about 641 × 830,
    // inside the expected limit of 680 × 880.
    const QImage photo = photographed(page, 3, 150, 70);
    const QImage paper = PhotoPage::paperOnly(photo);
    // The page's tilted outline, a little more than the page itself, well short of the photo.
    EXPECT_LT(paper.width(), page.width() + 80);
    EXPECT_LT(paper.height(), page.height() + 80);
    EXPECT_GE(paper.width(), page.width());
    // The table's corners inside the cut are white now; the print is still there.
    EXPECT_EQ(paper.pixelColor(0, 0).value(), 255);
    EXPECT_EQ(paper.pixelColor(paper.width() - 1, paper.height() - 1).value(), 255);
    // Counting dark pixels along the middle row shows that the print survived the whitening.
    int dark = 0;
    for (int x = 0; x < paper.width(); ++x)
        dark += paper.pixelColor(x, paper.height() / 2).value() < 100 ? 1 : 0;
    EXPECT_GT(dark, 0);
}

struct UncutCase {
    const char *name;
    std::function<QImage()> picture;
};

class PaperNotFound : public ::testing::TestWithParam<UncutCase> {};

TEST_P(PaperNotFound, WhenNoPaperStandsOutFromABackground)
{
    const QImage picture = GetParam().picture();
    // Equality with the input shows that a white scan, a dark picture with one small bright
    // square, and a null image all come back as given.
    EXPECT_EQ(PhotoPage::paperOnly(picture), picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PaperNotFound,
                         ::testing::Values(UncutCase{"AScanOfWhitePaper",
                                                     [] { return printedPage(QSize(600, 800)); }},
                                           UncutCase{"ADarkPictureWithASmallBrightSpot",
                                                     [] {
                                                         QImage dark(400, 400, QImage::Format_Grayscale8);
                                                         dark.fill(40);
                                                         QPainter(&dark).fillRect(QRect(10, 10, 30, 30),
                                                                                  Qt::white);
                                                         return dark;
                                                     }},
                                           UncutCase{"AnEmptyPicture", [] { return QImage(); }}),
                         [](const auto &info) { return std::string(info.param.name); });
