/*
 * Turns a warranty and a moment into the detail sheet's display texts, the time line's geometry
 * and the resale advertisement. All dates use the moment's time zone, in the long style for the
 * facts and the medium style under the time line, and prices go through the same currency
 * formatting.
 */
#include "detail/WarrantyDetailContent.h"

#include "platform/Formatting.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

QString longDate(const QDateTime &moment, const QTimeZone &zone)
{
    return Formatting::date(moment, Formatting::DateStyle::Long, zone);
}

QString shortDate(const QDateTime &moment, const QTimeZone &zone)
{
    return Formatting::date(moment, Formatting::DateStyle::Medium, zone);
}

// Cells in a fixed order: brand if any, price, purchase date, expiry, duration, reference if any,
// so four to six cells; with both optional ones the sheet's grid shows three rows of two.
QList<InfoCellContent> infoCellsOf(const Warranty &warranty, const QTimeZone &zone)
{
    QList<InfoCellContent> cells;
    if (warranty.brand())
        cells.append({QStringLiteral("Marque"), *warranty.brand()});
    cells.append({QStringLiteral("Prix d'achat"), Formatting::currency(warranty.price())});
    cells.append({QStringLiteral("Date d'achat"), longDate(warranty.purchaseDate(), zone)});
    cells.append({QStringLiteral("Fin de garantie"), longDate(warranty.expirationDate(zone), zone)});
    cells.append(
        {QString::fromUtf8("Durée garantie"), QStringLiteral("%1 mois").arg(warranty.warrantyMonths())});
    if (warranty.productReference())
        cells.append({QString::fromUtf8("Référence"), *warranty.productReference()});
    return cells;
}

} // namespace

TimelineGeometry TimelineGeometry::of(double progress, double trackWidth)
{
    // A 0-month warranty on its purchase day has no defined progress: draw it empty.
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    // With knobSide 16: progress 0.5 on a 200-wide track gives fill 100 and knobLeft 92; progress
    // 1.3 clamps to fill 200, knobLeft 192; a NaN gives fill 0 and knobLeft -8; a negative width
    // gives fill 0.
    const double fill = p * std::max(0.0, trackWidth);
    return {fill, fill - knobSide / 2};
}

WarrantyDetailContent WarrantyDetailContent::of(const Warranty &warranty, const Moment &moment)
{
    WarrantyDetailContent content;
    content.name = warranty.name();
    content.iconName = kestrova::iconName(warranty.category());
    content.categoryColorName = colorName(warranty.category());
    content.brand = warranty.brand();
    content.subtitle = warranty.store() + QString::fromUtf8(" • ") + warranty.categoryDisplayName();
    if (warranty.productReference())
        content.referenceLine = QStringLiteral("Réf: ") + *warranty.productReference();
    content.status = DetailStatus::forDaysRemaining(warranty.daysRemaining(moment));
    content.infoCells = infoCellsOf(warranty, moment.zone);
    content.hasReceipt = warranty.hasReceiptImage();
    content.hasProductImage = warranty.hasProductImage();
    // Empty notes leave the optional unset, so the sheet shows no notes card.
    if (!warranty.notes().isEmpty())
        content.notes = warranty.notes();
    content.progress = warranty.progress(moment);
    content.purchaseDateShort = shortDate(warranty.purchaseDate(), moment.zone);
    content.expirationDateShort = shortDate(warranty.expirationDate(moment.zone), moment.zone);
    return content;
}

QString vendreText(const Warranty &warranty, const Moment &moment)
{
    const QTimeZone &zone = moment.zone;
    QStringList lines;
    lines << QString::fromUtf8("📦 ") + warranty.name();
    if (warranty.brand())
        lines << QStringLiteral("Marque : ") + *warranty.brand();
    lines << QStringLiteral("Prix d'achat : ") + Formatting::currency(warranty.price());
    lines << QString();
    const int days = warranty.daysRemaining(moment);
    // Zero days remaining still counts as valid; only a negative count prints the expired line,
    // and then no expiry date follows.
    if (days < 0) {
        lines << QString::fromUtf8("⚠️ Garantie expirée");
    } else {
        lines << QString::fromUtf8("✅ Garantie encore valable : ") + remainingTimeText(days);
        lines << QStringLiteral("Expire le : ") + longDate(warranty.expirationDate(zone), zone);
    }
    lines << QString::fromUtf8("Acheté le : ") + longDate(warranty.purchaseDate(), zone);
    if (!warranty.store().isEmpty())
        lines << QStringLiteral("Chez : ") + warranty.store();
    // A blank line sets the notes apart from the facts above.
    if (!warranty.notes().isEmpty())
        lines << QString() << warranty.notes();
    return lines.join(u'\n');
}

} // namespace kestrova
