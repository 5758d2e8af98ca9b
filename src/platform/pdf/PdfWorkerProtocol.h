#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>

namespace kestrova {

// What the PDF worker process is asked to do with one document.
struct PdfWorkerRequest {
    enum class Task : quint8 {
        text,      // the text of the first `pages` pages
        render,    // page `page` drawn at `scale`
        thumbnail, // the first page within a box of `side` pixels
        check,     // every page of the first `pages` drawn small, to see that the document can be shown
    };

    Task task = Task::text;
    int page = 0;
    int pages = 0;
    qreal scale = 1.0;
    int side = 0;
    QByteArray pdf;
};

// What the worker answers. A document that does not open answers `opened == false`, as does
// one with a page the check cannot draw (its `pageCount` then says it opened).
struct PdfWorkerReply {
    bool opened = false;
    int pageCount = 0;
    // The check's: the first pages drawn within its pixel budget, those the viewer may show.
    int checkedPages = 0;
    QStringList texts;
    QImage image;
};

// The wire format between the application and the worker: length-checked, versioned, and read
// with the same care as any outside file, since the worker handles hostile documents.
namespace PdfWorkerProtocol {

// Bigger requests or replies are refused: attachments and rendered pages stay well below.
constexpr qint64 maxMessageBytes = 512LL * 1024 * 1024;
// A rendered image larger than this is refused by the reader.
constexpr qint64 maxImagePixels = 40'000'000;

// How the worker process ends.
enum ExitCode : int { answered = 0, badRequest = 2, outOfMemory = 3 };

QByteArray encode(const PdfWorkerRequest &request);
QByteArray encode(const PdfWorkerReply &reply);
std::optional<PdfWorkerRequest> decodeRequest(const QByteArray &bytes);
std::optional<PdfWorkerReply> decodeReply(const QByteArray &bytes);

} // namespace PdfWorkerProtocol

} // namespace kestrova
