#pragma once

#include "platform/maps/MapPlace.h"

#include <QAbstractButton>

namespace kestrova {

// One found shop in the finder's list: a wrench tile, the name over the short address, and an
// arrow saying that a click leaves for the maps site.
class RepairShopRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit RepairShopRow(MapPlace item, QWidget *parent = nullptr);

    const MapPlace &item() const { return m_item; }
    QString title() const;
    std::optional<QString> formattedAddress() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MapPlace m_item;
};

} // namespace kestrova
