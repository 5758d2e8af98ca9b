#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"

#include <QAbstractListModel>

namespace kestrova {

struct CardContent;

// The grid's rows: the filtered, sorted warranties. A card's texts are built when the card is
// painted, so only visible cards pay for formatting.
class WarrantyListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit WarrantyListModel(const Clock &clock, QObject *parent = nullptr);

    void setWarranties(WarrantyList warranties);
    const WarrantyList &warranties() const { return m_warranties; }
    WarrantyPtr warrantyAt(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Builds what the cards' prices and dates are written with, so that the first cards shown
    // cost what later ones do.
    void prepareFormats() const;
    // What a card shows of a warranty at a moment.
    static CardContent cardContent(const Warranty &warranty, const Moment &moment);

private:
    const Clock &m_clock;
    WarrantyList m_warranties;
};

} // namespace kestrova
