#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

namespace kestrova {

// The values a certificate shows, copied and formatted on the interface thread so that the
// drawing thread never reads the live record or the shared formatters.
struct CertificateContent {
    QString name;
    QString purchaseDate;
    QString expirationDate;
    int warrantyMonths = 0;
    QString store;
    QString price;
    QString categoryName;
    QString notes;
    int daysRemaining = 0;
    QString generatedAt;

    static CertificateContent of(const Warranty &warranty, const Moment &moment);
};

enum class CertificateTextStyle { title, name, label, value, status, footer };

// One line of text on the page; x and y are page points with y pointing up, at the lower-left
// corner of the text's line box.
struct CertificateText {
    QString text;
    double x = 0;
    double y = 0;
    CertificateTextStyle style = CertificateTextStyle::value;
    QColor color;
    // Lines it may wrap onto within its column before ending in an ellipsis; 0: as many as fit
    // above the footer, the last saying the text was shortened.
    int maxLines = 1;
};

// The page of the certificate: A4 in points, a band across the top and text lines.
struct CertificateLayout {
    static constexpr double pageWidth = 595;
    static constexpr double pageHeight = 842;
    // Texts end before the page's edge, the margin on their left kept on their right too.
    static constexpr double textRight = pageWidth - 50;
    // Wrapped text stops above the footer.
    static constexpr double wrapBottom = 80;
    // A long name or store stays whole over this many lines.
    static constexpr int wholeLines = 4;
    static QRectF band() { return {0, 762, pageWidth, 80}; }
    static QColor bandColor() { return QColor::fromRgbF(0.2f, 0.83f, 0.6f); }
    static QColor validColor() { return QColor::fromRgbF(0.2f, 0.7f, 0.4f); }

    static QString statusText(int daysRemaining);
    static QList<CertificateText> texts(const CertificateContent &content);
    // `texts` with every row below a text of several lines moved down by the room they take
    // (`extraHeight`: beyond its first line); the footer keeps its place.
    static QList<CertificateText> flowed(QList<CertificateText> texts,
                                         const std::function<double(const CertificateText &)> &extraHeight);
    // Ends notes cut above the footer.
    static QString shortenedNoteText();
    // Point size and weight of a style.
    static int pointSize(CertificateTextStyle style);
    static bool isBold(CertificateTextStyle style);
    static bool isMedium(CertificateTextStyle style);
};

// "Garantie-" + the name with every space turned into "-" + ".pdf"; "/", ":" and NUL become "-"
// too, so the name cannot choose the folder.
QString certificateFileName(const QString &productName);

} // namespace kestrova
