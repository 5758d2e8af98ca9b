#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

namespace kestrova::test {

// Another program holding the store file's lock, as `sqlite3` in a transaction does, from a
// connection of its own until release().
class OtherProgramsLock {
public:
    explicit OtherProgramsLock(const QString &file, const QString &begin = QStringLiteral("BEGIN IMMEDIATE"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec(begin));
    }
    ~OtherProgramsLock() { release(); }
    OtherProgramsLock(const OtherProgramsLock &) = delete;
    OtherProgramsLock &operator=(const OtherProgramsLock &) = delete;

    void release()
    {
        if (!QSqlDatabase::contains(kName))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(kName);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }

private:
    static constexpr QLatin1StringView kName{"other-program"};
};

} // namespace kestrova::test
