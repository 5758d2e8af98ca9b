#pragma once

#include "PersonReading.h"
#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"

#include <QString>
#include <QStringList>

namespace kestrova {

// What one kind of input (text, PDF, scan or photo) gave back over a set of documents: printed
// rows read exactly, documents whose store, date, total and products parse as their truth text
// does, documents read as a person reads them, and results that came back empty or failed.
class AccuracyTally {
public:
    explicit AccuracyTally(const OCRService &parser);

    // Returns what differed, empty when nothing did.
    QStringList add(const QString &truth, const PersonReading &person, const DocumentText &read);

    int documents() const { return m_documents; }
    double rowShare() const;
    double parsedShare() const;
    // Store, date and total as a person reads them.
    double personShare() const { return share(m_personAgreed); }
    int personMisses() const { return m_documents - m_personAgreed; }
    // Misses of documents whose total is one no stated total may give: the rules take none at
    // 10 € or below.
    int personMissesUnderFloor() const { return m_personMissesUnderFloor; }
    double personTotalShare() const { return share(m_personTotals); }
    // Every product's name, brand where it names one, and price.
    double personProductShare() const { return share(m_personProducts); }
    int namedBrands() const { return m_namedBrands; }
    int rightBrands() const { return m_rightBrands; }
    // Documents with a product a person would call plainly wrong: its name holds an amount, a
    // VAT rate or a quantity column, or is cut to its brand or first word, or its price is none
    // printed for it, or it names no brand and took another line's.
    int plainlyWrong() const { return m_plainlyWrong; }
    // Product names with a table rule read as a sign.
    int ruledNames() const { return m_ruledNames; }
    int emptyResults() const { return m_empty; }

private:
    double share(int count) const;
    QStringList missedRows(const QString &truth, const QString &read);
    QStringList parseDifferences(const QString &truth, const ParsedWarrantyInfo &found) const;
    QStringList personDifferences(const PersonReading &person, const ParsedWarrantyInfo &found);
    QStringList productDifferences(const PersonReading &person, const ParsedWarrantyInfo &found);

    const OCRService &m_parser;
    int m_documents = 0;
    int m_rows = 0;
    int m_exactRows = 0;
    int m_parsed = 0;
    int m_personAgreed = 0;
    int m_personMissesUnderFloor = 0;
    int m_personTotals = 0;
    int m_personProducts = 0;
    int m_namedBrands = 0;
    int m_rightBrands = 0;
    int m_ruledNames = 0;
    int m_plainlyWrong = 0;
    int m_empty = 0;
};

} // namespace kestrova
