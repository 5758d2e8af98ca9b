#include "library/SheetFactory.h"

#include "library/StatisticsView.h"
#include "ui/Typography.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

QDialog *placeholder(const QString &title, const QString &text, const QString &closeLabel, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setMinimumSize(420, 240);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *heading = new QLabel(title, dialog);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Typography::font(TextStyle::Title2, QFont::Bold));
    layout->addWidget(heading);
    if (!text.isEmpty()) {
        auto *body = new QLabel(text, dialog);
        // Record text is shown as typed, never as markup.
        body->setTextFormat(Qt::PlainText);
        body->setWordWrap(true);
        layout->addWidget(body);
    }
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(closeLabel, dialog);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return dialog;
}

} // namespace

QDialog *LibrarySheets::addSheet(WarrantyViewModel &, const std::optional<QByteArray> &, QWidget *parent)
{
    return placeholder(QStringLiteral("Nouvelle garantie"), QString(), QStringLiteral("Annuler"), parent);
}

QDialog *LibrarySheets::detailSheet(const WarrantyPtr &warranty, WarrantyViewModel &, QWidget *parent)
{
    if (!warranty)
        return placeholder(QString(), QString(), QStringLiteral("Fermer"), parent);
    return placeholder(warranty->name(), warranty->store(), QStringLiteral("Fermer"), parent);
}

QDialog *LibrarySheets::statisticsSheet(const WarrantyList &warranties, QWidget *parent)
{
    return new StatisticsView(StatisticsSheetContent::of(warranties, m_clock), parent);
}

} // namespace kestrova
