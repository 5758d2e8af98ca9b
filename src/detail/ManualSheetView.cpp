/*
 * Runs the "Notice produit" dialog by mirroring a ManualSheetController's state in a page stack: a
 * loading page, an unavailable page, and a PDF preview page that is made on first need. The
 * constructor builds the top bar and the two fixed pages, then connects three signals: controller
 * state changes go to showState, theme changes to applyTheme, and the dialog's end to stopLoading.
 * The search itself starts in showEvent, and the controller lets it run only once. The save and
 * web search buttons hand their work to the controller and the URL opener, and any failure they
 * report appears in an alert box.
 */
#include "detail/ManualSheetView.h"

#include "attachments/PDFPreviewView.h"
#include "detail/ManualSheetController.h"
#include "detail/SheetCloseButton.h"
#include "detail/TileButton.h"
#include "platform/UrlOpener.h"
#include "ui/ActivityIndicator.h"
#include "ui/AlertBox.h"
#include "ui/IconProvider.h"
#include "ui/SavingCursor.h"
#include "ui/TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Gives the page a margin-free column that opens with a stretch. Callers add their widgets and
// then a closing stretch, so the two stretches share the spare height and the content sits
// vertically centred.
QVBoxLayout *centredColumn(QWidget *page, int spacing)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch();
    return layout;
}

} // namespace

ManualSheetView::ManualSheetView(WarrantyPtr warranty, IcecatService &service, SavePanel &savePanel,
                                 UrlOpener &browser, PrivateTempFolder &temporary, QWidget *parent)
    : QDialog(parent)
    , m_controller(new ManualSheetController(std::move(warranty), service, temporary, this))
    , m_savePanel(savePanel)
    , m_browser(browser)
    , m_pages(new QStackedWidget(this))
    , m_saver(new UserFileSaver(this))
{
    // Uses m_saver, so the saver must already exist when this runs, which the initializer list
    // ensures.
    showSavingCursor(this, *m_saver);
    setWindowTitle(QStringLiteral("Notice produit"));
    setMinimumSize(500, 600);
    resize(560, 720);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    // The loading page goes into the stack first, so it is the current page even before showState
    // runs.
    m_loadingPage = manualLoadingView();
    m_unavailablePage = unavailableView();
    m_pages->addWidget(m_loadingPage);
    m_pages->addWidget(m_unavailablePage);
    layout->addWidget(m_pages, 1);
    connect(m_controller, &ManualSheetController::stateChanged, this, &ManualSheetView::showState);
    // A lookup ends with its sheet.
    connect(this, &QDialog::finished, m_controller, &ManualSheetController::stopLoading);
    // applyTheme sets icons on m_saveButton and m_unavailableSymbol, so it can only run once both
    // pages and the top bar exist, as they do here.
    connect(&Theme::instance(), &Theme::changed, this, &ManualSheetView::applyTheme);
    applyTheme();
    // Shows the controller's first state, which is loading with its search text, before any
    // stateChanged arrives. It reads every widget built above, so it has to stay last.
    showState();
}

// Children go first: the controller, and with it any request in flight, before the views it updates.
ManualSheetView::~ManualSheetView()
{
    delete m_controller;
}

// The close button rejects the dialog, which emits finished and so stops any lookup through the
// connection made in the constructor.
QWidget *ManualSheetView::buildTopBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *close = new SheetCloseButton(bar);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    m_saveButton = new QToolButton(bar);
    m_saveButton->setAutoRaise(true);
    m_saveButton->setIconSize(QSize(20, 20));
    m_saveButton->setCursor(Qt::PointingHandCursor);
    m_saveButton->setAccessibleName(QStringLiteral("Enregistrer"));
    m_saveButton->setToolTip(QStringLiteral("Enregistrer"));
    connect(m_saveButton, &QToolButton::clicked, this, &ManualSheetView::saveManualPDF);
    auto *title = new TextLabel(QStringLiteral("Notice produit"), TextStyle::Headline,
                                NamedColor::TextPrimary, QFont::DemiBold, bar);
    title->setAlignment(Qt::AlignCenter);
    // Both ends are as wide, so that the title stays centred whether or not the save button shows.
    auto *trailing = new QWidget(bar);
    auto *trailingLayout = new QHBoxLayout(trailing);
    trailingLayout->setContentsMargins(0, 0, 0, 0);
    trailingLayout->addStretch();
    trailingLayout->addWidget(m_saveButton);
    trailing->setFixedWidth(close->sizeHint().width());
    layout->addWidget(close);
    layout->addWidget(title, 1);
    layout->addWidget(trailing);
    return bar;
}

QWidget *ManualSheetView::manualLoadingView()
{
    // Made without a parent; adding it to the stack gives it one.
    auto *page = new QWidget;
    QVBoxLayout *layout = centredColumn(page, 16);
    // The platform's indicator at 1.4 times its size.
    auto *spinner = new ActivityIndicator(28, page);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    // Starts empty; showState fills it from the state's message each time a loading state arrives.
    m_loadingMessage = new TextLabel(QString(), TextStyle::Subheadline, NamedColor::TextSecondary, page);
    m_loadingMessage->setAlignment(Qt::AlignCenter);
    m_loadingMessage->setWordWrap(true);
    layout->addWidget(m_loadingMessage);
    layout->addStretch();
    return page;
}

QWidget *ManualSheetView::unavailableView()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = centredColumn(page, 20);
    m_unavailableSymbol = new QLabel(page);
    m_unavailableSymbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_unavailableSymbol);
    m_unavailableMessage = new TextLabel(QString(), TextStyle::Subheadline, NamedColor::TextSecondary, page);
    m_unavailableMessage->setAlignment(Qt::AlignCenter);
    m_unavailableMessage->setWordWrap(true);
    m_unavailableMessage->setContentsMargins(32, 0, 32, 0);
    layout->addWidget(m_unavailableMessage);
    // Shown on the unavailable page in both error and notFound; a click opens the browser's web
    // search for the manual.
    m_webSearchButton = new TileButton(QStringLiteral("safari"), QStringLiteral("Rechercher sur le web"),
                                       {TileButton::Arrangement::row, TextStyle::Subheadline, QFont::Medium,
                                        16, 10, 10, TileButton::fill(NamedColor::CardBackground),
                                        [] { return Theme::instance()[NamedColor::TextPrimary]; }, 20},
                                       page);
    connect(m_webSearchButton, &QAbstractButton::clicked, this, &ManualSheetView::searchManualOnWeb);
    layout->addWidget(m_webSearchButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *ManualSheetView::currentPage() const
{
    return m_pages->currentWidget();
}

QMessageBox *ManualSheetView::saveFailure() const
{
    return m_saveFailure;
}

// Runs on every show, but loadManual does nothing after its first call, so showing the dialog
// again does not start a second search.
void ManualSheetView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_controller->loadManual();
}

void ManualSheetView::showState()
{
    const ManualState &state = m_controller->state();
    // Saving makes sense only with a manual in hand, so the button is hidden in every other state.
    m_saveButton->setVisible(state.kind == ManualState::Kind::found);
    switch (state.kind) {
    case ManualState::Kind::loading:
        m_loadingMessage->setText(state.message);
        m_pages->setCurrentWidget(m_loadingPage);
        return;
    case ManualState::Kind::found:
        // The preview is built from the bytes of the first found state. Later found states reuse
        // it and do not pass it their bytes.
        if (!m_preview) {
            m_preview = new PDFPreviewView(state.pdfData, m_pages);
            m_pages->addWidget(m_preview);
        }
        m_pages->setCurrentWidget(m_preview);
        return;
    // Both cases share one page; unavailableMessage gives fixed wording for notFound and the
    // stored failure text for error.
    case ManualState::Kind::error:
    case ManualState::Kind::notFound:
        m_unavailableMessage->setText(state.unavailableMessage());
        m_pages->setCurrentWidget(m_unavailablePage);
        return;
    }
}

void ManualSheetView::applyTheme()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(background);
    // Without this the Window colour set above would not be painted behind the dialog's children.
    setAutoFillBackground(true);
    m_saveButton->setIcon(IconProvider::icon(QStringLiteral("square.and.arrow.up"),
                                             Theme::instance()[NamedColor::StatusActive], 20));
    // Drawn at the widget's device pixel ratio so the 48-point symbol stays sharp on high-density
    // screens.
    m_unavailableSymbol->setPixmap(IconProvider::pixmap(QStringLiteral("doc.text.magnifyingglass"), 48,
                                                        Theme::instance()[NamedColor::TextTertiary],
                                                        devicePixelRatioF()));
}

void ManualSheetView::saveManualPDF()
{
    // The returned flag is ignored: with no manual the controller returns false and never calls
    // this callback. A cancelled save panel comes back as success, so only a real write or copy
    // failure raises the alert.
    m_controller->saveManualPDF(m_savePanel, this, *m_saver, [this](const Result<> &saved) {
        if (!saved)
            m_saveFailure = openFailureAlert(this, QStringLiteral("Enregistrement impossible"),
                                             saved.error().description);
    });
}

void ManualSheetView::searchManualOnWeb()
{
    // Opens the controller's web search address; only a failed open raises an alert, carrying the
    // opener's description.
    m_browser.openUrl(m_controller->webSearchURL(), this, [this](const Result<> &opened) {
        if (!opened)
            openNotOpenedAlert(this, opened.error().description);
    });
}

} // namespace kestrova
