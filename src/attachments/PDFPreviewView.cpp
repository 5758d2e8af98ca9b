#include "attachments/PDFPreviewView.h"

#include "attachments/PdfFitBudget.h"
#include "platform/BackgroundWork.h"
#include "platform/ocr/OCRError.h"
#include "platform/pdf/PdfWorker.h"
#include "ui/Typography.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrova {

PDFPreviewView::PDFPreviewView(const QByteArray &data, QWidget *parent, Origin origin)
    : QWidget(parent)
    , m_origin(origin)
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
    , m_error(new QLabel(errorDescription(OCRError::invalidPDF), this))
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    m_view->setPalette(palette);
    m_view->viewport()->setPalette(palette);
    m_view->viewport()->setAutoFillBackground(true);
    m_view->setDocument(m_document);
    // Sees each new width before the view lays its pages out and draws them.
    m_view->viewport()->installEventFilter(this);

    m_error->setObjectName(QStringLiteral("pdfErrorLabel"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setFont(Typography::font(TextStyle::Body));
    m_error->setStyleSheet(QStringLiteral("color: white; background: black;"));
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_error);
    load(data);
}

PDFPreviewView::~PDFPreviewView()
{
    // Children would go only after m_buffer: stop the view's render thread, then close the
    // document, while the bytes they read are still there. The viewport's filter goes first: the
    // view's own destructor still sends it events once it is no longer a scroll area.
    m_view->viewport()->removeEventFilter(this);
    delete m_view;
    delete m_document;
}

void PDFPreviewView::setData(const QByteArray &data)
{
    if (!hasDocument())
        load(data);
}

bool PDFPreviewView::hasDocument() const
{
    return m_document->status() == QPdfDocument::Status::Ready;
}

bool PDFPreviewView::isShowingError() const
{
    return !m_error->isHidden();
}

void PDFPreviewView::load(const QByteArray &data)
{
    ++m_generation;
    if (m_origin == Origin::ours)
        showDocument(data);
    else
        check(data);
}

void PDFPreviewView::check(const QByteArray &data)
{
    m_checking = true;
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
            m_checking = false;
            if (outcome && outcome->opened)
                showDocument(data);
            else if (!outcome)
                showError();
            emit checked();
        });
}

void PDFPreviewView::showDocument(const QByteArray &data)
{
    m_error->hide();
    m_view->show();
    m_document->close();
    m_buffer.close();
    m_buffer.setData(data);
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
    refuseOversizedPages();
}

bool PDFPreviewView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        refuseOversizedPages();
    return QWidget::eventFilter(watched, event);
}

bool PDFPreviewView::pagesFitWidth() const
{
    const QMargins margins = m_view->documentMargins();
    PdfFitBudget::Screen screen;
    screen.width = m_view->viewport()->width() - margins.left() - margins.right();
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Whichever resolution the view takes, the larger one bounds it.
    screen.resolution = std::max<qreal>(logicalDpiY(), primary ? primary->logicalDotsPerInch() : 0) / 72.0;
    screen.devicePixelRatio = std::max(devicePixelRatioF(), primary ? primary->devicePixelRatio() : 1.0);
    for (int page = 0; page < m_document->pageCount(); ++page) {
        if (!PdfFitBudget::fits(m_document->pagePointSize(page), screen))
            return false;
    }
    return true;
}

void PDFPreviewView::refuseOversizedPages()
{
    if (!hasDocument() || pagesFitWidth())
        return;
    // Closed before the view asks for a single page.
    m_document->close();
    showError();
}

void PDFPreviewView::showError()
{
    m_view->hide();
    m_error->show();
}

} // namespace kestrova
