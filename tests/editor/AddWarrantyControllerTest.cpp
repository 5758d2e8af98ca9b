/*
 * Drives AddWarrantyController without any window, over fakes: a fixed clock, a fake document
 * analysis, a fake warranty sink and an in-memory file table read through a recording lambda. The
 * tests record the analysis's text and parse requests and answer them by index. Each test builds a
 * controller from the fixture and feeds it a file import, a drop, initial bytes, a captured photo
 * or form edits. It then answers the pending requests in the order it chooses and checks the step,
 * the form fields, the recorded statuses and signals, and what reached the sink. Answering out of
 * order is how stale or abandoned runs are shown to be discarded.
 */
#include "EditorFakes.h"
#include "analysis/OCRService.h"
#include "platform/Diagnostics.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using Step = AddWarrantyController::Step;
using Picker = AddWarrantyController::PhotoPickerType;

namespace {

// Begins with the PDF signature including its dash, so content sniffing treats these bytes as a
// PDF whatever the path they are stored under is named.
const QByteArray pdfBytes("%PDF-1.7 facture");
// The length is given explicitly because the literal contains a zero byte, which would otherwise
// end the C string early and shorten the data.
const QByteArray jpegBytes("\xff\xd8\xff\xe0\x00\x10JFIF", 10);

// Builds one detected product with a fixed category. Leaving the price or duration absent lets
// tests reach the controller's fallbacks: a stored price of 0, or the invoice-wide duration.
ProductInfo product(const char *name, std::optional<double> price, std::optional<int> months = std::nullopt)
{
    ProductInfo info;
    info.name = QString::fromUtf8(name);
    info.price = price;
    info.warrantyMonths = months;
    info.category = WarrantyCategory::computer;
    return info;
}

// The fakes are fixture members, so they outlive every controller a test makes. Local controllers
// die at the end of the test body, and a member controller declared after the fakes is destroyed
// before them.
class EditorController : public ::testing::Test {
protected:
    // Passing `edited` turns the controller into an editor of an existing record. Passing
    // `initial` supplies bytes as if opened with the application, analysed when start() is called.
    // Every status text is appended to `statuses` in emission order.
    std::unique_ptr<AddWarrantyController> makeController(std::optional<EditedWarranty> edited = std::nullopt,
                                                          std::optional<QByteArray> initial = std::nullopt)
    {
        // Each requested path is recorded before the lookup, even a missing one, so tests can
        // assert exactly which paths the controller tried to read.
        auto read = [this](const QString &path) -> Result<QByteArray> {
            readPaths.append(path);
            if (files.contains(path))
                return files.value(path);
            // Any path not in `files` fails with this message, which the missing-file tests expect
            // to see printed after "Error loading file: ".
            return Failure{QStringLiteral("No such file")};
        };
        auto controller = std::make_unique<AddWarrantyController>(
            AddWarrantyController::Services{analysis, sink, read, clock}, std::move(edited),
            std::move(initial));
        QObject::connect(controller.get(), &AddWarrantyController::statusChanged,
                         [this](const QString &status) { statuses.append(status); });
        return controller;
    }

    // A PDF chosen in the file dialog, analysed up to the parse.
    void importPDF(AddWarrantyController &controller, const QString &text = QStringLiteral("FACTURE"))
    {
        // Registers the PDF before importing it, so the reader finds it when handleFileImport
        // asks.
        files.insert(QStringLiteral("/docs/facture.pdf"), pdfBytes);
        controller.handleFileImport(QStringLiteral("/docs/facture.pdf"));
        // The index is the last recorded text request, so a second importPDF answers its own
        // request rather than the first one again.
        analysis.answerText(analysis.texts.size() - 1, text);
    }

    // A fixed instant, so a new editor's default purchase date and any date filled in for lack of
    // a parsed one compare equal to clock.now().
    FixedClock clock{QDateTime(QDate(2025, 3, 3), QTime(10, 0), QTimeZone("Europe/Paris")),
                     QTimeZone("Europe/Paris")};
    FakeDocumentAnalysis analysis;
    FakeWarrantySink sink;
    QHash<QString, QByteArray> files;
    QStringList readPaths;
    QStringList statuses;
};

// A new warranty defaults to 24 months, shown in years as 24 / 12 = 2. It is dated at the clock's
// instant. It cannot be saved while the name is still empty.
TEST_F(EditorController, NewEditorStartsOnTheScanStepWithDefaults)
{
    auto controller = makeController();
    EXPECT_EQ(controller->step(), Step::scan);
    EXPECT_EQ(controller->title(), QStringLiteral("Nouvelle garantie"));
    EXPECT_EQ(controller->fields().purchaseDate, clock.now());
    EXPECT_EQ(controller->fields().warrantyMonths, 24);
    EXPECT_EQ(controller->fields().duration.title(), QStringLiteral("2 an(s)"));
    EXPECT_EQ(controller->statusText(), QStringLiteral("Analyse en cours..."));
    EXPECT_FALSE(controller->canSave());
}

TEST_F(EditorController, PDFFromTheFileDialogShowsItsStatusesInOrderAndFillsTheForm)
{
    auto controller = makeController();
    importPDF(*controller);
    // The text answer must have produced exactly one parse request carrying that text unchanged.
    ASSERT_EQ(analysis.parses.size(), 1);
    EXPECT_EQ(analysis.parses[0].text, QStringLiteral("FACTURE"));
    ParsedWarrantyInfo info;
    info.store = QStringLiteral("Boulanger");
    info.purchaseDate = QDateTime(QDate(2025, 1, 4), QTime(0, 0), QTimeZone("Europe/Paris"));
    info.productName = QStringLiteral("Aspirateur");
    info.price = 1299;
    info.category = WarrantyCategory::appliance;
    info.warrantyMonths = 40;
    info.products = {product("Aspirateur", 1299)};
    analysis.answerParse(0, info);

    // The statuses run load, PDF text extraction, information extraction, invoice analysis, then
    // an empty string once the parse is applied, which clears the status shown.
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Chargement du fichier..."),
                                     QStringLiteral("Extraction du texte du PDF..."),
                                     QStringLiteral("Extraction des informations..."),
                                     QString::fromUtf8("Analyse de la facture…"), QString()}));
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_FALSE(controller->isScanning());
    const EditorFields &fields = controller->fields();
    EXPECT_EQ(fields.store, QStringLiteral("Boulanger"));
    EXPECT_EQ(fields.purchaseDate, *info.purchaseDate);
    EXPECT_EQ(fields.name, QStringLiteral("Aspirateur"));
    // A parsed price of 1299 is shown with two decimals and no grouping, "1299.00".
    EXPECT_EQ(fields.price, QStringLiteral("1299.00"));
    EXPECT_EQ(fields.category, WarrantyCategory::appliance);
    EXPECT_EQ(fields.warrantyMonths, 40);
    // 40 months is not a whole number of years, so it shows in months. The other cases here show
    // whole years in years, as 24 shows as "2 an(s)".
    EXPECT_EQ(fields.duration.title(), QStringLiteral("40 mois"));
    // The imported bytes are kept as the receipt attachment.
    EXPECT_EQ(fields.receiptImageData, std::optional<QByteArray>(pdfBytes));
}

// The path ends in .PDF but holds jpegBytes, so the request goes out as an image and the second
// status is the image one.
TEST_F(EditorController, FileTypeIsDecidedFromContentNotFromTheName)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/docs/scan.PDF"), jpegBytes);
    controller->handleFileImport(QStringLiteral("/docs/scan.PDF"));
    ASSERT_EQ(analysis.texts.size(), 1);
    EXPECT_FALSE(analysis.texts[0].isPDF);
    EXPECT_EQ(statuses.value(1), QStringLiteral("Analyse de l'image..."));
}

// Plain text matches no signature. The controller prints a line starting "Error loading file: ",
// never asks for recognition, and lands on the form without a receipt.
TEST_F(EditorController, UnreadableOrForeignFilesGoToTheEmptyFormWithAReason)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/docs/notes.txt"), QByteArray("just some text"));
    const DiagnosticsCapture captured;
    controller->handleFileImport(QStringLiteral("/docs/notes.txt"));
    const std::string printed = captured.printed().toStdString();
    EXPECT_EQ(printed.rfind("Error loading file: ", 0), 0u) << printed;
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->fields().receiptImageData, std::nullopt);
    EXPECT_TRUE(analysis.texts.isEmpty());

    // A read failure passes the reader's own message through, so the fake's "No such file" ends
    // the printed line.
    auto second = makeController();
    const DiagnosticsCapture captured2;
    second->handleFileImport(QStringLiteral("/missing.pdf"));
    EXPECT_EQ(captured2.printed().toStdString(), "Error loading file: No such file\n");
    EXPECT_EQ(second->step(), Step::form);
}

// A document that cannot be read (a damaged PDF, random bytes named .jpg, a file that does not
// open) ends in the form, and the window is told which: not only standard output.
struct UnreadableCase {
    // Also used as the generated name of the test instance.
    const char *name;
    // None: the file cannot be opened at all.
    std::optional<QByteArray> bytes;
    // Opened with the application rather than chosen with "Parcourir…".
    bool openedWithTheApplication;
    // What the recognition answers, when it is asked.
    std::optional<OCRError> answer;
    // The text documentUnreadable must carry as its first argument.
    const char *title;
    // The file chosen with "Parcourir…".
    const char *path = "/docs/ticket.jpg";
};

// Reuses the EditorController fixture, with one UnreadableCase per instance.
class UnreadableDocument : public EditorController, public ::testing::WithParamInterface<UnreadableCase> {};

// Every case must end on the form with exactly one documentUnreadable signal. Some fail before any
// recognition, given no answer. Others fail when the fake answers with an OCRError.
TEST_P(UnreadableDocument, IsToldInTheWindow)
{
    const UnreadableCase &c = GetParam();
    // Only the opened-with-the-application cases pass their bytes as initial data; the others go
    // through the file table, and a case with no bytes leaves the path missing.
    auto controller = makeController(std::nullopt, c.openedWithTheApplication ? c.bytes : std::nullopt);
    QSignalSpy told(controller.get(), &AddWarrantyController::documentUnreadable);
    if (c.openedWithTheApplication) {
        controller->start();
    } else {
        if (c.bytes)
            files.insert(QString::fromUtf8(c.path), *c.bytes);
        controller->handleFileImport(QString::fromUtf8(c.path));
    }
    // A case with an answer expects exactly one text request to have gone out; a case without one
    // expects the failure before recognition.
    if (c.answer) {
        ASSERT_EQ(analysis.texts.size(), 1);
        analysis.answerText(0, *c.answer);
    }
    EXPECT_EQ(controller->step(), Step::form);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.first().first().toString(), QString::fromUtf8(c.title));
}

// When content matches no signature, the title follows the path. The default .jpg path gives the
// image title and the .PDF path gives the PDF title. When recognition is asked, the title follows
// the OCRError instead. The same random bytes opened with the application do reach recognition, as
// an image, and fail there.
INSTANTIATE_TEST_SUITE_P(
    Documents, UnreadableDocument,
    ::testing::Values(
        UnreadableCase{"RandomBytesNamedJpg", QByteArray("\x13\x37\x00\x42 random", 12), false, std::nullopt,
                       "Impossible de lire l'image"},
        UnreadableCase{"DamagedHeaderNamedPdf", QByteArray("\x00\x00PDF-1.7 damaged", 16), false,
                       std::nullopt, "Impossible de lire le PDF", "/docs/facture.PDF"},
        UnreadableCase{"DamagedPdf", pdfBytes, false, OCRError::invalidPDF, "Impossible de lire le PDF"},
        UnreadableCase{"UndecodablePhoto", jpegBytes, false, OCRError::invalidImage,
                       "Impossible de lire l'image"},
        UnreadableCase{"MissingFile", std::nullopt, false, std::nullopt, "Impossible de lire le fichier"},
        UnreadableCase{"DamagedPdfOpenedWithKestrova", pdfBytes, true, OCRError::invalidPDF,
                       "Impossible de lire le PDF"},
        UnreadableCase{"RandomBytesOpenedWithKestrova", QByteArray("\x13\x37\x00\x42 random", 12), true,
                       OCRError::invalidImage, "Impossible de lire l'image"}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty path is what a dismissed dialog yields: no changed signal and the editor stays on the
// scan step.
TEST_F(EditorController, CancelledFileDialogChangesNothing)
{
    auto controller = makeController();
    QSignalSpy changes(controller.get(), &AddWarrantyController::changed);
    controller->handleFileImport(QString());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller->step(), Step::scan);
}

TEST_F(EditorController, OnlyTheFirstDroppedItemIsRead)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/a.jpg"), jpegBytes);
    files.insert(QStringLiteral("/b.pdf"), pdfBytes);
    // Each item carries a path and empty bytes, so it would be read through the recording reader;
    // only the first path is.
    controller->handleDrop({{QStringLiteral("/a.jpg"), {}}, {QStringLiteral("/b.pdf"), {}}});
    EXPECT_EQ(readPaths, QStringList{QStringLiteral("/a.jpg")});
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Chargement du fichier..."),
                                     QStringLiteral("Analyse de l'image...")}));
    // Still scanning because the image's text request is never answered here.
    EXPECT_TRUE(controller->isScanning());
}

// A drop with no items starts nothing: no scanning, and the step stays scan.
TEST_F(EditorController, AnEmptyDropDoesNothing)
{
    auto controller = makeController();
    controller->handleDrop({});
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->step(), Step::scan);
}

// The engine unselects the second of three products. The selection keeps those flags, so 2 are
// counted and the button says 2. The top-level product name and price are not copied into the
// form.
TEST_F(EditorController, TwoOrMoreProductsOpenTheSelectionWithTheEngineSelection)
{
    auto controller = makeController();
    importPDF(*controller);
    ParsedWarrantyInfo info;
    info.productName = QStringLiteral("ignored");
    info.price = 100;
    info.products = {product("Clavier", 49.9), product("Souris", 19.9), product("Écran", 199)};
    info.products[1].isSelected = false;
    analysis.answerParse(0, info);
    EXPECT_EQ(controller->step(), Step::productSelection);
    EXPECT_EQ(controller->detectedProducts().size(), 3);
    EXPECT_EQ(controller->selectedProductCount(), 2);
    EXPECT_EQ(controller->addProductsButtonText(), QStringLiteral("Ajouter 2 garantie(s)"));
    EXPECT_EQ(controller->fields().name, QString());
    EXPECT_EQ(controller->fields().price, QString());
}

// A zero duration counts as missing, so the 24-month default stays, still shown as 2 years.
TEST_F(EditorController, AMissingOrZeroDurationKeepsTheCurrentOne)
{
    auto controller = makeController();
    importPDF(*controller);
    ParsedWarrantyInfo info;
    info.warrantyMonths = 0;
    analysis.answerParse(0, info);
    EXPECT_EQ(controller->fields().warrantyMonths, 24);
    EXPECT_EQ(controller->fields().duration.title(), QStringLiteral("2 an(s)"));
}

// The drop starts a second run. Answering the first run's text request must not lead to a parse.
// Answering the second does, and the dropped bytes become the receipt.
TEST_F(EditorController, ANewerDocumentDiscardsTheOlderRun)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/old.pdf"), pdfBytes);
    files.insert(QStringLiteral("/new.jpg"), jpegBytes);
    controller->handleFileImport(QStringLiteral("/old.pdf"));
    controller->handleDrop({{QStringLiteral("/new.jpg"), {}}});

    analysis.answerText(0, QStringLiteral("old text"));
    EXPECT_TRUE(analysis.parses.isEmpty());
    analysis.answerText(1, QStringLiteral("new text"));
    ASSERT_EQ(analysis.parses.size(), 1);
    EXPECT_EQ(analysis.parses[0].text, QStringLiteral("new text"));
    EXPECT_EQ(controller->fields().receiptImageData, std::optional<QByteArray>(jpegBytes));
}

// Both imports reach the parse step. Answering the newer first and the older last shows that the
// older result, though it arrives last, sets neither the name nor the store.
TEST_F(EditorController, AnOlderParseResultArrivingLateIsDiscarded)
{
    auto controller = makeController();
    importPDF(*controller, QStringLiteral("first"));
    importPDF(*controller, QStringLiteral("second"));
    ASSERT_EQ(analysis.parses.size(), 2);
    ParsedWarrantyInfo second;
    second.productName = QStringLiteral("second");
    analysis.answerParse(1, second);
    ParsedWarrantyInfo first;
    first.productName = QStringLiteral("first");
    first.store = QStringLiteral("first store");
    analysis.answerParse(0, first);
    EXPECT_EQ(controller->fields().name, QStringLiteral("second"));
    EXPECT_EQ(controller->fields().store, QString());
}

// The foreign drop mid-analysis moves straight to the form. The first document's late text answer
// must then start no parse and must not replace the typed name.
TEST_F(EditorController, LeavingTheScanStepAbandonsTheAnalysis)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/doc.pdf"), pdfBytes);
    controller->handleFileImport(QStringLiteral("/doc.pdf"));
    // A foreign drop while analysing ends in the form.
    files.insert(QStringLiteral("/x.txt"), QByteArray("plain words here"));
    const DiagnosticsCapture captured;
    controller->handleDrop({{QStringLiteral("/x.txt"), {}}});
    controller->setName(QStringLiteral("typed"));
    analysis.answerText(0, QStringLiteral("late"));
    EXPECT_TRUE(analysis.parses.isEmpty());
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_EQ(controller->fields().name, QStringLiteral("typed"));
}

// The context recorded with each request reads false once the controller is destroyed. The final
// answer delivers a parse result after that point, which must not reach the destroyed editor.
TEST_F(EditorController, AResultNeverReachesAClosedEditor)
{
    auto controller = makeController();
    importPDF(*controller);
    // Each request names a context that goes with the editor: the engine drops what comes after.
    ASSERT_EQ(analysis.parses.size(), 1);
    ASSERT_TRUE(analysis.texts.at(0).context && analysis.parses.at(0).context);
    controller.reset();
    EXPECT_FALSE(analysis.texts.at(0).context);
    ASSERT_FALSE(analysis.parses.at(0).context);
    analysis.answerParse(0, ParsedWarrantyInfo{});
}

// A recognition failure on a PDF still keeps the PDF bytes as the receipt, unlike the undecodable
// photo below.
TEST_F(EditorController, RecognitionFailureEndsInTheFormKeepingTheDocument)
{
    auto controller = makeController();
    files.insert(QStringLiteral("/broken.pdf"), pdfBytes);
    controller->handleFileImport(QStringLiteral("/broken.pdf"));
    analysis.answerText(0, OCRError::invalidPDF);
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->fields().receiptImageData, std::optional<QByteArray>(pdfBytes));
}

// The diagnostics capture starts after the photo is handed over, so the expected output is the
// failure line alone. An image recognition cannot decode is dropped, not kept as the receipt.
TEST_F(EditorController, AnUndecodablePhotoIsNotKeptAsIfAdded)
{
    auto controller = makeController();
    controller->openCamera();
    controller->handleCapturedImage(jpegBytes);
    const DiagnosticsCapture captured;
    analysis.answerText(0, OCRError::invalidImage);
    EXPECT_EQ(captured.printed().toStdString(), "Error loading file: Impossible de lire l'image\n");
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_EQ(controller->fields().receiptImageData, std::nullopt);
}

// Empty recognised text is not treated as a failure: it still goes to the parse.
TEST_F(EditorController, EmptyTextIsAnalysedLikeAnyOther)
{
    auto controller = makeController();
    importPDF(*controller, QString());
    EXPECT_EQ(analysis.parses.size(), 1);
}

// One initial byte string and whether it must be sent to analysis as a PDF.
struct InitialCase {
    const char *name;
    QByteArray bytes;
    bool analysedAsPDF;
};

class InitialReceipt : public EditorController, public ::testing::WithParamInterface<InitialCase> {};

// Initial bytes are analysed on start() and typed by their content. A second start() must not
// issue another request, so the count stays at 1.
TEST_P(InitialReceipt, IsAnalysedAtOnceByItsSignature)
{
    auto controller = makeController(std::nullopt, GetParam().bytes);
    controller->start();
    EXPECT_TRUE(controller->isScanning());
    ASSERT_EQ(analysis.texts.size(), 1);
    EXPECT_EQ(analysis.texts[0].isPDF, GetParam().analysedAsPDF);
    EXPECT_EQ(controller->fields().receiptImageData, std::optional<QByteArray>(GetParam().bytes));
    controller->start();
    EXPECT_EQ(analysis.texts.size(), 1);
}

// "%PDF" alone (4 bytes) is analysed as an image while "%PDF-" (5 bytes) is a PDF, so the
// signature check needs the dash.
INSTANTIATE_TEST_SUITE_P(Bytes, InitialReceipt,
                         ::testing::Values(InitialCase{"SignatureAloneIsAnImage", QByteArray("%PDF"), false},
                                           InitialCase{"FiveBytesArePDF", QByteArray("%PDF-"), true},
                                           InitialCase{"Photo", jpegBytes, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each call makes a fresh id. 132 months is 11 whole years. 1299 is large enough that some locales
// write it with a group separator.
EditedWarranty editedWarranty()
{
    EditedWarranty edited{QUuid::createUuid(), {}};
    edited.values.fields.name = QStringLiteral("Frigo");
    edited.values.fields.price = 1299;
    edited.values.fields.warrantyMonths = 132;
    edited.values.fields.purchaseDate = QDateTime(QDate(2023, 6, 1), QTime(12, 0), QTimeZone("Europe/Paris"));
    edited.values.productImageData = QByteArray("photo");
    return edited;
}

// Editing opens on the form and start() ignores the initial bytes, so no request goes out. The
// receipt stays empty because the edited values carry none, and 132 months shows as 11 years.
TEST_F(EditorController, EditingStartsOnTheFormAndIgnoresInitialBytes)
{
    auto controller = makeController(editedWarranty(), pdfBytes);
    controller->start();
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_EQ(controller->title(), QStringLiteral("Modifier"));
    EXPECT_EQ(controller->saveButtonText(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(controller->fields().duration.title(), QStringLiteral("11 an(s)"));
    EXPECT_TRUE(analysis.texts.isEmpty());
    EXPECT_EQ(controller->fields().receiptImageData, std::nullopt);
}

// The price must survive being shown as text and read back under French, English and German
// defaults, whose grouping and decimal separators differ. The default is reset to C afterwards so
// later tests are unaffected.
TEST_F(EditorController, EditingAThousandEuroWarrantyKeepsItsPriceInAnyLocale)
{
    for (const QLocale &locale :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        auto controller = makeController(editedWarranty());
        controller->saveWarranty();
        ASSERT_FALSE(sink.updated.isEmpty());
        EXPECT_DOUBLE_EQ(sink.updated.last().values.fields.price, 1299) << locale.name().toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

// Removing the product photo clears it. Switching the unit to months keeps the number, so 11 years
// becomes 11 months. The same id is updated, nothing new is stored, and one close request follows.
TEST_F(EditorController, SavingAnEditUpdatesTheSameRecordWithTheFormValues)
{
    const EditedWarranty edited = editedWarranty();
    auto controller = makeController(edited);
    QSignalSpy dismissed(controller.get(), &AddWarrantyController::dismissRequested);
    controller->removeAttachment(Picker::product);
    controller->setDurationUnit(DurationUnit::months);
    controller->saveWarranty();
    ASSERT_EQ(sink.updated.size(), 1);
    EXPECT_EQ(sink.updated[0].id, edited.id);
    EXPECT_EQ(sink.updated[0].values.productImageData, std::nullopt);
    EXPECT_EQ(sink.updated[0].values.fields.warrantyMonths, 11);
    EXPECT_TRUE(sink.stored.isEmpty());
    EXPECT_EQ(dismissed.count(), 1);
}

// "89,90" with a decimal comma is read as 89.9. The first save fails in the sink: its message
// reaches saveFailed and the form stays open with its values. The retry stores exactly one
// warranty.
TEST_F(EditorController, AFailedSaveStaysOpenAndARetryStoresOneWarranty)
{
    auto controller = makeController();
    controller->enterManually();
    controller->setName(QStringLiteral("Casque"));
    controller->setPrice(QStringLiteral("89,90"));
    QSignalSpy failed(controller.get(), &AddWarrantyController::saveFailed);
    QSignalSpy dismissed(controller.get(), &AddWarrantyController::dismissRequested);
    sink.failure = QStringLiteral("disk full");
    controller->saveWarranty();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), QStringLiteral("disk full"));
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(controller->fields().name, QStringLiteral("Casque"));
    EXPECT_EQ(controller->step(), Step::form);

    sink.failure.reset();
    controller->saveWarranty();
    ASSERT_EQ(sink.stored.size(), 1);
    EXPECT_DOUBLE_EQ(sink.stored[0].fields.price, 89.9);
    EXPECT_EQ(dismissed.count(), 1);
}

// An empty failure message from the sink is replaced by a generic sentence, so the alert never
// says nothing.
TEST_F(EditorController, AFailureWithoutDescriptionStillSaysWhat)
{
    auto controller = makeController();
    controller->setName(QStringLiteral("Casque"));
    QSignalSpy failed(controller.get(), &AddWarrantyController::saveFailed);
    sink.failure = QString();
    controller->saveWarranty();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), QStringLiteral("Impossible d'enregistrer la garantie."));
}

// With an empty name the sink is never called, not even to fail.
TEST_F(EditorController, AnEmptyNameCannotBeSaved)
{
    auto controller = makeController();
    controller->enterManually();
    controller->saveWarranty();
    EXPECT_EQ(sink.calls, 0);
}

// A unit change keeps the number and reinterprets it: 2 years becomes 2 months, and 24 months
// becomes 24 years (288 months). The test expects an increment at 24 years to leave the value
// unchanged. A decrement gives 23 years, 276 months.
TEST_F(EditorController, DurationUnitChangeKeepsTheNumberAndItsNewMeaning)
{
    auto controller = makeController();
    controller->setDurationUnit(DurationUnit::months);
    EXPECT_EQ(controller->fields().warrantyMonths, 2);
    controller->setDurationValue(24);
    controller->setDurationUnit(DurationUnit::years);
    EXPECT_EQ(controller->fields().warrantyMonths, 288);
    EXPECT_EQ(controller->fields().duration.title(), QStringLiteral("24 an(s)"));
    controller->incrementDuration();
    EXPECT_EQ(controller->fields().duration.value, 24);
    controller->decrementDuration();
    EXPECT_EQ(controller->fields().warrantyMonths, 276);
}

// Starts each test on the selection with three products: a keyboard with no price but a brand and
// reference, a mouse priced 19.9 with its own 12 months, and a screen. The invoice-level store and
// 36 months apply to all of them.
class ProductSelection : public EditorController {
protected:
    void SetUp() override
    {
        controller = makeController();
        importPDF(*controller);
        ParsedWarrantyInfo info;
        info.store = QStringLiteral("LDLC");
        info.warrantyMonths = 36;
        info.products = {product("Clavier", std::nullopt), product("Souris", 19.9, 12),
                         product("Écran", 199)};
        info.products[0].brand = QStringLiteral("Logitech");
        info.products[0].reference = QStringLiteral("K120");
        analysis.answerParse(0, info);
        ASSERT_EQ(controller->step(), Step::productSelection);
    }
    std::unique_ptr<AddWarrantyController> controller;
};

// Unticking index 2 leaves two products, stored in one sink call. The keyboard has no price, so 0
// is stored. It takes the invoice's 36 months and store, the clock's date for lack of a parsed
// one, and the imported PDF as receipt. The mouse keeps its own 12 months.
TEST_F(ProductSelection, AddsOneWarrantyPerSelectedProductInOneCall)
{
    controller->toggleProduct(2);
    QSignalSpy dismissed(controller.get(), &AddWarrantyController::dismissRequested);
    controller->addSelectedProducts();
    EXPECT_EQ(sink.calls, 1);
    ASSERT_EQ(sink.stored.size(), 2);
    const WarrantyDraft &keyboard = sink.stored[0];
    EXPECT_EQ(keyboard.fields.name, QStringLiteral("Clavier"));
    EXPECT_EQ(keyboard.fields.price, 0);
    EXPECT_EQ(keyboard.fields.warrantyMonths, 36);
    EXPECT_EQ(keyboard.fields.store, QStringLiteral("LDLC"));
    EXPECT_EQ(keyboard.fields.purchaseDate, clock.now());
    EXPECT_EQ(keyboard.fields.brand, std::optional<QString>(QStringLiteral("Logitech")));
    EXPECT_EQ(keyboard.fields.productReference, std::optional<QString>(QStringLiteral("K120")));
    EXPECT_EQ(keyboard.fields.notes, QString());
    EXPECT_EQ(keyboard.receiptImageData, std::optional<QByteArray>(pdfBytes));
    EXPECT_EQ(keyboard.productImageData, std::nullopt);
    EXPECT_EQ(sink.stored[1].fields.warrantyMonths, 12);
    EXPECT_DOUBLE_EQ(sink.stored[1].fields.price, 19.9);
    EXPECT_EQ(dismissed.count(), 1);
}

// A failed batch leaves all three ticked on the selection step. The retry leaves 3 warranties
// stored, not 6, so the failed attempt left nothing behind in the sink.
TEST_F(ProductSelection, AFailedBatchKeepsTheSelectionAndARetryStoresItOnce)
{
    sink.failure = QStringLiteral("locked");
    QSignalSpy failed(controller.get(), &AddWarrantyController::saveFailed);
    controller->addSelectedProducts();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(controller->step(), Step::productSelection);
    EXPECT_EQ(controller->selectedProductCount(), 3);
    sink.failure.reset();
    controller->addSelectedProducts();
    EXPECT_EQ(sink.stored.size(), 3);
}

// Toggling each of the three unticks them all, so the button counts 0 and adding never calls the
// sink.
TEST_F(ProductSelection, NothingSelectedDisablesAdding)
{
    for (int i = 0; i < 3; ++i)
        controller->toggleProduct(i);
    EXPECT_EQ(controller->addProductsButtonText(), QStringLiteral("Ajouter 0 garantie(s)"));
    controller->addSelectedProducts();
    EXPECT_EQ(sink.calls, 0);
}

// Unticking the keyboard makes the mouse the first selected. Its name and price fill the form and
// its absent brand stays empty. Store and duration come from the invoice: 36 months, not the
// mouse's 12.
TEST_F(ProductSelection, EditManuallyCopiesTheFirstSelectedProduct)
{
    controller->toggleProduct(0);
    controller->editManually();
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_EQ(controller->fields().name, QStringLiteral("Souris"));
    EXPECT_EQ(controller->fields().price, QStringLiteral("19.90"));
    EXPECT_EQ(controller->fields().brand, QString());
    EXPECT_EQ(controller->fields().store, QStringLiteral("LDLC"));
    EXPECT_EQ(controller->fields().warrantyMonths, 36);
}

// With nothing ticked, editManually still moves to the form but copies no product into it.
TEST_F(ProductSelection, EditManuallyWithNothingSelectedLeavesTheFormAsItWas)
{
    for (int i = 0; i < 3; ++i)
        controller->toggleProduct(i);
    controller->editManually();
    EXPECT_EQ(controller->step(), Step::form);
    EXPECT_EQ(controller->fields().name, QString());
}

// Invoices read by the real receipt engine: the selection lists each product with its name and
// price as printed, and adding them gives one warranty each at that price.
struct PrintedInvoice {
    const char *name;
    const char *text;
    // Expected products in detection order: the name as printed and the price that must be stored.
    QList<std::pair<const char *, double>> products;
};

class InvoiceProducts : public EditorController, public ::testing::WithParamInterface<PrintedInvoice> {};

// The parse answer comes from the real OCRService, using the fixture's clock, run on the text the
// controller sent. Every product must arrive ticked, and each stored warranty must match its
// printed name and price.
TEST_P(InvoiceProducts, BecomeOneWarrantyEachAtThePrintedPrice)
{
    auto controller = makeController();
    importPDF(*controller, QString::fromUtf8(GetParam().text));
    ASSERT_EQ(analysis.parses.size(), 1);
    analysis.answerParse(0, OCRService(clock).parseWarrantyInfo(analysis.parses[0].text));
    ASSERT_EQ(controller->step(), Step::productSelection);
    const auto &printed = GetParam().products;
    ASSERT_EQ(controller->detectedProducts().size(), printed.size());
    EXPECT_EQ(controller->selectedProductCount(), printed.size());
    controller->addSelectedProducts();
    ASSERT_EQ(sink.stored.size(), printed.size());
    for (qsizetype i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(controller->detectedProducts()[i].name, QString::fromUtf8(printed[i].first));
        EXPECT_EQ(sink.stored[i].fields.name, QString::fromUtf8(printed[i].first));
        EXPECT_DOUBLE_EQ(sink.stored[i].fields.price, printed[i].second);
    }
}

// First invoice: the stored price is the last column, 719,00, not the 599,17 before it. Second:
// "20 % 1 799,99" reads as VAT, quantity 1 and 799,99, while "20 % 1 1 299,00" gives 1299 with a
// grouped thousand. Third: the code and brand lines before each price row are not products, so
// only two come out.
INSTANTIATE_TEST_SUITE_P(
    Invoices, InvoiceProducts,
    ::testing::Values(
        PrintedInvoice{"PartNumbersWithPricesOnTheNextLine",
                       "Apple Store Opéra\nFacture n° 80412233 Date : 14/03/2025\nRéférence Désignation\n"
                       "Qté P.U. HT P.U. TTC Montant TTC\nMUW33NF/A iPad Air 11 M2 Wi-Fi 128 Go Gris\n"
                       "1 599,17 719,00 719,00\nMTP03ZD/A iPhone 15 128 Go Noir\n1 807,50 969,00 969,00\n"
                       "MXC13FN/A Magic Keyboard AZERTY\n1 90,83 109,00 109,00\nTotal HT 1 497,50\n"
                       "TVA 20 % 299,50\nTotal TTC 1 797,00",
                       {{"iPad Air 11 M2 Wi-Fi 128 Go Gris", 719.0},
                        {"iPhone 15 128 Go Noir", 969.0},
                        {"Magic Keyboard AZERTY", 109.0}}},
        PrintedInvoice{
            "VatColumnWithTheQuantityBeforeThePrice",
            "Fnac Paris Ternes\nFacture n° 5521907 du 14/03/2025\nDésignation TVA Qté Montant (TTC)\n"
            "Ordinateur portable ASUS Vivobook 15 Windows 11 20 % 1 799,99\n"
            "Téléviseur LG OLED55C3 139 cm 20 % 1 1 299,00\nÉcouteurs Apple AirPods Pro 2 20 % 1 279,00\n"
            "Sous-total 2 377,99\nNet à payer 2 377,99",
            {{"Ordinateur portable ASUS Vivobook 15 Windows 11", 799.99},
             {"Téléviseur LG OLED55C3 139 cm", 1299.0},
             {"Écouteurs Apple AirPods Pro 2", 279.0}}},
        PrintedInvoice{"CodedArticlesNamedOnTheirPriceRow",
                       "Ubaldi Marseille\nFacture 5452105 Date de facture : 14/03/2025\n"
                       "Article Qté Prix net Montant HT\n2370-8903\nGARMIN\n"
                       "Montre Garmin Forerunner 265 1 374,99 374,99\n2410-6379\nBOSCH\n"
                       "Lave-linge Bosch Série 6 WGG244Z0FR 9 kg 1 540,83 540,83\nTotal HT 915,82\n"
                       "Montant TVA 183,16\nTotal TTC 1 098,98",
                       {{"Montre Garmin Forerunner 265", 374.99},
                        {"Lave-linge Bosch Série 6 WGG244Z0FR 9 kg", 540.83}}}),
    [](const ::testing::TestParamInfo<PrintedInvoice> &info) { return std::string(info.param.name); });

// While a photo picker is open, a captured image replaces that target attachment directly, closes
// the picker and starts no recognition, even for the receipt.
TEST_F(EditorController, AttachmentPhotosReplaceTheirTargetWithoutAnalysis)
{
    auto controller = makeController(editedWarranty());
    controller->showPhotoCamera(Picker::receipt);
    controller->handleCapturedImage(jpegBytes);
    EXPECT_EQ(controller->fields().receiptImageData, std::optional<QByteArray>(jpegBytes));
    EXPECT_EQ(controller->activePhotoPicker(), std::nullopt);
    controller->showPhotoCamera(Picker::product);
    controller->handleCapturedImage(QByteArray("new"));
    EXPECT_EQ(controller->fields().productImageData, std::optional<QByteArray>("new"));
    EXPECT_TRUE(analysis.texts.isEmpty());
}

} // namespace
