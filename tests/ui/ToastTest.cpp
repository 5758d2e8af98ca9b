/*
 * Checks Toast's two forms. showNear places a message beside a control, above it when there is
 * room and below it when the control is at the top of the window, and deletes itself after a short
 * delay. atBottomOf makes a hidden card: setShown(true) raises it, centred, 40 points above the
 * area's bottom edge, and keeps it there through resizes; setShown(false) moves it down past the
 * edge and hides it.
 */
#include "ui/Toast.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

TEST(ToastTest, ShowsNextToItsControlThenFadesByItself)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addStretch();
    auto *button = new QPushButton(QStringLiteral("Partager"), &window);
    layout->addWidget(button);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QPointer<Toast> toast =
        Toast::showNear(button, QString::fromUtf8("Copié dans le presse-papiers"), 50, 50);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->parentWidget(), &window);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->text(), QString::fromUtf8("Copié dans le presse-papiers"));
    // Above the button, inside the window, covering no part of the button.
    EXPECT_LE(toast->geometry().bottom(), button->geometry().top());
    EXPECT_TRUE(window.rect().contains(toast->geometry()));
    // The QPointer becomes null once the toast is deleted, so this waits up to two seconds for it
    // to remove itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, 2000));
}

TEST(ToastTest, GoesBelowAControlAtTheTopOfTheWindow)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Copier"), &window);
    button->move(10, 0);
    window.resize(300, 200);
    window.show();
    Toast *toast = Toast::showNear(button, QStringLiteral("Copié"));
    EXPECT_GE(toast->geometry().top(), button->geometry().bottom());
}

TEST(ToastTest, CardRisesToTheBottomOfItsAreaStaysThereAndLeaves)
{
    QWidget area;
    area.resize(500, 400);
    area.show();
    Toast *toast = Toast::atBottomOf(&area, QStringLiteral("checkmark.circle.fill"), Qt::green,
                                     QString::fromUtf8("Fichier exporté"));
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(toast->text(), QString::fromUtf8("Fichier exporté"));

    toast->setShown(true);
    EXPECT_TRUE(toast->isVisible());
    const auto centredAtTheBottom = [&] {
        const QRect shown = toast->geometry();
        // Centred to within one pixel, with a gap of 40 below. QRect::bottom is top + height − 1,
        // so height − bottom − 1 counts the rows beneath; for example, a height of 300 and a
        // bottom of 259 leave 40.
        return std::abs(shown.center().x() - area.rect().center().x()) <= 1 &&
               area.height() - shown.bottom() - 1 == 40;
    };
    // The area changes size while the card rises, then again once it is in place.
    area.resize(700, 300);
    ASSERT_TRUE(QTest::qWaitFor(centredAtTheBottom, 2000));
    area.resize(600, 500);
    EXPECT_TRUE(QTest::qWaitFor(centredAtTheBottom, 2000));

    toast->setShown(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toast->isVisible(); }, 2000));
    // Once hidden, the card sits at or below the area's bottom edge.
    EXPECT_GE(toast->y(), area.height());
}

} // namespace
} // namespace kestrova::test
