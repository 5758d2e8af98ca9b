#include "ui/KeptDropShadow.h"
#include "support/PictureDifference.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace kestrova::test {
namespace {

// A rounded shape whose size and colour follow `look`, as a pressed or focused button's do.
class Shape final : public QWidget {
public:
    explicit Shape(QWidget *parent)
        : QWidget(parent)
    {
        setGeometry(40, 40, 120, 50);
    }
    int look = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look == 0 ? QColor(20, 120, 60) : QColor(200, 40, 40, 160));
        const int inset = look == 0 ? 6 : 0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 20, 20);
    }
};

// A shape with a shadow on a plain window; the shadow is Qt's or the kept one.
struct Scene {
    explicit Scene(bool kept)
    {
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(QColor(245, 245, 240)));
        window.resize(200, 140);
        QGraphicsDropShadowEffect *shadow = kept ? new KeptDropShadow([this] { return shape->look; }, shape)
                                                 : new QGraphicsDropShadowEffect(shape);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 120, 60, 100));
        shape->setGraphicsEffect(shadow);
        window.show();
    }
    QImage drawn() { return window.grab().toImage(); }

    QWidget window;
    Shape *shape = new Shape(&window);
};

struct Change {
    const char *name;
    std::function<void(Scene &)> apply;
};

void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

class KeptDropShadowTest : public ::testing::TestWithParam<Change> {};

// Kept or not, the shadow is Qt's: the same picture, to the rounding of drawing in two steps,
// before a change and after it, however many times the window was drawn in between.
TEST_P(KeptDropShadowTest, DrawsWhatQtsEffectDraws)
{
    Scene qts(false);
    Scene kept(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.window));
    constexpr int kRounding = 2;
    EXPECT_LE(largestDifference(kept.drawn(), qts.drawn()), kRounding);
    const QImage before = kept.drawn();

    GetParam().apply(qts);
    GetParam().apply(kept);
    const QImage after = kept.drawn();
    EXPECT_NE(after, before) << "the change shows";
    EXPECT_LE(largestDifference(after, qts.drawn()), kRounding);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptDropShadowTest,
    ::testing::Values(
        Change{"Look", [](Scene &s) { s.shape->look = 1; }},
        Change{"Size", [](Scene &s) { s.shape->resize(90, 60); }},
        Change{"Colour",
               [](Scene &s) {
                   static_cast<QGraphicsDropShadowEffect *>(s.shape->graphicsEffect())
                       ->setColor(QColor(200, 0, 0, 200));
               }},
        Change{"Blur",
               [](Scene &s) {
                   static_cast<QGraphicsDropShadowEffect *>(s.shape->graphicsEffect())->setBlurRadius(8);
               }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova::test
