/*
 * Tests RepositoryWarrantySink over a real WarrantyStore in a temporary directory, and
 * EditorSheets built on it. Saves go through the sink's asynchronous insert and update, whose
 * answer is waited for on the event loop. Failures are forced through a second connection that
 * adds SQLite triggers aborting every insert and update on the warranty table. The checks cover
 * batches stored together or not at all, refused edits being undone, refusals for records whose
 * attachments are not loaded, and changes refused after the asking object is gone. They also cover
 * the editor sheet that EditorSheets builds ahead of time over a window and hands out for each add
 * or edit.
 */
#include "editor/RepositoryWarrantySink.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "editor/AddWarrantyView.h"
#include "editor/EditorSheets.h"
#include "editor/FormStepView.h"
#include "support/Succeeded.h"

#include "../detail/RecordingDesktopFiles.h"
#include "EditorFakes.h"
#include "FakeCameras.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// A real store on disk; a second connection can make its writes fail with a trigger.
class SinkOverStore : public ::testing::Test {
protected:
    // The sink keeps a reference to the repository, so storedAndListedAgain builds a new sink when
    // it replaces the repository.
    void SetUp() override
    {
        repository = openRepository();
        sink = std::make_unique<RepositoryWarrantySink>(*repository, clock);
    }

    // Each call opens a new repository over the same file, so what it lists is what is on disk,
    // not what another instance holds in memory.
    std::unique_ptr<WarrantyRepository> openRepository()
    {
        return std::make_unique<WarrantyRepository>(WarrantyStore::openOnDisk(dir.path()).value());
    }

    // The sink's answer, waited for as the editor waits for it.
    Result<> answered(const std::function<void(WarrantySink::Done)> &call)
    {
        std::optional<Result<>> answer;
        call([&](const Result<> &saved) { answer = saved; });
        // The answer must come later, through the event loop; an answer given during the call
        // itself is reported as a failure.
        EXPECT_FALSE(answer.has_value()) << "answered from inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        // A timeout gives a failure with its own text, so a caller sees a refused save rather than
        // an empty optional.
        return answer.value_or(Failure{QStringLiteral("no answer")});
    }
    Result<> inserted(const QList<WarrantyDraft> &drafts)
    {
        return answered([&](WarrantySink::Done done) { sink->insert(drafts, &context, std::move(done)); });
    }
    Result<> updated(const QUuid &id, const WarrantyDraft &values)
    {
        return answered(
            [&](WarrantySink::Done done) { sink->update(id, values, &context, std::move(done)); });
    }

    // Saves `values` and lists the record again from the store, its attachment bytes not read.
    WarrantyPtr storedAndListedAgain(const WarrantyDraft &values)
    {
        EXPECT_TRUE(test::succeeded(inserted({values})));
        // Reopened so the record comes from a fresh listing with its attachment bytes not yet
        // read, the state the attachment tests need.
        repository = openRepository();
        sink = std::make_unique<RepositoryWarrantySink>(*repository, clock);
        return repository->warranties().first();
    }

    std::optional<QByteArray> storedProductPhoto()
    {
        // Reads through yet another repository and loads the attachments explicitly, so the photo
        // checked is the one stored on disk.
        auto reopened = openRepository();
        const WarrantyPtr stored = reopened->warranties().first();
        EXPECT_TRUE(test::succeeded(reopened->loadAttachments(stored)));
        return stored->productImageData();
    }

    // Every write to the table is refused while `on` holds.
    void failWrites(bool on)
    {
        {
            // The connection lives in this inner block, so it is closed before removeDatabase; Qt
            // would otherwise report the connection as still in use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saboteur"));
            db.setDatabaseName(QDir(dir.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            // One trigger per write kind, named after the event, so turning the refusal off drops
            // exactly the two that turning it on created. Calling it with off before on makes the
            // DROP fail the assert.
            for (const char *event : {"INSERT", "UPDATE"}) {
                const QString name = QStringLiteral("refuse_%1").arg(QString::fromLatin1(event));
                // RAISE(ABORT) fails the statement being run; the batch test below expects the
                // resulting SQLite code in the sink's message.
                const QString sql = on ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON warranty BEGIN "
                                                        "SELECT RAISE(ABORT, 'disk full'); END")
                                             .arg(name, QString::fromLatin1(event))
                                       : QStringLiteral("DROP TRIGGER %1").arg(name);
                ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("saboteur"));
    }

    // A minimal draft that always carries receipt bytes, so every record stored from it has an
    // attachment.
    static WarrantyDraft draft(const char *name, double price)
    {
        WarrantyDraft d;
        d.fields.name = QString::fromUtf8(name);
        d.fields.price = price;
        d.fields.purchaseDate = QDateTime(QDate(2025, 1, 2), QTime(10, 0), QTimeZone("Europe/Paris"));
        d.receiptImageData = QByteArray("%PDF-1.4 receipt");
        return d;
    }

    // A fixed clock, so createdAt and updatedAt compare exactly and can be moved with setNow.
    FixedClock clock{QDateTime(QDate(2025, 3, 3), QTime(10, 0), QTimeZone("Europe/Paris")),
                     QTimeZone("Europe/Paris")};
    // Declared before repository and sink, so those are destroyed first and release the store's
    // file before the temporary directory is removed.
    QTemporaryDir dir;
    // Passed as the asking object for each insert and update made through the helpers; it lives as
    // long as the fixture.
    QObject context;
    std::unique_ptr<WarrantyRepository> repository;
    std::unique_ptr<RepositoryWarrantySink> sink;
};

TEST_F(SinkOverStore, SeveralProductsAreStoredTogether)
{
    // Two drafts in one insert call are both stored, and the first one listed carries the clock's
    // time as createdAt along with its receipt bytes.
    EXPECT_TRUE(test::succeeded(inserted({draft("Clavier", 49), draft("Souris", 19)})));
    auto reopened = openRepository();
    ASSERT_EQ(reopened->warranties().size(), 2);
    const WarrantyPtr stored = reopened->warranties().first();
    EXPECT_EQ(stored->createdAt(), clock.now());
    ASSERT_TRUE(test::succeeded(reopened->loadAttachments(stored)));
    EXPECT_EQ(stored->receiptImageData(), std::optional<QByteArray>("%PDF-1.4 receipt"));
}

TEST_F(SinkOverStore, AFailedBatchLeavesNothingAndARetryMakesNoDuplicate)
{
    // With writes refused, a three-draft batch must leave the in-memory list and the disk empty,
    // and hasChanges false. Once the triggers are dropped, the same batch gives exactly three
    // records, none left over from the failed try.
    failWrites(true);
    const auto error = inserted({draft("Clavier", 49), draft("Souris", 19), draft("Écran", 199)});
    ASSERT_FALSE(error.ok());
    const QString &message = error.error().description;
    // What happened in French, what is kept, and SQLite's code for the refused write (the
    // trigger's extended code).
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Les données n'ont pas été enregistrées : ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("Vos garanties déjà enregistrées n'ont pas changé")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("SQLITE_CONSTRAINT 1811, ") +
                                 QDir(dir.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName))))
        << message.toStdString();
    EXPECT_TRUE(repository->warranties().isEmpty());
    EXPECT_FALSE(repository->hasChanges());
    EXPECT_TRUE(openRepository()->warranties().isEmpty());

    failWrites(false);
    EXPECT_TRUE(test::succeeded(inserted({draft("Clavier", 49), draft("Souris", 19), draft("Écran", 199)})));
    EXPECT_EQ(repository->warranties().size(), 3);
    EXPECT_EQ(openRepository()->warranties().size(), 3);
}

TEST_F(SinkOverStore, AFailedEditLeavesTheRecordAsItWas)
{
    ASSERT_TRUE(test::succeeded(inserted({draft("Frigo", 1299)})));
    const WarrantyPtr record = repository->warranties().first();
    // editedWarranty gives the id and values the editor starts from; here the receipt bytes come
    // along because this repository saved them.
    const Result<EditedWarranty> opened = sink->editedWarranty(record);
    ASSERT_TRUE(test::succeeded(opened));
    const EditedWarranty edited = *opened;
    EXPECT_EQ(edited.values.receiptImageData, std::optional<QByteArray>("%PDF-1.4 receipt"));

    WarrantyDraft changed = edited.values;
    changed.fields.name = QStringLiteral("Réfrigérateur");
    changed.fields.price = 999;
    // Dropping the receipt is part of what the refused update must not apply to the record.
    changed.receiptImageData.reset();
    failWrites(true);
    ASSERT_FALSE(updated(edited.id, changed).ok());
    EXPECT_EQ(record->name(), QStringLiteral("Frigo"));
    EXPECT_DOUBLE_EQ(record->price(), 1299);
    EXPECT_TRUE(record->receiptImageData().has_value());
    EXPECT_FALSE(repository->hasChanges());

    failWrites(false);
    // Moving the clock a day shows that a successful update stamps updatedAt with the new time and
    // keeps createdAt from the insert.
    clock.setNow(clock.now().addDays(1));
    ASSERT_TRUE(test::succeeded(updated(edited.id, changed)));
    auto reopened = openRepository();
    ASSERT_EQ(reopened->warranties().size(), 1);
    const WarrantyPtr stored = reopened->warranties().first();
    EXPECT_EQ(stored->id(), edited.id);
    EXPECT_EQ(stored->name(), QString::fromUtf8("Réfrigérateur"));
    EXPECT_EQ(stored->updatedAt(), clock.now());
    EXPECT_EQ(stored->createdAt(), clock.now().addDays(-1));
    EXPECT_FALSE(stored->hasReceiptImage());
}

// The sheet that asked is closed while the store refuses: the refused addition and edit are
// undone all the same, the record shown keeps what the store holds meanwhile, and nothing of them
// is written by the next, unrelated write.
TEST_F(SinkOverStore, ChangesRefusedAfterTheirSheetClosedNeverLandLater)
{
    ASSERT_TRUE(test::succeeded(inserted({draft("Frigo", 1299), draft("Souris", 19)})));
    const auto named = [&](const QString &name) {
        for (const WarrantyPtr &w : repository->warranties())
            if (w->name() == name)
                return w;
        return WarrantyPtr();
    };
    const WarrantyPtr fridge = named(QStringLiteral("Frigo"));
    ASSERT_TRUE(fridge);
    // valuesOf gives a record's values directly; the test further down uses it on a record whose
    // attachments were never read.
    WarrantyDraft changed = RepositoryWarrantySink::valuesOf(*fridge).values;
    changed.fields.name = QString::fromUtf8("Réfrigérateur");

    failWrites(true);
    {
        // closedSheet is destroyed at the end of this block, so neither pending answer has a
        // receiver left. The shown record must not be renamed before the store has answered.
        QObject closedSheet;
        sink->insert({draft("Casque", 99)}, &closedSheet, [](const Result<> &) {});
        sink->update(fridge->id(), changed, &closedSheet, [](const Result<> &) {});
        EXPECT_EQ(fridge->name(), QStringLiteral("Frigo"));
    }
    // isWriting turning false means both refused writes are finished; the record keeps its old
    // name and the list its two entries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !repository->isWriting(); }, 10000));
    EXPECT_EQ(fridge->name(), QStringLiteral("Frigo"));
    EXPECT_EQ(repository->warranties().size(), 2);
    EXPECT_FALSE(repository->hasChanges());

    failWrites(false);
    const WarrantyPtr mouse = named(QStringLiteral("Souris"));
    std::optional<StoreResult<>> removed;
    // A later, unrelated delete succeeds, and the reopened store then holds only the fridge under
    // its old name. Neither the refused addition nor the rename was written along with the delete.
    repository->removeInBackground(mouse, &context, [&](const StoreResult<> &saved) { removed = saved; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.has_value(); }, 10000));
    ASSERT_TRUE(test::succeeded(*removed));
    auto reopened = openRepository();
    ASSERT_EQ(reopened->warranties().size(), 1);
    EXPECT_EQ(reopened->warranties().first()->name(), QStringLiteral("Frigo"));
}

TEST_F(SinkOverStore, AnEditWaitsForTheAttachmentsReadAwayAndNeverDropsThem)
{
    WarrantyDraft withPhotos = draft("Frigo", 1299);
    withPhotos.productImageData = QByteArray("photo");
    const WarrantyPtr record = storedAndListedAgain(withPhotos);

    // The listed record's attachments were never read, so editing is refused with a text rather
    // than opening a form whose save would drop them.
    const Result<EditedWarranty> early = sink->editedWarranty(record);
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error().description, RepositoryWarrantySink::attachmentsNotLoadedText());
    // The sink read nothing itself.
    EXPECT_FALSE(record->attachmentsLoaded());

    // Values taken without the bytes, as an editor opened too early would send them back.
    WarrantyDraft blind = RepositoryWarrantySink::valuesOf(*record).values;
    blind.fields.name = QString::fromUtf8("Réfrigérateur");
    // An update built from values without the bytes is refused too, so the stored photo survives
    // untouched.
    const Result<> refused = updated(record->id(), blind);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().description, RepositoryWarrantySink::attachmentsNotLoadedText());
    EXPECT_EQ(record->name(), QStringLiteral("Frigo"));
    EXPECT_FALSE(repository->hasChanges());
    EXPECT_EQ(storedProductPhoto(), std::optional<QByteArray>("photo"));

    QObject reader;
    std::optional<bool> read;
    // Reads the attachments in the background; once that is done, the edit opens with the receipt
    // bytes, and the saved rename keeps the photo.
    repository->loadAttachmentsInBackground(record, &reader,
                                            [&](const StoreResult<> &loaded) { read = loaded.ok(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 10000));
    ASSERT_TRUE(*read);
    const Result<EditedWarranty> opened = sink->editedWarranty(record);
    ASSERT_TRUE(test::succeeded(opened));
    EXPECT_EQ(opened->values.receiptImageData, std::optional<QByteArray>("%PDF-1.4 receipt"));
    WarrantyDraft renamed = opened->values;
    renamed.fields.name = QString::fromUtf8("Réfrigérateur");
    ASSERT_TRUE(test::succeeded(updated(opened->id, renamed)));
    EXPECT_EQ(openRepository()->warranties().first()->name(), QString::fromUtf8("Réfrigérateur"));
    EXPECT_EQ(storedProductPhoto(), std::optional<QByteArray>("photo"));
}

TEST_F(SinkOverStore, ARecordWithoutPhotosIsEditedWithoutARead)
{
    WarrantyDraft bare = draft("Clavier", 49);
    // With neither receipt nor photo there are no bytes to lose, so the edit opens without the
    // attachments having been read.
    bare.receiptImageData.reset();
    const WarrantyPtr record = storedAndListedAgain(bare);

    const Result<EditedWarranty> opened = sink->editedWarranty(record);
    ASSERT_TRUE(test::succeeded(opened));
    EXPECT_FALSE(opened->values.receiptImageData);
    EXPECT_FALSE(record->attachmentsLoaded());
    WarrantyDraft withPhoto = opened->values;
    withPhoto.productImageData = QByteArray("photo");
    ASSERT_TRUE(test::succeeded(updated(opened->id, withPhoto)));
    EXPECT_EQ(storedProductPhoto(), std::optional<QByteArray>("photo"));

    // The photo just saved is here already: the next edit needs no read either.
    const Result<EditedWarranty> again = sink->editedWarranty(record);
    ASSERT_TRUE(test::succeeded(again));
    EXPECT_EQ(again->values.productImageData, std::optional<QByteArray>("photo"));
}

TEST_F(SinkOverStore, TheEditSheetOfAWarrantyWhosePhotosAreNotReadSaysWhy)
{
    const WarrantyPtr record = storedAndListedAgain(draft("Frigo", 1299));
    test::FakeDocumentAnalysis analysis;
    test::RecordingDesktopFiles desktop;
    test::FakeCameras cameras;
    // When a record's attachments are not read, editSheet returns a QMessageBox instead of the
    // editor, with the sink's text as its informative text.
    EditorSheets sheets(*repository, analysis, desktop.files, cameras.factory(), clock);
    QWidget window;

    // The caller owns the dialog editSheet returns, hence the unique_ptr.
    const std::unique_ptr<QDialog> refusal(sheets.editSheet(record, &window));
    const auto *alert = qobject_cast<QMessageBox *>(refusal.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("Modification impossible"));
    EXPECT_EQ(alert->informativeText(), RepositoryWarrantySink::attachmentsNotLoadedText());
    EXPECT_FALSE(record->attachmentsLoaded());

    ASSERT_TRUE(test::succeeded(repository->loadAttachments(record)));
    const std::unique_ptr<QDialog> editor(sheets.editSheet(record, &window));
    EXPECT_NE(qobject_cast<AddWarrantyView *>(editor.get()), nullptr);
}

// The editor's sheets over a window, with two stored records whose photos are read: between two
// sheets the next one is built ahead of time over the window.
class SheetsOverStore : public SinkOverStore {
protected:
    void SetUp() override
    {
        SinkOverStore::SetUp();
        WarrantyDraft mouse = draft("Souris", 19);
        mouse.fields.brand = QStringLiteral("Logitech");
        mouse.fields.store = QStringLiteral("Fnac");
        mouse.fields.notes = QStringLiteral("Sans fil");
        ASSERT_TRUE(test::succeeded(inserted({draft("Clavier", 49), mouse})));
        // Reopened so the records come from disk; each record's attachments are then loaded, so
        // editSheet opens an editor rather than the refusal.
        repository = openRepository();
        for (const WarrantyPtr &record : repository->warranties())
            ASSERT_TRUE(test::succeeded(repository->loadAttachments(record)));
        sheets =
            std::make_unique<EditorSheets>(*repository, analysis, desktop.files, cameras.factory(), clock);
        // Asks for the next sheet to be built ahead of time over window; tests wait for it with
        // waitingOver.
        sheets->prepareFor(&window);
    }

    WarrantyPtr record(const QString &name) const
    {
        for (const WarrantyPtr &record : repository->warranties())
            if (record->name() == name)
                return record;
        return nullptr;
    }

    // The sheet built ahead of time and waiting, hidden, over `host` itself.
    static AddWarrantyView *waitingOver(const QWidget &host)
    {
        // Only a single, hidden AddWarrantyView that is a direct child counts; a shown sheet, or
        // two of them, give null.
        const auto sheets = host.findChildren<AddWarrantyView *>(Qt::FindDirectChildrenOnly);
        return sheets.size() == 1 && !sheets.first()->isVisible() ? sheets.first() : nullptr;
    }

    // Opens the sheet for a new warranty (no name) or for editing the record named, once the
    // next sheet waits over the window, as a person comes back to the window between two.
    AddWarrantyView *opened(const QString &edited)
    {
        // Waits until the prepared sheet waits over the window, so the sheet opened next is the
        // one built ahead of time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return waitingOver(window); }, 10000));
        QDialog *sheet = edited.isEmpty() ? sheets->addSheet(std::nullopt, &window)
                                          : sheets->editSheet(record(edited), &window);
        // Deleted on close, so close can wait for its QPointer to turn null.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->show();
        return qobject_cast<AddWarrantyView *>(sheet);
    }

    void close(AddWarrantyView *sheet)
    {
        const QPointer<AddWarrantyView> closing(sheet);
        closing->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 10000));
    }

    // The title, the step and the texts of the form's fields.
    static QStringList shown(const AddWarrantyView &sheet)
    {
        const FormStepView &form = *sheet.formStep();
        return {sheet.windowTitle(),
                QString::number(int(sheet.controller().step())),
                form.nameField()->text(),
                form.brandField()->text(),
                form.storeField()->text(),
                form.priceField()->text(),
                form.notesField()->toPlainText()};
    }

    test::FakeDocumentAnalysis analysis;
    test::RecordingDesktopFiles desktop;
    test::FakeCameras cameras;
    QWidget window;
    std::unique_ptr<EditorSheets> sheets;
};

struct SheetSequence {
    const char *label;
    QString first; // the record edited first, or empty for a new warranty
    bool typedInFirst;
    QString second;
    // The title, step and field texts expected of the second sheet, in the order shown returns
    // them.
    QStringList shownSecond;
};

class SheetAfterSheet : public SheetsOverStore, public ::testing::WithParamInterface<SheetSequence> {};

// Each sheet starts from its own task, whatever the one before it showed or was given.
TEST_P(SheetAfterSheet, ShowsOnlyItsOwnTask)
{
    AddWarrantyView *first = opened(GetParam().first);
    ASSERT_NE(first, nullptr);
    if (GetParam().typedInFirst) {
        // Typing into the first sheet through its controller checks that a draft left there never
        // reaches the next sheet.
        first->controller().setName(QStringLiteral("Brouillon"));
        first->controller().setPrice(QStringLiteral("12"));
        first->controller().setNotes(QStringLiteral("À rendre"));
    }
    close(first);
    AddWarrantyView *second = opened(GetParam().second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shown(*second), GetParam().shownSecond);
    close(second);
}

// A new warranty: its title, step 0 and all five field texts empty.
const QStringList kEmptyAdd{QStringLiteral("Nouvelle garantie"), QStringLiteral("0"), {}, {}, {}, {}, {}};
// Editing the mouse record: step 2 and its stored texts, with the price 19 shown ungrouped and
// without decimals.
const QStringList kMouseEdit{QStringLiteral("Modifier"), QStringLiteral("2"),    QStringLiteral("Souris"),
                             QStringLiteral("Logitech"), QStringLiteral("Fnac"), QStringLiteral("19"),
                             QStringLiteral("Sans fil")};

INSTANTIATE_TEST_SUITE_P(
    Sequences, SheetAfterSheet,
    ::testing::Values(SheetSequence{"AddAfterEdit", QStringLiteral("Souris"), false, {}, kEmptyAdd},
                      SheetSequence{"EditAfterEdit", QStringLiteral("Clavier"), false,
                                    QStringLiteral("Souris"), kMouseEdit},
                      SheetSequence{"AddAfterTypedEdit", QStringLiteral("Souris"), true, {}, kEmptyAdd},
                      SheetSequence{"AddAfterTypedAdd", {}, true, {}, kEmptyAdd},
                      SheetSequence{"EditAfterTypedAdd", {}, true, QStringLiteral("Souris"), kMouseEdit}),
    [](const auto &info) { return info.param.label; });

// A sheet opened over a window named last is the one that waited there; when that window goes,
// taking the waiting sheet along, the next one waits over the window named before it.
TEST_F(SheetsOverStore, TheNextSheetWaitsOverTheLastWindowNamedWhileItLasts)
{
    // A dialog over the window; naming it moves the waiting sheet onto it, leaving none over
    // window.
    auto detail = std::make_unique<QDialog>(&window);
    sheets->prepareFor(detail.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingOver(*detail); }, 10000));
    EXPECT_EQ(waitingOver(window), nullptr);
    const QPointer<AddWarrantyView> waiting = waitingOver(*detail);

    // The sheet handed out is the one that was waiting, reused rather than built anew, and its
    // parent is detail.
    std::unique_ptr<QDialog> editor(sheets->editSheet(record(QStringLiteral("Souris")), detail.get()));
    EXPECT_EQ(editor.get(), waiting.data());
    EXPECT_EQ(editor->parentWidget(), detail.get());

    // Once the editor goes, a next sheet waits over detail again. Once detail goes, taking that
    // sheet along, a sheet waits over window again.
    editor.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingOver(*detail); }, 10000));
    detail.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return waitingOver(window); }, 10000));
}

} // namespace
