#pragma once

#include "library/StorageStatus.h"
#include "platform/PersistenceStatus.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

namespace kestrova {

// The chip that tells which store holds the data; a click explains it in an alert.
class SyncIndicatorView : public QAbstractButton {
    Q_OBJECT

public:
    explicit SyncIndicatorView(QWidget *parent = nullptr);

    // The two start-up keys; the owner passes them again whenever either changes.
    void setPersistence(PersistenceStatus status, const QString &error);
    const StorageStatus &status() const { return m_status; }

    void showInfo();
    bool isShowingInfo() const { return !m_info.isNull(); }
    QMessageBox *infoBox() const { return m_info; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StorageStatus m_status;
    QPointer<QMessageBox> m_info;
};

} // namespace kestrova
