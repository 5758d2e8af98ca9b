/*
 * Shows PDF bytes through a QPdfDocument that reads from the member QBuffer, in a QPdfView set to
 * all pages, fitted to the width, on black. setData reloads only while the document is not Ready.
 * The destructor removes the view and the document ahead of the buffer they read from.
 */
#include "detail/PDFPreviewView.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace kestrova {

PDFPreviewView::PDFPreviewView(const QByteArray &data, QWidget *parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this))
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    m_view->setPalette(palette);
    // The viewport paints the area around the pages, so it also needs the palette and a filled
    // background to show black.
    m_view->viewport()->setPalette(palette);
    m_view->viewport()->setAutoFillBackground(true);
    m_view->setDocument(m_document);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    load(data);
}

PDFPreviewView::~PDFPreviewView()
{
    // Children would go only after m_buffer: stop the view's render thread, then close the
    // document, while the bytes they read are still there.
    delete m_view;
    delete m_document;
}

void PDFPreviewView::setData(const QByteArray &data)
{
    // Only Ready counts as a document, so bytes that failed to load can still be replaced.
    if (!hasDocument())
        load(data);
}

bool PDFPreviewView::hasDocument() const
{
    return m_document->status() == QPdfDocument::Status::Ready;
}

void PDFPreviewView::load(const QByteArray &data)
{
    // The document is closed before its buffer is reset, so it never reads from data being swapped
    // out underneath it.
    m_document->close();
    m_buffer.close();
    m_buffer.setData(data);
    // The buffer must be open for reading before the document loads from it.
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
}

} // namespace kestrova
