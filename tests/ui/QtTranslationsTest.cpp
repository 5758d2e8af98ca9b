#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

TEST(QtTranslationsTest, StandardButtonsSpeakFrench)
{
    ASSERT_TRUE(QtTranslations::installFrench());
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Open);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Ouvrir"));
}

} // namespace
} // namespace kestrova::test
