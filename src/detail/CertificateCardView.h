#pragma once

#include "detail/CertificateCard.h"

#include <QWidget>

namespace kestrova {

// A preview of the certificate drawn on screen: white card, green band, the main facts and
// the validity. A long name or store wraps whole within its column, as on the certificate.
class CertificateCardView : public QWidget {
    Q_OBJECT

public:
    explicit CertificateCardView(CertificateCard card, QWidget *parent = nullptr);

    const CertificateCard &card() const { return m_card; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {260, heightForWidth(260)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The heights of the name and of each row's value, wrapped within a card `width` wide.
    struct Heights {
        int name;
        QList<int> rows;
    };
    Heights heightsFor(int width) const;
    int bandHeight() const;

    CertificateCard m_card;
};

} // namespace kestrova
