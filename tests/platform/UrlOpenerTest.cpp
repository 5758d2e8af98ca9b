// The desktop's opening command decides: its exit status says whether anything took the address.

#include "platform/UrlOpener.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kestrova {
namespace {

struct OpeningCase {
    const char *name;
    // The stand-in for xdg-open; it records its argument in "argument" beside it.
    const char *script;
    const char *url;
    // None when the address was taken.
    const char *failure;
};

class DesktopOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(DesktopOpening, ReportsWhatTheCommandSaid)
{
    QTemporaryDir dir;
    const QString command = dir.filePath(QStringLiteral("xdg-open"));
    QFile script(command);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n") +
                 GetParam().script + "\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    DesktopUrlOpener opener(command);
    QObject context;
    std::optional<Result<>> answer;
    opener.openUrl(QUrl(QString::fromUtf8(GetParam().url)), &context,
                   [&answer](const Result<> &opened) { answer = opened; });
    // Never from inside the call.
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    if (GetParam().failure) {
        ASSERT_FALSE(answer->ok());
        EXPECT_EQ(answer->error().description, QString::fromUtf8(GetParam().failure));
    } else {
        EXPECT_TRUE(answer->ok());
    }
    QFile argument(dir.filePath(QStringLiteral("argument")));
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    const QUrl url(QString::fromUtf8(GetParam().url));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()),
              url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DesktopOpening,
    ::testing::Values(
        OpeningCase{"Taken", "exit 0", "https://www.google.com/search?q=notice%20lave-linge", nullptr},
        // What xdg-open says when it finds no browser: "no method available for opening".
        OpeningCase{"NoBrowser", "exit 3", "https://maps.example.org/?q=r%C3%A9paration",
                    "Aucune application n'a pu ouvrir ce lien : vérifiez qu'un navigateur web est installé."},
        OpeningCase{"NoPdfReader", "exit 4", "file:///tmp/kestrova-preview-A%20B.pdf",
                    "Aucune application n'a pu ouvrir ce document."},
        OpeningCase{
            "Killed", "kill -9 $$", "https://example.org/",
            "Aucune application n'a pu ouvrir ce lien : vérifiez qu'un navigateur web est installé."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova
