#pragma once

#include "platform/camera/CameraBackend.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kestrova {

// The live picture of a camera session, filling the view and cropped, in a rounded area with
// a grey outline. A session that never delivers a frame leaves the area empty.
class CameraPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 12;

    explicit CameraPreviewView(QWidget *parent = nullptr);

    void setCamera(CameraBackend *camera);
    CameraBackend *camera() const { return m_camera; }
    bool hasFrame() const { return !m_frame.isNull(); }
    // Said in the empty area when the camera cannot be used.
    void setMessage(const QString &message);
    const QString &message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame(const QImage &frame);

    QPointer<CameraBackend> m_camera;
    QImage m_frame;
    QString m_message;
};

} // namespace kestrova
