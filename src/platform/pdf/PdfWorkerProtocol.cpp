/*
 * Turns worker requests and replies into QDataStream byte arrays and back. Each message begins
 * with a magic word and a version that the decoder must match exactly. Fields are written and read
 * in one fixed order, so a change on one side must be mirrored on the other. Decoders refuse
 * oversized messages first, and the reply decoder checks each count, range and image size before
 * allocating room for it. Any failed read, mismatch or truncation gives nullopt.
 */
#include "platform/pdf/PdfWorkerProtocol.h"

#include <QDataStream>
#include <QIODevice>

namespace kestrova::PdfWorkerProtocol {

namespace {

constexpr quint32 requestMagic = 0x4B505251; // "KPRQ"
constexpr quint32 replyMagic = 0x4B50524C;   // "KPRL"
constexpr quint16 version = 2;

// Images travel as raw rows: PNG would cost more time than the pipe.
void writeImage(QDataStream &stream, const QImage &image)
{
    // RGB32 gives four bytes per pixel, which readImage assumes when it reads width * 4 bytes per
    // row. A null image goes out as 0 by 0 with no rows.
    const QImage rgb = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    stream << qint32(rgb.width()) << qint32(rgb.height());
    if (rgb.isNull())
        return;
    // Each row is written as exactly width * 4 bytes, so the reader needs no stride: a 3 by 2
    // image sends its two sizes, then 2 rows of 12 bytes.
    for (int y = 0; y < rgb.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 4);
}

std::optional<QImage> readImage(QDataStream &stream)
{
    qint32 width = 0;
    qint32 height = 0;
    stream >> width >> height;
    if (stream.status() != QDataStream::Ok || width < 0 || height < 0)
        return std::nullopt;
    // A zero side stands for no image, which is a valid part of a reply.
    if (width == 0 || height == 0)
        return QImage();
    // The product is taken in 64 bits before any room is taken: a 10000 by 10000 claim is
    // 100,000,000 pixels, over the cap, and is refused without allocating.
    if (qint64(width) * height > maxImagePixels)
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        // A short read means the message ended inside the pixels.
        if (stream.readRawData(reinterpret_cast<char *>(image.scanLine(y)), width * 4) != width * 4)
            return std::nullopt;
    }
    return image;
}

bool validTask(quint8 task)
{
    // This holds only while the task values run without gaps from the first up to check.
    return task <= quint8(PdfWorkerRequest::Task::check);
}

// A list's count is checked against the bytes that could hold it before any room is taken: a
// damaged count would otherwise reserve gigabytes.
bool readTexts(QDataStream &stream, qsizetype messageBytes, QStringList &texts)
{
    quint32 count = 0;
    stream >> count;
    // Each string costs at least its four-byte length on the stream, so N bytes can hold at most N
    // / 4 texts. A 1,000-byte reply that claims 300 texts is refused before reserve.
    if (stream.status() != QDataStream::Ok || qsizetype(count) > messageBytes / qsizetype(sizeof(quint32)))
        return false;
    texts.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        stream >> text;
        texts << text;
    }
    // A string read past the end sets the stream status, so one check after the loop catches a
    // truncated list.
    return stream.status() == QDataStream::Ok;
}

} // namespace

QByteArray encode(const PdfWorkerRequest &request)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // This order is the order decodeRequest reads. The scale goes as a double and the ints as
    // qint32, so both sides agree on the sizes.
    stream << requestMagic << version << quint8(request.task) << qint32(request.page) << qint32(request.pages)
           << double(request.scale) << qint32(request.side) << request.pdf;
    return bytes;
}

QByteArray encode(const PdfWorkerReply &reply)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The texts come before the image, as decodeReply expects.
    stream << replyMagic << version << reply.opened << qint32(reply.pageCount) << qint32(reply.checkedPages)
           << reply.texts;
    writeImage(stream, reply.image);
    return bytes;
}

std::optional<PdfWorkerRequest> decodeRequest(const QByteArray &bytes)
{
    if (bytes.size() > maxMessageBytes)
        return std::nullopt;
    QDataStream stream(bytes);
    quint32 magic = 0;
    quint16 streamVersion = 0;
    quint8 task = 0;
    qint32 page = 0;
    qint32 pages = 0;
    double scale = 0;
    qint32 side = 0;
    PdfWorkerRequest request;
    // Every field is read before the status is tested, because a failed read sets the status and
    // later reads leave it failed.
    stream >> magic >> streamVersion >> task >> page >> pages >> scale >> side >> request.pdf;
    if (stream.status() != QDataStream::Ok || magic != requestMagic || streamVersion != version ||
        !validTask(task))
        return std::nullopt;
    request.task = PdfWorkerRequest::Task(task);
    request.page = page;
    request.pages = pages;
    request.scale = scale;
    request.side = side;
    return request;
}

std::optional<PdfWorkerReply> decodeReply(const QByteArray &bytes)
{
    if (bytes.size() > maxMessageBytes)
        return std::nullopt;
    QDataStream stream(bytes);
    quint32 magic = 0;
    quint16 streamVersion = 0;
    qint32 pageCount = 0;
    qint32 checkedPages = 0;
    PdfWorkerReply reply;
    // The header first: read as a reply, other bytes could claim a list of a billion texts.
    stream >> magic >> streamVersion;
    if (stream.status() != QDataStream::Ok || magic != replyMagic || streamVersion != version)
        return std::nullopt;
    stream >> reply.opened >> pageCount >> checkedPages;
    // checkedPages can never exceed pageCount, as the worker's check counts only pages it drew.
    if (stream.status() != QDataStream::Ok || pageCount < 0 || checkedPages < 0 || checkedPages > pageCount ||
        !readTexts(stream, bytes.size(), reply.texts))
        return std::nullopt;
    reply.pageCount = pageCount;
    reply.checkedPages = checkedPages;
    std::optional<QImage> image = readImage(stream);
    if (!image)
        return std::nullopt;
    reply.image = std::move(*image);
    return reply;
}

} // namespace kestrova::PdfWorkerProtocol
