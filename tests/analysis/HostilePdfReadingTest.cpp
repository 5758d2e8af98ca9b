#include "analysis/DocumentTextReader.h"
#include "support/HostilePdfs.h"
#include "support/Responsiveness.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

// Reading the text of nested form objects, with or without words at the bottom, ends in the
// reader's clear error while the interface thread goes on.
TEST(HostilePdfReading, NestedFormObjectsEndInTheClearErrorWithinTheLimits)
{
    DocumentTextReader reader(DocumentTextReader::standardEngines());
    for (const bool withText : {false, true}) {
        QObject receiver;
        std::optional<DocumentText> text;
        reader.extractPDFText(samples::nestedFormPdf(6, withText), &receiver,
                              [&](const DocumentText &result) { text = result; });
        const Watch watch = watchUntil([&] { return text.has_value(); }, maxAnswerMs);
        expectWithinLimits(watch);
        ASSERT_TRUE(text);
        ASSERT_FALSE(text->ok());
        EXPECT_EQ(text->error(), OCRError::invalidPDF);
    }
}
