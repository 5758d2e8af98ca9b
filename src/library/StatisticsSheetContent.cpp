/*
 * Produces the statistics sheet in two stages. figures computes raw numbers through
 * WarrantyStatistics from the warranties, a moment and a zone. of(Figures, zone) turns those
 * numbers into tile texts, icons, colours and next-expiry rows. The Clock overload chains the two,
 * using the clock's current time and zone.
 */
#include "library/StatisticsSheetContent.h"

#include "platform/Formatting.h"

namespace kestrova {

namespace {

QString count(qint64 n)
{
    // Plain digits, never grouped.
    return QString::number(n);
}

} // namespace

StatisticsSheetContent::Figures StatisticsSheetContent::figures(const WarrantyList &warranties,
                                                                const QDateTime &now,
                                                                const QByteArray &zoneId)
{
    // All dates and statistics are evaluated at this single moment, so every figure agrees on what
    // "now" is.
    const Moment moment(now, QTimeZone(zoneId));
    QList<WarrantyStatistics::Item> items;
    items.reserve(warranties.size());
    // Items are built in the same order as the warranties, so the indexes that stats returns point
    // into both lists alike.
    for (const WarrantyPtr &w : warranties) {
        const Warranty::Dates dates = w->datesAfresh(moment);
        items.append(
            {w->category(), dates.purchaseDay, w->warrantyMonths(), w->price(), dates.daysRemaining});
    }
    const WarrantyStatistics stats(items, moment.zone);

    Figures figures;
    figures.totalValue = stats.totalValue();
    figures.count = stats.count();
    figures.activeCount = stats.activeCount();
    figures.expiringSoonCount = stats.expiringSoonCount();
    figures.averageDuration = stats.averageDurationText();
    // When there is no most expensive item, highestPrice stays empty and the sheet omits its tile.
    if (const auto dearest = stats.mostExpensive())
        figures.highestPrice = warranties[*dearest]->price();
    for (const qsizetype i : stats.nextExpirations())
        figures.nextExpirations.append({warranties[i], items[i].daysRemaining});
    figures.statusData = stats.statusData();
    figures.categoryData = stats.categoryData();
    figures.monthlyValues = stats.monthlyValues();
    return figures;
}

StatisticsSheetContent StatisticsSheetContent::of(const Figures &figures, const QTimeZone &zone)
{
    StatisticsSheetContent content;
    content.summaryTiles = {
        {QStringLiteral("Valeur totale"), Formatting::currency(figures.totalValue),
         QStringLiteral("eurosign.circle.fill"), NamedColor::Pro},
        {QStringLiteral("Garanties"), count(figures.count), QStringLiteral("shippingbox.fill"),
         NamedColor::StatusActive},
        {QStringLiteral("Actives"), count(figures.activeCount), QStringLiteral("checkmark.shield.fill"),
         NamedColor::StatusActive},
        {QStringLiteral("Expirent bientôt"), count(figures.expiringSoonCount), QStringLiteral("clock.fill"),
         NamedColor::StatusWarning},
    };
    // The average duration tile is always shown; the highest price tile is added only when a price
    // exists.
    content.detailTiles = {{QStringLiteral("Durée moyenne"), figures.averageDuration,
                            QStringLiteral("calendar.badge.clock"), NamedColor::StatusActive}};
    if (figures.highestPrice) {
        content.detailTiles.append({QStringLiteral("Produit le plus cher"),
                                    Formatting::currency(*figures.highestPrice), QStringLiteral("star.fill"),
                                    NamedColor::StatusWarning});
    }
    for (const Figures::Expiry &next : figures.nextExpirations) {
        const Warranty &w = *next.warranty;
        // The expiry date is formatted in the given zone. The remaining-time text and the accent
        // colour both derive from the same days-remaining value.
        content.nextExpirations.append(
            {w.name(), w.category(),
             Formatting::date(w.expirationDate(zone), Formatting::DateStyle::Medium, zone),
             remainingTimeText(static_cast<int>(next.daysRemaining)),
             WarrantyStatistics::accentColor(next.daysRemaining)});
    }
    content.statusData = figures.statusData;
    content.categoryData = figures.categoryData;
    content.monthlyValues = figures.monthlyValues;
    return content;
}

StatisticsSheetContent StatisticsSheetContent::of(const WarrantyList &warranties, const Clock &clock)
{
    // The zone is passed to figures by its id and to of as a QTimeZone; now() is read once.
    return of(figures(warranties, clock.now(), clock.timeZone().id()), clock.timeZone());
}

} // namespace kestrova
