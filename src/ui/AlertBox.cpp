#include "ui/AlertBox.h"

#include "ui/IconProvider.h"
#include "ui/Typography.h"

namespace kestrova {

QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(message);
    box->setIconPixmap(IconProvider::pixmap(symbol, 40, Theme::instance()[symbolColor], box->devicePixelRatioF()));
    // The default message box wraps short messages into a narrow column.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: 600; min-width: 320px; }"
                                      "QLabel#qt_msgbox_informativelabel { min-width: 320px; }"));
    return box;
}

} // namespace kestrova
