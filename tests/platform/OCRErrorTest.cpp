/*
 * Checks that errorDescription turns each of the three OCRError cases into its French message,
 * compared exactly, accents included.
 */
#include "platform/ocr/OCRError.h"

#include <gtest/gtest.h>

using namespace kestrova;

TEST(OCRError, DescribesEachCaseInFrench)
{
    EXPECT_EQ(errorDescription(OCRError::invalidImage), QStringLiteral("Impossible de lire l'image"));
    EXPECT_EQ(errorDescription(OCRError::invalidPDF), QStringLiteral("Impossible de lire le PDF"));
    EXPECT_EQ(errorDescription(OCRError::ocrFailed),
              QString::fromUtf8("Échec de la reconnaissance de texte"));
}
