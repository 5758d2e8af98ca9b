#include "ui/SheetPresentation.h"
#include "ui/WindowPlacement.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Records whether the owner's window had been mapped by the time the sheet came on screen.
class ShownAfterOwner : public QDialog {
public:
    ShownAfterOwner(QWidget &owner)
        : QDialog(&owner)
        , m_owner(owner)
    {
        resize(300, 200);
    }
    bool ownerExposedAtShow = false;
    int shows = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        ++shows;
        ownerExposedAtShow = m_owner.windowHandle() && m_owner.windowHandle()->isExposed();
    }

private:
    QWidget &m_owner;
};

void expectAboveItsOwner(const QDialog &sheet, const QWidget &owner)
{
    ASSERT_NE(sheet.windowHandle(), nullptr);
    EXPECT_EQ(sheet.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
}

TEST(SheetPresentation, ASheetAskedForBeforeItsWindowIsMappedOpensAfterIt)
{
    QWidget owner;
    owner.resize(600, 400);
    auto *sheet = new ShownAfterOwner(owner);
    // What a shortcut's pending action does at a cold start: the sheet is asked for while the
    // window is being shown.
    openSheet(*sheet);
    EXPECT_FALSE(sheet->isVisible());
    owner.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->isVisible(); }, 5000));
    EXPECT_TRUE(sheet->ownerExposedAtShow);
    EXPECT_EQ(sheet->shows, 1);
    expectAboveItsOwner(*sheet, owner);
}

TEST(SheetPresentation, OverAWindowOnScreenTheSheetOpensAtOnce)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    auto *sheet = new ShownAfterOwner(owner);
    openSheet(*sheet);
    EXPECT_TRUE(sheet->isVisible());
    expectAboveItsOwner(*sheet, owner);
}

// A link or a reminder asks for a sheet while the window is minimised: the sheet opens once
// the window is brought back, not hidden with it.
TEST(SheetPresentation, ASheetForAMinimisedWindowOpensWhenTheWindowComesBack)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    owner.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.windowHandle()->windowStates() & Qt::WindowMinimized; }));
    auto *sheet = new ShownAfterOwner(owner);
    openSheet(*sheet);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheet->isVisible());
    WindowPlacement::bringForward(owner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->isVisible(); }, 5000));
    EXPECT_FALSE(owner.isMinimized());
    expectAboveItsOwner(*sheet, owner);
}

TEST(SheetPresentation, ASheetClosedBeforeItsWindowCameIsNeverShown)
{
    QWidget owner;
    owner.resize(600, 400);
    QPointer<ShownAfterOwner> sheet = new ShownAfterOwner(owner);
    openSheet(*sheet);
    delete sheet.data();
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.isNull());
}

} // namespace
} // namespace kestrova::test
