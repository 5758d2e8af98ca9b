#pragma once

#include "editor/AddWarrantyController.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace kestrova {

class AttachmentThumbnail;
struct DesktopFiles;

// One attachment of the form (the receipt or the product photo): add, retake or remove it
// with the camera, and press its thumbnail to see it full size.
class PhotoRow : public QWidget {
    Q_OBJECT
public:
    using Target = AddWarrantyController::PhotoPickerType;

    PhotoRow(AddWarrantyController &controller, Target target, DesktopFiles &files,
             QWidget *parent = nullptr);

    static QString title(Target target);
    QToolButton *addButton() const { return m_add; }
    QToolButton *retakeButton() const { return m_retake; }
    QToolButton *removeButton() const { return m_remove; }
    QLabel *addedLabel() const { return m_added; }
    AttachmentThumbnail *thumbnail() const { return m_thumbnail; }

private:
    const std::optional<QByteArray> &bytes() const;
    void refresh();
    void showPreview();

    AddWarrantyController &m_controller;
    Target m_target;
    DesktopFiles &m_files;
    QLabel *m_added;
    QToolButton *m_retake;
    QToolButton *m_remove;
    QToolButton *m_add;
    AttachmentThumbnail *m_thumbnail;
    std::optional<QByteArray> m_shown;
};

} // namespace kestrova
