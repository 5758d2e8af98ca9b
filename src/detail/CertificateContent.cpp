/*
 * Snapshots a warranty into formatted strings, then lays those strings out as positioned text
 * lines on an A4 page, along with each style's size and weight and the certificate's file name.
 * texts places every line at fixed y values, top down. flowed then pushes lower rows down by
 * whatever extra room a wrapped text needs, and the drawing side asks pointSize, isBold and
 * isMedium how to set each style.
 */
#include "detail/CertificateContent.h"

#include "platform/files/SafeFileName.h"

#include "platform/Formatting.h"

#include <algorithm>

namespace kestrova {

CertificateContent CertificateContent::of(const Warranty &warranty, const Moment &moment)
{
    const auto longDate = [&](const QDateTime &at) {
        // Every date is formatted in the moment's zone, so the purchase, expiry and generation
        // times agree.
        return Formatting::date(at, Formatting::DateStyle::Long, moment.zone);
    };
    CertificateContent content;
    content.name = warranty.name();
    content.purchaseDate = longDate(warranty.purchaseDate());
    content.expirationDate = longDate(warranty.expirationDate(moment.zone));
    content.warrantyMonths = warranty.warrantyMonths();
    content.store = warranty.store();
    content.price = Formatting::currency(warranty.price());
    // The case's own name: a custom category shows the generic label, not the user's name.
    content.categoryName = displayName(warranty.category());
    content.notes = warranty.notes();
    // Computed from the same moment as the generation time, so the status and the footer describe
    // one instant.
    content.daysRemaining = warranty.daysRemaining(moment);
    content.generatedAt = Formatting::dateTime(moment.now, Formatting::DateStyle::Long, moment.zone);
    return content;
}

QString CertificateLayout::statusText(int daysRemaining)
{
    if (daysRemaining < 0)
        return QString::fromUtf8("❌ Garantie expirée");
    // Zero days reads as valid, with 0 jours restants.
    return QString::fromUtf8("✅ Garantie valide (%1 jours restants)").arg(daysRemaining);
}

QList<CertificateText> CertificateLayout::texts(const CertificateContent &c)
{
    using S = CertificateTextStyle;
    const QColor gray = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    const QColor black = Qt::black;
    const auto label = [&](const char *text, double y) {
        return CertificateText{QString::fromUtf8(text), 50, y, S::label, gray};
    };
    const auto value = [&](const QString &text, double y, int maxLines = 1) {
        return CertificateText{text, 200, y, S::value, black, maxLines};
    };

    // Labels sit at x 50 and values at x 200, each pair on one y, with rows 30 points apart from
    // 652 down to 502.
    QList<CertificateText> texts{
        {QString::fromUtf8("🛡️ Certificat de Garantie"), 50, 792, S::title, Qt::white},
        {c.name, 50, 702, S::name, black, wholeLines},
        label("Date d'achat:", 652),
        value(c.purchaseDate, 652),
        label("Fin de garantie:", 622),
        value(c.expirationDate, 622),
        label("Durée:", 592),
        value(QStringLiteral("%1 mois").arg(c.warrantyMonths), 592),
        label("Magasin:", 562),
        value(c.store, 562, wholeLines),
        label("Prix d'achat:", 532),
        value(c.price, 532),
        label("Catégorie:", 502),
        value(c.categoryName, 502),
        {statusText(c.daysRemaining), 50, 452, S::status,
         c.daysRemaining < 0 ? QColor(Qt::red) : validColor()},
    };
    if (!c.notes.isEmpty()) {
        texts << label("Notes:", 402);
        // A maxLines of 0 lets the notes run down to the footer, ending with the shortened-note
        // text if they are cut.
        texts << CertificateText{c.notes, 50, 377, S::value, black, 0};
    }
    texts << CertificateText{QStringLiteral("Document généré par Kestrova le ") + c.generatedAt, 50, 50,
                             S::footer, gray};
    return texts;
}

QList<CertificateText>
CertificateLayout::flowed(QList<CertificateText> texts,
                          const std::function<double(const CertificateText &)> &extraHeight)
{
    // Texts go from the top down, the texts of one row on the same y.
    double shift = 0;
    // Starting above the page makes the first text open a new row without shifting anything.
    double rowY = pageHeight;
    double rowExtra = 0;
    for (CertificateText &text : texts) {
        // The footer keeps y 50 and adds nothing to the shift.
        if (text.style == CertificateTextStyle::footer)
            continue;
        // A lower y opens a new row, and the previous row's largest extra is added to the running
        // shift. If the name at 702 needs 30 extra points, the label at 652 moves to 622, and
        // every row below moves down by 30 too.
        if (text.y < rowY) {
            shift += rowExtra;
            rowExtra = 0;
            rowY = text.y;
        }
        text.y -= shift;
        rowExtra = std::max(rowExtra, extraHeight(text));
    }
    return texts;
}

QString CertificateLayout::shortenedNoteText()
{
    return QString::fromUtf8("(note abrégée)");
}

int CertificateLayout::pointSize(CertificateTextStyle style)
{
    switch (style) {
    case CertificateTextStyle::title:
        return 18;
    case CertificateTextStyle::name:
        return 24;
    case CertificateTextStyle::status:
        return 16;
    case CertificateTextStyle::footer:
        return 10;
    case CertificateTextStyle::label:
    case CertificateTextStyle::value:
        // Labels and values share the default size of 12.
        break;
    }
    return 12;
}

bool CertificateLayout::isBold(CertificateTextStyle style)
{
    return style == CertificateTextStyle::title || style == CertificateTextStyle::name ||
           style == CertificateTextStyle::status;
}

bool CertificateLayout::isMedium(CertificateTextStyle style)
{
    return style == CertificateTextStyle::label;
}

QString certificateFileName(const QString &productName)
{
    // For example, "Mac Book" gives Garantie-Mac-Book.pdf.
    return QStringLiteral("Garantie-") + safeFileName(productName).replace(u' ', u'-') +
           QStringLiteral(".pdf");
}

} // namespace kestrova
