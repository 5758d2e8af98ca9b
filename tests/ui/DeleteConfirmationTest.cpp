/*
 * Drives the delete confirmation built by makeDeleteConfirmation: clicking each button reports
 * true only for Supprimer, and the box has the expected texts, a destructive button colour, an
 * icon, and Annuler as both default and escape button.
 */
#include "ui/AlertBox.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// The first button whose text equals the UTF-8 text, or nullptr when none does.
QAbstractButton *buttonNamed(QMessageBox &box, const char *text)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

struct ChoiceCase {
    const char *button;
    bool confirmed;
};

class DeleteConfirmationChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DeleteConfirmationChoice, ReportsWhetherSupprimerWasChosen)
{
    // Stays empty if the callback never runs, so the comparison below fails then as well.
    std::optional<bool> heard;
    QMessageBox *box = makeDeleteConfirmation(nullptr, [&](bool confirmed) { heard = confirmed; });
    // Whatever the factory set, the click must not delete the box, so the delete below is the only
    // one.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->show();
    QAbstractButton *button = buttonNamed(*box, GetParam().button);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(heard, GetParam().confirmed);
    delete box;
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeleteConfirmationChoice,
                         ::testing::Values(ChoiceCase{"Supprimer", true}, ChoiceCase{"Annuler", false}));

TEST(DeleteConfirmation, DestructiveLookWithAnnulerAsTheSafeDefault)
{
    std::unique_ptr<QMessageBox> box(makeDeleteConfirmation(nullptr, [](bool) {}));
    EXPECT_EQ(box->text(), QStringLiteral("Supprimer cette garantie ?"));
    EXPECT_EQ(box->informativeText(), QString::fromUtf8("Cette action est irréversible."));
    QAbstractButton *remove = buttonNamed(*box, "Supprimer");
    ASSERT_NE(remove, nullptr);
    // The destructive button reads in the expired-status colour of the current theme.
    EXPECT_EQ(remove->palette().color(QPalette::ButtonText), Theme::instance()[NamedColor::StatusExpired]);
    EXPECT_EQ(box->defaultButton(), buttonNamed(*box, "Annuler"));
    EXPECT_EQ(box->escapeButton(), buttonNamed(*box, "Annuler"));
    EXPECT_FALSE(box->iconPixmap().isNull());
}

} // namespace
} // namespace kestrova::test
