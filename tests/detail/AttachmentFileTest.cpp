/*
 * Tests how AttachmentFile treats attachment bytes: the export name and filters it proposes,
 * preview files written for the desktop opener, exports through a save panel and a UserFileSaver,
 * and decoded thumbnails. Desktop calls go to RecordingDesktopFiles, whose opener records the
 * paths it is given and whose save panel answers with a preset path or none. Printed diagnostics
 * are read back through DiagnosticsCapture. Sample PDFs and PNGs come from AttachmentSamples.h.
 */
#include "attachments/AttachmentFile.h"
#include "platform/Diagnostics.h"

#include "AttachmentSamples.h"
#include "RecordingDesktopFiles.h"
#include "support/SavesAnswered.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file reads as empty, so it never equals non-empty expected bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// name becomes the suffix of the generated test's name; proposed and filters are what the file is
// expected to offer.
struct ExportNameCase {
    const char *name;
    QByteArray bytes;
    const char *proposed;
    QStringList filters;
};
class AttachmentExportName : public ::testing::TestWithParam<ExportNameCase> {};

TEST_P(AttachmentExportName, FollowsThePdfSignature)
{
    const AttachmentFile file(GetParam().bytes);
    EXPECT_EQ(file.proposedExportName(), QString::fromUtf8(GetParam().proposed));
    EXPECT_EQ(file.exportNameFilters(), GetParam().filters);
}

// A "%PDF-" header with a version passes as PDF even with a broken body, while the four signature
// bytes alone fall back to the image name and filters, as a real PNG does.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AttachmentExportName,
    ::testing::Values(
        ExportNameCase{"Pdf", QByteArray("%PDF-1.4 broken"), "facture.pdf", {"PDF (*.pdf)"}},
        ExportNameCase{
            "SignatureAlone", QByteArray("%PDF"), "ticket.jpg", {"JPEG (*.jpg *.jpeg)", "PNG (*.png)"}},
        ExportNameCase{"Png", makePng(4, 4), "ticket.jpg", {"JPEG (*.jpg *.jpeg)", "PNG (*.png)"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each test gets a fresh empty folder and fresh recording fakes.
class AttachmentFileActions : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RecordingDesktopFiles desktop;
};

// Opening the same bytes twice must give two distinct files, both handed to the opener in order,
// with identical contents.
TEST_F(AttachmentFileActions, OpenWritesANewPreviewFileEachTime)
{
    const QByteArray pdf = makePdf(1);
    const AttachmentFile file(pdf);
    const auto first = file.openInPreview(desktop.opener, dir.path());
    const auto second = file.openInPreview(desktop.opener, dir.path());
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(desktop.opener.opened, QStringList({*first, *second}));
    // Static so the pattern is compiled once; it expects an uppercase hexadecimal UUID between the
    // prefix and the .pdf extension.
    static const QRegularExpression name(QStringLiteral(
        "^kestrova-preview-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.pdf$"));
    EXPECT_TRUE(name.match(QFileInfo(*first).fileName()).hasMatch()) << first->toStdString();
    EXPECT_EQ(readFile(*first), pdf);
    // A zero mask means neither group nor others may read the preview.
    EXPECT_EQ(QFileInfo(*first).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(AttachmentFileActions, OpenDoesNothingForAnImage)
{
    // "%PDF" alone is not a PDF (see the export-name cases), so no preview is made, nothing is
    // opened and no file is left behind.
    EXPECT_FALSE(AttachmentFile(QByteArray("%PDF")).openInPreview(desktop.opener, dir.path()));
    EXPECT_TRUE(desktop.opener.opened.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(AttachmentFileActions, FailedPreviewWriteOpensNothingAndSaysWhy)
{
    const DiagnosticsCapture captured;
    // A folder that does not exist makes the write fail.
    const auto written =
        AttachmentFile(makePdf(1)).openInPreview(desktop.opener, dir.filePath("missing/folder"));
    const std::string out = captured.printed().toStdString();
    EXPECT_FALSE(written);
    EXPECT_TRUE(desktop.opener.opened.isEmpty());
    // rfind with position 0 only matches at the start, so this checks a prefix.
    EXPECT_EQ(out.rfind("Preview open error: ", 0), 0u) << out;
}

TEST_F(AttachmentFileActions, ExportWritesTheBytesUnconvertedUnderTheChosenName)
{
    const QByteArray png = makePng(8, 8);
    // The panel answers with a .jpg name, but the PNG bytes must be written as they are.
    desktop.savePanel.answer = dir.filePath("ticket.jpg");
    std::optional<Result<>> answer;
    UserFileSaver saver;
    EXPECT_TRUE(AttachmentFile(png).exportFile(desktop.savePanel, nullptr, saver,
                                               [&](const Result<> &written) { answer = written; }));
    // The callback has not run when exportFile returns; the result is read only after
    // savesAnswered(saver) holds.
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(savesAnswered(saver));
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ(desktop.savePanel.lastProposedName, "ticket.jpg");
    EXPECT_EQ(readFile(dir.filePath("ticket.jpg")), png);
}

TEST_F(AttachmentFileActions, CancelledExportWritesNothing)
{
    const DiagnosticsCapture captured;
    // The fake panel has no preset answer here, which it gives as a cancel.
    UserFileSaver saver;
    EXPECT_FALSE(
        AttachmentFile(makePng(2, 2)).exportFile(desktop.savePanel, nullptr, saver, [](const Result<> &) {
            // Any answer, success or failure, would be wrong after a cancel.
            FAIL();
        }));
    EXPECT_FALSE(saver.isSaving());
    EXPECT_EQ(captured.printed().toStdString(), "");
    EXPECT_EQ(desktop.savePanel.asked, 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(AttachmentFileActions, FailedExportSaysWhyAndIsPrintedOnOneLine)
{
    desktop.savePanel.answer = dir.filePath("missing/facture.pdf");
    const DiagnosticsCapture captured;
    std::optional<Result<>> answer;
    UserFileSaver saver;
    // The panel's answer points into a folder that does not exist, so exportFile starts a save
    // that must fail.
    ASSERT_TRUE(AttachmentFile(makePdf(1))
                    .exportFile(desktop.savePanel, nullptr, saver,
                                [&](const Result<> &written) { answer = written; }));
    ASSERT_TRUE(savesAnswered(saver));
    const std::string out = captured.printed().toStdString();
    ASSERT_TRUE(answer && !answer->ok());
    EXPECT_TRUE(answer->error().description.startsWith(
        QString::fromUtf8("Le fichier n'a pas pu être enregistré : le dossier choisi n'existe pas.")))
        << answer->error().description.toStdString();
    EXPECT_EQ(out.rfind("Export error: ", 0), 0u) << out;
    // The first newline must be the last character: the whole message is on one line.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
}

TEST(AttachmentThumbnail, PdfShowsItsFirstPageWithinTheThumbnailBox)
{
    // A two-page PDF must give the first page only.
    const QImage thumbnail = AttachmentFile(makePdf(2)).thumbnailImage();
    ASSERT_FALSE(thumbnail.isNull());
    // An A4 page is taller than wide, so fitting the box makes its height the limit and its width
    // smaller.
    EXPECT_EQ(thumbnail.height(), AttachmentFile::thumbnailPoints);
    EXPECT_LT(thumbnail.width(), AttachmentFile::thumbnailPoints);
}

struct UnreadableCase {
    const char *name;
    QByteArray bytes;
};
class UnreadableAttachment : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableAttachment, GivesNoThumbnailAndNoImage)
{
    const AttachmentFile file(GetParam().bytes);
    EXPECT_TRUE(file.thumbnailImage().isNull());
    EXPECT_TRUE(file.image().isNull());
}

// Empty bytes, a PDF with no pages, a PDF cut to 200 bytes, a PNG cut to 40 bytes and plain text
// must each give null images.
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnreadableAttachment,
    ::testing::Values(UnreadableCase{"Empty", QByteArray()},
                      UnreadableCase{"CorruptPdf",
                                     QByteArray("%PDF-1.7\n1 0 obj << /Type /Catalog >>\ntrailer garbage")},
                      UnreadableCase{"TruncatedPdf", makePdf(1).left(200)},
                      UnreadableCase{"TruncatedPng", makePng(64, 64).left(40)},
                      UnreadableCase{"Text", QByteArray("ticket de caisse")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AttachmentThumbnail, ImageIsDecodedFromItsContent)
{
    const QImage thumbnail = AttachmentFile(makePng(30, 20, Qt::blue)).thumbnailImage();
    // A 30 × 20 image smaller than the box keeps its size rather than being scaled up.
    ASSERT_EQ(thumbnail.size(), QSize(30, 20));
    EXPECT_EQ(thumbnail.pixelColor(5, 5), QColor(Qt::blue));
}

// A till receipt photographed whole: far taller than wide, its store's name at the top.
TEST(AttachmentThumbnail, LongReceiptShowsItsTopAtFullWidth)
{
    // 200 × 2400 pixels with 40 black rows at the top.
    const QImage thumbnail = AttachmentFile(longReceiptPng(40)).thumbnailImage();
    // The thumbnail is the top 200 × 200 square at full width: scaling the whole image down to 200
    // high would shrink it by 12, leaving about 17 pixels of width and about 3 black rows.
    ASSERT_EQ(thumbnail.size(), QSize(200, 200));
    // Row 10 lies in the 40 black rows, which only a crop keeps that thick; row 150 is below them.
    EXPECT_EQ(thumbnail.pixelColor(100, 10), QColor(Qt::black));
    EXPECT_EQ(thumbnail.pixelColor(100, 150), QColor(Qt::white));
}
