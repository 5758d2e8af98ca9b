#pragma once

#include "core/Warranty.h"
#include "core/WarrantyRepository.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace kestrova::bench {

// A store file on disk holding a number of warranties, written once and kept for the whole run,
// with room beside it for the other files a benchmark writes (preferences, summary, reminders).
class StoredLibrary {
public:
    using MakeWarranty = std::function<WarrantyPtr(int index)>;

    // The library of `count` warranties made by `make`, written the first time it is asked for.
    // A program asks with one maker.
    static StoredLibrary &of(int count, const MakeWarranty &make);

    StoredLibrary(int count, const MakeWarranty &make);

    // A file beside the store.
    QString filePath(const QString &name) const;
    // Its records read before it returns.
    std::unique_ptr<WarrantyRepository> openRepository() const;
    // Its records read as the application reads them.
    std::unique_ptr<WarrantyRepository>
    openRepository(const WarrantyRepository::InBackground &background) const;

private:
    QString storeDirectory() const;

    QTemporaryDir m_directory;
};

} // namespace kestrova::bench
