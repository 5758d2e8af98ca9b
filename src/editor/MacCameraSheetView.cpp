/*
 * A fixed-size dialog that shows a camera's live picture, takes one photo on request, offers it
 * for approval and hands the approved photo over as JPEG bytes. All decisions sit in the
 * controller. Its signals set the preview's camera and message, enable the capture button, switch
 * the stacked widget between the live block (index 0) and the approval block (index 1), report the
 * captured bytes and ask for dismissal. The buttons only forward clicks to controller slots. The
 * camera starts in showEvent and is stopped in done and hideEvent. m_delivered decides whether a
 * dismissal ends as Accepted or Rejected.
 */
#include "editor/MacCameraSheetView.h"

#include "editor/CameraPreviewView.h"
#include "editor/CameraSheetController.h"
#include "editor/CapturedPhotoView.h"
#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Upper bound on the live preview's height; in the fixed-size sheet it may get less.
constexpr int previewHeight = 350;
// One gap used between the dialog's rows and between the pieces inside each block, so everything
// stacks evenly.
constexpr int sheetSpacing = 20;

// Pixel size of the camera symbol on the capture button.
constexpr int captureSymbol = 16;

// The accent-filled look of the sheet's main actions; disabled, the look of the application's
// other disabled buttons, from its palette.
void makeProminent(QPushButton *button, const QString &padding)
{
    // The pressed state uses the accent darkened by a factor of 120, so it reads as the same
    // colour, only deeper.
    const QColor accent = Theme::instance().prominent();
    // Disabled colours come from the button's own palette, as colour names that can be put into
    // the style sheet.
    const auto disabled = [button](QPalette::ColorRole role) {
        return button->palette().color(QPalette::Disabled, role).name();
    };
    // The transparent edge keeps the enabled button as large as the disabled one with its outline.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid transparent;"
                       " border-radius: 6px; padding: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %4; color: %5; border-color: %6; }")
            .arg(accent.name(), padding, accent.darker(120).name(), disabled(QPalette::Button),
                 disabled(QPalette::ButtonText), disabled(QPalette::Mid)));
}

// A symbol in white on the accent, in the disabled text colour on a disabled button.
QIcon prominentIcon(const QString &symbol, int size, const QPalette &palette)
{
    // The normal icon is white. The disabled mode gets its own pixmaps at ratios 1 and 2, so it
    // stays sharp on standard and high-density screens.
    QIcon icon = IconProvider::icon(symbol, Qt::white, size);
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::ButtonText);
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(IconProvider::pixmap(symbol, size, disabled, ratio), QIcon::Disabled);
    return icon;
}

// In a QDialog, push buttons are auto-default unless told otherwise, so Return could press one of
// them; every sheet button turns that off.
QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The sheet's pieces stack with the same spacing as the sheet itself.
QVBoxLayout *sheetColumn(QWidget *piece)
{
    // Zero margins let each piece line up with the dialog's own 24-pixel margins.
    auto *column = new QVBoxLayout(piece);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sheetSpacing);
    return column;
}

// Only the leading stretch is added here; the caller adds the trailing stretch after its buttons,
// which centres them.
QHBoxLayout *centredRow(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addStretch();
    return row;
}

} // namespace

MacCameraSheetView::MacCameraSheetView(CameraBackendFactory cameraFactory, QWidget *parent)
    : QDialog(parent)
    , m_controller(new CameraSheetController(std::move(cameraFactory), this))
{
    // The window title and the header label show the same text.
    setWindowTitle(QStringLiteral("Scanner le ticket"));
    setFixedSize(sheetSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(sheetSpacing);
    layout->addWidget(buildHeader());

    // The order of addWidget fixes index 0 as the live block and index 1 as the approval block,
    // which showBlock and isShowingApproval rely on.
    m_blocks = new QStackedWidget(this);
    m_blocks->addWidget(buildLiveBlock());
    m_blocks->addWidget(buildApprovalBlock());
    layout->addWidget(m_blocks, 1);

    // Cancel is routed through the controller's closeCameraSheet, the same slot the header's close
    // button uses.
    auto *cancel = makeButton(QStringLiteral("Annuler"), "cancelButton", this);
    connect(cancel, &QPushButton::clicked, m_controller, &CameraSheetController::closeCameraSheet);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);

    // These connections use m_preview and m_captureButton, so they must come after buildLiveBlock
    // has created them.
    connect(m_controller, &CameraSheetController::cameraChanged, m_preview, &CameraPreviewView::setCamera);
    connect(m_controller, &CameraSheetController::problemChanged, m_preview, &CameraPreviewView::setMessage);
    connect(m_controller, &CameraSheetController::canCaptureChanged, m_captureButton,
            &QPushButton::setEnabled);
    connect(m_controller, &CameraSheetController::previewChanged, this, &MacCameraSheetView::showBlock);
    // The flag is set before the signal is emitted, so a dismissal that follows the delivery ends
    // as Accepted.
    connect(m_controller, &CameraSheetController::imageCaptured, this, [this](const QByteArray &jpeg) {
        m_delivered = true;
        emit imageCaptured(jpeg);
    });
    // The sheet ends as Accepted only if a photo was delivered earlier; any other way out is
    // Rejected.
    connect(m_controller, &CameraSheetController::dismissRequested, this,
            [this] { done(m_delivered ? Accepted : Rejected); });
}

MacCameraSheetView::~MacCameraSheetView() = default;

// The close symbol is sized to the height of the Title2 font, so it matches the title beneath it.
// The leading stretch pushes it to the right edge.
QWidget *MacCameraSheetView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *column = sheetColumn(header);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoRaise(true);
    const int closeSize = QFontMetrics(Typography::font(TextStyle::Title2)).height();
    close->setIcon(IconProvider::icon(QStringLiteral("xmark.circle.fill"),
                                      Theme::instance()[NamedColor::TextSecondary], closeSize));
    close->setIconSize(QSize(closeSize, closeSize));
    close->setToolTip(QStringLiteral("Fermer"));
    connect(close, &QToolButton::clicked, m_controller, &CameraSheetController::closeCameraSheet);
    row->addWidget(close);
    column->addLayout(row);
    auto *title = new QLabel(QStringLiteral("Scanner le ticket"), header);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignHCenter);
    title->setFont(Typography::font(TextStyle::Title2, QFont::Bold));
    column->addWidget(title);
    return header;
}

// Builds the preview and the capture button and keeps both in members, because the constructor's
// signal connections need them.
QWidget *MacCameraSheetView::buildLiveBlock()
{
    auto *block = new QWidget(this);
    auto *column = sheetColumn(block);
    m_preview = new CameraPreviewView(block);
    // The sheet is a fixed size: the live area takes what is left, up to its full height.
    m_preview->setMaximumHeight(previewHeight);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_preview, 1);
    m_captureButton = makeButton(QStringLiteral("Prendre la photo"), "captureButton", block);
    m_captureButton->setFont(Typography::font(TextStyle::Headline));
    m_captureButton->setIcon(
        prominentIcon(QStringLiteral("camera.fill"), captureSymbol, m_captureButton->palette()));
    makeProminent(m_captureButton, QStringLiteral("12px 24px"));
    // The button stays disabled until the controller's canCaptureChanged enables it.
    m_captureButton->setEnabled(false);
    connect(m_captureButton, &QPushButton::clicked, m_controller, &CameraSheetController::requestCapture);
    column->addWidget(m_captureButton, 0, Qt::AlignHCenter);
    return block;
}

// Builds the captured-photo view with a centred row holding Retake and the accent-coloured Use
// button; both buttons only call controller slots.
QWidget *MacCameraSheetView::buildApprovalBlock()
{
    auto *block = new QWidget(this);
    auto *column = sheetColumn(block);
    m_photo = new CapturedPhotoView(block);
    column->addWidget(m_photo, 1);
    auto *row = centredRow(16);
    auto *retake = makeButton(QStringLiteral("Reprendre"), "retakeButton", block);
    connect(retake, &QPushButton::clicked, m_controller, &CameraSheetController::retakePhoto);
    row->addWidget(retake);
    auto *use = makeButton(QStringLiteral("Utiliser cette photo"), "useButton", block);
    makeProminent(use, QStringLiteral("4px 12px"));
    connect(use, &QPushButton::clicked, m_controller, &CameraSheetController::useCapturedPhoto);
    row->addWidget(use);
    row->addStretch();
    column->addLayout(row);
    return block;
}

// Index 1 is the approval block, as set in the constructor.
bool MacCameraSheetView::isShowingApproval() const
{
    return m_blocks->currentIndex() == 1;
}

// Runs on every previewChanged signal.
void MacCameraSheetView::showBlock()
{
    const bool approval = m_controller->showPreview();
    // Leaving approval hands the photo view a null QImage, so the previous capture is no longer
    // held or shown.
    m_photo->setImage(approval ? m_controller->capturedImage() : QImage());
    m_blocks->setCurrentIndex(approval ? 1 : 0);
}

// QDialog::done hides the dialog, which also reaches hideEvent, so stopCamera can run twice on one
// exit.
void MacCameraSheetView::done(int result)
{
    // Escape, the window's close button and our own buttons all end here.
    m_controller->stopCamera();
    QDialog::done(result);
}

void MacCameraSheetView::showEvent(QShowEvent *event)
{
    // The base class runs first, so the camera starts only once the dialog is shown; each new
    // showing calls start again.
    QDialog::showEvent(event);
    m_controller->start();
}

void MacCameraSheetView::hideEvent(QHideEvent *event)
{
    // The camera stops before the base class handles the hide.
    m_controller->stopCamera();
    QDialog::hideEvent(event);
}

} // namespace kestrova
