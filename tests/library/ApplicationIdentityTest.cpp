/*
 * Checks that installing the application identity sets a desktop file name that has a matching
 * launcher entry under packaging. It also checks that new windows get an icon that renders as a
 * drawn logo at several sizes.
 */
#include "library/ApplicationIdentity.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Counts pixels whose alpha is above zero, so a fully transparent image gives 0.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

TEST(ApplicationIdentity, WindowsCarryTheLogoAndTheLauncherEntrysName)
{
    ApplicationIdentity::install();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("kestrova"));
    // The name is the launcher entry that is installed.
    EXPECT_TRUE(QFile::exists(QStringLiteral(KESTROVA_SOURCE_DIR "/packaging/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".desktop")));

    QWidget window;
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // At size 16 the check needs more than 64 of the 256 pixels to be opaque.
    for (const int size : {16, 48, 256}) {
        const QImage picture = icon.pixmap(size, size).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        // The logo is drawn, not an empty square.
        EXPECT_GT(opaquePixels(picture), size * size / 4) << size;
    }
}

} // namespace
} // namespace kestrova
