/*
 * Converts between the price field's text and numbers: parse is lenient, fromDocument writes two
 * fixed decimals, fromStored uses the locale.
 */
#include "editor/PriceText.h"

#include <cmath>

namespace kestrova {

double PriceText::parse(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        // The ASCII check drops digits from other scripts that isDigit also accepts.
        if (c.isDigit() && c.unicode() < 128)
            kept.append(c);
        else if (c == u'.' || c == u',')
            kept.append(u'.');
    }
    // For example, "1.234,56" becomes "1.234.56", which has two points and gives 0.
    if (kept.count(u'.') > 1)
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(kept, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString PriceText::fromDocument(double price)
{
    return QString::asprintf("%.2f", price);
}

QString PriceText::fromStored(double price, const QLocale &locale)
{
    // Written as a negation so that 0, negative prices and NaN all give an empty string.
    if (!(price > 0))
        return {};
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(price, 'f', QLocale::FloatingPointShortest);
}

} // namespace kestrova
