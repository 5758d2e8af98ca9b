// What the window shows when the store fails, walked through the real failures: every text is
// French, says what happened, and a warranty added while the store on disk is out of reach is
// refused rather than kept in memory until exit.
#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "library/SyncIndicatorView.h"
#include "library/SyncStatus.h"
#include "support/DamagedStore.h"
#include "support/StoreChild.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace kestrova {

namespace {

using namespace std::chrono_literals;

// Another connection that holds the file's lock while it lives: the whole file, or the right
// to write.
class LockHolder {
public:
    // wholeFile shuts out every other connection; writing still allows reads but blocks other
    // writers.
    enum class Kind { wholeFile, writing };
    // Uses the fixed connection name "holder", so only one LockHolder may exist at a time; the
    // results of opening and of each query are not checked.
    LockHolder(const QString &file, Kind kind)
        : m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder")))
    {
        m_db.setDatabaseName(file);
        m_db.open();
        if (kind == Kind::wholeFile) {
            // In exclusive locking mode the lock, once taken, is kept; BEGIN EXCLUSIVE takes it at
            // once, so other connections can neither read nor write.
            QSqlQuery(m_db).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            QSqlQuery(m_db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            // BEGIN IMMEDIATE takes SQLite's reserved lock: readers carry on, but another
            // connection's write fails while it is held.
            QSqlQuery(m_db).exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    ~LockHolder()
    {
        // Rolling back ends the open transaction; closing then releases the file's locks.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_db.close();
        // The member handle is cleared before removeDatabase, because Qt expects no QSqlDatabase
        // object to still refer to a connection when it is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

private:
    QSqlDatabase m_db;
};

// Words of English sentences that French texts never use.
bool hasEnglish(const QString &text)
{
    // A text counts as English if any of its words, lower-cased, is in this set.
    static const QSet<QString> words = {
        QStringLiteral("the"),       QStringLiteral("is"),         QStringLiteral("are"),
        QStringLiteral("was"),       QStringLiteral("not"),        QStringLiteral("cannot"),
        QStringLiteral("could"),     QStringLiteral("be"),         QStringLiteral("by"),
        QStringLiteral("of"),        QStringLiteral("and"),        QStringLiteral("to"),
        QStringLiteral("this"),      QStringLiteral("with"),       QStringLiteral("database"),
        QStringLiteral("locked"),    QStringLiteral("disk"),       QStringLiteral("full"),
        QStringLiteral("malformed"), QStringLiteral("available"),  QStringLiteral("system"),
        QStringLiteral("failed"),    QStringLiteral("error"),      QStringLiteral("unable"),
        QStringLiteral("denied"),    QStringLiteral("permission"), QStringLiteral("space"),
        QStringLiteral("device"),    QStringLiteral("newer"),      QStringLiteral("written"),
        QStringLiteral("open"),      QStringLiteral("opened"),     QStringLiteral("directory"),
        QStringLiteral("read"),      QStringLiteral("write"),      QStringLiteral("only"),
        QStringLiteral("such"),      QStringLiteral("no"),         QStringLiteral("damaged")};
    // Unicode properties let \w match accented letters, so a word like "données" is one match and
    // is not split around the é.
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        if (words.contains(it.next().captured().toLower()))
            return true;
    }
    return false;
}

// One failure, as the start-up of the application meets it.
struct Scenario {
    QTemporaryDir temp;
    // The store folder sits inside the temporary directory, which is removed along with the
    // scenario.
    QString dir() const { return temp.filePath(QStringLiteral("Kestrova")); }
    QString file() const { return QDir(dir()).filePath(QString::fromLatin1(WarrantyStore::kFileName)); }

    // The description of the local store's failure when it is made in a child; none to
    // open the real store in dir().
    std::optional<QString> localError;
    // What a save failed with in a child.
    std::optional<QString> childSaveMessage;
    // Holds what the start-up wrote as preferences; a write with no value removes the key.
    QMap<QString, QString> preferences;
    std::unique_ptr<WarrantyRepository> repository;
    // reset() destroys the holder, which releases its lock at the step the test chooses.
    std::optional<LockHolder> lock;

    // Runs the real start-up with this scenario's openers, then waits until the start-up notice is
    // known.
    void startApplication()
    {
        Result<std::unique_ptr<WarrantyRepository>> start = StoreStartup::openRepository(
            [this](StoreConfiguration c) {
                // Configurations other than local open normally in dir(); only the local store is
                // either faked or opened on disk.
                if (c != StoreConfiguration::local)
                    return describedOpening(WarrantyStore::open(c, dir()));
                // A failure made in a child process is replayed here as an opening that failed
                // with the child's description.
                if (localError)
                    return describedOpening(StoreOpening(test::uncarried(*localError)));
                return describedOpening(WarrantyStore::openOnDisk(dir(), 100ms));
            },
            [this](const QString &key, const std::optional<QString> &value) {
                if (value)
                    preferences.insert(key, *value);
                else
                    preferences.remove(key);
            });
        // If start-up fails the repository stays null, and the test's assertion on it stops the
        // case.
        if (!start)
            return;
        repository = std::move(*start);
        // What the start-up records once the records are read comes through the event loop,
        // before the notice.
        bool known = false;
        // The repository is the callback's context object; the wait of up to 5 s lets the event
        // loop deliver what the start-up records before any text is read.
        StoreStartup::whenNoticeKnown(*repository, repository.get(),
                                      [&known](const auto &) { known = true; });
        EXPECT_TRUE(QTest::qWaitFor([&known] { return known; }, 5000));
    }

    StoreResult<> addWarranty()
    {
        const WarrantyPtr warranty = Warranty::create({.name = QStringLiteral("Lave-linge"),
                                                       .category = WarrantyCategory::appliance,
                                                       .purchaseDate = QDateTime::currentDateTime(),
                                                       .warrantyMonths = 24,
                                                       .price = 499});
        // The insert is followed by save(), so the store has to write and any refusal shows up in
        // the result.
        repository->insert(warranty);
        return repository->save();
    }
};

struct FailureCase {
    // label names the test. startsInMemory says whether start-up must fall back to memory and
    // raise a notice. cause is a phrase that must appear in one of the texts shown.
    const char *label;
    // Makes the failure; false when this system cannot make it.
    std::function<bool(Scenario &)> makeAtStart;
    // Makes it once the store is open, when the failure happens while saving.
    std::function<void(Scenario &)> atSave;
    bool startsInMemory;
    const char *cause;
};

class StoreFailureTexts : public ::testing::TestWithParam<FailureCase> {};

// Collects in shown every text the user can see after the failure: the info box, the sync status
// line, the start-up notice and the save refusal.
TEST_P(StoreFailureTexts, AreFrenchAndNoWarrantyIsSilentlyLost)
{
    Scenario scenario;
    // The store folder must exist before any failure can be made inside it.
    ASSERT_TRUE(QDir().mkpath(scenario.dir()));
    // A case this system cannot produce is skipped rather than failed.
    if (!GetParam().makeAtStart(scenario))
        GTEST_SKIP() << "this system cannot make the failure";
    scenario.startApplication();
    // A lock taken at start is released once start-up is over, so later steps meet only the state
    // that start-up chose.
    scenario.lock.reset();
    ASSERT_TRUE(scenario.repository);

    QStringList shown;
    const QString status = scenario.preferences.value(QStringLiteral("persistenceStatus"));
    EXPECT_EQ(status, GetParam().startsInMemory ? QStringLiteral("memory") : QStringLiteral("local"));
    SyncIndicatorView chip;
    // The chip is built from the saved preferences just as the window reads them, and every text
    // its info box shows is collected.
    chip.setPersistence(persistenceStatusFrom(status),
                        scenario.preferences.value(QStringLiteral("persistenceError")));
    chip.showInfo();
    ASSERT_TRUE(chip.infoBox());
    shown << chip.infoBox()->windowTitle() << chip.infoBox()->text() << chip.infoBox()->informativeText();
    chip.infoBox()->close();
    shown << SyncStatus::of(persistenceStatusFrom(status)).text;

    // Only a start that fell back to memory gives a notice.
    const auto notice = StoreStartup::startupNotice(*scenario.repository);
    EXPECT_EQ(notice.has_value(), GetParam().startsInMemory);
    if (notice)
        shown << notice->title << notice->message;

    // When the save failure was made in a child process, that message is used as it is; otherwise
    // any save-time failure is set up now and a real save is tried.
    std::optional<QString> saveMessage = scenario.childSaveMessage;
    if (!saveMessage) {
        if (GetParam().atSave)
            GetParam().atSave(scenario);
        // A save that succeeds leaves saveMessage empty, and the assertion below then fails the
        // case.
        if (const StoreResult<> saved = scenario.addWarranty(); !saved)
            saveMessage = saved.error().notSavedMessage();
        // Releases the writing lock that atSave took.
        scenario.lock.reset();
    }
    // Refused, and said so: nothing is left to vanish at exit.
    ASSERT_TRUE(saveMessage);
    // Every refusal starts with this French sentence, and the cause follows the colon; that is why
    // the save-time causes start in lower case.
    EXPECT_TRUE(saveMessage->startsWith(QString::fromUtf8("Les données n'ont pas été enregistrées : ")))
        << saveMessage->toStdString();
    shown << *saveMessage;

    const QString all = shown.join(QStringLiteral("\n"));
    // The expected cause may appear in any of the collected texts.
    EXPECT_TRUE(all.contains(QString::fromUtf8(GetParam().cause))) << all.toStdString();
    for (QString text : std::as_const(shown)) {
        // The temporary path is removed first, so folder names inside it cannot count as English
        // words.
        text.remove(scenario.temp.path());
        EXPECT_FALSE(hasEnglish(text)) << text.toStdString();
    }
}

// Writes a store file with user_version 2 and a table with unknown columns; the case expects the
// store to treat it as written by a later version. As in LockHolder, the handle is cleared before
// the connection is removed.
QString newerVersionFile(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
    db.setDatabaseName(file);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE warranty (id TEXT, future TEXT)"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 2"));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    return file;
}

// Creates the store file with its normal layout, so a lock or a later start has a real file to
// work on; returns whether opening succeeded.
bool openNormally(Scenario &s)
{
    return WarrantyStore::openOnDisk(s.dir()).ok();
}

// Each case makes one failure, either at start, where a fallback to memory is expected, or at
// save, where start-up stays local.
INSTANTIATE_TEST_SUITE_P(
    Failures, StoreFailureTexts,
    ::testing::Values(FailureCase{"LockedAtStart",
                                  [](Scenario &s) {
                                      // The file must exist before the lock is taken on it.
                                      const bool opened = openNormally(s);
                                      s.lock.emplace(s.file(), LockHolder::Kind::wholeFile);
                                      return opened;
                                  },
                                  nullptr, true, "La base est utilisée par un autre programme"},
                      FailureCase{"LockedAtSave", openNormally,
                                  [](Scenario &s) { s.lock.emplace(s.file(), LockHolder::Kind::writing); },
                                  false, "la base est utilisée par un autre programme"},
                      FailureCase{"FullDiskAtStart",
                                  [](Scenario &s) {
                                      // A child process opens the store on a small disk and then
                                      // fills that disk; its failure description becomes
                                      // localError, and no description means the child could not
                                      // make the failure.
                                      s.localError = test::inStoreChild({QStringLiteral("open"), s.dir(),
                                                                         QStringLiteral("--small-disk"),
                                                                         QStringLiteral("--fill-disk")});
                                      return s.localError.has_value();
                                  },
                                  nullptr, true, "Le disque est plein"},
                      // Filled while Kestrova ran: its next start finds the store without the
                      // files SQLite makes beside it, and no room to make them.
                      FailureCase{"DiskFilledAfterAQuit",
                                  [](Scenario &s) {
                                      // Same as above, except the store is closed before the disk
                                      // is filled, so the next opening has to create its side
                                      // files with no room left.
                                      s.localError = test::inStoreChild(
                                          {QStringLiteral("open"), s.dir(), QStringLiteral("--small-disk"),
                                           QStringLiteral("--closed-store"), QStringLiteral("--fill-disk")});
                                      return s.localError.has_value();
                                  },
                                  nullptr, true, "Le disque est plein"},
                      FailureCase{"FullDiskAtSave",
                                  [](Scenario &s) {
                                      // The whole save runs in a child process, and the message it
                                      // failed with is kept.
                                      s.childSaveMessage =
                                          test::inStoreChild({QStringLiteral("save-on-full-disk"), s.dir(),
                                                              QStringLiteral("--small-disk")});
                                      return s.childSaveMessage.has_value();
                                  },
                                  nullptr, false, "le disque est plein"},
                      FailureCase{"ReadOnlyFolderAtStart",
                                  [](Scenario &s) {
                                      // The store is placed in a "data" subfolder, and the child
                                      // is given the temporary path to make read-only.
                                      s.localError = test::inStoreChild(
                                          {QStringLiteral("open"),
                                           QDir(s.dir()).filePath(QStringLiteral("data")),
                                           QStringLiteral("--read-only-folder"), s.temp.path()});
                                      return s.localError.has_value();
                                  },
                                  nullptr, true, "n'est pas accessible en écriture"},
                      FailureCase{"DamagedFile",
                                  [](Scenario &s) {
                                      // Overwrites the file with 4096 bytes of one repeated value,
                                      // so it holds no valid SQLite header.
                                      QFile f(s.file());
                                      return f.open(QIODevice::WriteOnly) &&
                                             f.write(QByteArray(4096, '\x01')) == 4096;
                                  },
                                  nullptr, true, "Le fichier des données est endommagé"},
                      FailureCase{"DamagedPages",
                                  [](Scenario &s) {
                                      // The helper builds a damaged store in dir(), so this case
                                      // always runs.
                                      test::makeDamagedStore(s.dir());
                                      return true;
                                  },
                                  nullptr, true, "Le fichier des données est endommagé"},
                      FailureCase{"NewerVersion",
                                  [](Scenario &s) {
                                      // The path that newerVersionFile returns is not needed, and
                                      // this case always runs.
                                      newerVersionFile(s.file());
                                      return true;
                                  },
                                  nullptr, true, "écrit par une version plus récente de Kestrova"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace kestrova
