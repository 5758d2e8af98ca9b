#pragma once

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kestrova::test {

// A place where a save cannot write, and the reason the window must give for it.
struct RefusedPlace {
    const char *name;
    // Relative to a RefusedPlaceFolder, or absolute.
    const char *destination;
    // Null where it depends on who runs the test (root may write where others may not).
    const char *cause;
};

// A fresh folder holding a regular file "file" and a folder "folder".
class RefusedPlaceFolder {
public:
    RefusedPlaceFolder()
    {
        QFile file(m_dir.filePath(QStringLiteral("file")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    }

    QString destination(const RefusedPlace &place) const
    {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(place.destination));
    }

private:
    QTemporaryDir m_dir;
};

// The sheet shows "Enregistrement impossible" with the reason for the place.
inline void expectRefusalTold(const QWidget &sheet, const RefusedPlace &place)
{
    const QMessageBox *alert = sheet.findChild<QMessageBox *>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QStringLiteral("Enregistrement impossible"));
    QString reason = QString::fromUtf8("Le fichier n'a pas pu être enregistré : ");
    if (place.cause)
        reason += QString::fromUtf8(place.cause) + QLatin1Char('.');
    EXPECT_TRUE(alert->informativeText().startsWith(reason)) << alert->informativeText().toStdString();
}

inline auto refusedPlaces()
{
    return ::testing::Values(
        RefusedPlace{"MissingFolder", "missing/dir/out", "le dossier choisi n'existe pas"},
        RefusedPlace{"UnderAFile", "file/out", "le dossier choisi n'existe pas"},
        RefusedPlace{"AFolderOfThatName", "folder", "un dossier porte déjà ce nom"},
        RefusedPlace{"SystemFolder", "/proc/out", nullptr});
}

inline std::string refusedPlaceName(const ::testing::TestParamInfo<RefusedPlace> &info)
{
    return info.param.name;
}

} // namespace kestrova::test
