#include "ui/AlertBox.h"

#include "ui/IconProvider.h"
#include "ui/PlainText.h"
#include "ui/Typography.h"

#include <QPushButton>

namespace kestrova {

QMessageBox *makeAlert(QWidget *parent, const QString &title, const QString &message, const QString &symbol,
                       NamedColor symbolColor)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(message);
    makeTextsPlain(*box);
    box->setIconPixmap(
        IconProvider::pixmap(symbol, 40, Theme::instance()[symbolColor], box->devicePixelRatioF()));
    // The default message box wraps short messages into a narrow column.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: 600; min-width: 320px; }"
                                      "QLabel#qt_msgbox_informativelabel { min-width: 320px; }"));
    return box;
}

QMessageBox *makeDeleteConfirmation(QWidget *parent, std::function<void(bool confirmed)> finished)
{
    auto *box = makeAlert(parent, QStringLiteral("Supprimer cette garantie ?"),
                          QString::fromUtf8("Cette action est irréversible."), QStringLiteral("trash"),
                          NamedColor::StatusExpired);
    QPushButton *remove = box->addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    QPalette destructive = remove->palette();
    destructive.setColor(QPalette::ButtonText, Theme::instance()[NamedColor::StatusExpired]);
    remove->setPalette(destructive);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::finished, box, [box, remove, finished = std::move(finished)] {
        finished(box->clickedButton() == remove);
    });
    return box;
}

} // namespace kestrova
