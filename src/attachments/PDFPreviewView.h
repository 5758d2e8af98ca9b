#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace kestrova {

class PdfPageSource;
class PdfPagesView;

// The one PDF display: all pages in one vertical scroll, scaled to the width, on black.
// Bytes that are no PDF leave it black and empty. A document from outside is first drawn
// by the PDF worker, under its limits; only the pages that pass are shown here, the rest said,
// and a document that fails says it cannot be read instead of taking the application down. Every page is
// then drawn, however large, within the pixel budget (PdfPagesView).
class PDFPreviewView : public QWidget {
    Q_OBJECT
public:
    enum class Origin { outside, ours };

    // Pages drawn by the check, and the only pages shown: a longer document shows its first ones.
    static constexpr int checkedPages = 500;
    static constexpr qreal checkScale = 0.25;

    explicit PDFPreviewView(const QByteArray &data, QWidget *parent = nullptr,
                            Origin origin = Origin::outside);
    ~PDFPreviewView() override;

    // Only takes effect while no document is shown: a shown document stays on screen,
    // a caller that needs other bytes makes a new view.
    void setData(const QByteArray &data);

    bool hasDocument() const { return m_source != nullptr; }
    // The bytes are still being checked or opened.
    bool isChecking() const { return m_checking; }
    bool isShowingError() const;
    // What is said under the pages when not all of them are shown; empty when all are.
    QString note() const;
    // Pages shown.
    int pageCount() const;
    PdfPagesView *pagesView() const { return m_pages; }

signals:
    // The check and opening of the bytes ended, shown or not.
    void checked();

private:
    void load(const QByteArray &data);
    void check(const QByteArray &data);
    void open(const QByteArray &data, int pages = checkedPages);
    void finish();
    void showError();
    void showNote(int shownPages);

    Origin m_origin;
    bool m_checking = false;
    // Only the answer for the latest bytes counts.
    quint64 m_generation = 0;
    std::shared_ptr<PdfPageSource> m_source;
    PdfPagesView *m_pages;
    QLabel *m_error;
    QLabel *m_note;
};

} // namespace kestrova
