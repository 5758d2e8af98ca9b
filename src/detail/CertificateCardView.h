#pragma once

#include "detail/CertificateCard.h"

#include <QWidget>

namespace kestrova {

// A preview of the certificate drawn on screen: white card, green band, the main facts and
// the validity.
class CertificateCardView : public QWidget {
    Q_OBJECT

public:
    explicit CertificateCardView(CertificateCard card, QWidget *parent = nullptr);

    const CertificateCard &card() const { return m_card; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {260, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int bandHeight() const;

    CertificateCard m_card;
};

} // namespace kestrova
