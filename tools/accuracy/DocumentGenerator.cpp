/*
 * Generates synthetic tickets, receipts, invoices and orders whose right reading is known, for
 * measuring how well documents are read. Each layout method fills a PrintedDocument row by row.
 * Every row is a list of cells anchored left, right or centre at an x position. Each method ends
 * by attaching a PersonReading that holds the store, date, total and products a person would take
 * from the page. document(index) picks the layout from index modulo the layout count. Every random
 * choice goes through between() on the one seeded generator, so a given seed and call order yield
 * the same documents.
 */
#include "DocumentGenerator.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace kestrova {

namespace {

using Anchor = PrintedDocument::Anchor;
using Cell = PrintedDocument::Cell;
using Row = PrintedDocument::Row;

// A4 page size in points, 595 by 842. Tickets use ticketWidth with a 2000-point height, and each
// ticket layout ends with cutBelowLastRow(20).
constexpr QSizeF a4(595, 842);
constexpr double ticketWidth = 227; // 80 mm
// Left edge of ticket text. Measured from the right, it also sets the end where ticket amounts
// align.
constexpr double ticketMargin = 12;
// A4 and column layouts start text at 48 points in and right-align amounts at the page width minus
// 48 (547 points).
constexpr double pageMargin = 48;
// Background of shaded header rows. columnInvoiceOf leaves it off when the table is ruled, so
// ruled tables show lines instead of shade.
const QColor headerShade(210, 210, 210);

using Article = DocumentGenerator::Article;

// Products with their brand, a till ticket's short label in capitals and a price.
const QList<Article> catalogue = {
    {"Lave-linge Bosch Série 6 WGG244Z0FR 9 kg", "BOSCH", "LL FRONT BOSCH WGG244Z0FR", 649.00},
    {"Réfrigérateur Samsung RB34T602ESA", "SAMSUNG", "REFRIG SAMSUNG RB34T602ESA", 579.99},
    {"Téléviseur LG OLED55C3 139 cm", "LG", "TV LG OLED55C3", 1299.00},
    {"Aspirateur Dyson V15 Detect", "DYSON", "ASP DYSON V15 DETECT", 699.00},
    {"Casque Sony WH-1000XM5", "SONY", "CASQUE SONY WH1000XM5", 349.99},
    {"Micro-ondes Whirlpool MWP 203 W", "WHIRLPOOL", "MO WHIRLPOOL MWP203W", 149.99},
    {"Cafetière Philips HD7459/20", "PHILIPS", "CAFE PHILIPS HD7459", 59.99},
    {"Ordinateur portable Lenovo IdeaPad 5 14ALC7", "LENOVO", "PC LENOVO IDEAPAD 5", 749.00},
    {"Imprimante HP OfficeJet Pro 9010e", "HP", "IMPR HP OFFICEJET 9010E", 189.99},
    {"Robot cuiseur Moulinex Companion XL", "MOULINEX", "ROBOT MOULINEX COMPANION", 599.00},
    {"Lave-vaisselle Beko DIN36430", "BEKO", "LV BEKO DIN36430", 429.00},
    {"Four encastrable Electrolux EOF5C50BX", "ELECTROLUX", "FOUR ELECTROLUX EOF5C50BX", 399.99},
    {"Enceinte JBL Charge 5", "JBL", "ENCEINTE JBL CHARGE 5", 179.99},
    {"Tablette Samsung Galaxy Tab S9", "SAMSUNG", "TABLETTE SAMSUNG TAB S9", 899.00},
    {"Sèche-linge Candy CSOE H8A2DE", "CANDY", "SL PAC CANDY CSOEH8A2DE", 449.00},
    {"Montre Garmin Forerunner 265", "GARMIN", "MONTRE GARMIN FR265", 449.99},
    {"Perceuse Makita DHP482Z", "MAKITA", "PERCEUSE MAKITA DHP482Z", 129.90},
    {"Console Nintendo Switch OLED", "NINTENDO", "CONSOLE SWITCH OLED", 349.99},
    {"Câble HDMI 2 m", "", "CABLE HDMI 2M", 19.90, true},
    {"Piles alcalines AA x4", "", "PILES AA X4", 6.49, true},
};

// Accessories and small appliances that name no maker, bought beside branded products.
const QList<Article> accessories = {
    {"Support mural TV orientable", "", "SUPPORT MURAL TV", 49.99, true},
    {"Câble HDMI 2.1 3 m", "", "CABLE HDMI 2.1 3M", 24.99, true},
    {"Machine à café expresso broyeur", "", "MACHINE CAFE BROYEUR", 329.00, true},
    {"Bouilloire électrique inox", "", "BOUILLOIRE INOX", 34.90, true},
    {"Multiprise parafoudre 6 prises", "", "MULTIPRISE 6 PRISES", 29.99, true},
};

// Prices whose thousands group a quantity column in front could be taken for.
const QList<Article> largeArticles = {
    {"Téléviseur LG OLED55C3 139 cm", "LG", "TV LG OLED55C3", 1299.00},
    {"Réfrigérateur américain Samsung RS68A8840S9", "SAMSUNG", "FRIGO US SAMSUNG RS68A", 1499.00},
    {"Ordinateur portable Lenovo Yoga Pro 9", "LENOVO", "PC LENOVO YOGA PRO 9", 1649.00},
    {"Lave-linge séchant Miele WTD 165", "MIELE", "LLS MIELE WTD165", 1899.00},
    {"Lave-vaisselle Bosch SMS4HVI33E", "BOSCH", "LV BOSCH SMS4HVI33E", 807.50},
    {"Four encastrable Electrolux EOF5C50BX", "ELECTROLUX", "FOUR ELECTROLUX EOF5C50BX", 399.99},
    {"Aspirateur Dyson V15 Detect", "DYSON", "ASP DYSON V15 DETECT", 699.00},
    {"Console Nintendo Switch OLED", "NINTENDO", "CONSOLE SWITCH OLED", 349.99},
};

// Invoices whose products name brands of their own, the first brand of the document not theirs.
const QList<QList<Article>> brandMixes = {
    {{"Barre de son Samsung HW-Q600C", "SAMSUNG", "", 399.00},
     {"Téléviseur LG OLED55C3 139 cm", "LG", "", 1299.00},
     {"Câble HDMI Philips 2 m", "PHILIPS", "", 19.90}},
    {{"Écouteurs Apple AirPods Pro 2", "APPLE", "", 279.00},
     {"Casque Bose QuietComfort 45", "BOSE", "", 299.95},
     {"Montre Garmin Forerunner 265", "GARMIN", "", 449.99}},
    {{"Câble HDMI 2 m", "", "", 19.90, true},
     {"Casque Sony WH-1000XM5", "SONY", "", 349.99},
     {"Enceinte JBL Charge 5", "JBL", "", 179.99}},
    {{"Aspirateur Dyson V15 Detect", "DYSON", "", 699.00},
     {"Cafetière Philips HD7459/20", "PHILIPS", "", 59.99},
     {"Micro-ondes Whirlpool MWP 203 W", "WHIRLPOOL", "", 149.99}},
};

// A seller's part numbers, with designations that name a family of two or three words.
struct PartNumberArticle {
    // Printed in its own left column ahead of the designation, on the same row.
    QString reference;
    // Its price is the unit price including tax. partNumberInvoice derives the before-tax price
    // from it by dividing by 1.2.
    Article article;
};

// Most entries leave brand empty even though the designation names the product line. The person
// reading therefore carries no brand for them, and only the entries with a brand expect one to be
// found.
const QList<PartNumberArticle> partNumberArticles = {
    {"MUW33NF/A", {"iPad Air 11 M2 Wi-Fi 128 Go Gris", "", "", 719.00}},
    {"MXC13FN/A", {"Magic Keyboard AZERTY", "", "", 109.00}},
    {"MTP03ZD/A", {"iPhone 15 128 Go Noir", "", "", 969.00}},
    {"MWN23ZM/A", {"Coque en silicone iPhone 15", "", "", 59.00}},
    {"MRX33FN/A", {"MacBook Air 13 M3 16 Go 512 Go Minuit", "", "", 1589.00}},
    {"MTJ73ZM/A", {"AirPods Pro 2 USB-C", "", "", 279.00}},
    {"MXD23ZM/A", {"Apple Pencil Pro", "APPLE", "", 149.00}},
    {"MXK53ZM/A", {"Magic Mouse Blanc", "", "", 85.00}},
    {"MRH93QF/A", {"Apple Watch Series 9 GPS 41 mm", "APPLE", "", 449.00}},
    {"MQR43FN/A", {"iMac 24 M3 8 Go 256 Go Bleu", "", "", 1599.00}},
};

// Articles of a VAT column table, with a rate of their own where it is not 20 %.
struct TaxedArticle {
    // The product as printed in the designation and amount columns.
    Article article;
    // Printed as the row's TVA cell exactly as written, with a comma decimal and a spaced percent
    // sign.
    QString rate;
};

// Two of the eight entries carry 5,5 % and the rest 20 %. vatQuantityInvoice draws one to three of
// them at distinct places.
const QList<TaxedArticle> taxedArticles = {
    {{"Ordinateur portable ASUS Vivobook 15 Windows 11", "ASUS", "", 799.99}, "20 %"},
    {{"Téléviseur LG OLED55C3 139 cm", "LG", "", 1299.00}, "20 %"},
    {{"Lave-linge séchant Miele WTD 165", "MIELE", "", 1899.00}, "20 %"},
    {{"Écouteurs Apple AirPods Pro 2", "APPLE", "", 279.00}, "20 %"},
    {{"Livre « Courir mieux »", "", "", 18.90}, "5,5 %"},
    {{"Coffret thé vert bio", "", "", 24.50}, "5,5 %"},
    {{"Aspirateur Dyson V15 Detect", "DYSON", "", 699.00}, "20 %"},
    {{"Montre Garmin Forerunner 265", "GARMIN", "", 449.99}, "20 %"},
};

// Companies state their share capital, registration and VAT numbers at the foot of a page.
const QStringList shareCapitals = {"7 622,45", "8 000,00", "10 000,00", "37 000,00", "1 500,00"};
// Legal form printed first in legalFooterReceipt's footer, ahead of the share capital and
// registration numbers.
const QStringList companyForms = {"SARL", "SAS", "SA"};

// Store names. Ticket layouts print them in capitals and record that same capitalised text as the
// person's store, so the truth matches the print.
const QStringList stores = {"Boulanger Lyon Part-Dieu", "Darty Bordeaux Lac", "Fnac Paris Ternes",
                            "Carrefour Market",         "Auchan Villebon",    "Leroy Merlin Ivry",
                            "Ubaldi Marseille",         "Castorama Toulouse"};
// Streets and towns are picked independently, so any street may pair with any town.
const QStringList streets = {"12 rue de la Gare",  "26 avenue des Ternes", "3 place Bellecour",
                             "145 cours Gambetta", "8 boulevard Carnot",   "41 route de Paris"};
const QStringList towns = {"69003 Lyon",      "75017 Paris",    "33300 Bordeaux",
                           "13008 Marseille", "31000 Toulouse", "91140 Villebon-sur-Yvette"};
// Qt writes Inter into a PDF without the Unicode of some signs (":", "-"), which no reader can mend.
const QStringList documentFonts = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Condensed"};
// Faces for till tickets, one picked per ticket before any row is added.
const QStringList ticketFonts = {"DejaVu Sans Mono", "DejaVu Sans Condensed", "DejaVu Sans"};

// Formats an amount the French way: whole euros with spaces between thousands groups, a comma,
// then two cent digits. Rounding to whole cents first keeps float error out of the digits. For
// example, 1299.0 gives 129900 cents and units "1299"; a space before the last three digits makes
// "1 299", and the result is "1 299,00".
QString euros(double amount)
{
    const qint64 cents = qRound64(amount * 100);
    QString units = QString::number(cents / 100);
    // Inserts spaces from the right, every three digits, while digits remain in front. For
    // "1234567" it inserts at 4 and then at 1, giving "1 234 567". Amounts under 1000 get no
    // space.
    for (qsizetype at = units.size() - 3; at > 0; at -= 3)
        units.insert(at, QLatin1Char(' '));
    // cents % 100 is padded to two digits, so 5 cents prints as ",05" and 0 as ",00".
    return units + QStringLiteral(",%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString dayText(QDate day)
{
    // Day first, with two-digit day and month. The same form is used for purchase dates and
    // warranty end dates.
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// These three helpers build a cell anchored at x by its left edge, right edge or centre.
// Right-anchored cells let amounts of any width end at the same column edge.
Cell left(double x, QString text, bool bold = false)
{
    return {x, std::move(text), Anchor::left, bold};
}

Cell right(double x, QString text, bool bold = false)
{
    return {x, std::move(text), Anchor::right, bold};
}

Cell centre(double x, QString text, bool bold = false)
{
    return {x, std::move(text), Anchor::centre, bold};
}

// The total before tax and the 20 % VAT under a table, labels right-aligned at `labelX`.
void addTaxRows(PrintedDocument &invoice, double total, double labelX, double end, double size)
{
    // net is the before-tax amount rounded to cents, and the VAT row prints the rest, so the two
    // figures add back up to the total. For example, 649.00 / 1.2 = 540.8333 gives 540,83 and
    // 108,17.
    const double net = std::round(total / 1.2 * 100) / 100;
    invoice.addRow({{right(labelX, QStringLiteral("Total HT")), right(end, euros(net))}, size}, 20);
    invoice.addRow({{right(labelX, QStringLiteral("TVA 20 %")), right(end, euros(total - net))}, size}, 4);
}

// Builds the truth entry for one product: the name as a person should read it, the article's
// brand, the price, an empty fourth member and the article's brandless flag.
PersonReading::Product personProduct(const Article &article, const QString &printedName, double price)
{
    return {printedName, article.brand, price, {}, article.brandless};
}

// Truth for layouts that print each article's full designation; brands are kept as the catalogue
// gives them.
QList<PersonReading::Product> boughtAsNamed(const QList<Article> &articles)
{
    QList<PersonReading::Product> products;
    for (const Article &article : articles)
        products.append(personProduct(article, article.name, article.price));
    return products;
}

// A label names the maker only where it prints it («CONSOLE SWITCH OLED» names none).
QList<PersonReading::Product> boughtAsLabelled(const QList<Article> &articles)
{
    QList<PersonReading::Product> products;
    for (const Article &article : articles) {
        PersonReading::Product product = personProduct(article, article.ticketLabel, article.price);
        // A brand counts only if the printed label shows it, ignoring case. A label that leaves
        // the maker out yields a truth product with an empty brand, so no brand is expected from
        // that line.
        if (!article.ticketLabel.contains(article.brand, Qt::CaseInsensitive))
            product.brand.clear();
        products.append(product);
    }
    return products;
}

// Adds the prices of any list whose elements have a price member. The auto parameter makes this a
// template, so it serves Article lists in every layout. An empty list gives 0.
double sum(const auto &articles)
{
    double total = 0;
    for (const auto &article : articles)
        total += article.price;
    return total;
}

} // namespace

// The seed fixes the generator's sequence, so two generators with the same seed and the same calls
// produce identical documents. layouts bounds the layout numbers document() reaches.
DocumentGenerator::DocumentGenerator(quint32 seed, int layouts)
    : m_random(seed)
    , m_layouts(layouts)
{
}

// Names the document after its one-based index, padded to three digits, plus the layout's suffix;
// index 6 gives "007". The layout is chosen from index modulo m_layouts. A count of 19 cycles
// through every layout, a smaller count uses only the first ones, and a remainder of 18 or more
// goes to severalBrandsTicket.
PrintedDocument DocumentGenerator::document(int index)
{
    const QString name = QStringLiteral("%1").arg(index + 1, 3, 10, QLatin1Char('0'));
    switch (index % m_layouts) {
    case 0:
        return tillTicket(name + QStringLiteral("-ticket"));
    case 1:
        return columnInvoice(name + QStringLiteral("-invoice"));
    case 2:
        return retailerTicket(name + QStringLiteral("-retailer-ticket"));
    case 3:
        return codedInvoice(name + QStringLiteral("-coded-invoice"));
    case 4:
        return vatColumnOrder(name + QStringLiteral("-vat-order"));
    case 5:
        return singleProductReceipt(name + QStringLiteral("-single"));
    case 6:
        return legalFooterReceipt(name + QStringLiteral("-legal-footer"));
    case 7:
        return loyaltyTicket(name + QStringLiteral("-loyalty-ticket"));
    case 8:
        return quantityColumnInvoice(name + QStringLiteral("-quantity-column"));
    case 9:
        return multiBrandInvoice(name + QStringLiteral("-multi-brand"));
    case 10:
        return ruledTableInvoice(name + QStringLiteral("-ruled-table"));
    case 11:
        return headerRowOrder(name + QStringLiteral("-header-row"));
    case 12:
        return partNumberInvoice(name + QStringLiteral("-part-numbers"));
    case 13:
        return vatQuantityInvoice(name + QStringLiteral("-vat-quantity"));
    case 14:
        return positionedPartNumberInvoice(name + QStringLiteral("-positions"));
    case 15:
        return wrappedDesignationOrder(name + QStringLiteral("-wrapped"));
    case 16:
        return netAndGrossColumnInvoice(name + QStringLiteral("-net-gross"));
    case 17:
        return accessoryInvoice(name + QStringLiteral("-accessories"));
    default:
        return severalBrandsTicket(name + QStringLiteral("-brands-ticket"));
    }
}

// Returns a whole number from lowest to highest, both ends included. bounded leaves out its upper
// end, hence the + 1, so between(8, 9) gives 8 or 9 and between(0, 1) serves as a coin toss.
int DocumentGenerator::between(int lowest, int highest)
{
    return int(m_random.bounded(lowest, highest + 1));
}

QString DocumentGenerator::pick(const QStringList &choices)
{
    // choices must not be empty, since an empty list would ask for a number between 0 and -1.
    return choices.at(between(0, int(choices.size()) - 1));
}

// Returns count random digits whose first digit is 1 to 9, so the text never starts with zero;
// digits(4) might give "3071". A count of 0 gives an empty string.
QString DocumentGenerator::digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + between(i == 0 ? 1 : 0, 9));
    return text;
}

QDate DocumentGenerator::date()
{
    // Any day from a fixed first day up to 700 days after it, each equally likely.
    return QDate(2024, 1, 1).addDays(between(0, 700));
}

QTime DocumentGenerator::time()
{
    // Opening hours only: hour 9 to 19, any minute, seconds zero.
    return QTime(between(9, 19), between(0, 59));
}

QList<DocumentGenerator::Article> DocumentGenerator::articles(int count)
{
    return pickArticles(catalogue, count);
}

// Draws count different entries in random order through distinctPlaces, so no article repeats
// within one document.
QList<DocumentGenerator::Article> DocumentGenerator::pickArticles(const QList<Article> &choices, int count)
{
    QList<Article> chosen;
    for (const int at : distinctPlaces(int(choices.size()), count))
        chosen.append(choices[at]);
    return chosen;
}

// Keeps drawing positions and drops repeats until count distinct ones are held. count must not
// exceed size, or the loop can never collect enough. Drawing 3 from 20 usually needs about three
// draws.
QList<int> DocumentGenerator::distinctPlaces(int size, int count)
{
    QList<int> places;
    while (places.size() < count) {
        const int at = between(0, size - 1);
        if (!places.contains(at))
            places.append(at);
    }
    return places;
}

// Prints the ticket heading shared by three ticket layouts. It shows the store centred in bold
// four points larger, then street, town and a phone number, and then the date and time with a till
// number on one line. The phone number is 0, one digit from 1 to 5, and four two-digit groups;
// each group starts with a non-zero digit because digits() never begins with 0.
void DocumentGenerator::addTicketHeading(PrintedDocument &ticket, const QString &store, QDate day,
                                         double size)
{
    const double middle = ticketWidth / 2;
    const double end = ticketWidth - ticketMargin;
    ticket.addRow({{centre(middle, store, true)}, size + 4}, 14);
    ticket.addRow({{centre(middle, pick(streets))}, size}, 2);
    ticket.addRow({{centre(middle, pick(towns))}, size});
    ticket.addRow({{centre(middle, QStringLiteral("Tél : 0%1 %2 %3 %4 %5")
                                       .arg(between(1, 5))
                                       .arg(digits(2), digits(2), digits(2), digits(2)))},
                   size});
    // The till number is padded to two digits, so 3 prints as "Caisse 03", right-aligned at the
    // ticket's end.
    ticket.addRow(
        {{left(ticketMargin, dayText(day) + QLatin1Char(' ') + time().toString(QStringLiteral("HH:mm"))),
          right(end, QStringLiteral("Caisse %1").arg(between(1, 12), 2, 10, QLatin1Char('0')))},
         size},
        8);
}

// Prints two rows per article: a 13-digit code with the price at the right, then the label alone
// below it. It ends with the article count. The first code row gets a larger gap argument than the
// later ones.
void DocumentGenerator::addTicketArticles(PrintedDocument &ticket, const QList<Article> &bought, double size)
{
    const double end = ticketWidth - ticketMargin;
    bool first = true;
    for (const Article &article : bought) {
        ticket.addRow({{left(ticketMargin, digits(13)), right(end, euros(article.price))}, size},
                      first ? 8 : 2);
        ticket.addRow({{left(ticketMargin, article.ticketLabel)}, size});
        first = false;
    }
    ticket.addRow({{left(ticketMargin, QStringLiteral("%1 ARTICLES").arg(bought.size()))}, size, {}, true},
                  4);
}

// Supermarket-style ticket: the heading, 2 to 5 articles, a bold TOTAL, a card payment row
// repeating the total, and the VAT share. The truth takes the capitalised store and each product
// as labelled.
PrintedDocument DocumentGenerator::tillTicket(const QString &name)
{
    PrintedDocument ticket(name, QSizeF(ticketWidth, 2000), pick(ticketFonts));
    // Font size 8 or 9 for every row; the heading and total rows add to it.
    const double size = between(8, 9);
    const double middle = ticketWidth / 2;
    const double end = ticketWidth - ticketMargin;
    const QString store = pick(stores).toUpper();
    const QDate day = date();
    addTicketHeading(ticket, store, day, size);
    const QList<Article> bought = articles(between(2, 5));
    addTicketArticles(ticket, bought, size);
    const double total = sum(bought);
    ticket.addRow(
        {{left(ticketMargin, QStringLiteral("TOTAL"), true), right(end, euros(total), true)}, size + 2}, 6);
    ticket.addRow({{left(ticketMargin, QStringLiteral("CB EMV")), right(end, euros(total))}, size}, 4);
    // The VAT inside a price that includes 20 % is a sixth of that price, since total − total /
    // 1.2 = total / 6. So 120.00 prints TVA 20,00.
    ticket.addRow({{left(ticketMargin, QStringLiteral("TVA 20,00 %")), right(end, euros(total / 6))}, size});
    ticket.addRow({{centre(middle, QStringLiteral("Merci de votre visite"))}, size}, 10);
    ticket.cutBelowLastRow(20);
    // The truth is built from the same store, day and total that were printed, so it matches the
    // ticket exactly.
    ticket.setPersonReading({store, day, total, boughtAsLabelled(bought)});
    return ticket;
}

// Like tillTicket, but a loyalty discount sits between the subtotal and the total. The truth total
// is therefore the amount after the discount, not the first sum printed.
PrintedDocument DocumentGenerator::loyaltyTicket(const QString &name)
{
    PrintedDocument ticket(name, QSizeF(ticketWidth, 2000), pick(ticketFonts));
    const double size = between(8, 9);
    const double middle = ticketWidth / 2;
    const double end = ticketWidth - ticketMargin;
    const QString store = pick(stores).toUpper();
    const QDate day = date();
    addTicketHeading(ticket, store, day, size);
    const QList<Article> bought = articles(between(1, 4));
    addTicketArticles(ticket, bought, size);
    const double subTotal = sum(bought);
    // between(3, 10) is a whole percentage. subTotal × percent is rounded and divided by 100,
    // which keeps cents: 649.00 at 5 % gives 3245, so 32.45, leaving a total of 616.55.
    const double discount = std::round(subTotal * between(3, 10)) / 100;
    const double total = subTotal - discount;
    ticket.addRow({{left(ticketMargin, QStringLiteral("SOUS-TOTAL")), right(end, euros(subTotal))}, size}, 6);
    // The discount prints with a leading minus, since euros() writes no sign itself.
    ticket.addRow({{left(ticketMargin, QStringLiteral("REMISE FIDELITE")),
                    right(end, QLatin1Char('-') + euros(discount))},
                   size},
                  2);
    ticket.addRow(
        {{left(ticketMargin, QStringLiteral("TOTAL"), true), right(end, euros(total), true)}, size + 2}, 6);
    ticket.addRow({{left(ticketMargin, QStringLiteral("CB EMV")), right(end, euros(total))}, size}, 4);
    ticket.addRow({{centre(middle, QStringLiteral("Vos points fidélité : %1").arg(between(20, 900)))}, size},
                  10);
    ticket.cutBelowLastRow(20);
    ticket.setPersonReading({store, day, total, boughtAsLabelled(bought)});
    return ticket;
}

// Ticket for one fixed store name with no phone or till line. Each article prints its label above
// a line holding a code, the quantity and the price, and the ticket has no article count.
PrintedDocument DocumentGenerator::retailerTicket(const QString &name)
{
    PrintedDocument ticket(name, QSizeF(ticketWidth, 2000), pick(ticketFonts));
    const double size = between(8, 9);
    const double middle = ticketWidth / 2;
    const double end = ticketWidth - ticketMargin;
    ticket.addRow({{centre(middle, QStringLiteral("ELECTRO DEPOT"), true)}, size + 5}, 14);
    ticket.addRow({{centre(middle, pick(streets))}, size}, 2);
    ticket.addRow({{centre(middle, pick(towns))}, size});
    const QDate day = date();
    ticket.addRow(
        {{left(ticketMargin, dayText(day)), right(end, time().toString(QStringLiteral("HH:mm")))}, size}, 8);
    const QList<Article> bought = articles(between(1, 3));
    for (const Article &article : bought) {
        // Quantity is always 1, so the unit price and the line amount print the same figure.
        const int quantity = 1;
        ticket.addRow({{left(ticketMargin, article.ticketLabel)}, size}, 6);
        ticket.addRow({{left(ticketMargin, QStringLiteral("%1 %2 X %3 = %4")
                                               .arg(digits(8))
                                               .arg(quantity)
                                               .arg(euros(article.price), euros(article.price)))},
                       size});
        // Articles over 100 € get a warranty line dated two years after purchase. It is a second
        // date on the ticket, distinct from the purchase date the truth holds.
        if (article.price > 100)
            ticket.addRow(
                {{left(ticketMargin, QStringLiteral("Garantie jusqu'au %1").arg(dayText(day.addYears(2))))},
                 size});
    }
    const double total = sum(bought);
    ticket.addRow({{left(ticketMargin, QStringLiteral("TOTAL TTC"), true), right(end, euros(total), true)},
                   size + 2,
                   {},
                   false},
                  8);
    ticket.addRow({{left(ticketMargin, QStringLiteral("CARTE BANCAIRE")), right(end, euros(total))}, size},
                  4);
    ticket.addRow({{centre(middle, QStringLiteral("A bientôt"))}, size}, 10);
    ticket.cutBelowLastRow(20);
    ticket.setPersonReading({QStringLiteral("ELECTRO DEPOT"), day, total, boughtAsLabelled(bought)});
    return ticket;
}

// Unruled column invoice with a VAT column half the time.
PrintedDocument DocumentGenerator::columnInvoice(const QString &name)
{
    return columnInvoiceOf(name, {}, false, between(0, 1) == 1);
}

// The same table with rules between columns and no header shade; the VAT column is still a coin
// toss.
PrintedDocument DocumentGenerator::ruledTableInvoice(const QString &name)
{
    return columnInvoiceOf(name, {}, true, between(0, 1) == 1);
}

PrintedDocument DocumentGenerator::multiBrandInvoice(const QString &name)
{
    // A whole brand mix becomes the bought list, so its products, order and prices are fixed. The
    // VAT column is off and ruling is random.
    const QList<Article> &mix = brandMixes.at(between(0, int(brandMixes.size()) - 1));
    return columnInvoiceOf(name, mix, between(0, 1) == 1, false);
}

// Shared by four layouts. When chosen is empty, it draws 1 to 4 catalogue articles. Each row
// prints quantity 1, the full designation, the unit price and the amount. With withVat, a TVA
// heading and a 20 % cell are added. The truth uses designations and the total after tax.
PrintedDocument DocumentGenerator::columnInvoiceOf(const QString &name, const QList<Article> &chosen,
                                                   bool ruled, bool withVat)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    // The longest designations at 11 points run into the VAT column and print glued to its rate.
    const double size = between(9, withVat ? 10 : 11);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    invoice.addRow({{left(pageMargin, pick(streets))}, size}, 4);
    invoice.addRow({{left(pageMargin, pick(towns))}, size});
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("Facture n° FA-%1-%2").arg(day.year()).arg(digits(4))),
                     right(end, QStringLiteral("Date : %1").arg(dayText(day)))},
                    size},
                   24);
    const double quantityX = pageMargin + 4;
    const double nameX = pageMargin + 40;
    const double vatX = end - 170;
    // Price columns are placed from the right edge, at end − 170 and end − 80, so amounts line up
    // whatever the designation's length.
    const double unitX = end - 80;
    // Rules stand between the columns and at the table's sides.
    const QList<double> rules =
        ruled ? QList<double>{a4.width() * 0.06, nameX - 8, unitX - 70, unitX + 6, a4.width() * 0.94}
              : QList<double>{};
    Row header{
        {left(quantityX, QStringLiteral("Qté"), true), left(nameX, QStringLiteral("Désignation"), true),
         right(unitX, QStringLiteral("Prix unitaire"), true), right(end, QStringLiteral("Montant"), true)},
        size,
        ruled ? std::optional<QColor>() : std::optional<QColor>(headerShade),
        ruled,
        rules};
    // The TVA cell is appended last in the cell list, although its x puts it left of the unit
    // price on the page.
    if (withVat)
        header.cells.append(right(vatX, QStringLiteral("TVA"), true));
    invoice.addRow(header, 20);
    const QList<Article> bought = chosen.isEmpty() ? articles(between(1, 4)) : chosen;
    for (const Article &article : bought) {
        Row row{{left(quantityX + 6, QStringLiteral("1")), left(nameX, article.name),
                 right(unitX, euros(article.price)), right(end, euros(article.price))},
                size,
                {},
                true,
                rules};
        if (withVat)
            row.cells.append(right(vatX, QStringLiteral("20 %")));
        invoice.addRow(row, 8);
    }
    const double total = sum(bought);
    // The before-tax and VAT rows sit under the articles, with their labels right-aligned on the
    // unit price column.
    addTaxRows(invoice, total, unitX, end, size);
    invoice.addRow(
        {{right(unitX, QStringLiteral("Total TTC"), true), right(end, euros(total), true)}, size + 1}, 4);
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Réglé par carte bancaire le %1").arg(dayText(day)))}, size}, 30);
    invoice.setPersonReading({store, day, total, boughtAsNamed(bought)});
    return invoice;
}

// Invoice whose quantity column stands just before the unit price, filled with one or two large
// articles. A 1 printed next to a price such as 1 499,00 can be read as part of it. The total
// carries a euro sign.
PrintedDocument DocumentGenerator::quantityColumnInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(9, 11);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    invoice.addRow({{left(pageMargin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("FACTURE N° %1").arg(digits(6)))}, size}, 24);
    invoice.addRow({{left(pageMargin, QStringLiteral("Date : %1").arg(dayText(day)))}, size}, 4);
    const double quantityX = end - 150;
    const double unitX = end - 80;
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Désignation"), true),
          right(quantityX, QStringLiteral("Qté"), true), right(unitX, QStringLiteral("P.U. TTC"), true),
          right(end, QStringLiteral("Montant TTC"), true)},
         size,
         headerShade},
        20);
    const QList<Article> bought = pickArticles(largeArticles, between(1, 2));
    for (const Article &article : bought) {
        invoice.addRow({{left(pageMargin, article.name), right(quantityX, QStringLiteral("1")),
                         right(unitX, euros(article.price)), right(end, euros(article.price))},
                        size},
                       8);
    }
    const double total = sum(bought);
    invoice.addRow({{right(unitX, QStringLiteral("TOTAL TTC"), true),
                     right(end, euros(total) + QStringLiteral(" €"), true)},
                    size + 1},
                   20);
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Payé le %1 par carte bancaire").arg(dayText(day)))}, size}, 24);
    invoice.setPersonReading({store, day, total, boughtAsNamed(bought)});
    return invoice;
}

// Invoice priced before tax. Each article gets a bold code line, then a brand line where it has
// one, then its name with the before-tax price. The truth products carry those before-tax prices,
// while the truth total is after tax.
PrintedDocument DocumentGenerator::codedInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(9, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    invoice.addRow({{left(pageMargin, store, true)}, size + 7}, 50);
    invoice.addRow({{left(pageMargin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("Facture %1").arg(digits(7))),
                     right(end, QStringLiteral("Date de facture : %1").arg(dayText(day)))},
                    size},
                   24);
    const double quantityX = end - 160;
    const double unitX = end - 80;
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Article"), true), right(quantityX, QStringLiteral("Qté"), true),
          right(unitX, QStringLiteral("Prix net"), true), right(end, QStringLiteral("Montant HT"), true)},
         size,
         headerShade},
        20);
    const QList<Article> bought = articles(between(1, 3));
    double net = 0;
    QList<PersonReading::Product> products;
    for (const Article &article : bought) {
        // Before-tax unit price rounded to cents: 649.00 gives 540.83.
        const double price = std::round(article.price / 1.2 * 100) / 100;
        net += price;
        // The row's own price is before tax; the document's total after.
        products.append(personProduct(article, article.name, price));
        invoice.addRow({{left(pageMargin, QStringLiteral("%1-%2").arg(digits(4), digits(4)), true)}, size},
                       10);
        if (!article.brand.isEmpty())
            invoice.addRow({{left(pageMargin, article.brand)}, size});
        invoice.addRow({{left(pageMargin, article.name), right(quantityX, QStringLiteral("1")),
                         right(unitX, euros(price)), right(end, euros(price))},
                        size});
    }
    // The total after tax comes from the summed before-tax prices, net × 1.2 rounded to cents:
    // 540.83 gives 64899.6, which rounds to 64900, so 649.00. With several articles it can differ
    // by a cent from the catalogue prices' sum, and the truth follows the printed figure.
    const double total = std::round(net * 120) / 100;
    invoice.addRow({{right(unitX, QStringLiteral("Total HT")), right(end, euros(net))}, size, {}, false}, 24);
    invoice.addRow({{right(unitX, QStringLiteral("Montant TVA")), right(end, euros(total - net))}, size}, 4);
    invoice.addRow(
        {{right(unitX, QStringLiteral("Total TTC"), true), right(end, euros(total), true)}, size + 1}, 4);
    invoice.addRow({{left(pageMargin, QStringLiteral("Mode de règlement : virement"))}, size}, 24);
    invoice.setPersonReading({store, day, total, products});
    return invoice;
}

// Order with unit price, TVA, quantity and total columns. Shipping prints as 0,00, so the
// sub-total and the net payable both equal the article sum.
PrintedDocument DocumentGenerator::vatColumnOrder(const QString &name)
{
    PrintedDocument order(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    order.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    const QDate day = date();
    order.addRow({{left(pageMargin, QStringLiteral("Commande n° %1").arg(digits(9)))}, size}, 10);
    order.addRow({{left(pageMargin, QStringLiteral("Date de commande : %1").arg(dayText(day)))}, size}, 4);
    const double unitX = end - 190;
    const double vatX = end - 130;
    const double quantityX = end - 90;
    order.addRow(
        {{left(pageMargin, QStringLiteral("Désignation"), true),
          right(unitX, QStringLiteral("Prix unitaire (TTC)"), true), right(vatX, QStringLiteral("TVA"), true),
          right(quantityX, QStringLiteral("Qté"), true), right(end, QStringLiteral("Total"), true)},
         size,
         headerShade,
         true},
        24);
    const QList<Article> bought = articles(between(1, 3));
    for (const Article &article : bought) {
        order.addRow({{left(pageMargin, article.name), right(unitX, euros(article.price)),
                       right(vatX, QStringLiteral("20 %")), right(quantityX, QStringLiteral("1")),
                       right(end, euros(article.price))},
                      size,
                      {},
                      true},
                     8);
    }
    const double total = sum(bought);
    order.addRow({{right(quantityX, QStringLiteral("Sous-total")), right(end, euros(total))}, size}, 20);
    order.addRow({{right(quantityX, QStringLiteral("Frais de port")), right(end, euros(0))}, size}, 4);
    order.addRow(
        {{right(quantityX, QStringLiteral("Net à payer"), true), right(end, euros(total), true)}, size + 1},
        4);
    order.setPersonReading({store, day, total, boughtAsNamed(bought)});
    return order;
}

// One-product receipt written as labelled lines (Produit, Prix, Total TTC) with euro signs, rather
// than as a table.
PrintedDocument DocumentGenerator::singleProductReceipt(const QString &name)
{
    PrintedDocument receipt(name, QSizeF(420, 595), pick(documentFonts));
    const double size = between(10, 12);
    const double margin = 36;
    // articles(1) returns exactly one entry, so first() always has an article to read.
    const Article article = articles(1).first();
    const QDate day = date();
    const QString store = pick(stores);
    receipt.addRow({{left(margin, store, true)}, size + 6}, 40);
    receipt.addRow({{left(margin, pick(towns))}, size}, 4);
    receipt.addRow({{left(margin, QStringLiteral("Ticket de caisse"), true)}, size + 2}, 20);
    receipt.addRow(
        {{left(margin,
               QStringLiteral("Le %1 à %2").arg(dayText(day), time().toString(QStringLiteral("HH:mm"))))},
         size},
        8);
    receipt.addRow({{left(margin, QStringLiteral("Produit : %1").arg(article.name))}, size}, 16);
    receipt.addRow({{left(margin, QStringLiteral("Prix : %1 €").arg(euros(article.price)))}, size}, 6);
    receipt.addRow({{left(margin, QStringLiteral("Garantie : 2 ans"))}, size}, 6);
    receipt.addRow(
        {{left(margin, QStringLiteral("Total TTC : %1 €").arg(euros(article.price)), true)}, size + 1}, 16);
    receipt.addRow({{left(margin, QStringLiteral("Payé par carte bancaire"))}, size}, 6);
    receipt.setPersonReading({store, day, article.price, boughtAsNamed({article})});
    return receipt;
}

// One-product receipt with a footer in type three points smaller. The footer holds the legal form,
// share capital, registration, SIRET and VAT numbers, all figures that are neither a date nor the
// total.
PrintedDocument DocumentGenerator::legalFooterReceipt(const QString &name)
{
    PrintedDocument receipt(name, QSizeF(420, 595), pick(documentFonts));
    const double size = between(10, 12);
    const double small = size - 3;
    const double margin = 36;
    const Article article = articles(1).first();
    const QDate day = date();
    const QString store = pick(stores);
    receipt.addRow({{left(margin, store, true)}, size + 6}, 40);
    receipt.addRow({{left(margin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    receipt.addRow({{left(margin, QStringLiteral("Ticket n° %1").arg(digits(6)), true)}, size + 2}, 20);
    receipt.addRow({{left(margin, QStringLiteral("Date : %1").arg(dayText(day)))}, size}, 8);
    receipt.addRow({{left(margin, QStringLiteral("Produit : %1").arg(article.name))}, size}, 16);
    receipt.addRow(
        {{left(margin, QStringLiteral("Total TTC : %1 €").arg(euros(article.price)), true)}, size + 1}, 12);
    receipt.addRow({{left(margin, QStringLiteral("Payé par carte bancaire"))}, size}, 6);
    // This nine-digit number, printed in three groups, is reused three times: in the RCS mention,
    // at the head of the SIRET (followed by 000 and two more digits), and without spaces at the
    // end of the VAT number.
    const QString siren = QStringLiteral("%1 %2 %3").arg(digits(3), digits(3), digits(3));
    receipt.addRow({{left(margin, QStringLiteral("%1 au capital de %2 € - RCS %3 %4")
                                      .arg(pick(companyForms), pick(shareCapitals),
                                           pick({"Lyon", "Paris", "Bordeaux", "Nanterre"}), siren))},
                    small},
                   30);
    receipt.addRow(
        {{left(margin, QStringLiteral("SIRET %1 000%2 - APE %3Z - TVA FR%4 %5")
                           .arg(siren, digits(2), digits(4), digits(2), QString(siren).remove(' ')))},
         small},
        2);
    receipt.setPersonReading({store, day, article.price, boughtAsNamed({article})});
    return receipt;
}

// Order with the TVA column near the designations and the unit price one column before the total.
// The first article row is added with a gap of 1, the later ones with 6.
PrintedDocument DocumentGenerator::headerRowOrder(const QString &name)
{
    PrintedDocument order(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    order.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    const QDate day = date();
    order.addRow(
        {{left(pageMargin, QStringLiteral("Commande n° %1 du %2").arg(digits(9), dayText(day)))}, size}, 10);
    const double vatX = pageMargin + 320;
    const double quantityX = end - 130;
    const double unitX = end - 65;
    // The header sits right above the first article, without shade or rule between them.
    order.addRow(
        {{left(pageMargin, QStringLiteral("Désignation"), true), right(vatX, QStringLiteral("TVA"), true),
          right(quantityX, QStringLiteral("Qté"), true), right(unitX, QStringLiteral("P.U. (TTC)"), true),
          right(end, QStringLiteral("Total (TTC)"), true)},
         size},
        24);
    const QList<Article> bought = articles(between(1, 3));
    bool first = true;
    for (const Article &article : bought) {
        order.addRow({{left(pageMargin, article.name), right(vatX, QStringLiteral("20 %")),
                       right(quantityX, QStringLiteral("1")), right(unitX, euros(article.price)),
                       right(end, euros(article.price))},
                      size},
                     first ? 1 : 6);
        first = false;
    }
    const double total = sum(bought);
    order.addRow({{right(unitX, QStringLiteral("Sous-total")), right(end, euros(total))}, size}, 20);
    order.addRow(
        {{right(unitX, QStringLiteral("Total TTC"), true), right(end, euros(total), true)}, size + 1}, 4);
    order.setPersonReading({store, day, total, boughtAsNamed(bought)});
    return order;
}

} // namespace kestrova

namespace kestrova {

// Invoice with two header rows and two rows per product. The first row holds the part number with
// the designation; the second holds the quantity, the before-tax and after-tax unit prices and the
// amount. Each of the two or three truth products lists the before-tax price in otherPrices beside
// its after-tax price.
PrintedDocument DocumentGenerator::partNumberInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    // Only these three stores are drawn here, not the shared list.
    const QString store = pick({"Apple Store Opéra", "Fnac Paris Ternes", "Boulanger Lyon Part-Dieu"});
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    invoice.addRow({{left(pageMargin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("Facture n° %1").arg(digits(8))),
                     right(end, QStringLiteral("Date : %1").arg(dayText(day)))},
                    size},
                   24);
    const double quantityX = pageMargin + 20;
    const double netX = end - 150;
    const double unitX = end - 75;
    invoice.addRow({{left(pageMargin, QStringLiteral("Référence"), true),
                     left(pageMargin + 90, QStringLiteral("Désignation"), true)},
                    size,
                    headerShade},
                   20);
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Qté"), true), right(netX, QStringLiteral("P.U. HT"), true),
          right(unitX, QStringLiteral("P.U. TTC"), true), right(end, QStringLiteral("Montant TTC"), true)},
         size,
         headerShade},
        2);
    QList<PersonReading::Product> products;
    double total = 0;
    for (const int at : distinctPlaces(int(partNumberArticles.size()), between(2, 3))) {
        const PartNumberArticle &line = partNumberArticles[at];
        const Article &article = line.article;
        // Before-tax unit price rounded to cents. Only the rows print it; the total adds up
        // after-tax prices.
        const double net = std::round(article.price / 1.2 * 100) / 100;
        total += article.price;
        // The designation line, then the line of its prices.
        invoice.addRow({{left(pageMargin, line.reference), left(pageMargin + 90, article.name)}, size}, 10);
        invoice.addRow({{left(quantityX, QStringLiteral("1")), right(netX, euros(net)),
                         right(unitX, euros(article.price)), right(end, euros(article.price))},
                        size},
                       2);
        PersonReading::Product product = personProduct(article, article.name, article.price);
        product.otherPrices = {net};
        products.append(product);
    }
    addTaxRows(invoice, total, unitX, end, size);
    invoice.addRow(
        {{right(unitX, QStringLiteral("Total TTC"), true), right(end, euros(total), true)}, size + 1}, 4);
    invoice.setPersonReading({store, day, total, products});
    return invoice;
}

// Invoice with a VAT rate column and a quantity column just before the amount, and no unit price
// column. Rates may be 5,5 % or 20 %, and the total is the plain sum of prices.
PrintedDocument DocumentGenerator::vatQuantityInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    const QDate day = date();
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Facture n° %1 du %2").arg(digits(7), dayText(day)))}, size}, 10);
    const double vatX = end - 130;
    const double quantityX = end - 95;
    // The quantity stands right before the amount, which is the row's price.
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Désignation"), true), right(vatX, QStringLiteral("TVA"), true),
          right(quantityX, QStringLiteral("Qté"), true), right(end, QStringLiteral("Montant (TTC)"), true)},
         size,
         headerShade},
        24);
    // Named like the articles() member, which this local list hides within the method.
    QList<Article> articles;
    for (const int at : distinctPlaces(int(taxedArticles.size()), between(1, 3))) {
        const TaxedArticle &line = taxedArticles[at];
        articles.append(line.article);
        invoice.addRow({{left(pageMargin, line.article.name), right(vatX, line.rate),
                         right(quantityX, QStringLiteral("1")), right(end, euros(line.article.price))},
                        size},
                       8);
    }
    const double total = sum(articles);
    invoice.addRow({{right(quantityX, QStringLiteral("Sous-total")), right(end, euros(total))}, size}, 20);
    invoice.addRow(
        {{right(quantityX, QStringLiteral("Net à payer"), true), right(end, euros(total), true)}, size + 1},
        4);
    invoice.setPersonReading({store, day, total, boughtAsNamed(articles)});
    return invoice;
}

} // namespace kestrova

namespace kestrova {

namespace {

// The maker's current part numbers carry digits inside their letter group.
const QList<PartNumberArticle> positionedArticles = {
    {"MRW13FN/A", {"MacBook Air 13 M4 16 Go 256 Go Minuit", "", "", 1299.00}},
    {"MX2D3ZM/A", {"iPad Air 11 M3 Wi-Fi 128 Go Gris", "", "", 699.00}},
    {"MT3V3ZM/A", {"iPhone 16 128 Go Noir", "", "", 969.00}},
    {"MK0X3FN/A", {"Magic Keyboard avec Touch ID", "", "", 169.00}},
    {"MA7F4ZM/A", {"AirPods 4 avec réduction de bruit", "", "", 199.00}},
    {"MC9X4FN/A", {"Apple Watch Series 10 GPS 42 mm", "APPLE", "", 449.00}},
    {"MQ2K3ZM/A", {"Coque transparente MagSafe iPhone 16", "", "", 59.00}},
};

// A designation too long for its column goes on below, on a line that begins with a figure.
struct WrappedArticle {
    Article article;
    QString secondLine;
};

const QList<WrappedArticle> wrappedArticles = {
    {{"PC portable Lenovo IdeaPad Slim 5 16\"", "LENOVO", "", 799.99}, "16 Go / 512 Go SSD / Windows 11"},
    {{"Smartphone Samsung Galaxy A55 5G", "SAMSUNG", "", 399.00}, "128 Go Bleu nuit"},
    {{"Téléviseur TCL QLED 55C655", "TCL", "", 499.00}, "55 pouces 4K HDR"},
    {{"Lave-linge Bosch Série 4", "BOSCH", "", 549.00}, "9 kg 1400 tours/min"},
    {{"Souris sans fil Lenovo ergonomique", "LENOVO", "", 39.99}, ""},
    {{"Housse ordinateur 16\" néoprène", "", "", 24.90, true}, ""},
    {{"Casque Sony WH-1000XM5", "SONY", "", 349.99}, ""},
};

const QStringList totalSpellings = {"Total (TTC)", "Total TTC :",   "Montant TTC",
                                    "Net à payer", "Total à payer", "Total TTC"};

} // namespace

// The whole total row in one string: one of six spellings, the amount, and a euro sign half the
// time, for example "Net à payer 1 299,00 €".
QString DocumentGenerator::totalLine(double total)
{
    return pick(totalSpellings) + QLatin1Char(' ') + euros(total) +
           (between(0, 1) ? QStringLiteral(" €") : "");
}

// Draws brandedCount articles that have a brand from the catalogue, then appends one or two
// brandless accessories after them. Callers that want an accessory elsewhere reorder the list.
QList<DocumentGenerator::Article> DocumentGenerator::articlesWithAccessories(int brandedCount)
{
    QList<Article> branded;
    for (const Article &article : catalogue) {
        if (!article.brand.isEmpty())
            branded.append(article);
    }
    QList<Article> chosen = pickArticles(branded, brandedCount);
    chosen += pickArticles(accessories, between(1, 2));
    return chosen;
}

// Invoice whose rows start with a position number. The first row holds the position, a part number
// with digits in its letter group, and the designation. The second row holds the quantity, 10
// points into the designation column, with the unit price and amount.
PrintedDocument DocumentGenerator::positionedPartNumberInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick({"Apple Store Opéra", "Fnac Paris Ternes", "Boulanger Lyon Part-Dieu"});
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    invoice.addRow({{left(pageMargin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("Facture n° %1").arg(digits(8))),
                     right(end, QStringLiteral("Date : %1").arg(dayText(day)))},
                    size},
                   24);
    const double referenceX = pageMargin + 60;
    const double nameX = pageMargin + 140;
    const double quantityX = nameX + 10;
    const double unitX = end - 80;
    invoice.addRow(
        {{left(pageMargin, QStringLiteral("Pos."), true), left(referenceX, QStringLiteral("Référence"), true),
          left(nameX, QStringLiteral("Désignation"), true), right(unitX, QStringLiteral("P.U. TTC"), true),
          right(end, QStringLiteral("Montant TTC"), true)},
         size,
         headerShade},
        20);
    QList<PersonReading::Product> products;
    double total = 0;
    int position = 10;
    for (const int at : distinctPlaces(int(positionedArticles.size()), between(2, 3))) {
        const PartNumberArticle &line = positionedArticles[at];
        total += line.article.price;
        // Positions run 10, 20, 30, each padded to seven digits, so the first prints as "0000010".
        invoice.addRow({{left(pageMargin, QStringLiteral("%1").arg(position, 7, 10, QLatin1Char('0'))),
                         left(referenceX, line.reference), left(nameX, line.article.name)},
                        size},
                       10);
        invoice.addRow({{left(quantityX, QStringLiteral("1")), right(unitX, euros(line.article.price)),
                         right(end, euros(line.article.price))},
                        size},
                       2);
        products.append(personProduct(line.article, line.article.name, line.article.price));
        position += 10;
    }
    addTaxRows(invoice, total, unitX, end, size);
    invoice.addRow(
        {{right(unitX, QStringLiteral("Total TTC"), true), right(end, euros(total), true)}, size + 1}, 4);
    invoice.setPersonReading({store, day, total, products});
    return invoice;
}

// Order where some designations continue on a second line that starts with a figure. The price
// columns go on that second line. The truth name joins both lines with a space.
PrintedDocument DocumentGenerator::wrappedDesignationOrder(const QString &name)
{
    PrintedDocument order(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    order.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    const QDate day = date();
    order.addRow(
        {{left(pageMargin, QStringLiteral("Commande n° %1 du %2").arg(digits(9), dayText(day)))}, size}, 10);
    const double vatX = end - 215;
    const double quantityX = end - 180;
    const double unitX = end - 80;
    order.addRow({{left(pageMargin, QStringLiteral("Désignation"), true),
                   right(vatX, QStringLiteral("TVA"), true), right(quantityX, QStringLiteral("Qté"), true),
                   right(unitX, QStringLiteral("Prix unitaire (TTC)"), true),
                   right(end, QStringLiteral("Montant (TTC)"), true)},
                  size,
                  headerShade},
                 24);
    QList<PersonReading::Product> products;
    double total = 0;
    // The first article is wrapped, as the longest designations are.
    QList<int> places = {between(0, 3)};
    for (const int at : distinctPlaces(int(wrappedArticles.size()), between(0, 2))) {
        if (!places.contains(at))
            places.append(at);
    }
    for (const int at : places) {
        const WrappedArticle &line = wrappedArticles[at];
        const QList<Cell> columns = {
            right(vatX, QStringLiteral("20 %")), right(quantityX, QStringLiteral("1")),
            right(unitX, euros(line.article.price)), right(end, euros(line.article.price))};
        QString printed = line.article.name;
        if (line.secondLine.isEmpty()) {
            // An unwrapped article prints its name and columns on one row.
            order.addRow({QList<Cell>{left(pageMargin, line.article.name)} + columns, size}, 8);
        } else {
            order.addRow({{left(pageMargin, line.article.name)}, size}, 8);
            order.addRow({QList<Cell>{left(pageMargin, line.secondLine)} + columns, size}, 1);
            printed += QLatin1Char(' ') + line.secondLine;
        }
        total += line.article.price;
        products.append(personProduct(line.article, printed, line.article.price));
    }
    // The total is a single bold cell ending at the unit column, and no tax rows are printed.
    order.addRow({{right(unitX, totalLine(total), true)}, size + 1}, 20);
    order.setPersonReading({store, day, total, products});
    return order;
}

// Invoice printing both before-tax and after-tax unit prices. Half the time it adds a VAT and
// quantity column; otherwise the quantity column comes ahead of the designation. The truth holds
// after-tax prices with the before-tax price in otherPrices, and the final total row comes from
// totalLine.
PrintedDocument DocumentGenerator::netAndGrossColumnInvoice(const QString &name)
{
    PrintedDocument invoice(name, a4, pick(documentFonts));
    const double size = between(8, 10);
    const double end = a4.width() - pageMargin;
    const QString store = pick(stores);
    invoice.addRow({{left(pageMargin, store, true)}, size + 8}, 50);
    invoice.addRow({{left(pageMargin, pick(streets) + QStringLiteral(", ") + pick(towns))}, size}, 4);
    const QDate day = date();
    invoice.addRow({{left(pageMargin, QStringLiteral("Facture n° %1").arg(digits(7))),
                     right(end, QStringLiteral("Date : %1").arg(dayText(day)))},
                    size},
                   24);
    // Either a VAT column after the designation, the rows starting with it, or the quantity first.
    const bool vatColumn = between(0, 1) == 1;
    // Without the VAT column, the designation moves 30 points right to leave room for the quantity
    // at the margin.
    const double nameX = vatColumn ? pageMargin : pageMargin + 30;
    const double vatX = end - 230;
    const double quantityX = end - 195;
    const double netX = end - 140;
    const double unitX = end - 70;
    Row header{{left(nameX, QStringLiteral("Désignation"), true),
                right(netX, QString::fromLatin1(vatColumn ? "P.U. (HT)" : "P.U. HT"), true),
                right(unitX, QString::fromLatin1(vatColumn ? "P.U. (TTC)" : "P.U. TTC"), true),
                right(end, QString::fromLatin1(vatColumn ? "Montant (TTC)" : "Montant TTC"), true)},
               size,
               headerShade};
    // VAT and quantity cells are appended after the others. Otherwise the quantity heading is put
    // first in the list.
    if (vatColumn)
        header.cells +=
            {right(vatX, QStringLiteral("TVA"), true), right(quantityX, QStringLiteral("Qté"), true)};
    else
        header.cells.prepend(left(pageMargin, QStringLiteral("Qté"), true));
    invoice.addRow(header, 20);
    const QList<Article> bought = articles(between(1, 3));
    QList<PersonReading::Product> products;
    double total = 0;
    for (const Article &article : bought) {
        const double net = std::round(article.price / 1.2 * 100) / 100;
        Row row{{left(nameX, article.name), right(netX, euros(net)), right(unitX, euros(article.price)),
                 right(end, euros(article.price))},
                size};
        if (vatColumn)
            row.cells += {right(vatX, QStringLiteral("20 %")), right(quantityX, QStringLiteral("1"))};
        else
            row.cells.prepend(left(pageMargin + 6, QStringLiteral("1")));
        invoice.addRow(row, 8);
        total += article.price;
        PersonReading::Product product = personProduct(article, article.name, article.price);
        product.otherPrices = {net};
        products.append(product);
    }
    addTaxRows(invoice, total, unitX, end, size);
    invoice.addRow({{right(end, totalLine(total), true)}, size + 1}, 4);
    invoice.setPersonReading({store, day, total, products});
    return invoice;
}

// Column invoice with one branded catalogue article followed by one or two accessories that name
// no maker. Ruling and the VAT column are each chosen at random.
PrintedDocument DocumentGenerator::accessoryInvoice(const QString &name)
{
    return columnInvoiceOf(name, articlesWithAccessories(1), between(0, 1) == 1, between(0, 1) == 1);
}

// Ticket with one row per article, holding quantity and label at the left and the price at the
// right. It prints two branded articles and one or two accessories, with no code rows or article
// count.
PrintedDocument DocumentGenerator::severalBrandsTicket(const QString &name)
{
    PrintedDocument ticket(name, QSizeF(ticketWidth, 2000), pick(ticketFonts));
    const double size = between(8, 9);
    const double middle = ticketWidth / 2;
    const double end = ticketWidth - ticketMargin;
    const QString store = pick(stores).toUpper();
    const QDate day = date();
    addTicketHeading(ticket, store, day, size);
    // Index 2 holds the first accessory, since the two branded articles come first. The swap that
    // follows moves it to place 0 or 1, and a second accessory, if any, stays last.
    QList<Article> bought = articlesWithAccessories(2);
    // The accessory may come first or between the branded articles.
    std::swap(bought[between(0, 1)], bought[2]);
    // One row per article: its quantity, its label and its price.
    bool first = true;
    for (const Article &article : bought) {
        ticket.addRow({{left(ticketMargin, QStringLiteral("1 ") + article.ticketLabel),
                        right(end, euros(article.price))},
                       size},
                      first ? 8 : 2);
        first = false;
    }
    const double total = sum(bought);
    ticket.addRow(
        {{left(ticketMargin, QStringLiteral("TOTAL"), true), right(end, euros(total), true)}, size + 2}, 6);
    ticket.addRow({{left(ticketMargin, QStringLiteral("CB EMV")), right(end, euros(total))}, size}, 4);
    ticket.addRow({{centre(middle, QStringLiteral("Merci de votre visite"))}, size}, 10);
    ticket.cutBelowLastRow(20);
    // boughtAsLabelled keeps a brand only where the printed label shows it, so a reader is not
    // expected to find a brand the ticket never prints.
    ticket.setPersonReading({store, day, total, boughtAsLabelled(bought)});
    return ticket;
}

} // namespace kestrova
