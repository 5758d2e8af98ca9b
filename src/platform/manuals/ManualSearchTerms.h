#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// The three texts a manual search is made of, read from one warranty.
struct ManualSearchTerms {
    QString brand;
    QString reference;
    QString name;
    // The reference as stored, without the name in its place: only the browser search uses it.
    QString storedReference;

    // Brand, or the name when there is none (an empty brand stays empty); the reference, or
    // the name when it is absent or empty.
    static ManualSearchTerms of(const QString &name, const std::optional<QString> &brand,
                                const std::optional<QString> &productReference);

    // The result-page queries, in the order they are tried.
    QStringList duckDuckGoQueries() const;
    QStringList googleQueries() const;

    // What the browser's web search looks for when the finder gave nothing usable.
    QString webSearchText() const;
};

} // namespace kestrova
