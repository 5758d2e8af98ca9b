/*
 * Builds one warranty's detail sheet as a dialog: a fixed top bar with a close button above a
 * scroll area whose page is rebuilt from the controller's content. Each rebuild, triggered by a
 * saved change, finished attachment loading or a theme change, replaces the whole page, keeps the
 * vertical scroll position and refills the map of action buttons. Tool tiles open sheets made by
 * sheetFor, one at a time through present; deletion goes through a confirmation dialog to the
 * controller, whose answer either accepts the dialog or shows an alert.
 */
#include "detail/WarrantyDetailView.h"

#include "attachments/FullImageView.h"
#include "attachments/PhotoThumbnail.h"
#include "core/WarrantyRepository.h"
#include "detail/ActionButton.h"
#include "detail/ExportPDFView.h"
#include "detail/InfoCell.h"
#include "detail/SheetCloseButton.h"
#include "detail/StatusCapsule.h"
#include "detail/TimelineBar.h"
#include "detail/VendreShareView.h"
#include "detail/WarrantyDetailController.h"
#include "ui/AlertBox.h"
#include "ui/CloseShortcuts.h"
#include "ui/FocusScrollArea.h"
#include "ui/IconProvider.h"
#include "ui/RoundedPanel.h"
#include "ui/SheetPresentation.h"
#include "ui/TextLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cstdio>

namespace kestrova {

namespace {

// The category's symbol on a rounded tile, in the category's colour.
class CategoryTile : public QWidget {
public:
    CategoryTile(QString icon, QString colorName, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_colorName(std::move(colorName))
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::instance()[NamedColor::CardBackground]);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        IconProvider::paint(painter, QRectF(rect()), m_icon, 28, Theme::instance().standard(m_colorName));
    }

private:
    QString m_icon;
    QString m_colorName;
};

// Wraps the children in a margin-free horizontal row; addWidget reparents each child into the new
// widget, and a trailing stretch pushes them to the left instead of spreading them.
QWidget *row(QWidget *parent, int spacing, const QList<QWidget *> &children, bool trailingStretch)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child);
    if (trailingStretch)
        layout->addStretch();
    return widget;
}

// Installs a margin-free vertical layout on the given widget and returns it for adding children.
QVBoxLayout *column(QWidget *widget, int spacing)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

struct ActionTile {
    WarrantyDetailView::Tool tool;
    const char *label;
    const char *icon;
};

// Tiles in display order; buildActions places three per row, so PDF, Vendre and Réparer fill the
// first row and Notice and Modifier the second.
constexpr ActionTile actionTiles[] = {
    {WarrantyDetailView::Tool::pdf, "PDF", "doc.text.fill"},
    {WarrantyDetailView::Tool::vendre, "Vendre", "bag.fill"},
    {WarrantyDetailView::Tool::repair, "Réparer", "wrench.and.screwdriver.fill"},
    {WarrantyDetailView::Tool::manual, "Notice", "doc.text.magnifyingglass"},
    {WarrantyDetailView::Tool::edit, "Modifier", "pencil"},
};

} // namespace

// The controller is a child of the dialog and is destroyed with it.
WarrantyDetailView::WarrantyDetailView(WarrantyPtr warranty, WarrantyRepository &repository,
                                       WarrantyViewModel &viewModel, Tools tools, const Clock &clock,
                                       QWidget *parent)
    : QDialog(parent)
    , m_controller(new WarrantyDetailController(std::move(warranty), repository, viewModel, clock, this))
    , m_tools(std::move(tools))
    , m_scroll(new QScrollArea(this))
{
    setMinimumSize(500, 600);
    resize(560, 760);
    auto *layout = column(this, 0);
    layout->addWidget(buildTopBar());
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The controls inside take the focus and scroll into view; the area itself shows none.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    keepFocusInView(*m_scroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    // dismissRequested is sent only after a saved deletion and closes the sheet with accept.
    connect(m_controller, &WarrantyDetailController::dismissRequested, this, &QDialog::accept);
    connect(m_controller, &WarrantyDetailController::deleteFailed, this,
            [this](const QString &message) { openSaveErrorAlert(this, message); });
    // Every event that can change what the page shows leads to a full rebuild.
    connect(m_controller, &WarrantyDetailController::warrantyChanged, this, &WarrantyDetailView::rebuild);
    connect(m_controller, &WarrantyDetailController::attachmentsChanged, this, &WarrantyDetailView::rebuild);
    connect(&Theme::instance(), &Theme::changed, this, &WarrantyDetailView::rebuild);
    rebuild();
}

WarrantyDetailView::~WarrantyDetailView() = default;

ActionButton *WarrantyDetailView::actionButton(Tool tool) const
{
    return m_actions.value(tool);
}

void WarrantyDetailView::rebuild()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(background);
    setAutoFillBackground(true);
    // The position is read before setWidget, which destroys the old page with all its widgets, and
    // is written back to the new page's scroll bar.
    const int scrollPosition = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_scroll->setWidget(buildContent(m_controller->content()));
    // setWidget switches autoFillBackground on for the new page, so it is turned off again here to
    // let the dialog's background show.
    m_scroll->widget()->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setValue(scrollPosition);
}

QWidget *WarrantyDetailView::buildTopBar()
{
    auto *close = new SheetCloseButton(this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    QWidget *bar = row(this, 0, {close}, true);
    // Keeps the close button 12 in from the left edge, with the row's stretch after it.
    bar->layout()->setContentsMargins(12, 8, 12, 0);
    return bar;
}

// Sections in order: header, status capsule, facts, photos if any image exists, notes if present,
// time line, tools and delete button; the page has no parent until rebuild hands it to the scroll
// area.
QWidget *WarrantyDetailView::buildContent(const WarrantyDetailContent &content)
{
    auto *page = new QWidget;
    auto *layout = column(page, 24);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(buildHeader(content));
    layout->addWidget(new StatusCapsule(content.status, page), 0, Qt::AlignLeft);
    layout->addWidget(buildInfoGrid(content));
    if (content.hasReceipt || content.hasProductImage)
        layout->addWidget(buildPhotos(content));
    if (content.notes)
        layout->addWidget(buildNotes(*content.notes));
    layout->addWidget(buildTimeline(content));
    layout->addWidget(buildActions());
    // 4 points more above the delete button than between the other sections.
    layout->addSpacing(4);
    // m_deleteButton is replaced on each rebuild along with the rest of the page.
    m_deleteButton = buildDeleteButton();
    layout->addWidget(m_deleteButton);
    layout->addStretch();
    return page;
}

QWidget *WarrantyDetailView::buildHeader(const WarrantyDetailContent &content)
{
    auto *texts = new QWidget;
    auto *lines = column(texts, 4);
    auto *name = new TextLabel(content.name, TextStyle::Title2, NamedColor::TextPrimary, QFont::Bold);
    // A name of a few thousand characters would push the sheet's facts out of sight.
    name->setElided(3);
    lines->addWidget(name);
    // A brand, store or reference of one long word (an address, a code) is cut, not let widen the sheet.
    const auto cutLabel = [](const QString &text, TextStyle style, NamedColor color, QFont::Weight weight) {
        auto *label = new TextLabel(text, style, color, weight);
        label->setElided();
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        return label;
    };
    QList<QWidget *> subtitle;
    // The bullet after the brand exists only with a brand; the subtitle always follows.
    if (content.brand) {
        subtitle << cutLabel(*content.brand, TextStyle::Subheadline, NamedColor::StatusActive, QFont::Medium);
        subtitle << new TextLabel(QString::fromUtf8("•"), TextStyle::Body, NamedColor::TextTertiary);
    }
    subtitle << cutLabel(content.subtitle, TextStyle::Subheadline, NamedColor::TextTertiary, QFont::Normal);
    lines->addWidget(row(texts, 6, subtitle, true));
    if (content.referenceLine)
        lines->addWidget(
            cutLabel(*content.referenceLine, TextStyle::Caption, NamedColor::TextTertiary, QFont::Normal));
    // The tile keeps its fixed 64 by 64 size; stretch factor 1 on the texts gives them all the
    // remaining width.
    auto *header = row(
        nullptr, 16, {new CategoryTile(content.iconName, content.categoryColorName, nullptr), texts}, false);
    static_cast<QHBoxLayout *>(header->layout())->setAlignment(Qt::AlignVCenter);
    static_cast<QHBoxLayout *>(header->layout())->setStretch(1, 1);
    return header;
}

QWidget *WarrantyDetailView::buildInfoGrid(const WarrantyDetailContent &content)
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(12);
    layout->setHorizontalSpacing(12);
    // Two cells per row: cell i goes to row i / 2, column i % 2, so the fifth cell (i = 4) starts
    // row 2 on the left; equal column stretches keep both columns the same width.
    for (int i = 0; i < content.infoCells.size(); ++i) {
        const InfoCellContent &cell = content.infoCells[i];
        layout->addWidget(new InfoCell(cell.label, cell.value, grid), i / 2, i % 2);
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget *WarrantyDetailView::buildPhotos(const WarrantyDetailContent &content)
{
    const WarrantyPtr &warranty = m_controller->warranty();
    auto *section = new QWidget;
    auto *layout = column(section, 12);
    layout->addWidget(new TextLabel(QStringLiteral("Photos"), TextStyle::Caption, NamedColor::TextTertiary));
    // Unreadable attachments replace the thumbnails with a message, under the same section title.
    if (m_controller->attachments() == WarrantyDetailController::Attachments::unreadable) {
        auto *failure = new TextLabel(WarrantyDetailController::unreadableAttachmentsText(),
                                      TextStyle::Subheadline, NamedColor::TextSecondary);
        failure->setWordWrap(true);
        layout->addWidget(failure);
        return section;
    }
    QList<QWidget *> thumbnails;
    const auto addThumbnail = [&](const QByteArray &bytes, const QString &label, const QString &symbol) {
        auto *thumbnail = new PhotoThumbnail(bytes, label, symbol, m_tools.files);
        thumbnails << thumbnail;
    };
    // Absent bytes leave that thumbnail out; the rebuild after attachmentsChanged builds the row
    // again.
    if (content.hasReceipt && warranty->receiptImageData())
        addThumbnail(*warranty->receiptImageData(), QStringLiteral("Ticket"),
                     QStringLiteral("doc.text.fill"));
    if (content.hasProductImage && warranty->productImageData())
        addThumbnail(*warranty->productImageData(), QStringLiteral("Produit"), QStringLiteral("photo.fill"));
    layout->addWidget(row(section, 12, thumbnails, true));
    return section;
}

QWidget *WarrantyDetailView::buildNotes(const QString &notes)
{
    auto *card = new RoundedPanel(NamedColor::CardBackground, 12);
    auto *layout = column(card, 8);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new TextLabel(QStringLiteral("Notes"), TextStyle::Caption, NamedColor::TextTertiary));
    auto *text = new TextLabel(notes, TextStyle::Subheadline, NamedColor::TextSecondary);
    text->setWrappedAnywhere();
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    return card;
}

QWidget *WarrantyDetailView::buildTimeline(const WarrantyDetailContent &content)
{
    auto *section = new QWidget;
    auto *layout = column(section, 8);
    // Puts one label at each end of a row, with the stretch between them pushing the second to the
    // right edge.
    const auto ends = [section](const QString &left, const QString &right, TextStyle style) {
        auto *leftLabel = new TextLabel(left, style, NamedColor::TextTertiary);
        auto *rightLabel = new TextLabel(right, style, NamedColor::TextTertiary);
        QWidget *line = row(section, 0, {leftLabel}, true);
        line->layout()->addWidget(rightLabel);
        return line;
    };
    layout->addWidget(ends(QStringLiteral("Achat"), QStringLiteral("Expiration"), TextStyle::Caption));
    layout->addWidget(new TimelineBar(content.progress, content.status.color, section));
    layout->addWidget(ends(content.purchaseDateShort, content.expirationDateShort, TextStyle::Caption2));
    return section;
}

QWidget *WarrantyDetailView::buildActions()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(10);
    layout->setHorizontalSpacing(10);
    // The old buttons belong to the page being replaced, so the map is emptied before it points at
    // the new ones.
    m_actions.clear();
    int index = 0;
    for (const ActionTile &tile : actionTiles) {
        auto *button = new ActionButton(QString::fromLatin1(tile.icon), QString::fromUtf8(tile.label), grid);
        layout->addWidget(button, index / 3, index % 3);
        m_actions.insert(tile.tool, button);
        ++index;
        // A tool without a sheet factory is shown disabled and gets no click handler; each click
        // calls the factory again, so each opening gets a new dialog.
        const std::function<QDialog *()> sheet = sheetFor(tile.tool);
        button->setEnabled(bool(sheet));
        if (sheet)
            connect(button, &QAbstractButton::clicked, this, [this, sheet] { present(sheet()); });
    }
    for (int c = 0; c < 3; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

std::function<QDialog *()> WarrantyDetailView::sheetFor(Tool tool)
{
    const WarrantyPtr warranty = m_controller->warranty();
    const auto supplied = [this, warranty](const ToolSheetFactory &factory) -> std::function<QDialog *()> {
        if (!factory)
            return {};
        return [this, warranty, factory] { return factory(warranty, this); };
    };
    switch (tool) {
    case Tool::pdf:
        return [this, warranty] {
            return new ExportPDFView(warranty, m_tools.files, m_tools.share, m_controller->clock(), this);
        };
    case Tool::vendre:
        // The resale text is computed when the tile is clicked, from the clock at that time, not
        // when the page was built.
        return [this, warranty] {
            return new VendreShareView(m_controller->vendreText(), warranty->name(), m_tools.share, this);
        };
    case Tool::repair:
        return supplied(m_tools.repairSheet);
    case Tool::manual:
        return supplied(m_tools.manualSheet);
    case Tool::edit:
        // Until the attachments are read, an edit could not keep them.
        if (m_controller->attachments() == WarrantyDetailController::Attachments::loading)
            return {};
        // Once loading is over, the edit tile follows its factory; the rebuild after
        // attachmentsChanged calls sheetFor again, which enables a tile that was disabled while
        // loading.
        return supplied(m_tools.editSheet);
    }
    return {};
}

TileButton *WarrantyDetailView::buildDeleteButton()
{
    // Row tile with radius 14 and a 12 % tint of the expired-status colour behind text and symbol
    // in that colour; horizontal padding keeps its default 16.
    auto *button = new TileButton(QStringLiteral("trash"), QStringLiteral("Supprimer la garantie"),
                                  {TileButton::Arrangement::row, TextStyle::Headline, QFont::DemiBold, 16, 14,
                                   14, TileButton::fill(NamedColor::StatusExpired, 0.12),
                                   [] { return Theme::instance()[NamedColor::StatusExpired]; }});
    connect(button, &QAbstractButton::clicked, this, &WarrantyDetailView::confirmDelete);
    return button;
}

void WarrantyDetailView::confirmDelete()
{
    // While a confirmation is still held, further clicks open no second one.
    if (m_deleteConfirmation)
        return;
    // Only a confirmed answer starts deletion; the closure holds the controller, not the sheet.
    auto *dialog = makeDeleteConfirmation(this, [controller = m_controller](bool confirmed) {
        if (confirmed)
            controller->deleteWarranty();
    });
    m_deleteConfirmation = dialog;
    dialog->open();
}

void WarrantyDetailView::present(QDialog *sheet)
{
    // One tool at a time, as one flag per tool would allow only one visible sheet anyway.
    if (!sheet)
        return;
    if (m_toolSheet) {
        // The rejected sheet was already built, so it is freed through deleteLater.
        sheet->deleteLater();
        return;
    }
    m_toolSheet = sheet;
    // Closing the sheet deletes it.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    installCloseShortcuts(*sheet);
    openSheet(*sheet);
}

} // namespace kestrova
