/*
 * Shows a PDF as pages in a PdfPagesView, with an error label, a note label and a loading sign
 * around them. load bumps a generation counter; bytes of our own are opened directly up to
 * checkedPages, while bytes from outside go to the PDF worker first, one page then up to
 * checkedPages, and each check that passes more pages is followed by an open of that many. Every
 * background answer is dropped once the generation has moved on. Each path that is not dropped
 * ends in finish, which writes the note and emits checked.
 */
#include "attachments/PDFPreviewView.h"

#include "attachments/PdfPageLayout.h"
#include "attachments/PdfPageSource.h"
#include "attachments/PdfPagesView.h"
#include "platform/BackgroundWork.h"
#include "platform/ocr/OCRError.h"
#include "platform/pdf/PdfWorker.h"
#include "ui/ActivityIndicator.h"
#include "ui/FocusRingOverlay.h"
#include "ui/Typography.h"

#include <QLabel>
#include <QVBoxLayout>

#include <climits>

namespace kestrova {

// The column of the longest pages must stay countable by a scroll bar.
static_assert(qint64(PDFPreviewView::checkedPages) * (PdfPageLayout::maxPageHeight + PdfPageLayout::margin) <
              INT_MAX);

PDFPreviewView::PDFPreviewView(const QByteArray &data, QWidget *parent, Origin origin)
    : QWidget(parent)
    , m_origin(origin)
    , m_pages(new PdfPagesView(this))
    , m_error(new QLabel(errorDescription(OCRError::invalidPDF), this))
    , m_note(new QLabel(this))
    , m_loadingSign(new ActivityIndicator(32, this))
{
    m_error->setObjectName(QStringLiteral("pdfErrorLabel"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setFont(Typography::font(TextStyle::Body));
    m_error->setStyleSheet(QStringLiteral("color: white; background: black;"));
    m_error->hide();
    m_note->setObjectName(QStringLiteral("pdfNoteLabel"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setFont(Typography::font(TextStyle::Footnote));
    m_note->setStyleSheet(QStringLiteral("color: white; background: black; padding: 4px;"));
    m_note->hide();
    m_loadingSign->setObjectName(QStringLiteral("pdfLoadingSign"));
    m_loadingSign->setAccessibleName(QString::fromUtf8("Chargement…"));
    // The viewer is black in both schemes.
    m_loadingSign->setScheme(ColorScheme::dark);
    m_loadingSign->hide();
    // The sign stays up until a strip is actually drawn, not merely until the pages are opened.
    connect(m_pages, &PdfPagesView::stripDrawn, m_loadingSign, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    layout->addWidget(m_error);
    layout->addWidget(m_note);
    // The pages take the focus so the keyboard can scroll them, and draw no focus of their own.
    new FocusRingOverlay(*this);
    // Loading comes last because its answers show and hide the labels and pages built above.
    load(data);
}

PDFPreviewView::~PDFPreviewView() = default;

void PDFPreviewView::setData(const QByteArray &data)
{
    // A view still checking, with no source yet, accepts the new bytes; the generation bump in
    // load then discards the answers for the older ones.
    if (!hasDocument())
        load(data);
}

bool PDFPreviewView::isShowingError() const
{
    return !m_error->isHidden();
}

bool PDFPreviewView::isShowingLoadingSign() const
{
    return !m_loadingSign->isHidden();
}

QString PDFPreviewView::note() const
{
    return m_note->isHidden() ? QString() : m_note->text();
}

int PDFPreviewView::pageCount() const
{
    return m_pages->pageLayout().pageCount();
}

void PDFPreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The sign is outside the layout, so it is re-centred by hand on every resize.
    m_loadingSign->move(rect().center() - m_loadingSign->rect().center());
}

void PDFPreviewView::load(const QByteArray &data)
{
    ++m_generation;
    // Reset so that a count or note from earlier bytes does not carry over.
    m_pageCheck = {};
    m_checking = !data.isEmpty();
    m_loadingSign->setVisible(m_checking);
    // No bytes are nothing to say: the caller may give them later.
    if (data.isEmpty())
        return;
    m_error->hide();
    m_pages->show();
    // Raised so the sign is drawn above the page view, which shares its area.
    m_loadingSign->raise();
    if (m_origin == Origin::ours)
        open(data, checkedPages, [this] { finish(); });
    else
        checkFirstPage(data);
}

void PDFPreviewView::check(const QByteArray &data, int pages, Answered answered)
{
    // The generation is taken at request time and compared when the answer comes back.
    const quint64 generation = m_generation;
    runInBackground<PdfWorker::Outcome>(
        outsideFilePool(), this,
        [data, pages] {
            PdfWorkerRequest request;
            request.task = PdfWorkerRequest::Task::check;
            request.pages = pages;
            request.scale = checkScale;
            request.pdf = data;
            return PdfWorker::standard().run(request);
        },
        [this, generation, answered = std::move(answered)](const PdfWorker::Outcome &outcome) {
            // A stale answer never calls `answered`, so it neither opens pages nor reaches finish.
            if (generation == m_generation)
                answered(outcome);
        });
}

void PDFPreviewView::checkFirstPage(const QByteArray &data)
{
    check(data, PdfPageCheck::firstPages, [this, data](const PdfWorker::Outcome &outcome) {
        m_pageCheck.firstChecked(outcome);
        if (m_pageCheck.isUnreadable()) {
            showError();
            finish();
            return;
        }
        // For a 40-page document whose first page passes, shownPages is 1, one page is opened, and
        // since 1 < 40 the rest is checked next.
        open(data, m_pageCheck.shownPages(), [this, data] {
            if (m_pageCheck.isRestToCheck())
                checkRest(data);
            else
                finish();
        });
    });
}

void PDFPreviewView::checkRest(const QByteArray &data)
{
    check(data, checkedPages, [this, data](const PdfWorker::Outcome &outcome) {
        m_pageCheck.restChecked(outcome);
        // If the rest check passes 30 of those 40 pages, 30 > 1 and a new source of 30 pages is
        // opened and added. If it passes none beyond the first, the clamp keeps 1, and finish
        // notes that only the first page is shown.
        if (m_pageCheck.shownPages() > pageCount())
            open(data, m_pageCheck.shownPages(), [this] { finish(); });
        else
            finish();
    });
}

void PDFPreviewView::open(const QByteArray &data, int pages, Opened opened)
{
    const quint64 generation = m_generation;
    runInBackground<std::shared_ptr<PdfPageSource>>(
        outsideFilePool(), this, [data, pages] { return PdfPageSource::open(data, pages); },
        [this, generation, opened = std::move(opened)](const std::shared_ptr<PdfPageSource> &source) {
            if (generation != m_generation)
                return;
            // A failed open shows the error only when nothing is on screen: pages already shown
            // stay. finish still runs so that checked is emitted, but `opened` is skipped, so no
            // further check follows.
            if (!source) {
                if (!hasDocument())
                    showError();
                return finish();
            }
            showPages(source);
            opened();
        });
}

void PDFPreviewView::showPages(const std::shared_ptr<PdfPageSource> &source)
{
    if (m_source)
        m_pages->addPages(source);
    else
        m_pages->setSource(source);
    m_source = source;
    emit pagesShown();
}

void PDFPreviewView::finish()
{
    m_checking = false;
    // The note counts the pages the view really holds, so it still matches the screen after a
    // failed second open.
    const QString note = m_pageCheck.note(pageCount());
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    // Once a document exists, hiding the sign is left to stripDrawn.
    if (!hasDocument())
        m_loadingSign->hide();
    emit checked();
}

void PDFPreviewView::showError()
{
    // The error replaces everything else, including a note from an earlier attempt.
    m_pages->hide();
    m_note->hide();
    m_loadingSign->hide();
    m_error->show();
}

} // namespace kestrova
