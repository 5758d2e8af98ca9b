/*
 * A form row for one photo attachment, either the receipt or the product photo. It holds no copy
 * of the data it acts on. On each changed signal from the controller it reads the stored bytes for
 * its target and switches between the add button alone and the caption, retake, remove and
 * thumbnail set. Clicks go back to the controller as showPhotoCamera or removeAttachment for that
 * target. Pressing the thumbnail opens a full-size viewer sheet.
 */
#include "editor/PhotoRow.h"

#include "attachments/FullImageView.h"
#include "editor/AttachmentThumbnail.h"
#include "ui/IconProvider.h"
#include "ui/SheetPresentation.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Created without a parent; the row's layout adopts the button when it is added.
QToolButton *symbolButton(const QString &symbol, NamedColor color, int size)
{
    auto *button = new QToolButton;
    button->setIcon(IconProvider::icon(symbol, Theme::instance()[color], size));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The member widgets are created without parents in the initialiser list and are reparented by the
// layouts below.
PhotoRow::PhotoRow(AddWarrantyController &controller, Target target, DesktopFiles &files, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_target(target)
    , m_files(files)
    , m_added(new QLabel(QString::fromUtf8("Photo ajoutée")))
    , m_retake(
          symbolButton(QStringLiteral("arrow.triangle.2.circlepath.camera"), NamedColor::StatusActive, 18))
    , m_remove(symbolButton(QStringLiteral("trash"), NamedColor::StatusExpired, 18))
    , m_add(symbolButton(QStringLiteral("plus.circle.fill"), NamedColor::StatusActive, 24))
    , m_thumbnail(new AttachmentThumbnail)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleLabel = new QLabel(title(target));
    titleLabel->setFont(Typography::font(TextStyle::Subheadline));
    texts->addWidget(titleLabel);
    m_added->setFont(Typography::font(TextStyle::Caption));
    m_added->setStyleSheet(
        QStringLiteral("color: %1;").arg(Theme::instance()[NamedColor::StatusActive].name()));
    texts->addWidget(m_added);
    row->addLayout(texts);
    row->addStretch();
    row->addWidget(m_retake);
    row->addSpacing(8);
    row->addWidget(m_remove);
    row->addWidget(m_add);
    column->addLayout(row);
    column->addWidget(m_thumbnail);

    // Retake and add both open the camera for the same target; only their visibility differs.
    connect(m_retake, &QToolButton::clicked, this, [this] { m_controller.showPhotoCamera(m_target); });
    connect(m_add, &QToolButton::clicked, this, [this] { m_controller.showPhotoCamera(m_target); });
    connect(m_remove, &QToolButton::clicked, this, [this] { m_controller.removeAttachment(m_target); });
    connect(m_thumbnail, &AttachmentThumbnail::clicked, this, &PhotoRow::showPreview);
    connect(&m_controller, &AddWarrantyController::changed, this, &PhotoRow::refresh);
    // The first refresh makes the row match the current data before any changed signal arrives.
    refresh();
}

QString PhotoRow::title(Target target)
{
    return target == Target::receipt ? QStringLiteral("Ticket de caisse")
                                     : QStringLiteral("Photo du produit");
}

// Returns a reference into the controller's fields, chosen by the target.
const std::optional<QByteArray> &PhotoRow::bytes() const
{
    const EditorFields &fields = m_controller.fields();
    return m_target == Target::receipt ? fields.receiptImageData : fields.productImageData;
}

void PhotoRow::refresh()
{
    const bool present = bytes().has_value();
    m_added->setVisible(present);
    m_retake->setVisible(present);
    m_remove->setVisible(present);
    // Exactly one state shows: add alone when there are no bytes, or the caption, retake and
    // remove when there are.
    m_add->setVisible(!present);
    // Decoding a thumbnail is not free: only when the bytes changed.
    if (bytes() != m_shown) {
        // m_shown is the copy last handed to the thumbnail. When the attachment is removed, the
        // thumbnail gets an empty QByteArray.
        m_shown = bytes();
        m_thumbnail->setBytes(m_shown.value_or(QByteArray()));
    }
    m_thumbnail->setVisible(present);
}

void PhotoRow::showPreview()
{
    // Nothing opens if the attachment is gone by the time the thumbnail is pressed.
    if (!bytes())
        return;
    auto *viewer = new FullImageView(*bytes(), title(m_target), m_files, window());
    // Parented to the top-level window and deleted on close, so each preview frees itself.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    openSheet(*viewer);
}

} // namespace kestrova
