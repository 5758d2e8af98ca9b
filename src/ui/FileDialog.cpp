#include "ui/FileDialog.h"

#include "platform/files/DialogFolder.h"
#include "ui/FileListColumns.h"
#include "ui/WindowPlacement.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace kestrova {

FileDialog::FileDialog(QWidget *parent, AcceptMode mode, const QStringList &nameFilters)
    : QFileDialog(parent)
{
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    setNameFilters(nameFilters);
    setDirectory(DialogFolder::start());
    connect(this, &QFileDialog::fileSelected, this, &DialogFolder::remember);
}

void FileDialog::showEvent(QShowEvent *event)
{
    // Fonts and the restored column widths are known once the dialog is polished; its place over
    // its window is taken in QDialog's own handler, with the width given here.
    fitColumns();
    widenForColumns();
    QFileDialog::showEvent(event);
}

QTreeView *FileDialog::fileList() const
{
    return findChild<QTreeView *>(QStringLiteral("treeView"));
}

void FileDialog::fitColumns()
{
    QTreeView *list = fileList();
    if (!list)
        return;
    QHeaderView *header = list->header();
    const QFontMetrics metrics(list->font());
    // An item's text keeps this much room on either side before it is elided.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // The model writes sizes and dates in the session's locale.
    const QLocale locale = QLocale::system();
    for (const auto column : {FileListColumns::Size, FileListColumns::Type, FileListColumns::Modified}) {
        const int texts = FileListColumns::width(FileListColumns::samples(column, locale), metrics) + margins;
        const int wanted = std::max(header->sectionSizeHint(column), texts);
        // A column the person widened stays as wide.
        header->resizeSection(column, std::max(header->sectionSize(column), wanted));
    }
}

void FileDialog::widenForColumns()
{
    const QTreeView *list = fileList();
    if (!list || !screen())
        return;
    const int shortfall = list->header()->length() - list->viewport()->width();
    if (shortfall <= 0)
        return;
    const int room = WindowPlacement::room(WindowPlacement::freeArea(*screen())).width();
    resize(std::max(width(), std::min(width() + shortfall, room)), height());
}

} // namespace kestrova
