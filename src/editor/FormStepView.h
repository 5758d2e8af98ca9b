/*
 * Declares the staged warranty form. The accessors hand out each field widget, the duration
 * picker, the photo rows and the save button. Members initialised to nullptr here are created by
 * build stages, not by the constructor.
 */
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kestrova {

class AddWarrantyController;
class DurationPicker;
class PhotoRow;
class StagedBuild;
struct DesktopFiles;

// The form in which one warranty is entered or corrected, with its save bar. Its sections are
// built by the stages it adds to `building`, each in its own.
class FormStepView : public QWidget {
    Q_OBJECT
public:
    FormStepView(AddWarrantyController &controller, DesktopFiles &files, StagedBuild &building,
                 QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *brandField() const { return m_brand; }
    QComboBox *categoryPicker() const { return m_category; }
    QLineEdit *customCategoryField() const { return m_customCategory; }
    QLineEdit *referenceField() const { return m_reference; }
    QDateEdit *purchaseDateField() const { return m_purchaseDate; }
    QLineEdit *storeField() const { return m_store; }
    QLineEdit *priceField() const { return m_price; }
    QPlainTextEdit *notesField() const { return m_notes; }
    // These four accessors return null until their stage has run: the purchase, photo and final
    // stages.
    DurationPicker *durationPicker() const { return m_duration; }
    PhotoRow *receiptRow() const { return m_receiptRow; }
    PhotoRow *productRow() const { return m_productRow; }
    QPushButton *saveButton() const { return m_save; }

private:
    void addSections(StagedBuild &building);
    void finishBuilding();
    QWidget *buildProductSection();
    QWidget *buildPurchaseSection();
    QWidget *buildStoreSection();
    QWidget *buildNotesSection();
    QWidget *buildPhotoSection();
    QWidget *buildSaveBar();
    void connectFields();
    void refresh();

    // Held by reference, so the controller must outlive the view. Every field reads from it
    // through refresh and writes to it through its setters.
    AddWarrantyController &m_controller;
    DesktopFiles &m_files;
    // Both are set in the constructor. The save bar is added to m_page only in the final stage.
    QVBoxLayout *m_page = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QLineEdit *m_name;
    QLineEdit *m_brand;
    QComboBox *m_category;
    // Set by the product section stage, and used to toggle the custom-category row.
    QFormLayout *m_productRows = nullptr;
    QLineEdit *m_customCategory;
    QLineEdit *m_reference;
    QDateEdit *m_purchaseDate;
    QLineEdit *m_store;
    QLineEdit *m_price;
    QPlainTextEdit *m_notes;
    DurationPicker *m_duration = nullptr;
    PhotoRow *m_receiptRow = nullptr;
    PhotoRow *m_productRow = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace kestrova
