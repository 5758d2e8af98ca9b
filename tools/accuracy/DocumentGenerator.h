#pragma once

#include "PrintedDocument.h"

#include <QRandomGenerator>

namespace kestrova {

// Invented French purchase documents of the kinds people keep: till tickets, a retailer's
// two-line article tickets, A4 invoices with column tables, coded-article invoices, online
// orders with VAT columns and single-product receipts, in several fonts and sizes.
class DocumentGenerator {
public:
    explicit DocumentGenerator(quint32 seed);

    // The kinds take turns, so any count covers them all evenly.
    PrintedDocument document(int index);

private:
    struct Article {
        QString name;
        QString brand;
        QString ticketLabel;
        double price;
    };

    PrintedDocument tillTicket(const QString &name);
    PrintedDocument retailerTicket(const QString &name);
    PrintedDocument columnInvoice(const QString &name);
    PrintedDocument codedInvoice(const QString &name);
    PrintedDocument vatColumnOrder(const QString &name);
    PrintedDocument singleProductReceipt(const QString &name);

    QList<Article> articles(int count);
    QString pick(const QStringList &choices);
    QString digits(int count);
    QDate date();
    QTime time();
    int between(int lowest, int highest);

    QRandomGenerator m_random;
};

} // namespace kestrova
