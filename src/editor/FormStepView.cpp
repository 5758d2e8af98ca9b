/*
 * Builds the warranty form as a scroll area of section cards above a save bar, in stages. The
 * constructor sets up the page and only queues the work: one stage per section, then a final
 * stage. That final stage adds the save bar, wires the fields to the controller and runs the first
 * refresh. Edits travel from user-only field signals into controller setters. The controller's
 * changed signal comes back through refresh, which writes into each widget only what differs.
 * Plain field widgets exist from the constructor on; the duration picker, photo rows and save
 * button appear only when their stage runs.
 */
#include "editor/FormStepView.h"

#include "editor/AddWarrantyController.h"
#include "editor/ButtonBar.h"
#include "editor/DurationPicker.h"
#include "editor/PhotoRow.h"
#include "editor/PrimaryButton.h"
#include "ui/FocusScrollArea.h"
#include "ui/IconProvider.h"
#include "ui/StagedBuild.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Each text field gets a 30-pixel minimum height; by default it has no placeholder.
QLineEdit *textField(const QString &placeholder = QString())
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(30);
    return field;
}

// A grouped-form section: a rounded card holding labelled rows.
QFrame *section(QFormLayout *&rows)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("formSection"));
    const Theme &theme = Theme::instance();
    card->setStyleSheet(
        QStringLiteral("QFrame#formSection { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(theme[NamedColor::CardBackground].name(), theme[NamedColor::Border].name()));
    // The layout is handed back through `rows` so the caller can add its rows to the card it
    // receives. Vertical margins are 4 plus 10 pixels.
    rows = new QFormLayout(card);
    rows->setContentsMargins(14, 4 + 10, 14, 4 + 10);
    rows->setVerticalSpacing(12);
    rows->setHorizontalSpacing(16);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return card;
}

// Writes a text back only when it differs, so the cursor is not moved while typing.
void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

FormStepView::FormStepView(AddWarrantyController &controller, DesktopFiles &files, StagedBuild &building,
                           QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_files(files)
    , m_name(textField())
    , m_brand(textField())
    , m_category(new QComboBox)
    , m_customCategory(textField())
    , m_reference(textField(QStringLiteral("Ex. : ABC123 (optionnel)")))
    , m_purchaseDate(new QDateEdit)
    , m_store(textField(QStringLiteral("Ex. : Darty")))
    , m_price(textField(QStringLiteral("Ex. : 599,00")))
    , m_notes(new QPlainTextEdit)
{
    // m_page holds the scroll area, and later the save bar beneath it, so the bar stays in view
    // while the sections scroll.
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The fields take the focus and scroll into view; the area itself shows none.
    scroll->setFocusPolicy(Qt::NoFocus);
    keepFocusInView(*scroll);
    auto *content = new QWidget;
    m_sections = new QVBoxLayout(content);
    // The horizontal margins are 24 pixels on each side.
    m_sections->setContentsMargins(12 + 12, 16, 12 + 12, 16);
    m_sections->setSpacing(18);
    scroll->setWidget(content);
    m_page->addWidget(scroll, 1);
    // Nothing is built here: the form stays empty until `building` runs the queued stages.
    addSections(building);
}

void FormStepView::addSections(StagedBuild &building)
{
    // Each builder is queued as its own stage, and its card is appended in this order: product,
    // purchase, store, notes, photos.
    for (QWidget *(FormStepView::*section)() :
         {&FormStepView::buildProductSection, &FormStepView::buildPurchaseSection,
          &FormStepView::buildStoreSection, &FormStepView::buildNotesSection,
          &FormStepView::buildPhotoSection})
        building.add([this, section] { m_sections->addWidget((this->*section)()); });
    // Queued last, so it runs only after every section has been added.
    building.add([this] { finishBuilding(); });
}

void FormStepView::finishBuilding()
{
    // The trailing stretch keeps the cards at their natural height, stacked at the top. refresh is
    // connected only now because it uses m_productRows and m_save, which earlier stages and
    // buildSaveBar create.
    m_sections->addStretch();
    m_page->addWidget(buildSaveBar());
    connectFields();
    connect(&m_controller, &AddWarrantyController::changed, this, &FormStepView::refresh);
    refresh();
}

QWidget *FormStepView::buildProductSection()
{
    QFormLayout *rows = nullptr;
    QFrame *card = section(rows);
    rows->addRow(QStringLiteral("Nom du produit"), m_name);
    rows->addRow(QStringLiteral("Marque"), m_brand);
    const Theme &theme = Theme::instance();
    // Each category is stored as an int in its item's data. The activated handler and refresh go
    // through that data, never through the row index.
    for (const WarrantyCategory category : allWarrantyCategories())
        m_category->addItem(IconProvider::icon(iconName(category), theme.standard(colorName(category))),
                            displayName(category), QVariant::fromValue(int(category)));
    rows->addRow(QString::fromUtf8("Catégorie"), m_category);
    rows->addRow(QString::fromUtf8("Nom de la catégorie"), m_customCategory);
    // Kept so refresh can show or hide the custom-category row, which sits in this card.
    m_productRows = rows;
    rows->addRow(QString::fromUtf8("Référence / Code-barres"), m_reference);
    return card;
}

QWidget *FormStepView::buildPurchaseSection()
{
    QFormLayout *rows = nullptr;
    QFrame *card = section(rows);
    m_purchaseDate->setCalendarPopup(true);
    m_purchaseDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // Qt measures the field to its text to the pixel: with the cursor after the last digit the
    // line scrolls and hides half of the first one. A digit's room more keeps the date whole.
    m_purchaseDate->setMinimumWidth(m_purchaseDate->sizeHint().width() +
                                    m_purchaseDate->fontMetrics().horizontalAdvance(u'0'));
    rows->addRow(QStringLiteral("Date d'achat"), m_purchaseDate);
    // Created at this stage rather than in the constructor. The picker follows the controller by
    // itself.
    m_duration = new DurationPicker(m_controller);
    rows->addRow(m_duration);
    return card;
}

QWidget *FormStepView::buildStoreSection()
{
    QFormLayout *rows = nullptr;
    QFrame *card = section(rows);
    rows->addRow(QStringLiteral("Magasin"), m_store);
    rows->addRow(QString::fromUtf8("Prix (€)"), m_price);
    return card;
}

QWidget *FormStepView::buildNotesSection()
{
    QFormLayout *rows = nullptr;
    QFrame *card = section(rows);
    // Tab leaves the notes for the photos, as in every other field.
    m_notes->setTabChangesFocus(true);
    // The notes box is three to six lines tall, plus 12 pixels. With a 16-pixel line spacing that
    // is 60 to 108 pixels.
    const int line = m_notes->fontMetrics().lineSpacing();
    m_notes->setMinimumHeight(3 * line + 12);
    m_notes->setMaximumHeight(6 * line + 12);
    rows->addRow(QStringLiteral("Notes"), m_notes);
    return card;
}

QWidget *FormStepView::buildPhotoSection()
{
    // Unlike the other sections, this one is a headline label above a card rather than a bare
    // card.
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QLabel(QStringLiteral("Photos"));
    header->setFont(Typography::font(TextStyle::Headline));
    column->addWidget(header);
    QFormLayout *rows = nullptr;
    QFrame *card = section(rows);
    // The photo rows are spaced 16 pixels apart instead of the cards' usual 12.
    rows->setVerticalSpacing(16);
    m_receiptRow = new PhotoRow(m_controller, PhotoRow::Target::receipt, m_files);
    m_productRow = new PhotoRow(m_controller, PhotoRow::Target::product, m_files);
    rows->addRow(m_receiptRow);
    rows->addRow(m_productRow);
    column->addWidget(card);
    return block;
}

QWidget *FormStepView::buildSaveBar()
{
    auto *bar = new ButtonBar;
    // The button text comes from the controller, and refresh sets it again on each change.
    m_save = new PrimaryButton(QStringLiteral("checkmark"), m_controller.saveButtonText());
    bar->column()->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, &m_controller, &AddWarrantyController::saveWarranty);
    return bar;
}

// textEdited, activated and userDateChanged fire only on user edits, so refresh writing into these
// widgets calls no setter. Notes use textChanged, which setPlainText also fires. Its setNotes
// carries the text refresh just wrote, so any refresh that follows finds it equal and writes
// nothing.
void FormStepView::connectFields()
{
    AddWarrantyController *c = &m_controller;
    connect(m_name, &QLineEdit::textEdited, c, &AddWarrantyController::setName);
    connect(m_brand, &QLineEdit::textEdited, c, &AddWarrantyController::setBrand);
    connect(m_customCategory, &QLineEdit::textEdited, c, &AddWarrantyController::setCustomCategoryName);
    connect(m_reference, &QLineEdit::textEdited, c, &AddWarrantyController::setProductReference);
    connect(m_store, &QLineEdit::textEdited, c, &AddWarrantyController::setStore);
    connect(m_price, &QLineEdit::textEdited, c, &AddWarrantyController::setPrice);
    connect(m_notes, &QPlainTextEdit::textChanged, c,
            [this] { m_controller.setNotes(m_notes->toPlainText()); });
    connect(m_category, &QComboBox::activated, c, [this](int index) {
        m_controller.setCategory(WarrantyCategory(m_category->itemData(index).toInt()));
    });
    connect(m_purchaseDate, &QDateEdit::userDateChanged, c, [this](QDate date) {
        // The picker shows the day only; the time of day of the purchase is kept.
        QDateTime moment = m_controller.fields().purchaseDate;
        // For example, a purchase at 14:30 on the 3rd, moved to the 5th, becomes 14:30 on the 5th.
        moment.setDate(date);
        m_controller.setPurchaseDate(moment);
    });
}

void FormStepView::refresh()
{
    const EditorFields &fields = m_controller.fields();
    showText(m_name, fields.name);
    showText(m_brand, fields.brand);
    showText(m_customCategory, fields.customCategoryName);
    showText(m_reference, fields.productReference);
    showText(m_store, fields.store);
    showText(m_price, fields.price);
    if (m_notes->toPlainText() != fields.notes)
        m_notes->setPlainText(fields.notes);
    // Selects by the stored int, matching the data set in buildProductSection.
    m_category->setCurrentIndex(m_category->findData(int(fields.category)));
    const bool custom = fields.category == WarrantyCategory::custom;
    // The custom-category row is shown only for the custom category. Hidden, the row stays in the
    // layout.
    m_productRows->setRowVisible(m_customCategory, custom);
    // Only dates are compared, so the time of day kept from the purchase moment never resets the
    // editor.
    if (m_purchaseDate->date() != fields.purchaseDate.date())
        m_purchaseDate->setDate(fields.purchaseDate.date());
    m_save->setText(m_controller.saveButtonText());
    // The save button is enabled only when the controller reports that it can save.
    m_save->setEnabled(m_controller.canSave());
}

} // namespace kestrova
