#pragma once

#include <QFileDialog>

class QTreeView;

namespace kestrova {

// The file dialog of every window: Qt's own rather than the desktop's, so that it wears the
// application's palette in both schemes, opening where the last file was chosen, with its
// list's columns wide enough for their French headers, sizes, types and dates.
class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    FileDialog(QWidget *parent, AcceptMode mode, const QStringList &nameFilters);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeView *fileList() const;
    void fitColumns();
    // Every column in sight, as far as the screen has room.
    void widenForColumns();
};

} // namespace kestrova
