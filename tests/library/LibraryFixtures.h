#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QLocale>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kestrova::test {

inline QTimeZone paris()
{
    return QTimeZone(QByteArrayLiteral("Europe/Paris"));
}

// Every library test reads dates against 15 June 2025, 10:00 in Paris.
inline const FixedClock &clock()
{
    static const FixedClock fixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0), paris()), paris());
    return fixed;
}

// A warranty that has `days` days remaining against clock() (bought 24 months before).
inline WarrantyPtr warrantyWithDays(const QString &name, int days,
                                    WarrantyCategory category = WarrantyCategory::other,
                                    const QString &store = QString())
{
    // An hour past the whole days, in the direction of the sign, so truncation gives `days`.
    const QDateTime purchase = clock().now().addDays(days).addMonths(-24).addSecs(days < 0 ? -3600 : 3600);
    return Warranty::create({.name = name,
                             .category = category,
                             .purchaseDate = purchase,
                             .warrantyMonths = 24,
                             .store = store,
                             .price = 100.0},
                            clock());
}

struct FrenchLocale {
    FrenchLocale()
        : previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    ~FrenchLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

} // namespace kestrova::test
