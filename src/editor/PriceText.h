#pragma once

#include <QLocale>
#include <QString>

namespace kestrova {

// The price field holds text as typed; these are the only conversions between it and euros.
class PriceText {
public:
    // Keeps only digits, "." and ","; a comma counts as the decimal point. Anything that is
    // then not one number (empty, two separators, a lone point) is 0.
    static double parse(const QString &text);

    // A price read from a document or a detected product: two decimals after a full stop.
    static QString fromDocument(double price);

    // A stored price shown for editing: the locale's decimal mark, no group separator (a
    // grouped "1,299" would read back as 1.299, not 1299), empty when there is no price.
    static QString fromStored(double price, const QLocale &locale = QLocale());
};

} // namespace kestrova
