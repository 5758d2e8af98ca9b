#pragma once

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"

#include <QString>
#include <QStringList>

namespace kestrova {

// What one kind of input (PDF, scan or photo) gave back over a set of documents: printed rows
// read exactly, documents whose store, date, total and products parse as their truth text
// does, and results that came back empty or failed.
class AccuracyTally {
public:
    explicit AccuracyTally(const OCRService &parser);

    // Returns what differed, empty when nothing did.
    QStringList add(const QString &truth, const DocumentText &read);

    int documents() const { return m_documents; }
    double rowShare() const;
    double parsedShare() const;
    int emptyResults() const { return m_empty; }

private:
    QStringList missedRows(const QString &truth, const QString &read);
    QStringList parseDifferences(const QString &truth, const QString &read) const;

    const OCRService &m_parser;
    int m_documents = 0;
    int m_rows = 0;
    int m_exactRows = 0;
    int m_parsed = 0;
    int m_empty = 0;
};

} // namespace kestrova
