#pragma once

#include <QDialog>

namespace kestrova {

class ShareService;
class TileButton;

// Shows a ready-made resale advertisement and hands it to the desktop's sharing.
class VendreShareView : public QDialog {
    Q_OBJECT

public:
    VendreShareView(QString text, QString productName, ShareService &share, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    TileButton *shareButton() const { return m_shareButton; }

public slots:
    void shareText();

private:
    QString m_text;
    QString m_productName;
    ShareService &m_share;
    TileButton *m_shareButton;
};

} // namespace kestrova
