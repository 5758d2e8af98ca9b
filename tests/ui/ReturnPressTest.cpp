/*
 * Tests that Return and keypad Enter press a focused button, or a control marked through
 * ReturnPress::pressedByReturn, and otherwise leave the key to the dialog's default button.
 * ReturnPressKey runs each button kind in kButtons against both keys, alone in a plain window or
 * in a dialog. ReturnPressControl puts a SpaceControl beside a default OK button and checks
 * whether the key became a Space press or accepted the dialog. The check box case shows that an
 * ordinary, unmarked control still lets Return accept its dialog.
 */
#include "ui/ReturnPress.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// A button that draws itself, as the tiles, sidebar rows and thumbnails do.
class PaintedButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton::paintEvent is pure virtual, so a concrete subclass needs an override; an
    // empty one leaves the button with no drawing of its own.
    void paintEvent(QPaintEvent *) override {}
};

// One button kind. name becomes part of the test name, make returns a new unparented button on
// each call, and inDialog picks a QDialog rather than a plain QWidget as its window.
struct ButtonCase {
    const char *name;
    std::function<QAbstractButton *()> make;
    bool inDialog;
};

class ReturnPressKey : public ::testing::TestWithParam<std::tuple<ButtonCase, QKeyCombination>> {
protected:
    // The button alone with the focus in its own window, a plain one or a dialog.
    QAbstractButton *show(const ButtonCase &kind)
    {
        // Resetting deletes the previous window, and with it the button the layout parented to it,
        // before the new one is built.
        m_window.reset(kind.inDialog ? new QDialog : new QWidget);
        QAbstractButton *button = kind.make();
        button->setFocusPolicy(Qt::StrongFocus);
        (new QHBoxLayout(m_window.get()))->addWidget(button);
        m_window->show();
        m_window->activateWindow();
        // setFocus on the next line gives real focus only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        button->setFocus(Qt::TabFocusReason);
        return button;
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_P(ReturnPressKey, ClicksTheFocusedButtonOnce)
{
    const auto &[kind, key] = GetParam();
    QAbstractButton *button = show(kind);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, key.key(), key.keyboardModifiers());
    EXPECT_EQ(clicked.size(), 1);
}

TEST_P(ReturnPressKey, AHeldKeyClicksOnce)
{
    const auto &[kind, key] = GetParam();
    QAbstractButton *button = show(kind);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyPress(button, key.key(), key.keyboardModifiers());
    // The autorepeat flag is true. Sending this event twice between press and release stands for a
    // held key, and the test expects a single click however many repeats arrive.
    QKeyEvent repeat(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), true);
    QCoreApplication::sendEvent(button, &repeat);
    QCoreApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, key.key(), key.keyboardModifiers());
    EXPECT_EQ(clicked.size(), 1);
}

const ButtonCase kButtons[] = {
    {"PushButton", [] { return new QPushButton(QStringLiteral("Ajouter")); }, false},
    {"PushButtonInDialog", [] { return new QPushButton(QStringLiteral("Fermer")); }, true},
    {"ToolButton", [] { return new QToolButton; }, false},
    {"PaintedButton", [] { return new PaintedButton; }, false},
    {"PaintedButtonInDialog", [] { return new PaintedButton; }, true},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ReturnPressKey,
                         ::testing::Combine(::testing::ValuesIn(kButtons),
                                            ::testing::Values(QKeyCombination(Qt::Key_Return),
                                                              QKeyCombination(Qt::KeypadModifier,
                                                                              Qt::Key_Enter))),
                         [](const auto &info) {
                             // Each instance is named by button kind and key, for example
                             // PushButtonInDialog_Enter. Keypad Enter is the only other key, so
                             // anything that is not Key_Return is named _Enter.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param).key() == Qt::Key_Return ? "_Return" : "_Enter");
                         });

// A control drawn on a plain widget that answers Space itself, as the view-mode toggle does;
// `takesSpace` false stands for one that only answers arrows. Only a marked one is pressed by
// Return: a line edit or a combo box derives from QWidget just as directly.
class SpaceControl : public QWidget {
public:
    SpaceControl(bool takesSpace, bool marked)
        : m_takesSpace(takesSpace)
    {
        setFocusPolicy(Qt::StrongFocus);
        // The mark is set at construction, before the control is placed in a layout or shown.
        if (marked)
            ReturnPress::pressedByReturn(*this);
    }

    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space is counted only when takesSpace is set. Every other key, and Space otherwise, goes
        // to QWidget::keyPressEvent, which ignores it so that it propagates to the dialog.
        if (m_takesSpace && event->key() == Qt::Key_Space)
            ++presses;
        else
            QWidget::keyPressEvent(event);
    }

private:
    bool m_takesSpace;
};

class ReturnPressControl : public ::testing::TestWithParam<QKeyCombination> {
protected:
    // The control with the focus in a dialog whose default button accepts it.
    SpaceControl *show(bool takesSpace, bool marked = true)
    {
        auto *control = new SpaceControl(takesSpace, marked);
        auto *accept = new QPushButton(QStringLiteral("OK"));
        // A Return that reaches the dialog clicks this default button, which accepts the dialog,
        // so result() shows whether the key got through.
        accept->setDefault(true);
        QObject::connect(accept, &QPushButton::clicked, &m_dialog, &QDialog::accept);
        auto *row = new QHBoxLayout(&m_dialog);
        row->addWidget(control);
        row->addWidget(accept);
        m_dialog.show();
        m_dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        control->setFocus(Qt::TabFocusReason);
        return control;
    }

    void click(QWidget *control)
    {
        QTest::keyClick(control, GetParam().key(), GetParam().keyboardModifiers());
    }

    // A member rather than heap-allocated, so the widgets made in show are deleted with it at the
    // end of each test.
    QDialog m_dialog;
};

TEST_P(ReturnPressControl, PressesASelfDrawnControlAsSpaceDoes)
{
    SpaceControl *control = show(true);
    click(control);
    click(control);
    // Two keys give two presses and leave the dialog rejected: each became Space for the control,
    // and neither reached the default button.
    EXPECT_EQ(control->presses, 2);
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
}

TEST_P(ReturnPressControl, LeavesTheKeyToTheDialogWhenTheControlIgnoresSpace)
{
    click(show(false));
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
}

TEST_P(ReturnPressControl, LeavesAnUnmarkedControlToItsDialog)
{
    SpaceControl *control = show(true, false);
    click(control);
    EXPECT_EQ(control->presses, 0);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReturnPressControl,
                         ::testing::Values(QKeyCombination(Qt::Key_Return),
                                           QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)));

// Return in a dialog still answers its default button from a check box, which Space toggles.
TEST(ReturnPress, LeavesACheckBoxToItsDialog)
{
    QDialog dialog;
    auto *box = new QCheckBox(QStringLiteral("Activer"));
    auto *accept = new QPushButton(QStringLiteral("OK"));
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *row = new QHBoxLayout(&dialog);
    row->addWidget(box);
    row->addWidget(accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
    // Space would have toggled the box, so an unchecked box shows that Return was not turned into
    // Space.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace kestrova
