#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// A product's table row read from its end, as a person reads it: the name, then the printed
// columns of quantity, VAT rate and amounts. A quantity and a price that share one space are
// told apart by the row's own arithmetic (quantity × unit price = row total), so
// «1 374,99 374,99» is one article at 374,99, never 1 374,99; a wider gap, as text from
// column positions has, always stands between two columns.
class ProductRow {
public:
    // None when the row does not end with columns that agree: two or three amounts, the last a
    // whole multiple of another, or one amount beside a VAT rate.
    static std::optional<ProductRow> read(const QString &row);
    // A name without the amounts that columns which did not add up left at its end.
    static QString withoutTrailingAmounts(const QString &name);

    // Where the columns start in the row (UTF-16 code units).
    qsizetype columnsStart() const { return m_columnsStart; }
    // The text before the columns, trimmed; empty when the row is columns only.
    const QString &name() const { return m_name; }
    // The row's amounts in printed order; a trailing VAT rate written as an amount is not one.
    const QList<double> &amounts() const { return m_amounts; }
    // The last amount: what the row costs.
    double total() const { return m_amounts.last(); }

private:
    ProductRow(qsizetype columnsStart, QString name, QList<double> amounts);

    qsizetype m_columnsStart;
    QString m_name;
    QList<double> m_amounts;
};

} // namespace kestrova
