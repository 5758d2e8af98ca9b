#pragma once

#include <QBuffer>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace kestrova {

// The one PDF display: all pages in one vertical scroll, scaled to the width, on black.
// Bytes that are no PDF leave it black and empty.
class PDFPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PDFPreviewView(const QByteArray &data, QWidget *parent = nullptr);
    ~PDFPreviewView() override;

    // Only takes effect while no document is shown: a shown document stays on screen,
    // a caller that needs other bytes makes a new view.
    void setData(const QByteArray &data);

    bool hasDocument() const;
    QPdfDocument *document() const { return m_document; }
    QPdfView *pdfView() const { return m_view; }

private:
    void load(const QByteArray &data);

    // The document reads its pages lazily from this buffer, so it lives as long as the document.
    QBuffer m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
};

} // namespace kestrova
