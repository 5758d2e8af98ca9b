#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace kestrova {

// What a person reads on a purchase document: the store as printed, the date, the amount
// paid, and each product's name as printed, the brand it names (empty when it names none)
// and its price.
struct PersonReading {
    struct Product {
        QString name;
        QString brand;
        double price = 0;
        // Other amounts printed for it, such as its price before tax.
        QList<double> otherPrices;
        // It names no brand and the document names none for it: any brand read is another line's.
        bool brandless = false;
    };

    QString store;
    QDate date;
    double total = 0;
    QList<Product> products;
};

} // namespace kestrova
