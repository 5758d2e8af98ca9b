// The application's start over a store of a few thousand warranties: the window shows at once,
// the records are read on another thread and join it in one step, and what happens before
// they arrive (a save, a link, a store that turns out unreadable) comes out as if they had
// been there from the start.
#include "LibraryFixtures.h"
#include "support/DamagedStore.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeWidgetCenter.h"
#include "support/PlainSheets.h"
#include "support/ReadGate.h"
#include "support/Responsiveness.h"
#include "support/Succeeded.h"

#include "core/OpenRequestHandler.h"
#include "core/ReminderCoordinator.h"
#include "core/StoreStartup.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyWidgetData.h"
#include "library/ContentView.h"
#include "library/HealthWidgetCompactView.h"
#include "library/MainWindow.h"
#include "library/StorageStatus.h"
#include "library/SyncIndicatorView.h"
#include "library/WarrantyListModel.h"
#include "platform/Preferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

constexpr int kStored = 3000;

// Days remaining of the i-th stored warranty: a quarter expired, the others running.
int daysOf(int i)
{
    return i % 400 - 100;
}

int storedExpired()
{
    int expired = 0;
    for (int i = 0; i < kStored; ++i)
        expired += daysOf(i) < 0 ? 1 : 0;
    return expired;
}

class StartupLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        WarrantyRepository writer(WarrantyStore::openOnDisk(storeDirectory()).value());
        for (int i = 0; i < kStored; ++i)
            writer.insert(test::warrantyWithDays(QStringLiteral("Produit %1").arg(i), daysOf(i)));
        ASSERT_TRUE(test::succeeded(writer.save()));
        // What an earlier run published.
        ASSERT_TRUE(test::succeeded(WarrantyWidgetData{7, 7, 0, 0, 100, {}}.saveToAppGroup(suitePath())));
    }

    // The application's start: the chain over the folder, the records read behind the gate,
    // the reminders and the summary kept in step, the window shown.
    void start()
    {
        auto opened = StoreStartup::openRepositoryLoadingInBackground(
            [this](StoreConfiguration configuration) {
                return describedOpening(WarrantyStore::open(configuration, storeDirectory()));
            },
            [this](const QString &key, const std::optional<QString> &value) {
                if (value)
                    m_preferences.setValue(key, *value);
                else
                    m_preferences.remove(key);
            },
            {.zone = test::clock().timeZone(), .pool = m_gate.pool()});
        ASSERT_TRUE(test::succeeded(opened));
        m_repository = std::move(*opened);
        m_coordinator = std::make_unique<ReminderCoordinator>(*m_repository, m_preferences, m_center,
                                                              m_publisher, test::clock());
        ContentController::Hooks hooks;
        hooks.updateWidgetData = [this] { m_coordinator->publishSummary(); };
        m_window = std::make_unique<MainWindow>(*m_repository, m_preferences, m_sheets, test::clock(), hooks);
        m_window->show();
    }

    // Lets the read start and waits until its records (or its failure) arrived.
    test::Watch arrival()
    {
        m_gate.release();
        test::Watch watch =
            test::watchUntil([this] { return !m_repository->isLoading(); }, test::maxAnswerMs);
        watch.done =
            watch.done &&
            QTest::qWaitFor(
                [this] { return m_coordinator->isIdle() && m_window->contentView().showsLatestList(); },
                test::maxAnswerMs);
        return watch;
    }

    QString storeDirectory() const { return m_dir.filePath(QStringLiteral("data")); }
    QString suitePath() const { return m_dir.filePath(QStringLiteral("shared.conf")); }
    int publishedTotal() const { return int(WarrantyWidgetData::loadFromAppGroup(suitePath()).total); }
    int shownCards() const { return m_window->contentView().gridModel()->rowCount(); }

    QTemporaryDir m_dir;
    test::ReadGate m_gate;
    Preferences m_preferences{m_dir.filePath(QStringLiteral("standard.conf"))};
    test::FakeNotificationCenter m_center;
    test::FakeWidgetCenter m_widgetCenter;
    WidgetPublisher m_publisher{m_widgetCenter, suitePath(), test::clock()};
    test::PlainSheets m_sheets{test::clock()};
    std::unique_ptr<WarrantyRepository> m_repository;
    std::unique_ptr<ReminderCoordinator> m_coordinator;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(StartupLoading, TheWindowShowsAtOnceAndTheRecordsJoinItWhenRead)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The window is up, and its event loop turns, before a single record was read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_repository->isLoading());
    EXPECT_FALSE(m_repository->holdsTheStoredSet());
    EXPECT_EQ(shownCards(), 0);
    // A library being read is not an empty one, nor one in poor health.
    EXPECT_FALSE(m_window->contentView().showingEmptyState());
    EXPECT_FALSE(m_window->contentView().healthGauge()->percentage());
    // Nothing is published from a set not read yet: the earlier run's summary stands.
    EXPECT_EQ(m_widgetCenter.reloads, 0);
    EXPECT_EQ(publishedTotal(), 7);

    const test::Watch arrived = arrival();
    ASSERT_TRUE(arrived.done);
    EXPECT_TRUE(!test::timingChecked || arrived.longestStallMs <= test::maxStallMs)
        << arrived.longestStallMs << " ms";
    EXPECT_EQ(shownCards(), kStored);
    EXPECT_FALSE(m_window->contentView().showingEmptyState());
    EXPECT_EQ(m_window->contentView().healthGauge()->percentage(),
              100 * (kStored - storedExpired()) / kStored);
    EXPECT_TRUE(m_repository->holdsTheStoredSet());
    // As at any launch: the summary once, the reminders rebuilt once from the stored set.
    EXPECT_EQ(m_widgetCenter.reloads, 1);
    EXPECT_EQ(publishedTotal(), kStored);
    EXPECT_EQ(m_center.calls.count(QStringLiteral("removeAll")), 1)
        << m_center.calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(m_center.pending.isEmpty());
}

TEST_F(StartupLoading, ALongReadShowsItsSignUntilTheRecordsArrive)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ContentView &view = m_window->contentView();
    // A read over in a moment shows nothing: the sign waits for the read to last.
    EXPECT_FALSE(view.showingLoadingSign());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.showingLoadingSign(); }, test::maxAnswerMs));
    EXPECT_FALSE(view.showingEmptyState());

    ASSERT_TRUE(arrival().done);
    EXPECT_FALSE(view.showingLoadingSign());
    EXPECT_EQ(shownCards(), kStored);
}

// A warranty added before the records arrive, then what the user did with it meanwhile,
// before or after the store was read.
struct MeanwhileCase {
    const char *label;
    std::function<void(WarrantyRepository &, const WarrantyPtr &, test::ReadGate &)> act;
    bool kept;
};

class ChangesDuringTheLoad : public StartupLoading, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(ChangesDuringTheLoad, AreNeitherLostNorDoubledWhenTheRecordsArrive)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const WarrantyPtr added = test::warrantyWithDays(QStringLiteral("Casque ajouté"), 200);
    m_repository->insert(added);
    GetParam().act(*m_repository, added, m_gate);
    ASSERT_TRUE(m_repository->isLoading());
    EXPECT_EQ(m_widgetCenter.reloads, 0);
    EXPECT_TRUE(m_center.calls.isEmpty());

    ASSERT_TRUE(arrival().done);
    const int expected = kStored + (GetParam().kept ? 1 : 0);
    const auto copiesOf = [&](const WarrantyList &list) {
        return std::count_if(list.cbegin(), list.cend(),
                             [&](const WarrantyPtr &w) { return w->id() == added->id(); });
    };
    EXPECT_EQ(m_repository->warranties().size(), expected);
    EXPECT_EQ(copiesOf(m_repository->warranties()), GetParam().kept ? 1 : 0);
    EXPECT_EQ(shownCards(), expected);
    EXPECT_FALSE(m_repository->hasChanges());
    // The record held in memory is the one kept, edits included.
    if (GetParam().kept) {
        EXPECT_EQ(m_repository->find(added->id()), added);
    }
    // The set changed while it was read: one summary and one rescheduling once it is whole.
    EXPECT_EQ(m_widgetCenter.reloads, 1);
    EXPECT_EQ(publishedTotal(), expected);
    EXPECT_EQ(m_center.calls.count(QStringLiteral("removeAll")), 1);
    EXPECT_EQ(m_center.calls.count(QStringLiteral("add warranty-expiration-") + added->idString()),
              GetParam().kept ? 1 : 0);
    // And the store holds what the window shows.
    WarrantyRepository reread(WarrantyStore::openOnDisk(storeDirectory()).value());
    EXPECT_EQ(reread.warranties().size(), expected);
    EXPECT_EQ(copiesOf(reread.warranties()), GetParam().kept ? 1 : 0);
    if (GetParam().kept) {
        EXPECT_EQ(reread.find(added->id())->name(), added->name());
    }
}

void save(WarrantyRepository &repository)
{
    ASSERT_TRUE(test::succeeded(repository.save()));
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ChangesDuringTheLoad,
    ::testing::Values(
        // The store's rows hold it too.
        MeanwhileCase{"SavedBeforeTheRead",
                      [](WarrantyRepository &r, const WarrantyPtr &, test::ReadGate &) { save(r); }, true},
        MeanwhileCase{"LeftToTheAutosave",
                      [](WarrantyRepository &r, const WarrantyPtr &, test::ReadGate &) {
                          EXPECT_TRUE(QTest::qWaitFor([&] { return !r.hasChanges(); }, test::maxAnswerMs));
                      },
                      true},
        MeanwhileCase{"SavedAfterTheRead",
                      [](WarrantyRepository &r, const WarrantyPtr &, test::ReadGate &gate) {
                          gate.letTheReadRun();
                          save(r);
                      },
                      true},
        // The rows read hold its earlier name.
        MeanwhileCase{"RenamedAfterTheRead",
                      [](WarrantyRepository &r, const WarrantyPtr &w, test::ReadGate &gate) {
                          save(r);
                          gate.letTheReadRun();
                          w->setName(QStringLiteral("Casque renommé"));
                          save(r);
                      },
                      true},
        // The rows read still hold it.
        MeanwhileCase{"DeletedAfterTheRead",
                      [](WarrantyRepository &r, const WarrantyPtr &w, test::ReadGate &gate) {
                          save(r);
                          gate.letTheReadRun();
                          r.remove(w);
                          save(r);
                      },
                      false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(StartupLoading, ALinkReceivedDuringTheLoadActsOnTheRecordsOnceTheyArrive)
{
    ASSERT_NO_FATAL_FAILURE(start());
    OpenRequestHandler requests(m_window->viewModel(), m_preferences);
    requests.handleOpenURL(QStringLiteral("kestrova://filter/expired"));

    ASSERT_TRUE(arrival().done);
    EXPECT_EQ(m_window->viewModel().selectedFilter(), WarrantyViewModel::FilterOption::expired);
    EXPECT_EQ(shownCards(), storedExpired());
}

// A store that cannot be used: the window says so once it is known, as at any start.
struct NoticeCase {
    const char *label;
    std::function<void(const QString &directory)> spoil;
    const char *title;
};

class StoreNoticeAtStart : public StartupLoading, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(StoreNoticeAtStart, IsToldOnceItsReadIsOver)
{
    QDir(storeDirectory()).removeRecursively();
    GetParam().spoil(storeDirectory());
    ASSERT_NO_FATAL_FAILURE(start());
    QList<std::optional<StoreStartup::Notice>> told;
    StoreStartup::whenNoticeKnown(*m_repository, m_window.get(),
                                  [&](const std::optional<StoreStartup::Notice> &notice) { told << notice; });
    // Never from inside the call, even where the answer is known already.
    EXPECT_TRUE(told.isEmpty());

    ASSERT_TRUE(arrival().done);
    ASSERT_EQ(told.size(), 1);
    ASSERT_TRUE(told.first());
    EXPECT_EQ(told.first()->title, QString::fromUtf8(GetParam().title));
    // Recorded as the temporary store, which the window's chip shows.
    EXPECT_EQ(m_preferences.persistenceStatus().value_or(QString()), QStringLiteral("memory"));
    EXPECT_TRUE(
        m_preferences.persistenceError().value_or(QString()).startsWith(QStringLiteral("CloudKit: ")));
    EXPECT_EQ(m_window->contentView().syncIndicator()->status().caption(),
              StorageStatus(PersistenceStatus::memory, QString()).caption());
    // Nothing published from a store that cannot be used.
    EXPECT_FALSE(m_repository->holdsTheStoredSet());
    EXPECT_EQ(m_widgetCenter.reloads, 0);
    EXPECT_EQ(publishedTotal(), 7);
    EXPECT_TRUE(m_center.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreNoticeAtStart,
                         ::testing::Values(NoticeCase{"Unreadable",
                                                      [](const QString &directory) {
                                                          test::makeDamagedStore(directory, 400);
                                                      },
                                                      "Données illisibles"},
                                           NoticeCase{"NotOpened",
                                                      [](const QString &directory) {
                                                          // A file where the data folder should be.
                                                          QFile file(directory);
                                                          file.open(QIODevice::WriteOnly);
                                                      },
                                                      "Données inaccessibles"}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace kestrova
