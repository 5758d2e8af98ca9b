#pragma once

#include "core/Warranty.h"
#include "platform/Collation.h"

#include <QByteArray>
#include <QLocale>

#include <memory>
#include <unordered_map>

namespace kestrova {

// Collation keys of warranty names in the current locale, kept between passes: building a key
// costs far more than comparing two. An entry is reused only while the record's name and the
// locale are unchanged.
class NameSortKeys {
public:
    // Called before the keys of one pass are taken: views from keyFor() stay valid until the
    // next call.
    void beginPass();
    QByteArrayView keyFor(const Warranty &warranty);

private:
    struct Entry {
        QString name;
        QByteArray key;
    };

    QLocale m_locale;
    std::unique_ptr<Collation> m_collation;
    std::unordered_map<const Warranty *, Entry> m_entries;
};

} // namespace kestrova
