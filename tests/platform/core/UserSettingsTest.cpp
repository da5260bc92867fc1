/*
 * Tests the per-user settings store: userSettingsFile derives one file path from XDG_CONFIG_HOME
 * or HOME, and SaveSetting, GetSetting, GetAllSettings and DeleteSetting read and change that
 * file. Each test gets its own home through the fixture, and ScopedEnv sets or clears a variable
 * for the block it lives in. The later tests expect invalid input to be refused with
 * InvalidProcedureCall, failed writes to leave the old file and name it in PathFileAccessError,
 * and a writer killed mid-save to leave one whole value.
 */
#include "platform/UserSettings.h"

#include "platform/CallError.h"
#include "test_support/Errors.h"
#include "test_support/TestEnvironment.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using test_support::ScopedEnv;

namespace {
class UserSettings : public ::testing::Test {
protected:
    // Gives each test its own home; with nothing changed, the settings file lies under
    // folder.configHome().
    test_support::ScopedHome folder;
};
} // namespace

TEST_F(UserSettings, LivesUnderXdgConfigHomeOrHomeConfig) {
    // The application name is lowered for the folder: "Graukant2007" gives "graukant2007".
    EXPECT_EQ(platform::userSettingsFile("Graukant2007"),
              folder.configHome() / "graukant2007" / "settings.ini");
    {
        // A relative XDG_CONFIG_HOME is not used; the path falls back to HOME/.config.
        const ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
        const ScopedEnv home("HOME", folder.path().string());
        EXPECT_EQ(platform::userSettingsFile("App"), folder.path() / ".config" / "app" / "settings.ini");
    }
    // One file, named by one text, whether the folder ends in a slash or not: the reads keep each file's
    // parsed settings under its name.
    const std::string home = (folder.path() / ".config" / "app" / "settings.ini").string();
    const std::string xdg = (folder.configHome() / "app" / "settings.ini").string();
    // A null xdgConfigHome unsets the variable and an empty one is treated the same; "/" gives
    // /app/settings.ini. HOME ending in "/" or "//" must give the same text as without.
    const struct {
        const char* xdgConfigHome;
        std::string home;
        std::string file;
    } folders[] = {
        {nullptr, folder.path().string() + "/", home},
        {nullptr, folder.path().string() + "//", home},
        {"", folder.path().string(), home},
        {"/", folder.path().string(), "/app/settings.ini"},
    };
    for (const auto& f : folders) {
        const ScopedEnv config("XDG_CONFIG_HOME",
                               f.xdgConfigHome ? std::optional<std::string>(f.xdgConfigHome) : std::nullopt);
        const ScopedEnv homeEnv("HOME", f.home);
        // Compares the text, so a doubled slash would show, which comparing paths by element would
        // hide.
        EXPECT_EQ(platform::userSettingsFile("App")->native(), f.file) << f.home;
    }
    {
        // A trailing slash on XDG_CONFIG_HOME gives the same text as without it.
        const ScopedEnv config("XDG_CONFIG_HOME", folder.configHome().string() + "/");
        EXPECT_EQ(platform::userSettingsFile("App")->native(), xdg);
    }
    {
        // With neither variable set there is no file: reads give the default and saves throw.
        const ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
        const ScopedEnv noHome("HOME", std::nullopt);
        EXPECT_FALSE(platform::userSettingsFile("App"));
        EXPECT_EQ(platform::GetSetting("App", "Path", "App", "fallback"), "fallback");
        EXPECT_THROW(platform::SaveSetting("App", "Path", "App", "/x"), platform::CallError);
    }
}

TEST_F(UserSettings, SavedValuesComeBackExactly) {
    EXPECT_EQ(platform::GetSetting("Graukant2007", "Path", "App", "none"), "none");
    platform::SaveSetting("Graukant2007", "Path", "App", "/opt/graukant/");
    platform::SaveSetting("Graukant2007", "Favorites", "Fav01", "0");
    platform::SaveSetting("Graukant2007", "Favorites", "Fav02", "  padded \"text\"  ");
    platform::SaveSetting("Graukant2007", "Favorites", "Fav03", "");
    // Application, section and key are matched without regard to case.
    EXPECT_EQ(platform::GetSetting("graukant2007", "path", "app"), "/opt/graukant/");
    EXPECT_EQ(platform::GetSetting("Graukant2007", "Favorites", "Fav02"), "  padded \"text\"  ");
    // A saved empty value comes back empty rather than as the default "1".
    EXPECT_EQ(platform::GetSetting("Graukant2007", "Favorites", "Fav03", "1"), "");
    // "FAV01" replaces the value of Fav01 but keeps its spelling and place, so the list stays at
    // three keys with Fav01 first.
    platform::SaveSetting("Graukant2007", "Favorites", "FAV01", "4");
    const auto all = platform::GetAllSettings("Graukant2007", "Favorites");
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"Fav01", "4"}));
    EXPECT_EQ(all[2].first, "Fav03");
}

TEST_F(UserSettings, DeleteRemovesKeysOrSections) {
    platform::SaveSetting("App", "A", "one", "1");
    platform::SaveSetting("App", "A", "two", "2");
    platform::SaveSetting("App", "B", "three", "3");
    platform::DeleteSetting("App", "A", "one");
    EXPECT_EQ(platform::GetSetting("App", "A", "one", "gone"), "gone");
    EXPECT_EQ(platform::GetSetting("App", "A", "two"), "2");
    // Without a key, the whole section goes.
    platform::DeleteSetting("App", "B");
    EXPECT_TRUE(platform::GetAllSettings("App", "B").empty());
    platform::DeleteSetting("App", "Never", "there"); // no error
    platform::DeleteSetting("Unknown", "Never");
}

TEST_F(UserSettings, RejectsInvalidArguments) {
    struct Case {
        const char* application;
        const char* section;
        const char* key;
        const char* value;
    };
    // Empty application, section or key; a newline in the value; a bracket in a section; '=', a
    // leading ';' or brackets in a key.
    const Case cases[] = {
        {"", "A", "k", "v"},     {"App", "A", "k", "two\nlines"}, {"App", "A]", "k", "v"},
        {"App", "A", "k=", "v"}, {"App", "A", ";k", "v"},         {"App", "A", "[k]", "v"},
        {"App", "", "k", "v"},   {"App", "A", "", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            test_support::failsWith([&] { platform::SaveSetting(c.application, c.section, c.key, c.value); },
                                    platform::err::InvalidProcedureCall))
            << c.section << "/" << c.key;
    }
    // No refused save created the application's folder.
    EXPECT_FALSE(std::filesystem::exists(folder.configHome() / "app"));
}

namespace {
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST_F(UserSettings, FailedWriteLeavesTheOldFileAndNamesIt) {
    platform::SaveSetting("App", "Path", "App", "/old");
    const auto file = *platform::userSettingsFile("App");
    const std::string before = fileText(file);
    const auto expectRefused = [&](const char* why) {
        EXPECT_TRUE(test_support::failsWith(
            [] { platform::SaveSetting("App", "Path", "App", std::string(500, 'x')); },
            platform::err::PathFileAccessError, file.string()))
            << why;
    };
    {
        // The 500-character value makes the new content longer than the old.
        const test_support::ScopedFileSizeLimit diskFull(64);
        expectRefused("disk full");
    }
    {
        const test_support::ScopedReadOnlyFolder readOnly(file.parent_path());
        if (readOnly.effective()) { // not where the folder cannot be made read-only
            expectRefused("read-only folder");
        }
    }
    {
        // Made read-only by its owner: refused as root too, with the same message.
        const auto mode = std::filesystem::status(file).permissions();
        // Write permission is taken from everyone and the saved mode is put back afterwards.
        std::filesystem::permissions(file,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        expectRefused("read-only file");
        std::filesystem::permissions(file, mode);
    }
    // Whichever way it failed, the old bytes stay, no temporary file is left beside them and the
    // old value still reads.
    EXPECT_EQ(fileText(file), before);
    EXPECT_EQ(test_support::fileNames(file.parent_path()), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(platform::GetSetting("App", "Path", "App"), "/old");
}

TEST_F(UserSettings, KilledMidWriteLeavesOneWholeVersion) {
    // Values this long make a save take long enough to be cut by a kill between 1 and 50 ms.
    constexpr std::size_t length = 300000;
    platform::SaveSetting("App", "S", "k", std::string(length, 'a'));
    for (const int delayMs : {1, 5, 20, 50}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves whole values of one letter each, 'a' plus i mod 26, and never returns;
        // only SIGKILL ends it.
        if (child == 0) {
            for (int i = 0;; ++i) {
                platform::SaveSetting("App", "S", "k", std::string(length, static_cast<char>('a' + i % 26)));
            }
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string value = platform::GetSetting("App", "S", "k");
        // The right length and a single letter throughout mean one whole version, old or new,
        // survived.
        ASSERT_EQ(value.size(), length) << "after " << delayMs << " ms";
        EXPECT_EQ(value.find_first_not_of(value.front()), std::string::npos) << "a torn value";
    }
}
