/*
 * Builds the first step of adding a warranty: a drop zone, then an "ou" divider with the camera
 * and manual-entry buttons, or a busy indicator with the controller's status text. Drops and
 * button clicks go straight to AddWarrantyController slots, while a browse request from the drop
 * zone is re-emitted as the view's own signal. Each changed or statusChanged signal from the
 * controller reruns refresh, which swaps the two groups according to isScanning.
 */
#include "editor/ScanStepView.h"

#include "editor/AddWarrantyController.h"
#include "editor/DropZone.h"
#include "editor/PrimaryButton.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// A one-pixel rule whose colour is read from the theme when the line is made.
QFrame *borderLine()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::instance()[NamedColor::Border].name()));
    return line;
}

} // namespace

ScanStepView::ScanStepView(AddWarrantyController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_dropZone(new DropZone)
{
    // The builders run before anything else because they set m_divider, m_progress, m_buttons and
    // m_status, which the refresh call at the end reads.
    m_divider = buildDivider();
    m_progress = buildProgress();
    m_buttons = buildButtons();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // This stretch and the one after the progress block keep the drop zone and status centred
    // vertically and push the buttons to the bottom.
    layout->addStretch();
    auto *zoneRow = new QHBoxLayout;
    zoneRow->setContentsMargins(24, 0, 24, 0);
    zoneRow->addWidget(m_dropZone);
    layout->addLayout(zoneRow);
    layout->addWidget(m_divider);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addWidget(m_buttons);

    connect(m_dropZone, &DropZone::browseRequested, this, &ScanStepView::browseRequested);
    connect(m_dropZone, &DropZone::dropped, &m_controller, &AddWarrantyController::handleDrop);
    connect(&m_controller, &AddWarrantyController::changed, this, &ScanStepView::refresh);
    connect(&m_controller, &AddWarrantyController::statusChanged, this, &ScanStepView::refresh);
    // Sets the visibility and status text from the controller's current state before any signal
    // arrives.
    refresh();
}

QWidget *ScanStepView::buildDivider()
{
    auto *divider = new QWidget;
    auto *row = new QHBoxLayout(divider);
    row->setContentsMargins(40, 0, 40, 0);
    // Both lines get stretch factor 1, so the "ou" label sits centred between two equal rules.
    row->addWidget(borderLine(), 1);
    auto *text = new QLabel(QStringLiteral("ou"));
    text->setFont(Typography::font(TextStyle::Caption));
    text->setStyleSheet(QStringLiteral("color: %1; padding: 0 12px;")
                            .arg(Theme::instance()[NamedColor::TextTertiary].name()));
    row->addWidget(text);
    row->addWidget(borderLine(), 1);
    return divider;
}

QWidget *ScanStepView::buildProgress()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(16);
    auto *indicator = new QProgressBar;
    // A range of 0 to 0 makes QProgressBar show a busy indicator with no value.
    indicator->setRange(0, 0);
    indicator->setTextVisible(false);
    indicator->setFixedSize(180, 6);
    column->addWidget(indicator, 0, Qt::AlignHCenter);
    m_status = new QLabel;
    // Plain text, so status text from the controller is never read as rich text markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setFont(Typography::font(TextStyle::Subheadline));
    m_status->setStyleSheet(
        QStringLiteral("color: %1;").arg(Theme::instance()[NamedColor::TextSecondary].name()));
    column->addWidget(m_status);
    return block;
}

QWidget *ScanStepView::buildButtons()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(12);
    m_cameraButton =
        new PrimaryButton(QStringLiteral("camera.fill"), QStringLiteral("Ouvrir l'appareil photo"));
    column->addWidget(m_cameraButton);
    m_manualButton = new QPushButton(QStringLiteral("Saisir manuellement"));
    m_manualButton->setCursor(Qt::PointingHandCursor);
    m_manualButton->setFont(Typography::font(TextStyle::Subheadline, QFont::Medium));
    const Theme &theme = Theme::instance();
    m_manualButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px;"
                       " padding: 14px; }")
            .arg(theme[NamedColor::TextSecondary].name(), theme[NamedColor::CardBackground].name(),
                 theme[NamedColor::Border].name()));
    column->addWidget(m_manualButton);
    connect(m_cameraButton, &QPushButton::clicked, &m_controller, &AddWarrantyController::openCamera);
    connect(m_manualButton, &QPushButton::clicked, &m_controller, &AddWarrantyController::enterManually);
    return block;
}

void ScanStepView::refresh()
{
    // While scanning, the divider and buttons are hidden and the progress block shown, and the
    // reverse otherwise; the status text is set in both cases, even while hidden.
    const bool scanning = m_controller.isScanning();
    m_divider->setVisible(!scanning);
    m_buttons->setVisible(!scanning);
    m_progress->setVisible(scanning);
    m_status->setText(m_controller.statusText());
}

} // namespace kestrova
