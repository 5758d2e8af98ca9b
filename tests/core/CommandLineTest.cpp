/*
 * Checks how CommandLine::parse turns process arguments into a mode and, on a usage error, which
 * option it reports. Every row runs through the same test. The rows show that --help or -h wins
 * even after an unknown option, and --version wins over links placed before it. Documents, links
 * and recognised flags still open the window, and only the first unknown option is named. A second
 * test checks the usage text and the version text.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

using Mode = CommandLine::Mode;

struct CommandLineCase {
    const char *name;
    QStringList arguments;
    Mode mode;
    // Empty when the row expects no usage error; it is compared as UTF-8 text with
    // unknownOption().
    const char *unknownOption;
};

class CommandLineModes : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineModes, DecidesWhatTheProcessDoes)
{
    const CommandLine line = CommandLine::parse(GetParam().arguments);
    // The mode and the reported option are checked separately, so a wrong mode with the right
    // option still fails.
    EXPECT_EQ(line.mode(), GetParam().mode);
    EXPECT_EQ(line.unknownOption(), QString::fromUtf8(GetParam().unknownOption));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineModes,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, Mode::window, ""},
        CommandLineCase{
            "DocumentsAndLinks", {"/tmp/ticket.pdf", "kestrova://filter/expired"}, Mode::window, ""},
        CommandLineCase{"ShortcutFlag", {"--add-warranty"}, Mode::window, ""},
        CommandLineCase{"Reminders", {"--deliver-reminders"}, Mode::deliverReminders, ""},
        CommandLineCase{"Help", {"--help"}, Mode::help, ""},
        CommandLineCase{"ShortHelp", {"-h"}, Mode::help, ""},
        CommandLineCase{"HelpAfterAnUnknownOption", {"--bogus", "--help"}, Mode::help, ""},
        CommandLineCase{"Version", {"kestrova://action/add", "--version"}, Mode::version, ""},
        CommandLineCase{"UnknownOption", {"--add-warranty", "--bogus", "-x"}, Mode::usageError, "--bogus"},
        CommandLineCase{"AlmostAFlag", {"--help=yes"}, Mode::usageError, "--help=yes"},
        // A lone dash is no option; it is left to the document rules.
        CommandLineCase{"LoneDash", {"-"}, Mode::window, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineTest, UsageNamesEveryFlagLinkAndDocumentType)
{
    const QString usage = CommandLine::usage();
    // The loop is driven by options(), so a flag added there fails this test until usage()
    // mentions it.
    for (const auto &option : CommandLine::options())
        EXPECT_TRUE(usage.contains(option.flag)) << option.flag.toStdString();
    // These are fixed phrases the usage text must contain word for word, including the French list
    // of document types.
    for (const char *expected : {"kestrova://filter/expiringSoon", "kestrova://filter/expired",
                                 "kestrova://action/add", "PDF, JPEG, PNG ou HEIC", "Utilisation : kestrova"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(CommandLine::versionText().startsWith(QStringLiteral("Kestrova ")));
}

} // namespace
} // namespace kestrova::test
