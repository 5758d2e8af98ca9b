/*
 * Writes a benchmark library into a temporary directory, once per count, and hands out
 * repositories over it. of keeps one StoredLibrary per count for the life of the program. The
 * constructor fills a repository from the maker and saves it. Each openRepository call opens the
 * store on disk again, and any failure to open or save ends the program with qFatal.
 */
#include "StoredLibrary.h"

#include "core/WarrantyStore.h"

#include <map>

namespace kestrova::bench {

namespace {

std::unique_ptr<WarrantyStore> openStore(const QString &directory)
{
    // This ends the program on failure instead of returning an empty store.
    StoreOpening opening = WarrantyStore::openOnDisk(directory);
    if (!opening)
        qFatal("cannot open the benchmark store: %s", qPrintable(opening.error().description()));
    return std::move(*opening);
}

} // namespace

StoredLibrary &StoredLibrary::of(int count, const MakeWarranty &make)
{
    // The cache is keyed only by count: a later call with the same count but another maker returns
    // the first library unchanged.
    static std::map<int, std::unique_ptr<StoredLibrary>> libraries;
    auto &slot = libraries[count];
    if (!slot)
        slot = std::make_unique<StoredLibrary>(count, make);
    return *slot;
}

// m_directory already exists when this body runs, so the store is written into its store
// subdirectory.
StoredLibrary::StoredLibrary(int count, const MakeWarranty &make)
{
    auto repository = openRepository();
    for (int i = 0; i < count; ++i)
        repository->insert(make(i));
    if (const StoreResult<> saved = repository->save(); !saved)
        qFatal("cannot write the benchmark store: %s", qPrintable(saved.error().technicalCause()));
}

QString StoredLibrary::filePath(const QString &name) const
{
    return m_directory.filePath(name);
}

QString StoredLibrary::storeDirectory() const
{
    // The store lives in its own subdirectory, apart from the files that filePath names beside it.
    return filePath(QStringLiteral("store"));
}

std::unique_ptr<WarrantyRepository> StoredLibrary::openRepository() const
{
    return std::make_unique<WarrantyRepository>(openStore(storeDirectory()));
}

std::unique_ptr<WarrantyRepository>
StoredLibrary::openRepository(const WarrantyRepository::InBackground &background) const
{
    return std::make_unique<WarrantyRepository>(openStore(storeDirectory()), background);
}

} // namespace kestrova::bench
