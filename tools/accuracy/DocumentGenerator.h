#pragma once

#include "PrintedDocument.h"

#include <QRandomGenerator>

namespace kestrova {

// Invented French purchase documents of the kinds people keep: till tickets, a retailer's
// two-line article tickets, A4 invoices with column tables, coded-article invoices, online
// orders with VAT columns and single-product receipts, in several fonts and sizes; and the
// layouts that trip readings up: a legal footer stating the share capital, a loyalty discount
// after a sub-total, a quantity column before large prices, several brands on one invoice, a
// ruled table and a header row close above the first article; part-number blocks with their
// prices on the next line, a quantity right before three- and four-digit prices in a VAT
// column table, a 5,5 % VAT column, product families of two and three words; positions before
// part numbers with digits inside their letter group, designations wrapped onto a line that
// begins with a number or a unit, total lines in every spelling after a «(TTC)» header, unit
// prices before and after tax, brandless accessories beside branded products. Each carries
// what a person reads on it.
class DocumentGenerator {
public:
    // The layouts drawn before the ones that misled the rules on unseen invoices; a set drawn
    // with them alone is the same document for document as it was.
    static constexpr int earlierLayouts = 14;
    static constexpr int allLayouts = 19;

    explicit DocumentGenerator(quint32 seed, int layouts = allLayouts);

    // The kinds take turns, so any count covers them all evenly.
    PrintedDocument document(int index);

    struct Article {
        QString name;
        QString brand;
        QString ticketLabel;
        double price;
        // A person reads no brand on it, nor takes one from the document's other lines.
        bool brandless = false;
    };

private:
    PrintedDocument tillTicket(const QString &name);
    PrintedDocument retailerTicket(const QString &name);
    PrintedDocument columnInvoice(const QString &name);
    PrintedDocument codedInvoice(const QString &name);
    PrintedDocument vatColumnOrder(const QString &name);
    PrintedDocument singleProductReceipt(const QString &name);
    PrintedDocument legalFooterReceipt(const QString &name);
    PrintedDocument loyaltyTicket(const QString &name);
    PrintedDocument quantityColumnInvoice(const QString &name);
    PrintedDocument multiBrandInvoice(const QString &name);
    PrintedDocument ruledTableInvoice(const QString &name);
    PrintedDocument headerRowOrder(const QString &name);
    PrintedDocument partNumberInvoice(const QString &name);
    PrintedDocument vatQuantityInvoice(const QString &name);
    PrintedDocument positionedPartNumberInvoice(const QString &name);
    PrintedDocument wrappedDesignationOrder(const QString &name);
    PrintedDocument netAndGrossColumnInvoice(const QString &name);
    PrintedDocument accessoryInvoice(const QString &name);
    PrintedDocument severalBrandsTicket(const QString &name);

    // A total line in one of the spellings French documents use.
    QString totalLine(double total);
    // A branded article and one or two accessories that name no brand.
    QList<Article> articlesWithAccessories(int brandedCount);

    // The A4 invoice with quantity, designation and amount columns, its table ruled or not,
    // with a VAT rate column or not; random articles when none are given.
    PrintedDocument columnInvoiceOf(const QString &name, const QList<Article> &chosen, bool ruled,
                                    bool withVat);
    // Till ticket rows: store heading, address, date; then each article's code and label.
    void addTicketHeading(PrintedDocument &ticket, const QString &store, QDate day, double size);
    void addTicketArticles(PrintedDocument &ticket, const QList<Article> &bought, double size);

    QList<Article> articles(int count);
    // `count` different articles of `choices`, in random order.
    QList<Article> pickArticles(const QList<Article> &choices, int count);
    // `count` different places in a list of `size`, in random order.
    QList<int> distinctPlaces(int size, int count);
    QString pick(const QStringList &choices);
    QString digits(int count);
    QDate date();
    QTime time();
    int between(int lowest, int highest);

    QRandomGenerator m_random;
    int m_layouts;
};

} // namespace kestrova
