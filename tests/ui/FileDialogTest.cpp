/*
 * Checks that the file list's size, type and date columns are wide enough, and that dialogs take
 * the colours of the scheme in force. The parameterised FileListSamples cases measure each
 * column's samples against French texts of the kind a list shows. FileDialogTest installs French
 * translations, writes a 78-byte cert1.pdf into a temporary folder, opens a FileDialog there in
 * both accept modes, and measures the real header sections. DialogScheme sets a scheme per
 * parameter, checks the palette and a drawn corner, and restores the light scheme afterwards.
 */
#include "ui/FileDialog.h"
#include "platform/QtTranslations.h"
#include "support/PrivateQtSettings.h"
#include "ui/AlertBox.h"
#include "ui/FileListColumns.h"
#include "ui/Theme.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// One case: a test name, the column, and a function that writes what a list would show in that
// column for a locale.
struct ShownText {
    const char *name;
    FileListColumns::Column column;
    std::function<QString(const QLocale &)> text;
};

class FileListSamples : public ::testing::TestWithParam<ShownText> {};

// Whatever size, type or date a French list shows, its column's samples are as wide.
TEST_P(FileListSamples, AreAsWideAsWhatAFrenchListShows)
{
    // A fixed locale keeps the result independent of the machine's.
    const QLocale french(QLocale::French, QLocale::France);
    const QFontMetrics metrics(QApplication::font());
    const QString shown = GetParam().text(french);
    // Samples and shown text are measured with the same application font, so only their widths are
    // compared.
    EXPECT_GE(FileListColumns::width(FileListColumns::samples(GetParam().column, french), metrics),
              metrics.horizontalAdvance(shown))
        << shown.toStdString();
}

// The locale's short date-and-time form of one moment.
QString date(const QLocale &locale, QDate day, QTime time)
{
    return locale.toString(QDateTime(day, time), QLocale::ShortFormat);
}

// Sizes run from 78 bytes, the size of the fixture's file, up to 10^15 bytes. Dates mix one-digit
// fields (03:07) with two-digit ones (20:48). Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(
    Texts, FileListSamples,
    ::testing::Values(
        ShownText{"Bytes", FileListColumns::Size, [](const QLocale &l) { return l.formattedDataSize(78); }},
        ShownText{"ManyBytes", FileListColumns::Size,
                  [](const QLocale &l) { return l.formattedDataSize(1000); }},
        ShownText{"Megabytes", FileListColumns::Size,
                  [](const QLocale &l) { return l.formattedDataSize(888'888'888); }},
        ShownText{"Terabytes", FileListColumns::Size,
                  [](const QLocale &l) { return l.formattedDataSize(1'000'000'000'000'000); }},
        ShownText{
            "Pdf", FileListColumns::Type,
            [](const QLocale &) { return QMimeDatabase().mimeTypeForName("application/pdf").comment(); }},
        ShownText{"Heic", FileListColumns::Type,
                  [](const QLocale &) { return QMimeDatabase().mimeTypeForName("image/heic").comment(); }},
        ShownText{"Night", FileListColumns::Modified,
                  [](const QLocale &l) { return date(l, QDate(2026, 12, 18), QTime(3, 7)); }},
        ShownText{"Evening", FileListColumns::Modified,
                  [](const QLocale &l) { return date(l, QDate(2008, 8, 8), QTime(20, 48)); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileListSamples, WriteDatesAsTheLocaleDoes)
{
    // In French the date column has exactly one sample, day/month/year with a 24-hour time.
    EXPECT_EQ(FileListColumns::samples(FileListColumns::Modified, QLocale(QLocale::French, QLocale::France)),
              QStringList{QStringLiteral("28/12/2026 23:58")});
}

class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest()
    {
        EXPECT_TRUE(QtTranslations::installFrench());
        QFile file(m_folder.filePath(QStringLiteral("cert1.pdf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The PDF header is padded with spaces to 78 bytes, the same size as the "Bytes" sample.
        file.write(QByteArray("%PDF-1.4\n").leftJustified(78, ' '));
    }

    std::unique_ptr<FileDialog> open(QFileDialog::AcceptMode mode)
    {
        auto dialog = std::make_unique<FileDialog>(nullptr, mode, QStringList{QStringLiteral("PDF (*.pdf)")});
        dialog->setDirectory(m_folder.path());
        dialog->show();
        // EXPECT rather than ASSERT, because fatal assertions only compile in functions that
        // return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    QString filePath() const { return m_folder.filePath(QStringLiteral("cert1.pdf")); }

    test::PrivateQtSettings m_qtSettings;
    QTemporaryDir m_folder;
};

// The size, type and date columns show their whole header and what the list writes in them,
// in the session's locale.
TEST_F(FileDialogTest, ColumnsFitTheirHeadersAndTexts)
{
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        const auto dialog = open(mode);
        auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        auto *model = qobject_cast<QFileSystemModel *>(list->model());
        ASSERT_NE(model, nullptr);
        const QModelIndex file = model->index(filePath());
        // QFileSystemModel fills its rows after the dialog shows, so this waits until the date has
        // text before anything is measured.
        QTRY_VERIFY(!file.siblingAtColumn(FileListColumns::Modified).data().toString().isEmpty());
        const QFontMetrics metrics(list->font());
        // The focus frame's horizontal margin plus one, on each side: a margin of 2 gives 6
        // pixels.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        QHeaderView *header = list->header();
        for (const int column : {FileListColumns::Size, FileListColumns::Type, FileListColumns::Modified}) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const QString shown = file.siblingAtColumn(column).data().toString();
            // Not narrower than its hint, so the header's title fits.
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString();
            EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(shown) + margins)
                << shown.toStdString();
        }
        // Every column in sight, unless the dialog already takes the screen's width.
        const int room = WindowPlacement::room(WindowPlacement::freeArea(*dialog->screen())).width();
        // A dialog that already fills the free width may scroll its columns, so only a narrower
        // one is held to this.
        if (dialog->width() < room) {
            EXPECT_LE(header->length(), list->viewport()->width());
        }
    }
}

// Dialogs wear the palette of the scheme in force, the dark one included.
class DialogScheme : public ::testing::TestWithParam<ColorScheme> {
protected:
    // The scheme is set before the dialog is built, and the destructor puts back the light scheme
    // for later tests.
    DialogScheme() { Theme::instance().setScheme(GetParam()); }
    ~DialogScheme() override { Theme::instance().setScheme(ColorScheme::light); }

    static void expectThemed(QWidget &dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage shown = dialog.grab().toImage();
        const ColorScheme scheme = GetParam();
        // Both the palette given to the dialog and the pixels actually drawn must use the scheme's
        // background.
        EXPECT_EQ(dialog.palette().color(QPalette::Window), Theme::color(NamedColor::Background, scheme));
        EXPECT_EQ(dialog.palette().color(QPalette::WindowText),
                  Theme::color(NamedColor::TextPrimary, scheme));
        // A corner of the window as drawn.
        EXPECT_EQ(QColor(shown.pixel(2, 2)), Theme::color(NamedColor::Background, scheme));
    }
};

TEST_P(DialogScheme, FileDialog)
{
    // Built with no filters; only its colours are checked.
    FileDialog dialog(nullptr, QFileDialog::AcceptSave, {});
    expectThemed(dialog);
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    // The file list's base takes the card background of the same scheme.
    EXPECT_EQ(list->palette().color(QPalette::Base), Theme::color(NamedColor::CardBackground, GetParam()));
}

TEST_P(DialogScheme, Alert)
{
    std::unique_ptr<QMessageBox> box(
        makeAlert(nullptr, QStringLiteral("Ouverture impossible"), QStringLiteral("Aucune application."),
                  QStringLiteral("exclamationmark.triangle.fill"), NamedColor::StatusExpired));
    // The box is owned by the unique_ptr, so closing it must not delete it a second time.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    expectThemed(*box);
}

// Instances are named Dark or Light after their scheme.
INSTANTIATE_TEST_SUITE_P(BothSchemes, DialogScheme, ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto &info) { return info.param == ColorScheme::dark ? "Dark" : "Light"; });

} // namespace
} // namespace kestrova
