#include "platform/pdf/PdfWorkerJob.h"

#include "platform/ocr/QtPdfFile.h"

#include <QDeadlineTimer>

namespace kestrova {

namespace {

void readTexts(const QtPdfFile &file, int pages, PdfWorkerReply &reply)
{
    const int count = qMin(file.pageCount(), pages);
    for (int page = 0; page < count; ++page)
        reply.texts.append(file.pageText(page));
}

void drawThumbnail(const QtPdfFile &file, int side, PdfWorkerReply &reply)
{
    if (file.pageCount() < 1 || side < 1)
        return;
    const QImage page = file.renderPage(0, 1.0);
    if (!page.isNull())
        reply.image = page.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Drawing every page is what the viewer will do; a page that cannot be drawn fails the check.
// Pages are checked in order while the pixels drawn and the time taken stay within their
// budgets: a document of many huge pages is shown as far as they go, where drawing them all
// would outrun the worker's limits. The first page is always checked.
void checkPages(const QtPdfFile &file, int pages, qreal scale, std::chrono::milliseconds time,
                PdfWorkerReply &reply)
{
    const int count = qMin(file.pageCount(), pages);
    const QDeadlineTimer deadline(time);
    qint64 drawn = 0;
    for (int page = 0;
         page < count && drawn < PdfWorkerJob::checkPixelBudget && (page == 0 || !deadline.hasExpired());
         ++page) {
        const QImage image = file.renderPage(page, scale);
        if (image.isNull()) {
            reply.opened = false;
            return;
        }
        drawn += qint64(image.width()) * image.height();
        reply.checkedPages = page + 1;
    }
}

} // namespace

PdfWorkerReply PdfWorkerJob::run(const PdfWorkerRequest &request, std::chrono::milliseconds checkTime)
{
    PdfWorkerReply reply;
    const std::unique_ptr<QtPdfFile> file = QtPdfFile::open(request.pdf);
    if (!file)
        return reply;
    reply.opened = true;
    reply.pageCount = file->pageCount();
    switch (request.task) {
    case PdfWorkerRequest::Task::text:
        readTexts(*file, request.pages, reply);
        break;
    case PdfWorkerRequest::Task::render:
        if (request.page >= 0 && request.page < reply.pageCount)
            reply.image = file->renderPage(request.page, request.scale);
        break;
    case PdfWorkerRequest::Task::thumbnail:
        drawThumbnail(*file, request.side, reply);
        break;
    case PdfWorkerRequest::Task::check:
        checkPages(*file, request.pages, request.scale, checkTime, reply);
        break;
    }
    return reply;
}

} // namespace kestrova
