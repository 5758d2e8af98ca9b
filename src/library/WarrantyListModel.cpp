/*
 * Flat list model over shared warranty pointers; setWarranties replaces the whole list through a
 * model reset, so views drop their old indexes. data builds a fresh CardContent for CardRole on
 * every call, reading the clock at that moment, and answers the name for display and accessibility
 * roles. Any other role, or an index out of range, gives an empty QVariant.
 */
#include "library/WarrantyListModel.h"

#include "library/CardContent.h"
#include "library/WarrantyGridView.h"
#include "platform/Formatting.h"

namespace kestrova {

WarrantyListModel::WarrantyListModel(const Clock &clock, QObject *parent)
    : QAbstractListModel(parent)
    , m_clock(clock)
{
}

void WarrantyListModel::setWarranties(WarrantyList warranties)
{
    beginResetModel();
    m_warranties = std::move(warranties);
    endResetModel();
}

WarrantyPtr WarrantyListModel::warrantyAt(const QModelIndex &index) const
{
    // Any invalid or out-of-range index yields nullptr, which data turns into an empty variant.
    if (!index.isValid() || index.row() >= m_warranties.size())
        return nullptr;
    return m_warranties.at(index.row());
}

int WarrantyListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, so the list stays flat.
    return parent.isValid() ? 0 : static_cast<int>(m_warranties.size());
}

QVariant WarrantyListModel::data(const QModelIndex &index, int role) const
{
    const WarrantyPtr warranty = warrantyAt(index);
    if (!warranty)
        return {};
    switch (role) {
    case WarrantyGridView::CardRole:
        // The moment is read on each call, so progress and days remaining follow the clock as
        // cards are repainted.
        return QVariant::fromValue(cardContent(*warranty, Moment::of(m_clock)));
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return warranty->name();
    default:
        break;
    }
    return {};
}

void WarrantyListModel::prepareFormats() const
{
    const Moment moment = Moment::of(m_clock);
    // The results are discarded; only the work of formatting a price and a date once counts.
    Formatting::currency(0);
    Formatting::date(moment.now, Formatting::DateStyle::Medium, moment.zone);
}

CardContent WarrantyListModel::cardContent(const Warranty &warranty, const Moment &moment)
{
    using Formatting::DateStyle;
    CardContent content;
    content.name = warranty.name();
    content.brand = warranty.brand();
    content.store = warranty.store();
    content.price = Formatting::currency(warranty.price());
    content.duration = warranty.durationText();
    content.progress = warranty.progress(moment);
    content.daysRemaining = warranty.daysRemaining(moment);
    content.categorySymbol = iconName(warranty.category());
    content.categoryColor = colorName(warranty.category());
    content.purchaseDate = Formatting::date(warranty.purchaseDate(), DateStyle::Medium, moment.zone);
    // The purchase and expiry dates are both written in the moment's zone.
    content.expiryDate =
        Formatting::date(warranty.expirationDate(moment.zone), DateStyle::Medium, moment.zone);
    return content;
}

} // namespace kestrova
