#include "library/ContentView.h"

#include "library/AddButtonView.h"
#include "library/EmptyStateView.h"
#include "library/HealthWidgetCompactView.h"
#include "library/IconProvider.h"
#include "library/SheetFactory.h"
#include "library/SidebarView.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "library/Theme.h"
#include "library/Typography.h"
#include "library/ViewModeToggle.h"
#include "library/WarrantyGridView.h"
#include "library/WarrantyListModel.h"

#include <QDialog>
#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {
constexpr int kSidebarMinimum = 250;
constexpr int kDetailMinimum = 600;
constexpr int kHeaderPadding = 32;
constexpr int kHeaderTop = 24;
constexpr int kStackSpacing = 24;
constexpr int kAddButtonPadding = 32;
constexpr int kEmptyStateTop = 60;
} // namespace

ContentView::ContentView(ContentController &controller, SheetFactory &sheets, const Clock &clock, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_sheets(sheets), m_clock(clock)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_sidebar = new SidebarView(controller.viewModel(), m_splitter);
    m_sidebar->setMinimumWidth(kSidebarMinimum);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(buildDetailColumn());
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({260, 940});
    layout->addWidget(m_splitter);

    WarrantyViewModel &vm = controller.viewModel();
    for (const auto signal : {&WarrantyViewModel::selectedFilterChanged, &WarrantyViewModel::selectedCategoryChanged,
                              &WarrantyViewModel::searchTextChanged, &WarrantyViewModel::sortOptionChanged,
                              &WarrantyViewModel::sortAscendingChanged}) {
        connect(&vm, signal, this, &ContentView::refreshList);
    }
    connect(&vm, &WarrantyViewModel::selectedFilterChanged, this, &ContentView::refreshTitle);
    connect(&vm, &WarrantyViewModel::selectedCategoryChanged, this, &ContentView::refreshTitle);
    connect(&vm, &WarrantyViewModel::showingAddSheetChanged, this, &ContentView::presentAddSheet);
    connect(&vm, &WarrantyViewModel::showingDetailSheetChanged, this, &ContentView::presentDetailSheet);
    connect(&vm, &WarrantyViewModel::showingStatisticsSheetChanged, this, &ContentView::presentStatisticsSheet);
    connect(&controller, &ContentController::showingDeleteConfirmationChanged, this,
            &ContentView::presentDeleteConfirmation);
    connect(&controller, &ContentController::warrantiesChanged, this, [this] {
        m_sidebar->setWarranties(m_controller.warranties());
        refreshList();
    });
    connect(m_sidebar, &SidebarView::settingsRequested, this, &ContentView::settingsRequested);
    connect(&Theme::instance(), &Theme::changed, this, &ContentView::applyTheme);

    m_sidebar->setWarranties(controller.warranties());
    refreshTitle();
    refreshList();
    applyTheme();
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
    m_search->addAction(IconProvider::icon(QStringLiteral("magnifyingglass"),
                                           Theme::instance()[NamedColor::TextTertiary]),
                        QLineEdit::LeadingPosition);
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
    connect(m_grid, &WarrantyGridView::deleteRequested, this, [this](const QModelIndex &index) {
        if (const auto warranty = m_model->warrantyAt(index))
            m_controller.requestDelete(warranty);
    });
    m_stack->addWidget(m_grid);

    auto *emptyPage = new QWidget(m_stack);
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(0, kEmptyStateTop, 0, 0);
    emptyColumn->addWidget(new EmptyStateView(emptyPage), 0, Qt::AlignHCenter | Qt::AlignTop);
    emptyColumn->addStretch();
    m_stack->addWidget(emptyPage);
    column->addWidget(m_stack, 1);

    m_addButton = new AddButtonView(AddButtonView::Style::Pill, m_detail);
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { m_controller.openAddSheet(); });
    m_detail->installEventFilter(this);
    return m_detail;
}

QWidget *ContentView::buildHeaderBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(kHeaderPadding, kHeaderTop, kHeaderPadding, 0);
    m_title = new QLabel(bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Typography::font(TextStyle::LargeTitle, QFont::Bold));
    m_title->setMinimumWidth(80);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_sortMenu = new SortMenuView(m_controller.viewModel(), false, bar);
    row->addWidget(m_sortMenu, 0, Qt::AlignVCenter);
    m_health = new HealthWidgetCompactView(0, bar);
    row->addWidget(m_health, 0, Qt::AlignVCenter);
    m_viewMode = new ViewModeToggle(bar);
    connect(m_viewMode, &ViewModeToggle::viewModeChosen, this, &ContentView::viewModeChosen);
    row->addWidget(m_viewMode, 0, Qt::AlignVCenter);
    m_sync = new SyncIndicatorView(bar);
    row->addWidget(m_sync, 0, Qt::AlignVCenter);
    return bar;
}

void ContentView::setPersistence(const QString &status, const QString &error)
{
    m_sync->setPersistence(status, error);
}

void ContentView::setViewMode(const QString &viewMode)
{
    m_viewMode->setViewMode(viewMode);
}

bool ContentView::showingEmptyState() const
{
    return m_stack->currentWidget() != m_grid;
}

void ContentView::refreshList()
{
    const WarrantyList &all = m_controller.warranties();
    const Moment moment = Moment::of(m_clock);
    WarrantyList shown = m_controller.viewModel().filteredWarranties(all, moment);
    m_stack->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    m_model->setWarranties(std::move(shown));
    m_health->setPercentage(WarrantyViewModel::healthPercentage(all, moment));
}

void ContentView::refreshTitle()
{
    m_title->setText(m_controller.title());
}

void ContentView::applyTheme()
{
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Theme::instance()[NamedColor::TextPrimary]);
    m_title->setPalette(palette);
    m_search->actions().first()->setIcon(
        IconProvider::icon(QStringLiteral("magnifyingglass"), Theme::instance()[NamedColor::TextTertiary]));
}

void ContentView::placeAddButton()
{
    const QSize size = m_addButton->sizeHint();
    m_addButton->setGeometry(m_detail->width() - kAddButtonPadding - size.width(),
                             m_detail->height() - kAddButtonPadding - size.height(), size.width(), size.height());
    m_addButton->raise();
}

bool ContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_detail && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the window comes on screen, not when it is merely uncovered.
    if (!event->spontaneous())
        m_controller.handleAppear();
}

void ContentView::presentAddSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    if (!vm.showingAddSheet()) {
        if (m_addSheet)
            m_addSheet->close();
        return;
    }
    if (m_addSheet)
        return;
    m_addSheet = m_sheets.addSheet(vm, m_controller.importedReceiptData(), this);
    m_addSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_addSheet->setWindowModality(Qt::WindowModal);
    connect(m_addSheet, &QDialog::finished, this, [this] { m_controller.addSheetClosed(); });
    m_addSheet->open();
}

void ContentView::presentDetailSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    if (!vm.showingDetailSheet()) {
        if (m_detailSheet)
            m_detailSheet->close();
        return;
    }
    if (m_detailSheet)
        return;
    m_detailSheet = m_sheets.detailSheet(vm.selectedWarranty(), vm, this);
    m_detailSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_detailSheet->setWindowModality(Qt::WindowModal);
    connect(m_detailSheet, &QDialog::finished, this, [this] { m_controller.viewModel().setShowingDetailSheet(false); });
    m_detailSheet->open();
}

void ContentView::presentStatisticsSheet()
{
    WarrantyViewModel &vm = m_controller.viewModel();
    if (!vm.showingStatisticsSheet()) {
        if (m_statisticsSheet)
            m_statisticsSheet->close();
        return;
    }
    if (m_statisticsSheet)
        return;
    m_statisticsSheet = m_sheets.statisticsSheet(m_controller.warranties(), this);
    m_statisticsSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_statisticsSheet->setWindowModality(Qt::WindowModal);
    connect(m_statisticsSheet, &QDialog::finished, this,
            [this] { m_controller.viewModel().setShowingStatisticsSheet(false); });
    m_statisticsSheet->open();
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
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(QStringLiteral("Supprimer cette garantie ?"));
    box->setText(QStringLiteral("Supprimer cette garantie ?"));
    box->setInformativeText(QStringLiteral("Cette action est irréversible."));
    QPushButton *remove = box->addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    connect(box, &QMessageBox::finished, this, [this, box, remove] {
        if (box->clickedButton() == remove)
            m_controller.deleteConfirmedWarranty();
        m_controller.closeDeleteConfirmation();
    });
    m_deleteConfirmation = box;
    box->open();
}

} // namespace kestrova
