#include "LibraryFixtures.h"
#include "library/ContentView.h"
#include "library/NavigationButton.h"
#include "library/SidebarView.h"
#include "support/PlainSheets.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// What the window shows now, as the platform holds it, not as it would be drawn afresh.
QImage shown(QWidget &window, QRect area)
{
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage drawnAfresh(QWidget &window, QRect area)
{
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

class SidebarDrawing : public ::testing::Test {
protected:
    SidebarDrawing()
    {
        WarrantyList store;
        for (const WarrantyCategory category : allWarrantyCategories())
            store.append(test::warrantyWithDays(QStringLiteral("Objet"), 100, category));
        controller.setWarranties(store);
        // Shorter than the sidebar's rows: its list scrolls as the focus goes down.
        view.resize(1000, 420);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    QRect sidebarArea() const { return {view.sidebar()->mapTo(&view, QPoint()), view.sidebar()->size()}; }

    test::FrenchLocale french;
    WarrantyViewModel viewModel{test::clock()};
    ContentController controller{viewModel, {}};
    test::PlainSheets sheets{test::clock()};
    ContentView view{controller, sheets, test::clock()};
};

// Tabbing down the rows scrolls the list: after each Tab the sidebar on screen is what a whole
// redraw of it gives, and the focused row is in view with its ring.
TEST_F(SidebarDrawing, TabbingDownTheRowsShowsThemWholeAndAsDrawnAfresh)
{
    auto *scroll = view.sidebar()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    view.sidebar()->libraryButtons().first()->setFocus(Qt::TabFocusReason);
    bool scrolled = false;
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        scrolled = scrolled || scroll->verticalScrollBar()->value() > 0;
        if (scroll->widget()->isAncestorOf(focused)) {
            const QRect row(focused->mapTo(scroll->viewport(), QPoint()), focused->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(row))
                << press << ": " << focused->accessibleName().toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return shown(view, sidebarArea()) == drawnAfresh(view, sidebarArea());
        })) << press
            << ": " << focused->accessibleName().toStdString();
    }
    EXPECT_TRUE(scrolled);
}

// Counts the paints of the rows in view.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
    QSet<QObject *> painted;
};

// Scrolling the list draws every row in view anew. Copying the pixels drawn before to their new
// place is what Wayland's backing store gets wrong: rows overlap and rings stay behind.
TEST_F(SidebarDrawing, ScrollingDrawsTheRowsInViewAnew)
{
    auto *scroll = view.sidebar()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 40);
    PaintCounter counter;
    QList<QWidget *> rows;
    for (auto *button : view.sidebar()->libraryButtons())
        rows.append(button);
    for (auto *button : view.sidebar()->categoryButtons())
        rows.append(button);
    for (QWidget *row : rows)
        row->installEventFilter(&counter);
    scroll->verticalScrollBar()->setValue(40);
    QList<QWidget *> inView;
    for (QWidget *row : rows)
        if (scroll->viewport()->rect().contains(QRect(row->mapTo(scroll->viewport(), QPoint()), row->size())))
            inView.append(row);
    ASSERT_FALSE(inView.isEmpty());
    for (QWidget *row : inView)
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.painted.contains(row); }))
            << row->accessibleName().toStdString();
}

// The sidebar draws its own background: no part of it is opaque on its own, which under Wayland
// left the bottom bar a step behind (a ring shown late, another left behind).
TEST_F(SidebarDrawing, NoPartPaintsItsOwnBackground)
{
    for (const QWidget *part : view.sidebar()->findChildren<QWidget *>()) {
        if (qobject_cast<const QScrollBar *>(part) ||
            (part->parentWidget() && qobject_cast<const QScrollBar *>(part->parentWidget())))
            continue;
        EXPECT_FALSE(part->autoFillBackground())
            << part->metaObject()->className() << " " << part->objectName().toStdString();
        EXPECT_FALSE(part->testAttribute(Qt::WA_OpaquePaintEvent)) << part->metaObject()->className();
    }
}

// Wrapping round from the window's last control to the first row brings the list back to the top.
TEST_F(SidebarDrawing, TheFirstRowComesIntoViewWhenTheFocusWrapsRound)
{
    auto *scroll = view.sidebar()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    view.sidebar()->categoryButtons().last()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
    NavigationButton *first = view.sidebar()->libraryButtons().first();
    for (int press = 0; press < 40 && QApplication::focusWidget() != first; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first);
    const QRect row(first->mapTo(scroll->viewport(), QPoint()), first->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(row));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown(view, sidebarArea()) == drawnAfresh(view, sidebarArea()); }));
}

} // namespace
} // namespace kestrova
