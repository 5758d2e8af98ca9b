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

class SheetPresentation : public ::testing::Test {
protected:
    void SetUp() override { owner.resize(600, 400); }
    void showOwner()
    {
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    QWidget owner;
};

TEST_F(SheetPresentation, ASheetAskedForBeforeItsWindowIsMappedOpensAfterIt)
{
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

TEST_F(SheetPresentation, OverAWindowOnScreenTheSheetOpensAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(showOwner());
    auto *sheet = new ShownAfterOwner(owner);
    openSheet(*sheet);
    EXPECT_TRUE(sheet->isVisible());
    expectAboveItsOwner(*sheet, owner);
}

// A link or a reminder asks for a sheet while the window is minimised: the sheet opens once
// the window is brought back, not hidden with it.
TEST_F(SheetPresentation, ASheetForAMinimisedWindowOpensWhenTheWindowComesBack)
{
    ASSERT_NO_FATAL_FAILURE(showOwner());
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

// Closed while it waited (the flag went back to false): nothing is opened later, nothing is
// touched after it is gone.
TEST_F(SheetPresentation, ASheetClosedBeforeItsWindowCameIsNeverShown)
{
    QPointer<ShownAfterOwner> sheet = new ShownAfterOwner(owner);
    openSheet(*sheet);
    delete sheet.data();
    ASSERT_NO_FATAL_FAILURE(showOwner());
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(owner.findChildren<QDialog *>().isEmpty());
}

} // namespace
} // namespace kestrova::test
