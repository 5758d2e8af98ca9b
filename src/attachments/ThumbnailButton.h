#pragma once

#include <QAbstractButton>
#include <QImage>

namespace kestrova {

// A pressable preview of an attachment's bytes: the small picture (first page of a PDF, else the
// image) is decoded off the interface thread, and only the picture of the latest bytes is kept.
// How the picture is framed and captioned is the subclass's.
class ThumbnailButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ThumbnailButton(QWidget *parent = nullptr);

    void setBytes(const QByteArray &bytes);
    const QByteArray &bytes() const { return m_bytes; }
    bool isPDF() const { return m_isPDF; }
    bool isLoaded() const { return m_loaded; }

signals:
    void loaded();

protected:
    // Null until loaded, and for bytes that give no picture.
    const QImage &thumbnail() const { return m_thumbnail; }

private:
    QByteArray m_bytes;
    bool m_isPDF = false;
    bool m_loaded = false;
    QImage m_thumbnail;
    quint64 m_generation = 0;
};

} // namespace kestrova
