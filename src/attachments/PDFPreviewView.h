#pragma once

#include "attachments/PdfPageCheck.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace kestrova {

class ActivityIndicator;
class PdfPageSource;
class PdfPagesView;

// The one PDF display: all pages in one vertical scroll, scaled to the width, on black.
// No bytes leave it black and empty. A document from outside is first drawn by the PDF worker,
// under its limits: its first page alone, shown as soon as it passes, then the rest, added as far
// as the check goes and the pages left out said. A document of which no page can be shown says it
// cannot be read instead of taking the application down. Every page is then drawn, however large,
// within the pixel budget (PdfPagesView). A sign of work turns until the first page is drawn.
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
    // The bytes are still being checked or opened, the first page possibly shown already.
    bool isChecking() const { return m_checking; }
    bool isShowingError() const;
    bool isShowingLoadingSign() const;
    // What is said under the pages when not all of them are shown; empty when all are.
    QString note() const;
    // Pages shown.
    int pageCount() const;
    PdfPagesView *pagesView() const { return m_pages; }

signals:
    // Pages were put on screen: the first ones, or more of them.
    void pagesShown();
    // The check and opening of the bytes ended, shown or not.
    void checked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What comes once the worker has answered, once pages are open.
    using Answered = std::function<void(const PdfWorker::Outcome &)>;
    using Opened = std::function<void()>;

    void load(const QByteArray &data);
    void check(const QByteArray &data, int pages, Answered answered);
    void checkFirstPage(const QByteArray &data);
    void checkRest(const QByteArray &data);
    void open(const QByteArray &data, int pages, Opened opened);
    void showPages(const std::shared_ptr<PdfPageSource> &source);
    void finish();
    void showError();

    Origin m_origin;
    bool m_checking = false;
    PdfPageCheck m_pageCheck;
    // Only the answer for the latest bytes counts.
    quint64 m_generation = 0;
    std::shared_ptr<PdfPageSource> m_source;
    PdfPagesView *m_pages;
    QLabel *m_error;
    QLabel *m_note;
    ActivityIndicator *m_loadingSign;
};

} // namespace kestrova
