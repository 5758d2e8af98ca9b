#pragma once

#include "platform/StoreFailure.h"

#include <QStringList>

namespace kestrova {

// A change asked for from a window that the store refused: what it was, the warranties it named,
// why, and whether the one that asked was still there to say it.
class RefusedChange {
public:
    enum class Kind { addition, edit, deletion };

    RefusedChange(Kind kind, QStringList names, StoreFailure failure, bool toldByAsker);

    Kind kind() const { return m_kind; }
    const QStringList &names() const { return m_names; }
    const StoreFailure &failure() const { return m_failure; }
    bool toldByAsker() const { return m_toldByAsker; }

    // What the window says when the sheet that asked is closed: which warranty, why, what is kept.
    QString message() const;

private:
    Kind m_kind;
    QStringList m_names;
    StoreFailure m_failure;
    bool m_toldByAsker;
};

} // namespace kestrova
