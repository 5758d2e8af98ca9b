#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

struct UCollator;

namespace kestrova {

// The locale's alphabetical order (ICU, default strength: case and accents take part), as sort
// keys: two texts compare as their keys compare byte by byte.
class Collation {
public:
    explicit Collation(const QLocale &locale);
    ~Collation();
    Collation(const Collation &) = delete;
    Collation &operator=(const Collation &) = delete;

    QByteArray sortKey(const QString &text) const;

private:
    UCollator *m_collator = nullptr;
};

} // namespace kestrova
