// Renders every registered scene to <output>/<scene>.png with a fixed clock, in fr_FR.
#include "Scene.h"

#include "platform/QtTranslations.h"
#include "ui/AppStyle.h"
#include "ui/Typography.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace kestrova::screenshots {

namespace {

QMap<QString, SceneFunction> &scenes()
{
    static QMap<QString, SceneFunction> registry;
    return registry;
}

// Runs five rounds of processing events (up to 20 ms each) plus the posted events, so that show,
// layout and restyle events are handled before any widget is grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

// Always returns true. A later registration under the same name replaces the earlier one.
bool registerScene(const char *name, SceneFunction function)
{
    scenes().insert(QString::fromLatin1(name), std::move(function));
    return true;
}

// The settle afterwards lets widgets repaint in the new scheme before the scene grabs them.
void SceneContext::setScheme(ColorScheme scheme) const
{
    Theme::instance().setScheme(scheme);
    settle();
}

QImage SceneContext::grab(QWidget &widget, QSize size) const
{
    widget.resize(size);
    widget.show();
    settle();
    return widget.grab().toImage();
}

// Converting to premultiplied ARGB gives the painter a format it can draw on. The window is then
// dimmed with black at alpha 70, and the sheet is centred horizontally 48 px from the top. For
// example, a window 800 wide and a sheet 500 wide give x = 150.
QImage SceneContext::withSheet(const QImage &window, QWidget &sheet) const
{
    sheet.show();
    settle();
    const QImage front = sheet.grab().toImage();
    QImage result = window.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.fillRect(result.rect(), QColor(0, 0, 0, 70));
    const QPoint origin((result.width() - front.width()) / 2, 48);
    painter.drawImage(origin, front);
    return result;
}

// Presses Tab up to 40 times. After each press it crops the newly focused widget, with a 14 px
// margin clipped to the window image, and scales the crop down to 300 px if it is wider. The tour
// stops when focus is lost, returns to the first widget or revisits a widget. Skipped repeats
// still use up presses.
QImage SceneContext::focusTour(QWidget &window, QSize size) const
{
    constexpr int kMargin = 14;
    constexpr int kColumns = 4;
    constexpr int kCell = 300;
    constexpr int kStops = 40;
    window.resize(size);
    window.show();
    window.activateWindow();
    settle();
    QList<QImage> crops;
    QList<QWidget *> seen;
    QWidget *start = nullptr;
    for (int i = 0; i < kStops; ++i) {
        // The Tab goes to the focused widget, or to the window when nothing has focus yet.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &tab);
        settle();
        QWidget *focused = QApplication::focusWidget();
        // Tab walks the sections of a date field before it leaves it.
        if (focused && !seen.isEmpty() && focused == seen.last())
            continue;
        if (!focused || focused == start || seen.contains(focused))
            break;
        if (!start)
            start = focused;
        seen.append(focused);
        const QImage shot = window.grab().toImage();
        const QRect around = QRect(focused->mapTo(&window, QPoint()), focused->size())
                                 .adjusted(-kMargin, -kMargin, kMargin, kMargin)
                                 .intersected(shot.rect());
        const QImage crop = shot.copy(around);
        crops.append(crop.width() > kCell ? crop.scaledToWidth(kCell, Qt::SmoothTransformation) : crop);
    }
    // Rows as tall as their tallest picture.
    QList<int> rowTops{0};
    for (qsizetype i = 0; i < crops.size(); i += kColumns) {
        int tallest = 0;
        for (qsizetype j = i; j < std::min(i + kColumns, crops.size()); ++j)
            tallest = std::max(tallest, crops[j].height());
        rowTops.append(rowTops.last() + tallest + 8);
    }
    // Each column is 308 px wide, and each crop is inset 4 px within its cell. The minimum height
    // of 8 keeps the image valid when no crop was taken.
    QImage sheet(kColumns * (kCell + 8), std::max(8, rowTops.last()), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < crops.size(); ++i)
        painter.drawImage(QPoint(int(i % kColumns) * (kCell + 8) + 4, rowTops[i / kColumns] + 4), crops[i]);
    return sheet;
}

} // namespace kestrova::screenshots

int main(int argc, char **argv)
{
    using namespace kestrova;
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (!QtTranslations::installFrench())
        qWarning("Qt's French catalogue is missing: its standard texts are shown in English");
    Typography::installApplicationFont();

    // The first argument is the output directory. Any further arguments restrict the run to the
    // scenes with those names.
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(output);
    const QTimeZone paris("Europe/Paris");
    const FixedClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0), paris), paris);
    const screenshots::SceneContext context{clock};
    const QStringList only = QCoreApplication::arguments().mid(2);
    int failures = 0;
    // QMap iterates in key order, so scenes are rendered alphabetically by name.
    for (auto it = screenshots::scenes().cbegin(); it != screenshots::scenes().cend(); ++it) {
        if (!only.isEmpty() && !only.contains(it.key()))
            continue;
        const QImage image = it.value()(context);
        const QString path = output + u'/' + it.key() + QStringLiteral(".png");
        // A null image counts as a failure, and any failure makes the process exit with 1.
        const bool saved = !image.isNull() && image.save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        failures += saved ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
