#include "library/SheetFactory.h"

#include "library/StatisticsView.h"
#include "ui/Typography.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

QDialog *LibrarySheets::emptyDetailSheet(QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setMinimumSize(420, 240);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *heading = new QLabel(dialog);
    heading->setFont(Typography::font(TextStyle::Title2, QFont::Bold));
    layout->addWidget(heading);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Fermer"), dialog);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return dialog;
}

QDialog *LibrarySheets::statisticsSheet(const WarrantyList &warranties, QWidget *parent)
{
    return new StatisticsView(StatisticsSheetContent::of(warranties, m_clock), parent);
}

} // namespace kestrova
