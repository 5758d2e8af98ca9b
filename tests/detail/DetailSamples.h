#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kestrova::test {

inline QTimeZone parisZone()
{
    return QTimeZone(QByteArrayLiteral("Europe/Paris"));
}

// Now is 15 June 2025 at noon in Paris, in a French locale.
class DetailTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // A 24-month warranty whose expiry lies `days` whole days after now.
    WarrantyPtr expiringIn(int days) const
    {
        const QDateTime expiry = clock.now().addDays(days);
        return make(expiry.addMonths(-24), 24);
    }

    WarrantyPtr make(const QDateTime &purchase, int months) const
    {
        return Warranty::create({.name = QStringLiteral("Lave-linge"),
                                 .category = WarrantyCategory::appliance,
                                 .purchaseDate = purchase,
                                 .warrantyMonths = months,
                                 .store = QStringLiteral("Darty"),
                                 .price = 499.99},
                                clock);
    }

    Moment now() const { return Moment::of(clock); }

    FixedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0), parisZone()), parisZone()};
};

} // namespace kestrova::test
