#include "AccuracyTally.h"

#include <QLocale>

namespace kestrova {

namespace {

QString shown(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("—"));
}

QString shown(const std::optional<QDateTime> &value)
{
    return value ? value->date().toString(Qt::ISODate) : QStringLiteral("—");
}

QString shown(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("—");
}

QString shown(const QList<ProductInfo> &products)
{
    QStringList items;
    for (const ProductInfo &product : products)
        items.append(product.name + QStringLiteral(" @ ") + shown(product.price));
    return QLatin1Char('[') + items.join(QStringLiteral("; ")) + QLatin1Char(']');
}

} // namespace

AccuracyTally::AccuracyTally(const OCRService &parser)
    : m_parser(parser)
{
}

QStringList AccuracyTally::add(const QString &truth, const DocumentText &read)
{
    ++m_documents;
    const QString *text = std::get_if<QString>(&read);
    if (!text || text->trimmed().isEmpty())
        ++m_empty;
    const QString readText = text ? *text : QString();
    QStringList differences = missedRows(truth, readText);
    const QStringList parse = parseDifferences(truth, readText);
    if (parse.isEmpty())
        ++m_parsed;
    differences += parse;
    if (!text)
        differences.prepend(QStringLiteral("error: ") + errorDescription(std::get<OCRError>(read)));
    return differences;
}

double AccuracyTally::rowShare() const
{
    return m_rows == 0 ? 0 : 100.0 * m_exactRows / m_rows;
}

double AccuracyTally::parsedShare() const
{
    return m_documents == 0 ? 0 : 100.0 * m_parsed / m_documents;
}

QStringList AccuracyTally::missedRows(const QString &truth, const QString &read)
{
    QStringList remaining = read.split(QLatin1Char('\n'));
    QStringList missed;
    for (const QString &row : truth.split(QLatin1Char('\n'))) {
        ++m_rows;
        if (remaining.removeOne(row))
            ++m_exactRows;
        else
            missed.append(QStringLiteral("row: ") + row);
    }
    return missed;
}

QStringList AccuracyTally::parseDifferences(const QString &truth, const QString &read) const
{
    const ParsedWarrantyInfo expected = m_parser.parseWarrantyInfo(truth);
    const ParsedWarrantyInfo found = m_parser.parseWarrantyInfo(read);
    QStringList differences;
    const auto compare = [&differences](const char *what, const QString &wanted, const QString &got) {
        if (wanted != got)
            differences.append(QStringLiteral("%1: %2 ≠ %3").arg(QLatin1String(what), got, wanted));
    };
    compare("store", shown(expected.store), shown(found.store));
    compare("date", shown(expected.purchaseDate), shown(found.purchaseDate));
    compare("total", shown(expected.price), shown(found.price));
    compare("products", shown(expected.products), shown(found.products));
    return differences;
}

} // namespace kestrova
