/*
 * Builds the main window's content: a splitter with the sidebar and a list column holding the
 * search field, a header bar, a stack of grid, empty and loading pages, and a floating add button.
 * Changes of filter, category, search or sort ask the ShownList for a new list, and its answer
 * reaches showList, which fills the grid model, the sidebar counts and the health gauge, then
 * picks the page. Sheets and the delete confirmation open and close as the view model's and the
 * controller's flags change, and every dialog writes its closing back into its flag. Event filters
 * on the header, the list column and the grid's viewport relayout the header, move the add button
 * and run the one-time card preparation.
 */
#include "library/ContentView.h"

#include "library/AddButtonView.h"
#include "library/EmptyStateView.h"
#include "library/HealthWidgetCompactView.h"
#include "library/SheetFactory.h"
#include "library/SidebarView.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/ViewModeToggle.h"
#include "library/WarrantyCardPainter.h"
#include "library/WarrantyGridView.h"
#include "library/WarrantyListModel.h"
#include "ui/ActivityIndicator.h"
#include "ui/AlertBox.h"
#include "ui/CloseShortcuts.h"
#include "ui/FocusChain.h"
#include "ui/IconProvider.h"
#include "ui/SheetPresentation.h"
#include "ui/Theme.h"
#include "ui/Typography.h"
#include "ui/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace kestrova {

namespace {
// Also counted by fitColumnsTo as the room the sidebar always keeps.
constexpr int kSidebarMinimum = 250;
// The list column's usual minimum; fitColumnsTo may set a smaller one for a narrow screen.
constexpr int kDetailMinimum = 600;
constexpr int kHeaderPadding = 32;
constexpr int kHeaderTop = 24;
constexpr int kStackSpacing = 24;
constexpr int kAddButtonPadding = 32;
constexpr int kEmptyStateTop = 60;
// Pages of the list's stack.
constexpr int kGridPage = 0;
constexpr int kEmptyPage = 1;
constexpr int kLoadingPage = 2;
// Room above the empty state that a short window takes back first: the list's column may be
// no taller than a laptop's screen at scale 2 leaves under the menu bar.
QSpacerItem *topSpace()
{
    // The Maximum policy lets this 60-pixel gap shrink on a short window but never grow; the
    // stretch added below it takes any extra height.
    return new QSpacerItem(0, kEmptyStateTop, QSizePolicy::Minimum, QSizePolicy::Maximum);
}

} // namespace

ContentView::ContentView(ContentController &controller, SheetFactory &sheets, const Clock &clock,
                         QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_sheets(sheets)
    , m_clock(clock)
    , m_shown(controller.viewModel(), clock)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Neither column can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_sidebar = new SidebarView(controller.viewModel(), m_splitter);
    m_sidebar->setMinimumWidth(kSidebarMinimum);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(buildDetailColumn());
    // Only the list column takes the width that the window gains.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // A starting split; the minimum widths still hold over it.
    m_splitter->setSizes({260, 940});
    layout->addWidget(m_splitter);

    WarrantyViewModel &vm = controller.viewModel();
    // Each of these five changes gives another list, which showNewList opens at its top.
    for (const auto signal :
         {&WarrantyViewModel::selectedFilterChanged, &WarrantyViewModel::selectedCategoryChanged,
          &WarrantyViewModel::searchTextChanged, &WarrantyViewModel::sortOptionChanged,
          &WarrantyViewModel::sortAscendingChanged}) {
        connect(&vm, signal, this, &ContentView::showNewList);
    }
    // The title depends only on the filter and the category.
    connect(&vm, &WarrantyViewModel::selectedFilterChanged, this, &ContentView::refreshTitle);
    connect(&vm, &WarrantyViewModel::selectedCategoryChanged, this, &ContentView::refreshTitle);
    connect(&vm, &WarrantyViewModel::showingAddSheetChanged, this, &ContentView::presentAddSheet);
    connect(&vm, &WarrantyViewModel::showingDetailSheetChanged, this, &ContentView::presentDetailSheet);
    connect(&vm, &WarrantyViewModel::showingStatisticsSheetChanged, this,
            &ContentView::presentStatisticsSheet);
    m_sheets.prepareAddSheet(this);
    connect(&controller, &ContentController::showingDeleteConfirmationChanged, this,
            &ContentView::presentDeleteConfirmation);
    connect(&controller, &ContentController::deleteFailed, this,
            [this](const QString &message) { openSaveErrorAlert(this, message); });
    // A finished pass over the records reaches the grid, the counts and the gauge through
    // showList.
    connect(&m_shown, &ShownList::shownChanged, this, &ContentView::showList);
    // A new store list is recomputed against the current filters before anything is drawn.
    connect(&controller, &ContentController::warrantiesChanged, this,
            [this] { m_shown.setWarranties(m_controller.warranties()); });
    connect(m_sidebar, &SidebarView::settingsRequested, this, &ContentView::settingsRequested);
    connect(&Theme::instance(), &Theme::changed, this, &ContentView::applyTheme);

    // Signals sent before these connections existed are not seen, so the present state is applied
    // once by hand.
    refreshTitle();
    m_shown.setWarranties(controller.warranties());
    applyTheme();
    orderFocusChain();
}

void ContentView::orderFocusChain()
{
    chainFocus({m_sidebar->settingsButton(), m_search, m_sortMenu, m_viewMode, m_sync, m_grid, m_addButton});
}

ContentView::~ContentView() = default;

QWidget *ContentView::buildDetailColumn()
{
    m_detail = new QWidget(m_splitter);
    m_detail->setMinimumWidth(kDetailMinimum);
    m_detail->setAutoFillBackground(true);
    m_detail->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(m_detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Where the platform puts the window's search field: the trailing end of a toolbar.
    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(kHeaderPadding, 14, kHeaderPadding, 0);
    toolbar->addStretch();
    m_search = new QLineEdit(m_detail);
    m_search->setPlaceholderText(QStringLiteral("Rechercher..."));
    m_search->setClearButtonEnabled(true);
    m_search->setFixedWidth(260);
    m_search->setMinimumHeight(30);
    m_search->setFont(Typography::font(TextStyle::Body));
    m_search->addAction(
        IconProvider::icon(QStringLiteral("magnifyingglass"), Theme::instance()[NamedColor::TextTertiary]),
        QLineEdit::LeadingPosition);
    // Every keystroke updates the search text, which through searchTextChanged asks for a new list
    // that opens at its top.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_controller.viewModel().setSearchText(text); });
    toolbar->addWidget(m_search);
    column->addLayout(toolbar);

    column->addWidget(buildHeaderBar(m_detail));
    column->addSpacing(kStackSpacing);

    m_stack = new QStackedWidget(m_detail);
    m_model = new WarrantyListModel(m_clock, this);
    m_grid = new WarrantyGridView(m_stack);
    m_grid->setModel(m_model);
    connect(m_grid, &WarrantyGridView::cardClicked, this,
            [this](const QModelIndex &index) { m_controller.openDetail(m_model->warrantyAt(index)); });
    // An index without a warranty raises no confirmation.
    connect(m_grid, &WarrantyGridView::deleteRequested, this, [this](const QModelIndex &index) {
        if (const auto warranty = m_model->warrantyAt(index))
            m_controller.requestDelete(warranty);
    });
    m_stack->addWidget(m_grid);
    // Watched only for its first paint; eventFilter removes the filter then.
    m_grid->viewport()->installEventFilter(this);

    auto *emptyPage = new QWidget(m_stack);
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addSpacerItem(topSpace());
    m_emptyState = new EmptyStateView(emptyPage);
    emptyColumn->addWidget(m_emptyState, 0, Qt::AlignHCenter | Qt::AlignTop);
    emptyColumn->addStretch();
    m_stack->addWidget(emptyPage);

    auto *loadingPage = new QWidget(m_stack);
    auto *loadingColumn = new QVBoxLayout(loadingPage);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addSpacerItem(topSpace());
    auto *indicator = new ActivityIndicator(32, loadingPage);
    indicator->setAccessibleName(QString::fromUtf8("Chargement…"));
    loadingColumn->addWidget(indicator, 0, Qt::AlignHCenter | Qt::AlignTop);
    loadingColumn->addStretch();
    m_stack->addWidget(loadingPage);
    // The loading page can appear only once the delayed sign turns on, so a short read never
    // flashes it.
    connect(&m_loadingSign, &DelayedSign::shownChanged, this, &ContentView::showListPage);
    // The stack takes all the column's spare height.
    column->addWidget(m_stack, 1);

    // Kept out of the column's layout: placeAddButton sets its geometry so it floats over the
    // grid.
    m_addButton = new AddButtonView(AddButtonView::Style::Pill, m_detail);
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { m_controller.openAddSheet(); });
    m_detail->installEventFilter(this);
    return m_detail;
}

QWidget *ContentView::buildHeaderBar(QWidget *parent)
{
    m_header = new QWidget(parent);
    auto *grid = new QGridLayout(m_header);
    grid->setContentsMargins(kHeaderPadding, kHeaderTop, kHeaderPadding, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    m_title = new QLabel(m_header);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Typography::font(TextStyle::LargeTitle, QFont::Bold));
    // The title cannot shrink below its text, which is why layoutHeader moves the controls rather
    // than cutting the name.
    m_title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    m_headerControls = new QWidget(m_header);
    auto *lines = new QGridLayout(m_headerControls);
    lines->setContentsMargins(0, 0, 0, 0);
    m_sortMenu = new SortMenuView(m_controller.viewModel(), false, m_headerControls);
    m_health = new HealthWidgetCompactView(0, m_headerControls);
    m_viewMode = new ViewModeToggle(m_headerControls);
    connect(m_viewMode, &ViewModeToggle::viewModeChosen, this, &ContentView::viewModeChosen);
    m_sync = new SyncIndicatorView(m_headerControls);
    // Matches m_controlsOnOneLine's starting value, so layoutHeader only rearranges when a
    // narrower header calls for it.
    arrangeControls(true);
    m_header->installEventFilter(this);
    layoutHeader();
    return m_header;
}

void ContentView::layoutHeader()
{
    // Title and controls share one row while both fit; otherwise the controls go under the
    // title, so a long category name is never cut, and take two lines where one is wider than
    // the column (a small screen at a large scale).
    auto *grid = static_cast<QGridLayout *>(m_header->layout());
    const int room = m_header->width() - 2 * kHeaderPadding;
    const int controls = controlsLineWidth();
    // For a 900-wide header the room is 836; a 300-wide title with 12 of spacing and 480 of
    // controls needs 792 and fits on one row, while a 400-wide title needs 892, so the controls
    // move under it and, 480 being within 836, stay on one line.
    const bool oneRow = room >= m_title->sizeHint().width() + grid->horizontalSpacing() + controls;
    const bool controlsOnOneLine = oneRow || room >= controls;
    if (controlsOnOneLine != m_controlsOnOneLine)
        arrangeControls(controlsOnOneLine);
    // An empty grid means the first call, which must place the widgets even though m_headerOneRow
    // already starts true.
    if (grid->count() > 0 && oneRow == m_headerOneRow)
        return;
    m_headerOneRow = oneRow;
    // Both are taken out first so each is in the grid only once, at its new cell.
    grid->removeWidget(m_title);
    grid->removeWidget(m_headerControls);
    grid->addWidget(m_title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (oneRow) {
        grid->addWidget(m_headerControls, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
        // The empty stretching column 1 pushes the controls to the right edge.
        grid->setColumnStretch(1, 1);
    } else {
        // Spanning all three columns gives the controls the full width under the title.
        grid->addWidget(m_headerControls, 1, 0, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColumnStretch(1, 1);
    }
}

QList<QWidget *> ContentView::headerControls() const
{
    return {m_sortMenu, m_health, m_viewMode, m_sync};
}

int ContentView::controlsLineWidth() const
{
    const QList<QWidget *> parts = headerControls();
    // Spacing falls between neighbours only: four controls have three gaps.
    int width =
        int(parts.size() - 1) * static_cast<QGridLayout *>(m_headerControls->layout())->horizontalSpacing();
    for (const QWidget *part : parts)
        width += part->sizeHint().width();
    return width;
}

void ContentView::arrangeControls(bool oneLine)
{
    m_controlsOnOneLine = oneLine;
    auto *lines = static_cast<QGridLayout *>(m_headerControls->layout());
    const QList<QWidget *> parts = headerControls();
    for (QWidget *part : parts)
        lines->removeWidget(part);
    // On two lines, part i goes to row i / 2 and column i % 2: the sort menu and gauge above, the
    // toggle and storage chip below.
    const qsizetype perLine = oneLine ? parts.size() : 2;
    // On one line they may be squeezed, which tells the header to take two lines; on two, each
    // keeps its own width in a column shared with the other line's.
    const Qt::Alignment alignment = oneLine ? Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    for (qsizetype i = 0; i < parts.size(); ++i)
        lines->addWidget(parts[i], int(i / perLine), int(i % perLine), alignment);
}

void ContentView::setPersistence(PersistenceStatus status, const QString &error)
{
    m_sync->setPersistence(status, error);
}

void ContentView::fitColumnsTo(int roomWidth)
{
    m_detail->setMinimumWidth(WindowPlacement::columnMinimum(
        kDetailMinimum, kSidebarMinimum + m_splitter->handleWidth(), roomWidth));
    // The splitter has no layout to pass the change on: the window learns it now, not at the
    // next layout pass.
    m_splitter->updateGeometry();
    // Tells the window too, which takes its minimum from this widget.
    updateGeometry();
}

void ContentView::setViewMode(const QString &viewMode)
{
    m_viewMode->setViewMode(viewMode);
}

bool ContentView::showingEmptyState() const
{
    return m_stack->currentIndex() == kEmptyPage;
}

bool ContentView::showingLoadingSign() const
{
    return m_stack->currentIndex() == kLoadingPage;
}

void ContentView::showList(const WarrantyViewModel::Shown &shown)
{
    // The sidebar's counts and the gauge come from the pass that picks the cards. Records still
    // being read are not an empty library, nor one in poor health: the grid and the gauge wait
    // for them.
    const bool loading = m_controller.isLoading();
    m_model->setWarranties(shown.warranties);
    m_sidebar->setCounts(shown.counts);
    m_loadingSign.setBusy(loading);
    // The counts above come from the same pass, so the page, the sidebar and the grid agree.
    showListPage();
    // No percentage is given while loading, rather than one computed from a partial list.
    m_health->setPercentage(loading ? std::nullopt : std::optional(shown.counts.statuses.healthPercentage()));
    // Another filter, search or order is another list: it opens at its top.
    if (std::exchange(m_openAtTop, false))
        m_grid->scrollToTop();
}

void ContentView::showNewList()
{
    // Set before refresh, so the showList that answers it scrolls to the top once and clears the
    // flag.
    m_openAtTop = true;
    m_shown.refresh();
}

void ContentView::showListPage()
{
    const bool nothingShown = m_model->rowCount() == 0;
    // The text is refreshed even while the grid shows, so the empty page is ready whenever it
    // appears.
    m_emptyState->setText(
        EmptyStateText::of(m_controller.warranties().empty(), m_controller.viewModel().searchText()));
    // With no rows and no read under way the empty page shows; with no rows during a read, the
    // grid page stays until the delayed sign turns on, and only then does the loading page replace
    // it.
    if (!nothingShown)
        m_stack->setCurrentIndex(kGridPage);
    else if (!m_controller.isLoading())
        m_stack->setCurrentIndex(kEmptyPage);
    else
        m_stack->setCurrentIndex(m_loadingSign.isShown() ? kLoadingPage : kGridPage);
}

void ContentView::refreshTitle()
{
    m_title->setText(m_controller.title());
    layoutHeader();
}

void ContentView::applyTheme()
{
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Theme::instance()[NamedColor::TextPrimary]);
    m_title->setPalette(palette);
    // Recolouring the icon for the new theme.
    m_search->actions().first()->setIcon(
        IconProvider::icon(QStringLiteral("magnifyingglass"), Theme::instance()[NamedColor::TextTertiary]));
}

void ContentView::placeAddButton()
{
    const QSize size = m_addButton->sizeHint();
    // The padding is measured to the pill, not to the room kept around it for the focus ring.
    const int inset = kAddButtonPadding - AddButtonView::kRingMargin;
    // Anchored to the column's bottom-right corner, so it follows every resize of the column.
    m_addButton->setGeometry(m_detail->width() - inset - size.width(),
                             m_detail->height() - inset - size.height(), size.width(), size.height());
    // Raised so the grid, added to the column earlier, never draws over it.
    m_addButton->raise();
    // The grid reaches the column's foot: the last card can scroll up past the button.
    m_grid->setBottomMargin(m_detail->height() - m_addButton->y() + GridLayout::kSpacing);
}

void ContentView::prepareCards()
{
    WarrantyCardPainter::prepare(*m_grid->viewport());
    m_model->prepareFormats();
}

bool ContentView::eventFilter(QObject *watched, QEvent *event)
{
    // The header's filter is set before the grid is made.
    if (event->type() == QEvent::Paint && m_grid && watched == m_grid->viewport()) {
        // Removed on the first paint, so the preparation is queued only once.
        m_grid->viewport()->removeEventFilter(this);
        // In a turn of its own after the window's first drawing, while the records are read:
        // not in the one that draws the first cards.
        QTimer::singleShot(0, this, &ContentView::prepareCards);
    }
    // The add button and the header only move when their own widget changes size, not on every
    // layout pass.
    if (watched == m_detail && event->type() == QEvent::Resize)
        placeAddButton();
    if (watched == m_header && event->type() == QEvent::Resize)
        layoutHeader();
    return QWidget::eventFilter(watched, event);
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placed again when the whole view resizes as well as when the list column does.
    placeAddButton();
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the window comes on screen, not when it is merely uncovered.
    if (!event->spontaneous())
        m_controller.handleAppear();
}

void ContentView::presentSheet(QPointer<QDialog> &sheet, bool showing,
                               const std::function<QDialog *()> &build, const std::function<void()> &closed)
{
    // A false flag only closes a sheet that is still open; with none open it does nothing.
    if (!showing) {
        if (sheet)
            sheet->close();
        return;
    }
    // A sheet already open stays as it is, so a repeated true flag never stacks a second one.
    if (sheet)
        return;
    sheet = build();
    // On close the dialog is deleted, and the guarded pointer becomes null, so the next true flag
    // builds a fresh sheet.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    installCloseShortcuts(*sheet);
    // However the sheet closes, its flag goes back to false.
    connect(sheet, &QDialog::finished, this, closed);
    openSheet(*sheet);
}

void ContentView::presentAddSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    presentSheet(
        m_addSheet, vm.showingAddSheet(),
        [this, &vm] { return m_sheets.addSheet(vm, m_controller.importedReceiptData(), this); },
        [this] { m_controller.addSheetClosed(); });
}

void ContentView::presentDetailSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    presentSheet(
        m_detailSheet, vm.showingDetailSheet(),
        [this, &vm] { return m_sheets.detailSheet(vm.selectedWarranty(), vm, this); },
        [&vm] { vm.setShowingDetailSheet(false); });
}

void ContentView::presentStatisticsSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    presentSheet(
        m_statisticsSheet, vm.showingStatisticsSheet(),
        [this] { return m_sheets.statisticsSheet(m_controller.warranties(), this); },
        [&vm] { vm.setShowingStatisticsSheet(false); });
}

void ContentView::presentDeleteConfirmation()
{
    if (!m_controller.showingDeleteConfirmation()) {
        if (m_deleteConfirmation)
            m_deleteConfirmation->close();
        return;
    }
    if (m_deleteConfirmation)
        return;
    // Only a confirmed answer deletes, but either answer lowers the controller's flag, whose
    // change signal returns here and closes the box.
    auto *box = makeDeleteConfirmation(this, [this](bool confirmed) {
        if (confirmed)
            m_controller.deleteConfirmedWarranty();
        m_controller.closeDeleteConfirmation();
    });
    m_deleteConfirmation = box;
    box->open();
}

} // namespace kestrova
