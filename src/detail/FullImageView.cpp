/*
 * Shows one attachment in a dialog: a toolbar on top and a black stage below. PDF bytes go
 * straight into a PDFPreviewView. Any other bytes are decoded to an image on a background pool and
 * shown fitted once ready, and contentLoaded is then emitted. The toolbar closes the dialog, opens
 * PDFs through the desktop opener, and exports through the save panel. After a successful export,
 * a toast slides up from the stage's bottom edge while fading in, then leaves the same way after
 * m_toastDuration. An event filter on the stage keeps the toast centred when the stage is resized.
 */
#include "detail/FullImageView.h"

#include "detail/FittedImageView.h"
#include "detail/PDFPreviewView.h"
#include "platform/BackgroundWork.h"
#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"
#include "platform/files/DesktopFiles.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Gap in pixels between the bottom of a shown toast and the bottom of the stage; a 500 px stage
// with a 56 px toast puts the toast at y = 500 - 56 - 40 = 404.
constexpr int toastBottomSpace = 40;
// Used for both the slide and the fade, so they run together.
constexpr int toastAnimationMs = 250;

// Symbol size passed to IconProvider for the toolbar icons and the toast's check mark.
constexpr int toolbarSymbol = 16;

QString toastStyleSheet()
{
    const Theme &theme = Theme::instance();
    // Stands in for the translucent material behind the toast.
    const QColor background = withAlpha(theme[NamedColor::CardBackground], 0.85);
    // The object-name selectors limit the style to the toast frame and its labels. HexArgb keeps
    // the 0.85 alpha, which the default name() format would drop.
    return QStringLiteral("#saveSuccessToast { background: %1; border-radius: 12px; }"
                          "#saveSuccessToast QLabel { color: %2; background: transparent; }")
        .arg(background.name(QColor::HexArgb), theme[NamedColor::TextPrimary].name());
}

} // namespace

FullImageView::FullImageView(const QByteArray &imageData, const QString &label, DesktopFiles &files,
                             QWidget *parent, std::chrono::milliseconds toastDuration)
    : QDialog(parent), m_attachment(imageData), m_files(files), m_toastDuration(toastDuration)
{
    setWindowTitle(label);
    setMinimumSize(600, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar(label));
    // Stretch 1 gives the stage all the height the toolbar does not use.
    layout->addWidget(buildStage(), 1);
}

QWidget *FullImageView::buildToolbar(const QString &label)
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *close = new QPushButton(QStringLiteral("Fermer"), bar);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    auto *title = new QLabel(label, bar);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Typography::font(TextStyle::Headline));
    row->addWidget(title, 1);
    // The Open button exists only for PDFs; images offer close and export only.
    if (isPDF()) {
        auto *open = new QPushButton(QStringLiteral("Ouvrir"), bar);
        open->setIcon(IconProvider::icon(QStringLiteral("arrow.up.right.square"), palette().color(QPalette::ButtonText),
                                         toolbarSymbol));
        open->setObjectName(QStringLiteral("openButton"));
        connect(open, &QPushButton::clicked, this, &FullImageView::openInPreview);
        row->addWidget(open);
    }
    auto *exportButton = new QPushButton(QStringLiteral("Exporter"), bar);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setIcon(IconProvider::icon(QStringLiteral("square.and.arrow.up"),
                                             palette().color(QPalette::ButtonText), toolbarSymbol));
    connect(exportButton, &QPushButton::clicked, this, &FullImageView::exportFile);
    row->addWidget(exportButton);
    return bar;
}

QWidget *FullImageView::buildStage()
{
    auto *stage = new QWidget(this);
    stage->setAutoFillBackground(true);
    QPalette palette = stage->palette();
    palette.setColor(QPalette::Window, Qt::black);
    stage->setPalette(palette);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isPDF()) {
        // The PDF path is synchronous: m_loaded is set here and contentLoaded is not emitted for
        // it.
        m_content = new PDFPreviewView(m_attachment.bytes(), stage);
        layout->addWidget(m_content);
        m_loaded = true;
    } else {
        // The worker lambda captures only a copy of the bytes, not this, so decoding reads nothing
        // from the dialog.
        const QByteArray bytes = m_attachment.bytes();
        runInBackground<QImage>(
            outsideFilePool(), this, [bytes] { return AttachmentFile(bytes).image(); },
            [this, layout](const QImage &image) { showImage(layout, image); });
    }
    // Built after the PDF view, so it stacks above it as the later sibling; an image added later
    // needs the raise in showImage.
    m_toast = buildToast(stage);
    // Lets eventFilter see the stage's resizes and re-centre the toast.
    stage->installEventFilter(this);
    return stage;
}

void FullImageView::showImage(QVBoxLayout *layout, const QImage &image)
{
    // An image that failed to decode leaves the stage black, but the view still counts as loaded
    // and still emits contentLoaded.
    if (!image.isNull()) {
        m_content = new FittedImageView(image, layout->parentWidget());
        layout->addWidget(m_content);
        // The stage may already be visible when the decode finishes, and a child added to a shown
        // parent stays hidden until shown.
        m_content->show();
        // Keeps the toast above the image that was just added.
        if (m_toast)
            m_toast->raise();
    }
    m_loaded = true;
    emit contentLoaded();
}

QWidget *FullImageView::buildToast(QWidget *stage)
{
    auto *toast = new QFrame(stage);
    toast->setObjectName(QStringLiteral("saveSuccessToast"));
    toast->setStyleSheet(toastStyleSheet());
    auto *row = new QHBoxLayout(toast);
    row->setContentsMargins(16, 16, 16, 16);
    auto *icon = new QLabel(toast);
    icon->setPixmap(IconProvider::pixmap(QStringLiteral("checkmark.circle.fill"), toolbarSymbol,
                                         Theme::instance().standard(QStringLiteral("green")), devicePixelRatioF()));
    row->addWidget(icon);
    auto *text = new QLabel(QString::fromUtf8("Fichier exporté"), toast);
    text->setFont(Typography::font(TextStyle::Body));
    row->addWidget(text);
    // The toast starts transparent and hidden; only setShowingSaveSuccess fades it in.
    m_toastOpacity = new QGraphicsOpacityEffect(toast);
    m_toastOpacity->setOpacity(0.0);
    toast->setGraphicsEffect(m_toastOpacity);
    toast->hide();
    return toast;
}

bool FullImageView::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only to resizes of the stage, the toast's parent, and never swallows the event.
    if (event->type() == QEvent::Resize && m_toast && watched == m_toast->parent())
        placeToast();
    return QDialog::eventFilter(watched, event);
}

QPoint FullImageView::toastPosition(bool shown) const
{
    const auto *stage = m_toast->parentWidget();
    // Centres horizontally; a 600 px stage and a 200 px toast give x = 200. When hidden, y equals
    // the stage height, just below its visible area.
    const int x = (stage->width() - m_toast->width()) / 2;
    return {x, shown ? stage->height() - m_toast->height() - toastBottomSpace : stage->height()};
}

void FullImageView::placeToast()
{
    // Sizes the toast to its contents first, so the centring uses its real width.
    m_toast->adjustSize();
    // While m_toastAnimation is set, the position is left to the animation.
    if (!m_toastAnimation)
        m_toast->move(toastPosition(m_showingSaveSuccess));
}

void FullImageView::openInPreview()
{
    m_attachment.openInPreview(m_files.opener);
}

void FullImageView::exportFile()
{
    // A cancelled or failed export shows no toast.
    if (m_attachment.exportFile(m_files.savePanel, this) != AttachmentFile::ExportResult::exported)
        return;
    setShowingSaveSuccess(true);
    // Each export schedules its own reset; the first one due hides the toast.
    QTimer::singleShot(m_toastDuration, this, [this] { setShowingSaveSuccess(false); });
}

void FullImageView::setShowingSaveSuccess(bool showing)
{
    // A repeated request for the current state does nothing, so a second export while the toast is
    // shown does not restart the slide.
    if (showing == m_showingSaveSuccess)
        return;
    m_showingSaveSuccess = showing;
    // The toast rises from the bottom edge while fading in, and leaves the same way.
    if (m_toastAnimation)
        m_toastAnimation->stop();
    m_toast->adjustSize();
    auto *move = new QPropertyAnimation(m_toast, "pos");
    // A visible toast starts from where it is, so reversing mid-flight does not jump; a hidden one
    // starts just below the stage.
    move->setStartValue(m_toast->isVisible() ? m_toast->pos() : toastPosition(false));
    move->setEndValue(toastPosition(showing));
    auto *fade = new QPropertyAnimation(m_toastOpacity, "opacity");
    // With no start value, the fade starts from the current opacity, so an interrupted fade
    // continues smoothly.
    fade->setEndValue(showing ? 1.0 : 0.0);
    auto *group = new QParallelAnimationGroup(m_toast);
    for (QPropertyAnimation *animation : {move, fade}) {
        animation->setDuration(toastAnimationMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        group->addAnimation(animation);
    }
    if (showing) {
        m_toast->show();
        m_toast->raise();
    } else {
        // Hiding waits for the fade-out to finish, so the toast stays visible while it leaves.
        connect(group, &QAbstractAnimation::finished, m_toast, &QWidget::hide);
    }
    m_toastAnimation = group;
    // DeleteWhenStopped frees the group and both animations once they end or are stopped.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kestrova
