#pragma once

#include <QString>

namespace kestrova {

// What the placeholder says when no card shows: an empty library invites the first purchase;
// a search or a filter that matches nothing says so, for the library is not empty.
struct EmptyStateText {
    QString title;
    QString subtitle;

    static EmptyStateText of(bool libraryIsEmpty, const QString &searchText);

    bool operator==(const EmptyStateText &) const = default;
};

} // namespace kestrova
