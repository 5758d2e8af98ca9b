#pragma once

#include "detail/DetailStatus.h"

#include <QWidget>

namespace kestrova {

// The warranty's status as a symbol and a text on a tinted capsule, at its natural width.
class StatusCapsule : public QWidget {
    Q_OBJECT

public:
    explicit StatusCapsule(DetailStatus status, QWidget *parent = nullptr);

    const DetailStatus &status() const { return m_status; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DetailStatus m_status;
};

} // namespace kestrova
