#pragma once

#include "analysis/ProductInfo.h"

#include <QWidget>

namespace kestrova {

// The card of one detected product: checkbox, category badge, name with brand, category and
// reference, and on the right its price and warranty length. A click anywhere toggles it.
class ProductSelectionRow : public QWidget {
    Q_OBJECT
public:
    explicit ProductSelectionRow(const ProductInfo &product, QWidget *parent = nullptr);

    void setProduct(const ProductInfo &product);
    const ProductInfo &product() const { return m_product; }

    // "12.00 €" without locale, or nothing when the product has no price.
    static QString priceText(const ProductInfo &product);
    // "2 an(s)" or "18 mois", or nothing without a positive duration.
    static QString warrantyLengthText(const ProductInfo &product);

    QSize sizeHint() const override;

signals:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Space ticks or unticks the row, as a click does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintCheckbox(QPainter &painter, const QRect &box) const;
    void paintBadge(QPainter &painter, const QRect &circle) const;
    void paintTexts(QPainter &painter, const QRect &area) const;
    int paintTrailing(QPainter &painter) const;

    ProductInfo m_product;
};

} // namespace kestrova
