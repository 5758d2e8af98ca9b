/*
 * Builds two dialogs itself: an empty detail sheet with a blank heading and a Close button, and
 * the statistics sheet, whose figures are computed away from the calling thread and filled in
 * afterwards.
 */
#include "library/SheetFactory.h"

#include "library/StatisticsView.h"
#include "platform/BackgroundWork.h"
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
    // Closing rejects the dialog, so it ends with the Rejected result.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return dialog;
}

QDialog *LibrarySheets::statisticsSheet(const WarrantyList &warranties, QWidget *parent)
{
    // The sheet shows at once; its figures, which grow with the library, fill it in when worked
    // out on another thread.
    auto *sheet = new StatisticsView(parent);
    // The zone is read here on the calling thread. Only its id goes to the worker; the zone itself
    // is kept to format the figures when they come back.
    const QTimeZone zone = m_clock.timeZone();
    runInBackground<StatisticsSheetContent::Figures>(
        shortTaskPool(), sheet,
        [warranties, now = m_clock.now(), zoneId = zone.id()] {
            return StatisticsSheetContent::figures(warranties, now, zoneId);
        },
        [sheet, zone](const StatisticsSheetContent::Figures &figures) {
            sheet->setContent(StatisticsSheetContent::of(figures, zone));
        });
    return sheet;
}

} // namespace kestrova
