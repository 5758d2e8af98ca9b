#pragma once

#include <QLocale>
#include <QStringList>

class QFontMetrics;

namespace kestrova {

// The widest texts a file list's size, type and date columns show, so that the columns can be
// sized for them before any folder is read: Qt sizes them for a few English words, which cut
// "78 octets", "document PDF" and "18/12/2026 03:07" short.
class FileListColumns {
public:
    // The columns of Qt's file list, in its order.
    enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

    FileListColumns() = delete;

    // Sizes and dates as `locale` writes them; the types of the documents the windows offer
    // and of a folder, as the list names them.
    static QStringList samples(Column column, const QLocale &locale);
    // The width of the widest of `texts`, each digit drawn as the font's widest one, since any
    // size or date may show.
    static int width(const QStringList &texts, const QFontMetrics &metrics);
};

} // namespace kestrova
