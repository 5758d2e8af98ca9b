#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "core/Clock.h"
#include "editor/DocumentAnalysis.h"
#include "editor/DroppedDocument.h"
#include "editor/EditorFields.h"
#include "editor/WarrantySink.h"

#include <QObject>

#include <functional>
#include <optional>

namespace kestrova {

// Every decision of the warranty editor: its steps, the analysis of a receipt, the form's
// rules and saving. The sheet's widgets only show this state and forward the user's acts.
class AddWarrantyController : public QObject {
    Q_OBJECT

public:
    enum class Step { scan, productSelection, form };
    enum class PhotoPickerType { receipt, product };

    // The bytes of a user's file, or why it was not read.
    using ReadUserFile = std::function<Result<QByteArray>(const QString &path)>;

    struct Services {
        DocumentAnalysis &analysis;
        WarrantySink &sink;
        ReadUserFile readFile;
        const Clock &clock;
    };

    explicit AddWarrantyController(Services services,
                                   std::optional<EditedWarranty> warrantyToEdit = std::nullopt,
                                   std::optional<QByteArray> initialReceiptData = std::nullopt,
                                   QObject *parent = nullptr);

    // Makes a controller not yet started the editor of `warrantyToEdit`, or of a new warranty
    // with the bytes of a document opened with the application, as if it had been made for it
    // now: a sheet built ahead of time takes its task when it opens.
    void begin(std::optional<EditedWarranty> warrantyToEdit, std::optional<QByteArray> initialReceiptData);

    Step step() const { return m_step; }
    bool isEditing() const { return m_edited.has_value(); }
    bool isScanning() const { return m_isScanning; }
    QString ocrStatusMessage() const { return m_ocrStatusMessage; }
    // What the progress block reads: the status, or a generic text while none is set.
    QString statusText() const;
    QString title() const;
    const EditorFields &fields() const { return m_fields; }
    const QList<ProductInfo> &detectedProducts() const { return m_detectedProducts; }
    const std::optional<ParsedWarrantyInfo> &parsedWarrantyInfo() const { return m_parsedWarrantyInfo; }
    int selectedProductCount() const;
    std::optional<PhotoPickerType> activePhotoPicker() const { return m_activePhotoPicker; }
    // Not while a save waits for the store: a second press would add the warranty twice.
    bool canSave() const { return !m_fields.name.isEmpty() && !m_saving; }
    // The store has the save: there is nothing left to cancel.
    bool isSaving() const { return m_saving; }
    QString saveButtonText() const;
    QString addProductsButtonText() const;
    // The save-error alert's message.
    QString saveErrorText() const;
    // The alert of a document that could not be read: the title of a file that could not be
    // opened at all (the others take the recognition's own text), and the message of all.
    static QString unreadableFileTitle();
    static QString unreadableDocumentText();

    // Called once the sheet is on screen: analyses a document opened with the application.
    void start();

    // Scan step.
    void enterManually();
    void openCamera();
    void handleDrop(const QList<DroppedDocument> &items);
    // An empty path means the file dialog was cancelled.
    void handleFileImport(const QString &path);
    void handleCapturedImage(const QByteArray &jpeg);

    // Form.
    void setName(const QString &text);
    void setBrand(const QString &text);
    void setCategory(WarrantyCategory category);
    void setCustomCategoryName(const QString &text);
    void setProductReference(const QString &text);
    void setPurchaseDate(const QDateTime &date);
    void setStore(const QString &text);
    void setPrice(const QString &text);
    void setNotes(const QString &text);
    void setDurationUnit(DurationUnit unit);
    void setDurationValue(int value);
    void incrementDuration();
    void decrementDuration();
    void showPhotoCamera(PhotoPickerType target);
    void removeAttachment(PhotoPickerType target);
    void saveWarranty();

    // Product selection.
    void toggleProduct(int index);
    void addSelectedProducts();
    void editManually();

signals:
    void changed();
    void stepChanged(kestrova::AddWarrantyController::Step step);
    void statusChanged(const QString &status);
    void cameraSheetRequested();
    void saveFailed(const QString &message);
    // The document given could not be read; the editor is in its form step. `title` says what
    // could not be read ("Impossible de lire le PDF", …).
    void documentUnreadable(const QString &title);
    void dismissRequested();

private:
    void setStep(Step step);
    void setScanning(bool scanning);
    void setStatus(const QString &status);
    void beginLoading();
    // `name`: the file's path or name, when there is one.
    void takeUp(const Result<QByteArray> &outcome, const QString &name);
    // `reason` goes to the diagnostics, `title` to the window.
    void failToLoad(const QString &reason, const QString &title);
    void processPDF(const QByteArray &bytes);
    void processImage(const QByteArray &bytes);
    int beginRun(const QByteArray &bytes, const QString &status);
    bool isCurrentRun(int run) const;
    void handleExtractedText(int run, const DocumentText &outcome);
    void analyzeText(int run, const QString &text);
    void applyParsedInfo(const ParsedWarrantyInfo &info);
    void endScanIn(Step next);
    void setSaving(bool saving);
    void finishSave(const Result<> &saved);
    template <typename T> void assign(T &field, const T &value);

    DocumentAnalysis &m_analysis;
    WarrantySink &m_sink;
    ReadUserFile m_readFile;
    const Clock &m_clock;
    std::optional<EditedWarranty> m_edited;
    std::optional<QByteArray> m_initialReceiptData;

    Step m_step = Step::scan;
    bool m_started = false;
    bool m_isScanning = false;
    QString m_ocrStatusMessage;
    // Each document analysis is a run; only the latest run still in the scan step may
    // apply its outcome, so an older or abandoned analysis never overwrites the editor.
    int m_run = 0;
    EditorFields m_fields;
    std::optional<PhotoPickerType> m_activePhotoPicker;
    QList<ProductInfo> m_detectedProducts;
    std::optional<ParsedWarrantyInfo> m_parsedWarrantyInfo;
    std::optional<QString> m_saveErrorMessage;
    bool m_saving = false;
};

} // namespace kestrova
