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

StatisticsSheetContent StatisticsSheetContent::of(const WarrantyList &warranties, const Clock &clock)
{
    const Moment moment = Moment::of(clock);
    QList<WarrantyStatistics::Item> items;
    items.reserve(warranties.size());
    for (const WarrantyPtr &w : warranties)
        items.append({w->category(), w->purchaseDay(moment.zone), w->warrantyMonths(), w->price(),
                      w->daysRemaining(moment)});
    const WarrantyStatistics stats(items, moment.zone);

    StatisticsSheetContent content;
    content.summaryTiles = {
        {QStringLiteral("Valeur totale"), Formatting::currency(stats.totalValue()),
         QStringLiteral("eurosign.circle.fill"), NamedColor::Pro},
        {QStringLiteral("Garanties"), count(stats.count()), QStringLiteral("shippingbox.fill"),
         NamedColor::StatusActive},
        {QStringLiteral("Actives"), count(stats.activeCount()), QStringLiteral("checkmark.shield.fill"),
         NamedColor::StatusActive},
        {QStringLiteral("Expirent bientôt"), count(stats.expiringSoonCount()), QStringLiteral("clock.fill"),
         NamedColor::StatusWarning},
    };
    content.detailTiles = {{QStringLiteral("Durée moyenne"), stats.averageDurationText(),
                            QStringLiteral("calendar.badge.clock"), NamedColor::StatusActive}};
    if (const auto dearest = stats.mostExpensive()) {
        content.detailTiles.append({QStringLiteral("Produit le plus cher"),
                                    Formatting::currency(warranties[*dearest]->price()),
                                    QStringLiteral("star.fill"), NamedColor::StatusWarning});
    }
    for (const qsizetype i : stats.nextExpirations()) {
        const Warranty &w = *warranties[i];
        const qint64 days = items[i].daysRemaining;
        content.nextExpirations.append(
            {w.name(), w.category(),
             Formatting::date(w.expirationDate(moment.zone), Formatting::DateStyle::Medium, moment.zone),
             remainingTimeText(static_cast<int>(days)), WarrantyStatistics::accentColor(days)});
    }
    content.statusData = stats.statusData();
    content.categoryData = stats.categoryData();
    content.monthlyValues = stats.monthlyValues();
    return content;
}

} // namespace kestrova
