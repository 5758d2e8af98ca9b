#include "DocumentGenerator.h"
#include "SingleSpaces.h"
#include "platform/ocr/QtPdfFile.h"

#include <gtest/gtest.h>

namespace kestrova {

namespace {

class SampleInvoicePdfText : public testing::TestWithParam<quint32> {};

bool isColumnInvoice(const QString &name)
{
    return name.endsWith(QLatin1String("-invoice")) || name.endsWith(QLatin1String("-multi-brand")) ||
           name.endsWith(QLatin1String("-ruled-table"));
}

} // namespace

// Every cell of a column invoice stands clear of its neighbours on the page, so the PDF's own
// text keeps the spaces between them: a designation running into the VAT column would print
// «14ALC720 %», which no reader can split.
TEST_P(SampleInvoicePdfText, KeepsEveryPrintedRowOfTheColumnInvoices)
{
    DocumentGenerator generator(GetParam());
    for (int i = 0; i < 48; ++i) {
        const PrintedDocument document = generator.document(i);
        if (!isColumnInvoice(document.name()))
            continue;
        const auto file = QtPdfFile::open(document.pdf());
        ASSERT_TRUE(file);
        const QString text = test::withSingleSpaces(file->pageText(0));
        for (const QString &row : document.truthText().split(QLatin1Char('\n')))
            EXPECT_TRUE(text.contains(row)) << document.name().toStdString() << ": " << row.toStdString();
    }
}

// The accuracy set's seed, whose longest designation stood beside a VAT column, and others.
INSTANTIATE_TEST_SUITE_P(Seeds, SampleInvoicePdfText, testing::Values(2025u, 1u, 7u, 11u, 42u));

} // namespace kestrova
