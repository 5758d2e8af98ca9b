/*
 * Checks that once QtTranslations::installFrench succeeds, Qt's own widgets show French: the
 * standard dialog buttons, and the folder type that the file icon provider reports. Each test
 * installs the translations itself and does not depend on the other.
 */
#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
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

// The file dialog's Type column: Qt's French catalogue lacks these.
TEST(QtTranslationsTest, FileDialogTypesSpeakFrench)
{
    ASSERT_TRUE(QtTranslations::installFrench());
    const QFileIconProvider provider;
    // The system temporary path is used as a directory known to exist, so the provider reports the
    // folder type for it.
    EXPECT_EQ(provider.type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));
}

} // namespace
} // namespace kestrova::test
