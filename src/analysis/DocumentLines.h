#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

// A text with its lines and where each line starts, split once per parse so that rules
// looking up many part numbers do not split the whole text again for each.
class DocumentLines {
public:
    explicit DocumentLines(const QString &text);

    const QString &text() const { return m_text; }
    const QStringList &lines() const { return m_lines; }
    // The index of the line that holds the given position of the text.
    qsizetype lineAt(qsizetype position) const;
    qsizetype lineStart(qsizetype line) const { return m_starts.at(line); }

private:
    QString m_text;
    QStringList m_lines;
    QList<qsizetype> m_starts;
};

} // namespace kestrova
