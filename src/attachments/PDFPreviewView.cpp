#include "attachments/PDFPreviewView.h"

#include "attachments/PdfPageLayout.h"
#include "attachments/PdfPageSource.h"
#include "attachments/PdfPagesView.h"
#include "platform/BackgroundWork.h"
#include "platform/ocr/OCRError.h"
#include "platform/pdf/PdfWorker.h"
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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    layout->addWidget(m_error);
    layout->addWidget(m_note);
    // The pages take the focus so the keyboard can scroll them, and draw no focus of their own.
    new FocusRingOverlay(*this);
    load(data);
}

PDFPreviewView::~PDFPreviewView() = default;

void PDFPreviewView::setData(const QByteArray &data)
{
    if (!hasDocument())
        load(data);
}

bool PDFPreviewView::isShowingError() const
{
    return !m_error->isHidden();
}

QString PDFPreviewView::note() const
{
    return m_note->isHidden() ? QString() : m_note->text();
}

int PDFPreviewView::pageCount() const
{
    return m_pages->pageLayout().pageCount();
}

void PDFPreviewView::load(const QByteArray &data)
{
    ++m_generation;
    m_checking = true;
    if (m_origin == Origin::ours)
        open(data);
    else
        check(data);
}

void PDFPreviewView::check(const QByteArray &data)
{
    const quint64 generation = m_generation;
    runInBackground<PdfWorker::Outcome>(
        outsideFilePool(), this,
        [data] {
            PdfWorkerRequest request;
            request.task = PdfWorkerRequest::Task::check;
            request.pages = checkedPages;
            request.scale = checkScale;
            request.pdf = data;
            return PdfWorker::standard().run(request);
        },
        [this, data, generation](const PdfWorker::Outcome &outcome) {
            if (generation != m_generation)
                return;
            if (outcome && outcome->opened) {
                if (outcome->checkedPages < outcome->pageCount)
                    showNote(outcome->checkedPages);
                open(data, outcome->checkedPages);
                return;
            }
            // Bytes that are no PDF stay black; a PDF that was not shown says so.
            if (!outcome || outcome->pageCount > 0)
                showError();
            finish();
        });
}

void PDFPreviewView::open(const QByteArray &data, int pages)
{
    const quint64 generation = m_generation;
    runInBackground<std::shared_ptr<PdfPageSource>>(
        outsideFilePool(), this, [data, pages] { return PdfPageSource::open(data, pages); },
        [this, generation](const std::shared_ptr<PdfPageSource> &source) {
            if (generation != m_generation)
                return;
            if (source) {
                m_source = source;
                m_error->hide();
                m_pages->show();
                m_pages->setSource(source);
            }
            finish();
        });
}

void PDFPreviewView::finish()
{
    m_checking = false;
    emit checked();
}

void PDFPreviewView::showError()
{
    m_pages->hide();
    m_note->hide();
    m_error->show();
}

void PDFPreviewView::showNote(int shownPages)
{
    m_note->setText(shownPages == 1
                        ? QStringLiteral("Seule la première page est affichée.")
                        : QStringLiteral("Seules les %1 premières pages sont affichées.").arg(shownPages));
    m_note->show();
}

} // namespace kestrova
