#pragma once

#include <QDialog>

namespace kestrova {

class ShareMenu;
class ShareService;
class TileButton;

// Shows a ready-made resale advertisement and hands it to the desktop's sharing.
class VendreShareView : public QDialog {
    Q_OBJECT

public:
    VendreShareView(QString text, QString productName, ShareService &share, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    TileButton *shareButton() const { return m_shareButton; }
    ShareMenu *shareMenu() const { return m_shareMenu; }

private:
    QString m_text;
    QString m_productName;
    TileButton *m_shareButton;
    ShareMenu *m_shareMenu;
};

} // namespace kestrova
