#include "detail/CertificateContent.h"

#include "platform/files/SafeFileName.h"

#include "platform/Formatting.h"

namespace kestrova {

CertificateContent CertificateContent::of(const Warranty &warranty, const Moment &moment)
{
    const auto longDate = [&](const QDateTime &at) {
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
    content.daysRemaining = warranty.daysRemaining(moment);
    content.generatedAt = Formatting::dateTime(moment.now, Formatting::DateStyle::Long, moment.zone);
    return content;
}

QString CertificateLayout::statusText(int daysRemaining)
{
    if (daysRemaining < 0)
        return QString::fromUtf8("❌ Garantie expirée");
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
    const auto value = [&](const QString &text, double y) {
        return CertificateText{text, 200, y, S::value, black};
    };

    QList<CertificateText> texts{
        {QString::fromUtf8("🛡️ Certificat de Garantie"), 50, 792, S::title, Qt::white},
        {c.name, 50, 702, S::name, black},
        label("Date d'achat:", 652),
        value(c.purchaseDate, 652),
        label("Fin de garantie:", 622),
        value(c.expirationDate, 622),
        label("Durée:", 592),
        value(QStringLiteral("%1 mois").arg(c.warrantyMonths), 592),
        label("Magasin:", 562),
        value(c.store, 562),
        label("Prix d'achat:", 532),
        value(c.price, 532),
        label("Catégorie:", 502),
        value(c.categoryName, 502),
        {statusText(c.daysRemaining), 50, 452, S::status,
         c.daysRemaining < 0 ? QColor(Qt::red) : validColor()},
    };
    if (!c.notes.isEmpty()) {
        texts << label("Notes:", 402);
        texts << CertificateText{c.notes, 50, 377, S::value, black, true};
    }
    texts << CertificateText{QStringLiteral("Document généré par Kestrova le ") + c.generatedAt, 50, 50,
                             S::footer, gray};
    return texts;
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
    return QStringLiteral("Garantie-") + safeFileName(productName).replace(u' ', u'-') +
           QStringLiteral(".pdf");
}

} // namespace kestrova
