#pragma once

#include <QBuffer>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace kestrova {

// The one PDF display: all pages in one vertical scroll, scaled to the width, on black.
// Bytes that are no PDF leave it black and empty. A document from outside is first drawn
// whole by the PDF worker, under its limits; only one that passes is shown here, and one that
// exceeds them says it cannot be read instead of taking the application down. A page that,
// fitted to the current width, would be drawn over the pixel budget says the same.
class PDFPreviewView : public QWidget {
    Q_OBJECT
public:
    enum class Origin { outside, ours };

    // Pages drawn by the check; later pages of a longer document are shown unchecked.
    static constexpr int checkedPages = 500;
    static constexpr qreal checkScale = 0.25;

    explicit PDFPreviewView(const QByteArray &data, QWidget *parent = nullptr,
                            Origin origin = Origin::outside);
    ~PDFPreviewView() override;

    // Only takes effect while no document is shown: a shown document stays on screen,
    // a caller that needs other bytes makes a new view.
    void setData(const QByteArray &data);

    bool hasDocument() const;
    bool isChecking() const { return m_checking; }
    bool isShowingError() const;
    QPdfDocument *document() const { return m_document; }
    QPdfView *pdfView() const { return m_view; }

signals:
    // The check of outside bytes ended, shown or not.
    void checked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load(const QByteArray &data);
    bool pagesFitWidth() const;
    void refuseOversizedPages();
    void check(const QByteArray &data);
    void showDocument(const QByteArray &data);
    void showError();

    Origin m_origin;
    bool m_checking = false;
    // Only the answer for the latest bytes counts.
    quint64 m_generation = 0;
    // The document reads its pages lazily from this buffer, so it lives as long as the document.
    QBuffer m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    QLabel *m_error;
};

} // namespace kestrova
