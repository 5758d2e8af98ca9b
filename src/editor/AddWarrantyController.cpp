/*
 * Drives the warranty editor from a first document to a saved warranty: an edited warranty starts
 * in the form step, a new one in the scan step. A document that is dropped, imported, captured or
 * opened with the application is sorted by its content and sent to the analysis service for PDF
 * text extraction or image recognition, and the text is then parsed. Each analysis is tagged with
 * a run number, and leaving the scan step or starting another document makes older outcomes stale.
 * A parse with fewer than two products fills the form, and more leads to product selection. Saving
 * goes through the sink, with m_saving blocking a second save until finishSave dismisses the
 * editor or reports the failure.
 */
#include "editor/AddWarrantyController.h"

#include "core/PdfSignature.h"
#include "editor/DocumentKind.h"
#include "editor/PriceText.h"
#include "platform/Diagnostics.h"

#include <QMetaObject>

namespace kestrova {

namespace {

// Progress texts passed to setStatus at each stage of an analysis: loading, image or PDF reading,
// extracting, then parsing.
QString loadingStatus()
{
    return QStringLiteral("Chargement du fichier...");
}
QString imageStatus()
{
    return QStringLiteral("Analyse de l'image...");
}
QString pdfStatus()
{
    return QStringLiteral("Extraction du texte du PDF...");
}
QString extractingStatus()
{
    return QStringLiteral("Extraction des informations...");
}
QString parsingStatus()
{
    return QString::fromUtf8("Analyse de la facture…");
}

// Only the diagnostics get the technical reason; the window gets its title through
// documentUnreadable.
void printLoadError(const QString &reason)
{
    diagnostic(QStringLiteral("Error loading file: ") + reason);
}

} // namespace

// The analysis, sink and clock are kept as references, so they must outlive the controller. begin
// runs here, before anyone can connect, so its signals reach no listener and a view must read
// step() itself.
AddWarrantyController::AddWarrantyController(Services services, std::optional<EditedWarranty> warrantyToEdit,
                                             std::optional<QByteArray> initialReceiptData, QObject *parent)
    : QObject(parent)
    , m_analysis(services.analysis)
    , m_sink(services.sink)
    , m_readFile(std::move(services.readFile))
    , m_clock(services.clock)
{
    begin(std::move(warrantyToEdit), std::move(initialReceiptData));
}

void AddWarrantyController::begin(std::optional<EditedWarranty> warrantyToEdit,
                                  std::optional<QByteArray> initialReceiptData)
{
    m_edited = std::move(warrantyToEdit);
    m_initialReceiptData = std::move(initialReceiptData);
    // forNew takes the clock's current time, so a clock that can be set gives repeatable fields.
    m_fields = m_edited ? EditorFields::forEditing(m_edited->values) : EditorFields::forNew(m_clock.now());
    emit changed();
    // setStep does nothing when the step is already the target, so a fresh controller, already at
    // scan, neither emits stepChanged nor bumps the run here.
    setStep(m_edited ? Step::form : Step::scan);
}

QString AddWarrantyController::statusText() const
{
    // Falls back to the generic text while no stage has set a status, for example before the first
    // setStatus.
    return m_ocrStatusMessage.isEmpty() ? QStringLiteral("Analyse en cours...") : m_ocrStatusMessage;
}

QString AddWarrantyController::title() const
{
    return isEditing() ? QStringLiteral("Modifier") : QStringLiteral("Nouvelle garantie");
}

int AddWarrantyController::selectedProductCount() const
{
    return int(std::count_if(m_detectedProducts.cbegin(), m_detectedProducts.cend(),
                             [](const ProductInfo &product) { return product.isSelected; }));
}

QString AddWarrantyController::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Enregistrer") : QStringLiteral("Ajouter");
}

QString AddWarrantyController::addProductsButtonText() const
{
    return QStringLiteral("Ajouter %1 garantie(s)").arg(selectedProductCount());
}

QString AddWarrantyController::unreadableFileTitle()
{
    return QStringLiteral("Impossible de lire le fichier");
}

QString AddWarrantyController::unreadableDocumentText()
{
    return QStringLiteral("Ce document n'a pas pu être lu : vous pouvez saisir la garantie à la main, ou "
                          "choisir un autre fichier.");
}

QString AddWarrantyController::saveErrorText() const
{
    return m_saveErrorMessage.value_or(QStringLiteral("Impossible d'enregistrer la garantie."));
}

// m_started is set before the early returns, so only the first call counts, even when there is
// nothing to analyse.
void AddWarrantyController::start()
{
    if (m_started)
        return;
    m_started = true;
    // An editor of an existing warranty never analyses a document, even if bytes were given.
    if (!m_initialReceiptData || m_edited)
        return;
    const QByteArray bytes = *m_initialReceiptData;
    m_fields.receiptImageData = bytes;
    setScanning(true);
    // Only the PDF signature is checked here; all other bytes go to image recognition, whose
    // failure comes back through handleExtractedText.
    if (hasPdfSignature(bytes))
        processPDF(bytes);
    else
        processImage(bytes);
}

void AddWarrantyController::enterManually()
{
    setStep(Step::form);
}

void AddWarrantyController::openCamera()
{
    // A photo taken from the scan step is a receipt to analyse.
    m_activePhotoPicker.reset();
    emit cameraSheetRequested();
}

// Only the first item is used. An item with a local path is read through m_readFile, and one
// without a path uses the data it carries.
void AddWarrantyController::handleDrop(const QList<DroppedDocument> &items)
{
    if (items.isEmpty())
        return;
    const DroppedDocument &first = items.first();
    // The loading status shows before the read, which may take a while for a large file.
    beginLoading();
    takeUp(first.localPath.isEmpty() ? Result<QByteArray>(first.data) : m_readFile(first.localPath),
           first.localPath);
}

void AddWarrantyController::handleFileImport(const QString &path)
{
    if (path.isEmpty())
        return;
    // Unlike a drop, the loading status is set only once takeUp knows the kind of the content.
    takeUp(m_readFile(path), path);
}

void AddWarrantyController::handleCapturedImage(const QByteArray &jpeg)
{
    // With a picker set, the photo is only attached to the form; with none, set by openCamera, it
    // is analysed as a receipt and the picker stays empty.
    if (m_activePhotoPicker == PhotoPickerType::receipt) {
        m_fields.receiptImageData = jpeg;
    } else if (m_activePhotoPicker == PhotoPickerType::product) {
        m_fields.productImageData = jpeg;
    } else {
        setScanning(true);
        processImage(jpeg);
        return;
    }
    m_activePhotoPicker.reset();
    emit changed();
}

void AddWarrantyController::beginLoading()
{
    setScanning(true);
    setStatus(loadingStatus());
}

// A failed read goes to the form with the generic title. Otherwise the content decides, and the
// name is only a fallback.
void AddWarrantyController::takeUp(const Result<QByteArray> &outcome, const QString &name)
{
    if (!outcome)
        return failToLoad(outcome.error().description, unreadableFileTitle());
    const QByteArray &bytes = *outcome;
    switch (documentKind(bytes)) {
    case DocumentKind::pdf:
        beginLoading();
        return processPDF(bytes);
    case DocumentKind::image:
        beginLoading();
        return processImage(bytes);
    case DocumentKind::other:
        break;
    }
    // Neither by its content: its name says what the person meant to give, a damaged PDF or an
    // image, as a document opened with the application is read.
    const bool namedPdf = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    failToLoad(QStringLiteral("the content is neither a PDF nor an image"),
               errorDescription(namedPdf ? OCRError::invalidPDF : OCRError::invalidImage));
}

void AddWarrantyController::failToLoad(const QString &reason, const QString &title)
{
    printLoadError(reason);
    // Ending in the form step also bumps the run through setStep, so an analysis still pending is
    // ignored.
    endScanIn(Step::form);
    emit documentUnreadable(title);
}

void AddWarrantyController::processPDF(const QByteArray &bytes)
{
    // The callback carries its own run number, so a reply that arrives late can be recognised and
    // dropped.
    const int run = beginRun(bytes, pdfStatus());
    m_analysis.extractPDFText(
        bytes, this, [this, run](const DocumentText &outcome) { handleExtractedText(run, outcome); });
}

void AddWarrantyController::processImage(const QByteArray &bytes)
{
    const int run = beginRun(bytes, imageStatus());
    m_analysis.recognizeImage(
        bytes, this, [this, run](const DocumentText &outcome) { handleExtractedText(run, outcome); });
}

// Example: with m_run at 3 this returns 4, and a callback still holding 3 then fails isCurrentRun.
int AddWarrantyController::beginRun(const QByteArray &bytes, const QString &status)
{
    setStatus(status);
    // The document is the receipt whatever its analysis gives.
    m_fields.receiptImageData = bytes;
    emit changed();
    return ++m_run;
}

bool AddWarrantyController::isCurrentRun(int run) const
{
    // Both conditions matter: a newer document makes the run stale, and so does leaving the scan
    // step, for example through enterManually.
    return run == m_run && m_step == Step::scan;
}

void AddWarrantyController::handleExtractedText(int run, const DocumentText &outcome)
{
    if (!isCurrentRun(run))
        return;
    if (!outcome) {
        // Bytes that are no picture at all are not kept as if a photo had been added.
        if (outcome.error() == OCRError::invalidImage)
            m_fields.receiptImageData.reset();
        // The recognition's own description serves as both the diagnostic reason and the alert
        // title.
        return failToLoad(errorDescription(outcome.error()), errorDescription(outcome.error()));
    }
    analyzeText(run, *outcome);
}

void AddWarrantyController::analyzeText(int run, const QString &text)
{
    setStatus(extractingStatus());
    // The queued call lets this method return with the extracting status already emitted before
    // parsing starts. The run is checked again because another document or a change of step may
    // come in between.
    QMetaObject::invokeMethod(
        this,
        [this, run, text] {
            if (!isCurrentRun(run))
                return;
            setStatus(parsingStatus());
            m_analysis.parse(text, this, [this, run](const ParsedWarrantyInfo &info) {
                // Checked a third time: parsing is asynchronous too.
                if (isCurrentRun(run))
                    applyParsedInfo(info);
            });
        },
        Qt::QueuedConnection);
}

// Only values the parse found overwrite the form, and a duration of zero or fewer months is
// ignored, so the form keeps its default.
void AddWarrantyController::applyParsedInfo(const ParsedWarrantyInfo &info)
{
    m_parsedWarrantyInfo = info;
    if (info.store)
        m_fields.store = *info.store;
    if (info.purchaseDate)
        m_fields.purchaseDate = *info.purchaseDate;
    if (info.warrantyMonths && *info.warrantyMonths > 0) {
        m_fields.warrantyMonths = *info.warrantyMonths;
        m_fields.duration = DurationDisplay::forMonths(*info.warrantyMonths);
    }
    // With zero or one product the top-level fields fill the form. Example: three products leave
    // the form's name, price and category as they were and open product selection.
    if (info.products.size() < 2) {
        if (info.productName)
            m_fields.name = *info.productName;
        if (info.price)
            m_fields.price = PriceText::fromDocument(*info.price);
        if (info.category)
            m_fields.category = *info.category;
        return endScanIn(Step::form);
    }
    m_detectedProducts = info.products;
    endScanIn(Step::productSelection);
}

// Scanning ends and the status clears before setStep, so listeners of stepChanged already see a
// finished scan.
void AddWarrantyController::endScanIn(Step next)
{
    setScanning(false);
    setStatus(QString());
    emit changed();
    setStep(next);
}

void AddWarrantyController::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    // Leaving the scan step abandons any analysis still under way.
    ++m_run;
    emit stepChanged(step);
    emit changed();
}

// Emits only on a real change; setStatus below does the same with its own signal.
void AddWarrantyController::setScanning(bool scanning)
{
    if (m_isScanning == scanning)
        return;
    m_isScanning = scanning;
    emit changed();
}

void AddWarrantyController::setStatus(const QString &status)
{
    if (m_ocrStatusMessage == status)
        return;
    m_ocrStatusMessage = status;
    emit statusChanged(status);
}

// changed is emitted only when the value differs, so setting a field to its current value causes
// no refresh.
template <typename T> void AddWarrantyController::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void AddWarrantyController::setName(const QString &text)
{
    assign(m_fields.name, text);
}
void AddWarrantyController::setBrand(const QString &text)
{
    assign(m_fields.brand, text);
}
void AddWarrantyController::setCategory(WarrantyCategory category)
{
    assign(m_fields.category, category);
}
void AddWarrantyController::setCustomCategoryName(const QString &text)
{
    assign(m_fields.customCategoryName, text);
}
void AddWarrantyController::setProductReference(const QString &text)
{
    assign(m_fields.productReference, text);
}
void AddWarrantyController::setPurchaseDate(const QDateTime &date)
{
    assign(m_fields.purchaseDate, date);
}
void AddWarrantyController::setStore(const QString &text)
{
    assign(m_fields.store, text);
}
void AddWarrantyController::setPrice(const QString &text)
{
    assign(m_fields.price, text);
}
void AddWarrantyController::setNotes(const QString &text)
{
    assign(m_fields.notes, text);
}

void AddWarrantyController::setDurationUnit(DurationUnit unit)
{
    // The number keeps its value and takes the meaning of the new unit.
    m_fields.duration.unit = unit;
    // Both duration setters recompute warrantyMonths, so the months that are saved always follow
    // the displayed duration.
    m_fields.warrantyMonths = m_fields.duration.months();
    emit changed();
}

void AddWarrantyController::setDurationValue(int value)
{
    m_fields.duration.value = value;
    m_fields.warrantyMonths = m_fields.duration.months();
    emit changed();
}

void AddWarrantyController::incrementDuration()
{
    // canIncrement and canDecrement hold the bounds; at a bound the press does nothing.
    if (m_fields.duration.canIncrement())
        setDurationValue(m_fields.duration.value + 1);
}

void AddWarrantyController::decrementDuration()
{
    if (m_fields.duration.canDecrement())
        setDurationValue(m_fields.duration.value - 1);
}

void AddWarrantyController::showPhotoCamera(PhotoPickerType target)
{
    m_activePhotoPicker = target;
    emit cameraSheetRequested();
}

void AddWarrantyController::removeAttachment(PhotoPickerType target)
{
    // Any target other than the receipt clears the product image.
    auto &bytes = target == PhotoPickerType::receipt ? m_fields.receiptImageData : m_fields.productImageData;
    bytes.reset();
    emit changed();
}

void AddWarrantyController::saveWarranty()
{
    // canSave needs a name and no save pending. An edit updates by the warranty's id, and a new
    // warranty is inserted as a list of one draft.
    if (!canSave())
        return;
    const WarrantyDraft draft = m_fields.toDraft();
    setSaving(true);
    if (m_edited)
        m_sink.update(m_edited->id, draft, this, [this](const Result<> &saved) { finishSave(saved); });
    else
        m_sink.insert({draft}, this, [this](const Result<> &saved) { finishSave(saved); });
}

void AddWarrantyController::toggleProduct(int index)
{
    if (index < 0 || index >= m_detectedProducts.size())
        return;
    m_detectedProducts[index].isSelected = !m_detectedProducts[index].isSelected;
    emit changed();
}

// Each selected product becomes its own draft, sharing the form's purchase date, store and
// receipt. A product without a duration takes the form's months, and one without a price takes 0.
void AddWarrantyController::addSelectedProducts()
{
    QList<WarrantyDraft> drafts;
    for (const ProductInfo &product : std::as_const(m_detectedProducts)) {
        if (!product.isSelected)
            continue;
        const WarrantyFields fields{.name = product.name,
                                    .category = product.category,
                                    .purchaseDate = m_fields.purchaseDate,
                                    .warrantyMonths =
                                        product.warrantyMonths.value_or(m_fields.warrantyMonths),
                                    .store = m_fields.store,
                                    .price = product.price.value_or(0),
                                    .notes = QString(),
                                    .brand = product.brand,
                                    .productReference = product.reference,
                                    .customCategoryName = std::nullopt};
        drafts.append(WarrantyDraft{fields, m_fields.receiptImageData, std::nullopt});
    }
    // The drafts are built before the pending-save check, so a second press while saving builds
    // them and then does nothing; no selection does nothing either.
    if (drafts.isEmpty() || m_saving)
        return;
    setSaving(true);
    m_sink.insert(drafts, this, [this](const Result<> &saved) { finishSave(saved); });
}

void AddWarrantyController::editManually()
{
    // The first selected product seeds the form, and its brand and price replace the form's only
    // when present. With none selected the form keeps its fields.
    const auto first = std::find_if(m_detectedProducts.cbegin(), m_detectedProducts.cend(),
                                    [](const ProductInfo &product) { return product.isSelected; });
    if (first != m_detectedProducts.cend()) {
        m_fields.name = first->name;
        m_fields.category = first->category;
        if (first->brand)
            m_fields.brand = *first->brand;
        if (first->price)
            m_fields.price = PriceText::fromDocument(*first->price);
        emit changed();
    }
    setStep(Step::form);
}

void AddWarrantyController::setSaving(bool saving)
{
    // Unlike setScanning, this always emits changed, so the view's cancel button is refreshed on
    // every save start and end.
    m_saving = saving;
    emit changed();
}

void AddWarrantyController::finishSave(const Result<> &saved)
{
    // m_saving is cleared first, so after a failure canSave allows another try.
    setSaving(false);
    if (!saved) {
        const QString &description = saved.error().description;
        // A failure without a description still gets a message.
        m_saveErrorMessage = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
        emit saveFailed(saveErrorText());
        return;
    }
    emit dismissRequested();
}

} // namespace kestrova
