/*
 * Exercises the settings class, which reads and writes program settings in an INI file inside a
 * program folder and keeps a value in a per-user store when the INI refuses it. A table of setting
 * cases drives a round trip of every key: fresh file, empty and blank values, stored texts, then
 * one write checked as raw INI text. The other tests use a fixture that gives each test a scoped
 * home folder and locale. They force refusals by making folders read-only, holding lock files or
 * renaming folders, and read what the user is told through a recording notifier or a
 * SettingsReport callback. They also check that kept per-user copies stay with their own folder
 * and are dropped once the INI takes values again.
 */
#include "common/ProgrammSettings.h"

#include "common/SettingsReport.h"
#include "platform/AtomicFile.h"
#include "platform/LockFile.h"
#include "platform/Profile.h"
#include "platform/UserNotifier.h"
#include "platform/UserSettings.h"
#include "test_support/TestEnvironment.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using orvik::common::InstallType;
using orvik::common::Language;
using orvik::common::ProgrammSettings;
using orvik::common::SettingsLocation;

namespace {

/// One setting as the table describes it: where it lives, how it reads on a fresh file, and how
/// stored texts read. Reads are compared as text so that one table covers every type.
struct SettingCase {
    const char* name;
    const char* section;
    const char* key;
    // Turns the read value into text through text(), so bools read as "true" or "false" and
    // numbers and enums as their digits.
    std::function<std::string(const ProgrammSettings&)> read;
    // Expected read on an absent file; the round-trip test also expects it for an empty and an
    // all-blank stored value.
    std::string fresh;
    std::vector<std::pair<std::string, std::string>> stored; // INI text -> read result
    // Performs exactly one setter call, whose raw INI text is then compared with written.
    std::function<void(ProgrammSettings&)> write;
    // Raw text in the INI after write; it is read back with "<absent>" as the default, so a key
    // that was never written cannot match an empty expectation.
    std::string written;
};

// The non-template overload wins for bool, so booleans read as "true"/"false" and stay distinct
// from the "1"/"0" the INI holds.
std::string text(bool value) {
    return value ? "true" : "false";
}
// The cast to long long lets enums such as Language and InstallType print as their numbers; the
// table's French write shows "1", which is what Language::French reads back as.
template <typename T> std::string text(T value) {
    return std::to_string(static_cast<long long>(value));
}

std::vector<SettingCase> settingCases() {
    // The stored pairs pin the parsing. AppCounter takes a leading number, rounds halves to even
    // (12.5 gives 12, 13.5 gives 14), and reads 0 for text without digits or too large a number.
    // AdjustFormSize is true only when the value rounds to 1 ("0.6", "1.0"). DirectElementInput
    // and SelfDefined accept "1", with surrounding blanks, but not "1.0". ExitQuery gives 0 for
    // "yes" or "1x" yet 2 for "2.5". Paths gain a trailing slash on read but are written as given.
    return {
        {"AppCounter",
         "AppStart",
         "Count",
         [](auto& s) { return text(s.AppCounter()); },
         "0",
         {{"12", "12"},
          {"12.5", "12"},
          {"13.5", "14"},
          {"7 starts", "7"},
          {"abc", "0"},
          {"99999999999", "0"}},
         [](auto& s) { s.AppCounter(-42); },
         "-42"},
        {"AdjustFormSize",
         "AppStart",
         "AdjustSize",
         [](auto& s) { return text(s.AdjustFormSize()); },
         "false",
         {{"1", "true"},
          {"1.0", "true"},
          {"0.6", "true"},
          {"1.5", "false"},
          {"2", "false"},
          {"99999", "false"}},
         [](auto& s) { s.AdjustFormSize(true); },
         "1"},
        {"StahlAktivieren",
         "AppStart",
         "ActivateMaterial",
         [](auto& s) { return text(s.StahlAktivieren()); },
         "1",
         {{"0", "0"}, {"3x", "3"}, {"99999", "0"}, {"-2.5", "-2"}},
         [](auto& s) { s.StahlAktivieren(0); },
         "0"},
        {"Symbols",
         "Global",
         "SymbolSize",
         [](auto& s) { return text(s.Symbols()); },
         "1",
         {{"2", "2"}, {"40000", "40000"}},
         [](auto& s) { s.Symbols(3); },
         "3"},
        {"DirectElementInput",
         "Global",
         "DirectElementInput",
         [](auto& s) { return text(s.DirectElementInput()); },
         "false",
         {{"1", "true"}, {"  1  ", "true"}, {"1.0", "false"}, {"2", "false"}},
         [](auto& s) { s.DirectElementInput(true); },
         "1"},
        {"SuppressNationalEnDesignations",
         "Global",
         "SuppressNationalEnDesignations",
         [](auto& s) { return text(s.SuppressNationalEnDesignations()); },
         "false",
         {{"1", "true"}, {"01", "false"}},
         [](auto& s) { s.SuppressNationalEnDesignations(false); },
         "0"},
        {"CurrentLanguage",
         "Global",
         "Language",
         [](auto& s) { return text(s.CurrentLanguage()); },
         "0",
         {{"2", "2"}, {"1.5", "2"}, {"3", "3"}, {"7", "7"}},
         [](auto& s) { s.CurrentLanguage(Language::French); },
         "1"},
        {"SelfDefined",
         "Global",
         "LanguageSelfdefined",
         [](auto& s) { return text(s.SelfDefined()); },
         "false",
         {{"1", "true"}, {"1.0", "false"}},
         [](auto& s) { s.SelfDefined(true); },
         "1"},
        {"DirektSuche",
         "Global",
         "DirectSearch",
         [](auto& s) { return text(s.DirektSuche()); },
         "1",
         {{"0", "0"}, {"2", "2"}},
         [](auto& s) { s.DirektSuche(0); },
         "0"},
        {"EndeBestaetigen",
         "Global",
         "ExitQuery",
         [](auto& s) { return text(s.EndeBestaetigen()); },
         "0",
         {{"1", "1"}, {"yes", "0"}, {"1x", "0"}, {"2.5", "2"}, {"99999", "0"}},
         [](auto& s) { s.EndeBestaetigen(1); },
         "1"},
        {"Datenbankpfad",
         "Global",
         "DBPath",
         [](auto& s) { return s.Datenbankpfad(); },
         "",
         {{"/srv/data", "/srv/data/"}, {"/srv/data/", "/srv/data/"}},
         [](auto& s) { s.Datenbankpfad("/srv/db"); },
         "/srv/db"},
        {"FilterDbPath",
         "Global",
         "FilterDbPath",
         [](auto& s) { return s.FilterDbPath(); },
         "",
         {{"/srv/filter", "/srv/filter/"}},
         [](auto& s) { s.FilterDbPath("/srv/filter/"); },
         "/srv/filter/"},
        {"InstallTyp",
         "Global",
         "Type",
         [](auto& s) { return text(s.InstallTyp()); },
         "3",
         {{"1", "1"}, {"4", "4"}},
         [](auto& s) { s.InstallTyp(InstallType::Max); },
         "2"},
        {"IdDesignationCountry",
         "Material",
         "DesignationCountryId",
         [](auto& s) { return s.IdDesignationCountry(); },
         "",
         {{"1234", "1234"}},
         [](auto& s) { s.IdDesignationCountry("77"); },
         "77"},
        {"DesignationType",
         "Material",
         "DesignationType",
         [](auto& s) { return s.DesignationType(); },
         "",
         {{"W", "W"}},
         [](auto& s) { s.DesignationType("K"); },
         "K"},
        {"Designation",
         "Material",
         "Designation",
         [](auto& s) { return s.Designation(); },
         "",
         {{"X5CrNi18-10", "X5CrNi18-10"}},
         [](auto& s) { s.Designation("1.4301"); },
         "1.4301"},
        {"ID_Stahl",
         "Material",
         "MaterialId",
         [](auto& s) { return s.ID_Stahl(); },
         "",
         {{"815", "815"}},
         [](auto& s) { s.ID_Stahl("816"); },
         "816"},
        {"ID_Bez",
         "Material",
         "DesignationId",
         [](auto& s) { return s.ID_Bez(); },
         "",
         {{"9", "9"}},
         [](auto& s) { s.ID_Bez("10"); },
         "10"},
    };
}

// Fixture for tests that need a private home folder and a locale whose decimal separator is a dot;
// ini is the INI file that here() points settings at.
class Settings : public ::testing::Test {
protected:
    test_support::ScopedHome folder;
    // The separator matters: the strict exit-query test swaps in a comma and sees "1,5" parse
    // where "1.5" does not.
    test_support::ScopedLocale locale{".", "en_US.UTF-8"};
    // Built from folder, so folder must stay declared above it; members initialise in declaration
    // order.
    std::filesystem::path ini = folder.path() / "velmo2007.ini";

    // Writes straight into the fixture's INI, bypassing the settings class; an ASSERT failure here
    // returns only from this helper, and the calling test goes on.
    void store(const char* section, const char* key, const std::string& value) {
        ASSERT_TRUE(platform::writeProfileString(section, key, value, ini));
    }
    // A location for the fixture's home folder, whose INI is the ini member.
    [[nodiscard]] SettingsLocation here() const { return SettingsLocation(folder.path()); }
};

// Notifier that records message texts instead of showing them, so failed writes can be counted and
// read back.
class RecordingNotifier final : public platform::UserNotifier {
public:
    void show(const platform::UserMessage& message) override { messages.push_back(message.text); }
    std::vector<std::string> messages;
};

} // namespace

// For every row, first the defaults, then each stored text, then the write, using one settings
// object for all rows.
TEST_F(Settings, EveryKeyReadsAndWritesAsTheTableSays) {
    // A tool with no program named in the per-user store works on the bare name.
    ProgrammSettings settings(ProgrammSettings::LastStartedProgram());
    // The reads below reach the fixture's ini through this relative name, so they rely on the
    // scoped home being the working folder.
    EXPECT_EQ(settings.LocalIniFile(), std::filesystem::path("velmo2007.ini"));
    // The INI is removed per row so that the "fresh" read really sees no file, and earlier rows
    // cannot leak their values.
    for (const auto& c : settingCases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ini);
        EXPECT_EQ(c.read(settings), c.fresh) << "fresh file";
        // Empty and all-blank values must both fall back to the fresh default rather than parse as
        // zero or false.
        store(c.section, c.key, "");
        EXPECT_EQ(c.read(settings), c.fresh) << "empty value";
        store(c.section, c.key, "   ");
        EXPECT_EQ(c.read(settings), c.fresh) << "blank value";
        for (const auto& [stored, expected] : c.stored) {
            store(c.section, c.key, stored);
            EXPECT_EQ(c.read(settings), expected) << "stored \"" << stored << "\"";
        }
        // The raw INI text is checked, not a read, so the stored form ("1" for true, no trailing
        // slash) is pinned.
        c.write(settings);
        EXPECT_EQ(platform::readProfileString(c.section, c.key, "<absent>", ini), c.written);
    }
}

// Both directions are written so that false is shown to store "0" rather than remove the key.
TEST_F(Settings, BooleansAreWrittenAsOneAndZero) {
    ProgrammSettings settings(here());
    settings.SelfDefined(true);
    EXPECT_EQ(platform::readProfileString("Global", "LanguageSelfdefined", "", ini), "1");
    settings.SelfDefined(false);
    EXPECT_EQ(platform::readProfileString("Global", "LanguageSelfdefined", "", ini), "0");
}

TEST_F(Settings, StrictExitQueryFollowsTheUsersSeparator) {
    // Comma as the decimal separator: "1,5" becomes 1.5 and rounds to 2, while "1.5" no longer
    // counts as a number and reads 0.
    const test_support::ScopedLocale comma(",", "de_DE.UTF-8");
    ProgrammSettings settings(here());
    store("Global", "ExitQuery", "1,5");
    EXPECT_EQ(settings.EndeBestaetigen(), 2);
    store("Global", "ExitQuery", "1.5");
    EXPECT_EQ(settings.EndeBestaetigen(), 0);
}

// The application path goes to the per-user store, and both this object and a new last-started
// object find the INI inside that folder.
TEST_F(Settings, IniFileLiesInTheProgramFolderOfTheLocation) {
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    ProgrammSettings writer{SettingsLocation(programFolder)};
    writer.ApplicationPath(programFolder.string());
    // The stored path keeps the form it was given; only the read adds the trailing slash checked
    // next.
    EXPECT_EQ(platform::GetSetting("Graukant2007", "Path", "App"), programFolder.string());
    EXPECT_EQ(writer.ApplicationPath(), programFolder.string() + "/");
    EXPECT_EQ(writer.LocalIniFile(), programFolder / "velmo2007.ini");
    EXPECT_EQ(ProgrammSettings(ProgrammSettings::LastStartedProgram()).LocalIniFile(),
              programFolder / "velmo2007.ini");

    writer.CurrentLanguage(Language::English);
    const ProgrammSettings reader{SettingsLocation(programFolder)}; // another object sees the value at once
    EXPECT_EQ(reader.CurrentLanguage(), Language::English);
    // The write landed in the program folder's INI, and the home folder's INI was never made.
    EXPECT_TRUE(std::filesystem::exists(programFolder / "velmo2007.ini"));
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(Settings, LongPathsAreReadWhole) {
    // A path of 301 characters must come back whole, with the slash the read appends.
    const std::string longPath = "/" + std::string(300, 'd');
    ProgrammSettings settings(here());
    settings.Datenbankpfad(longPath);
    EXPECT_EQ(settings.Datenbankpfad(), longPath + "/");
}

TEST_F(Settings, FailedWriteTellsTheUserAndGoesOn) {
    const auto notifier = std::make_shared<RecordingNotifier>();
    const platform::ScopedUserNotifier scope(notifier);
    // The folder is never created, so the INI in it cannot be written.
    ProgrammSettings settings{SettingsLocation(folder.path() / "missing")};
    settings.Datenbankpfad("/srv");
    // The write is lost: the read falls back to the empty default instead of returning the value.
    EXPECT_EQ(settings.Datenbankpfad(), "");
    // Exactly one message, naming the full path of the INI that could not be written.
    ASSERT_EQ(notifier->messages.size(), 1U);
    EXPECT_EQ(notifier->messages[0],
              "Fehler beim Schreiben der Datei: " + (folder.path() / "missing" / "velmo2007.ini").string());
}

TEST_F(Settings, TheStartCounterGoesOnInThePerUserStoreWhileTheIniCannotBeWritten) {
    // Swallows any messages so the test runs without a real notifier.
    const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    ProgrammSettings settings{SettingsLocation(programFolder)};
    // Written while the folder is still writable, so the INI holds 4 through the read-only
    // stretch.
    settings.AppCounter(4);
    {
        const test_support::ScopedReadOnlyFolder readOnly(programFolder);
        // Skipping leaves the block, and readOnly's destructor makes the folder writable again.
        if (!readOnly.effective()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        // Values 5 and 6 read back from the per-user copy while the INI stays at 4, as checked
        // below.
        settings.AppCounter(5);
        EXPECT_EQ(settings.AppCounter(), 5);
        settings.AppCounter(6);
        EXPECT_EQ(settings.AppCounter(), 6);
        EXPECT_EQ(platform::readProfileString("AppStart", "Count", "", programFolder / "velmo2007.ini"), "4");
    }
    // The INI file takes the count again, and the per-user copy is dropped.
    settings.AppCounter(7);
    // With the folder writable again the count reaches the INI, and the kept entry is removed.
    EXPECT_EQ(platform::readProfileString("AppStart", "Count", "", programFolder / "velmo2007.ini"), "7");
    // Kept values sit under the folder's own section, keyed as "Section/Key".
    EXPECT_EQ(platform::GetSetting("Graukant2007", SettingsLocation(programFolder).keptSection(),
                                   "AppStart/Count", "none"),
              "none");
    EXPECT_EQ(settings.AppCounter(), 7);
}

TEST_F(Settings, TheLanguageChosenWhileTheIniCannotBeWrittenIsKeptForTheNextStart) {
    const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    ProgrammSettings settings{SettingsLocation(programFolder)};
    // German goes to the INI as "0" before the folder becomes read-only.
    settings.CurrentLanguage(Language::German);
    {
        const test_support::ScopedReadOnlyFolder readOnly(programFolder);
        if (!readOnly.effective()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        settings.CurrentLanguage(Language::French);
        EXPECT_EQ(platform::readProfileString("Global", "Language", "", programFolder / "velmo2007.ini"),
                  "0");
        // A fresh object for the same folder reads the kept choice ahead of the INI's older value.
        EXPECT_EQ(ProgrammSettings(SettingsLocation(programFolder)).CurrentLanguage(), Language::French)
            << "the next start reads the choice";
        settings.CurrentLanguage(Language::English);
        EXPECT_EQ(ProgrammSettings(SettingsLocation(programFolder)).CurrentLanguage(), Language::English);
    }
    // The INI file takes the language again, and the per-user copy is dropped.
    settings.CurrentLanguage(Language::French);
    // French is stored as its enum number "1".
    EXPECT_EQ(platform::readProfileString("Global", "Language", "", programFolder / "velmo2007.ini"), "1");
    EXPECT_EQ(platform::GetSetting("Graukant2007", SettingsLocation(programFolder).keptSection(),
                                   "Global/Language", "none"),
              "none");
    EXPECT_EQ(settings.CurrentLanguage(), Language::French);
}

TEST_F(Settings, EachLocationKeepsToTheIniBesideItsFolderWhateverCopyStartedLast) {
    const auto copyA = folder.path() / "a";
    const auto copyB = folder.path() / "b";
    for (const auto& copy : {copyA, copyB}) {
        std::filesystem::create_directories(copy);
    }
    // Each copy's INI holds its own database path, so reads show which file was used.
    ASSERT_TRUE(platform::writeProfileString("Global", "DBPath", "/srv/a", copyA / "velmo2007.ini"));
    ASSERT_TRUE(platform::writeProfileString("Global", "DBPath", "/srv/b", copyB / "velmo2007.ini"));
    ProgrammSettings settings{SettingsLocation(copyA)};
    settings.ApplicationPath(copyA.string());
    // Copy B starts while A runs, and names itself in the per-user store.
    platform::SaveSetting("Graukant2007", "Path", "App", copyB.string());

    // The running object keeps its own folder; the store's newer entry does not redirect it.
    EXPECT_EQ(settings.ApplicationPath(), copyA.string() + "/");
    EXPECT_EQ(settings.Datenbankpfad(), "/srv/a/");
    settings.EndeBestaetigen(1);
    // Writes also stay in A's INI, and B's file gains no key.
    EXPECT_EQ(platform::readProfileString("Global", "ExitQuery", "", copyA / "velmo2007.ini"), "1");
    EXPECT_EQ(platform::readProfileString("Global", "ExitQuery", "<absent>", copyB / "velmo2007.ini"),
              "<absent>");
    // Only a new object built from the last-started entry follows B.
    EXPECT_EQ(ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad(), "/srv/b/");
}

TEST_F(Settings, LocationsEndingInAnyOrderLeaveEveryOtherReadingItsOwnFolder) {
    const auto copyA = folder.path() / "a";
    const auto copyB = folder.path() / "b";
    for (const auto& copy : {copyA, copyB}) {
        std::filesystem::create_directories(copy);
        ASSERT_TRUE(platform::writeProfileString("Global", "DBPath", copy.string(), copy / "velmo2007.ini"));
    }
    // Both orders are tried with fresh objects, checking that ending one location leaves the other
    // on its own folder and INI.
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "A ends first" : "B ends first");
        auto a = std::make_unique<ProgrammSettings>(SettingsLocation(copyA));
        auto b = std::make_unique<ProgrammSettings>(SettingsLocation(copyB));
        (firstEndsFirst ? a : b).reset();
        // References into the unique_ptrs; the one not reset is the survivor.
        const auto& survivor = firstEndsFirst ? b : a;
        const auto& own = firstEndsFirst ? copyB : copyA;
        EXPECT_EQ(survivor->Datenbankpfad(), own.string() + "/");
        EXPECT_EQ(survivor->LocalIniFile(), own / "velmo2007.ini");
    }
}

TEST_F(Settings, ValuesKeptPerUserBelongToTheirOwnProgramFolder) {
    const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
    const auto copyA = folder.path() / "a";
    const auto copyB = folder.path() / "b";
    for (const auto& copy : {copyA, copyB}) {
        std::filesystem::create_directories(copy);
    }
    // Two objects on two folders share the one per-user store; only A's folder becomes read-only
    // below.
    ProgrammSettings a{SettingsLocation(copyA)};
    ProgrammSettings b{SettingsLocation(copyB)};
    b.CurrentLanguage(Language::German);
    b.AppCounter(3);
    {
        const test_support::ScopedReadOnlyFolder readOnly(copyA);
        if (!readOnly.effective()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        // A's INI refuses these, so they are kept per user under A's section.
        a.CurrentLanguage(Language::French);
        a.AppCounter(40);
        EXPECT_EQ(a.CurrentLanguage(), Language::French);
        EXPECT_EQ(a.AppCounter(), 40);
        EXPECT_EQ(b.CurrentLanguage(), Language::German) << "A's choice leaks into B";
        EXPECT_EQ(b.AppCounter(), 3) << "A's starts count for B";
        // B writes its own INI file; A's kept values stay A's.
        b.CurrentLanguage(Language::English);
        b.AppCounter(4);
        EXPECT_EQ(a.CurrentLanguage(), Language::French);
        EXPECT_EQ(a.AppCounter(), 40);
    }
}

TEST_F(Settings, AProgramFolderWhoseNameIsNotUtf8IsUsedByteForByte) {
    // An archive unpacked with Latin-1 names: "Ü" as the single byte 0xDC.
    const std::filesystem::path latin1 = folder.path() / std::string("Pr\xDC"
                                                                     "fung");
    // Both spellings exist, so any conversion of the name would land in the other folder and be
    // caught below.
    const std::filesystem::path utf8 = folder.path() / std::string("Pr\xC3\x9C"
                                                                   "fung");
    std::filesystem::create_directories(latin1);
    std::filesystem::create_directories(utf8);
    ProgrammSettings settings{SettingsLocation(latin1)};
    settings.Datenbankpfad("/srv/latin1");
    EXPECT_EQ(settings.Datenbankpfad(), "/srv/latin1/");
    // native() keeps the raw bytes, so the application path must match them exactly.
    EXPECT_EQ(settings.ApplicationPath(), latin1.native() + "/");
    EXPECT_EQ(platform::readProfileString("Global", "DBPath", "", latin1 / "velmo2007.ini"), "/srv/latin1");
    // Neither the UTF-8 folder nor the working folder received the INI.
    EXPECT_FALSE(std::filesystem::exists(utf8 / "velmo2007.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "velmo2007.ini"))
        << "written beside the working folder";
    // The two names get different kept sections, so their per-user values cannot mix.
    EXPECT_NE(SettingsLocation(latin1).keptSection(), SettingsLocation(utf8).keptSection());
    // A trailing separator does not change the section.
    EXPECT_EQ(SettingsLocation(latin1 / "").keptSection(), SettingsLocation(latin1).keptSection());
}

TEST(SettingsLocationOfTheProgram, IsTheFolderOfTheRunningExecutable) {
    const auto folder = SettingsLocation::runningProgramFolder();
    ASSERT_TRUE(folder.has_value());
    // Linux's /proc/self/exe link names the running executable; its parent must equal the reported
    // folder.
    EXPECT_EQ(*folder, std::filesystem::read_symlink("/proc/self/exe").parent_path());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

namespace {

/// Texts that show which message and which reasons were chosen, in a language of their own.
std::string tagged(orvik::common::TextID id) {
    using orvik::common::TextID;
    // Gives marked texts for the three message templates and, for any other id, "reason" plus the
    // id's number, so tests can see which reason text was chosen.
    switch (id) {
    case TextID::Einstellung_nicht_gespeichert:
        // %1 and %2 are placeholders that the report fills with the file and the reason.
        return "NOT SAVED in %1: %2";
    case TextID::Einstellung_an_keinem_Ort_gespeichert:
        return "NOWHERE: %1 (%2), %3 (%4)";
    case TextID::Schreiben_Im_Weg:
        return "in the way: %1";
    default:
        return "reason " + std::to_string(static_cast<int>(id));
    }
}

} // namespace

TEST_F(Settings, OnlyAValueThatNoPlaceTookIsToldOnceNamingEveryPlace) {
    // A row: whether the folder is made read-only, whether the per-user store is made unusable,
    // the write to perform twice, and pieces the single message must contain.
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool storeBroken;
        std::function<void(ProgrammSettings&)> write;
        std::vector<std::string> expected; // pieces of the one message, none for silence
    };
    // A folder may hold what the message texts use as their marks.
    const auto programFolder = folder.path() / "program %1 %2";
    // Kept as text because the expected pieces are matched as substrings.
    const auto programIni = (programFolder / "velmo2007.ini").string();
    // Points below a plain file, so the store's folder can never be created once XDG_CONFIG_HOME
    // aims there.
    const auto storeFile = (folder.path() / "config-is-a-file" / "graukant2007" / "settings.ini").string();
    // Values that can be kept per user stay silent when only the INI refuses; the database path,
    // which is not kept per user, is told as not saved; a value that neither place takes is told
    // with both places.
    const std::vector<Case> cases = {
        {"a writable folder", false, false, [](auto& s) { s.CurrentLanguage(Language::French); }, {}},
        {"the language, kept per user",
         true,
         false,
         [](auto& s) { s.CurrentLanguage(Language::French); },
         {}},
        {"the start count, kept per user", true, false, [](auto& s) { s.AppCounter(7); }, {}},
        {"a steel, kept per user", true, false, [](auto& s) { s.ID_Stahl("815"); }, {}},
        {"the language, neither place",
         true,
         true,
         [](auto& s) { s.CurrentLanguage(Language::French); },
         {"NOWHERE: " + programIni + " (reason ", "), " + storeFile + " (reason 138)"}},
        {"the database folder, an installation's key",
         true,
         false,
         [](auto& s) { s.Datenbankpfad("/srv"); },
         {"NOT SAVED in " + programIni + ": reason "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt per row, so no earlier INI or read-only state carries over.
        std::filesystem::remove_all(programFolder);
        std::filesystem::create_directories(programFolder);
        // Recreated each row, so the broken-store path always runs into a file.
        std::ofstream(folder.path() / "config-is-a-file") << "not a folder";
        std::optional<test_support::ScopedEnv> brokenStore;
        if (c.storeBroken) {
            // Only broken rows redirect the store; the optional resets the variable at the end of
            // the iteration.
            brokenStore.emplace("XDG_CONFIG_HOME", (folder.path() / "config-is-a-file").string());
        }
        std::vector<platform::UserMessage> told;
        const auto report = std::make_shared<orvik::common::SettingsReport>(
            [&told](const platform::UserMessage& message) { told.push_back(message); });
        // Marked texts let the checks below see which template and which reason the report chose.
        report->setTexts(tagged);
        // The report travels with the location, so this object's failures reach told instead of
        // the global notifier.
        ProgrammSettings settings{SettingsLocation(programFolder, report)};
        // Held in an optional so the folder stays read-only until the end of the iteration, before
        // the next row's remove_all.
        std::optional<test_support::ScopedReadOnlyFolder> readOnly;
        if (c.folderReadOnly) {
            readOnly.emplace(programFolder);
            if (!readOnly->effective()) {
                GTEST_SKIP() << "the folder cannot be made read-only here";
            }
        }
        c.write(settings);
        c.write(settings); // a second switch that fails the same way tells nothing new
        if (c.expected.empty()) {
            EXPECT_TRUE(told.empty()) << told.front().text;
            continue;
        }
        ASSERT_EQ(told.size(), 1U);
        // Matched piece by piece, since the INI's own reason is not fixed here and the first piece
        // stops at "(reason ".
        for (const auto& piece : c.expected) {
            EXPECT_NE(told[0].text.find(piece), std::string::npos) << told[0].text << "\nlacks " << piece;
        }
        // find and rfind agree only if the text occurs at most once, so the INI part must carry
        // its own reason rather than the store's.
        EXPECT_EQ(told[0].text.find("reason 138)"), told[0].text.rfind("reason 138)"))
            << "the INI file's refusal is said as it is: " << told[0].text;
        // Any message told is an exclamation.
        EXPECT_EQ(told[0].icon, platform::MessageIcon::Exclamation);
    }
}

TEST_F(Settings, AReportMadeToWaitTellsWhenTheTextsComeInTheirLanguage) {
    const auto programFolder = folder.path() / "missing";
    std::vector<std::string> told;
    const auto report = std::make_shared<orvik::common::SettingsReport>(
        [&told](const platform::UserMessage& message) { told.push_back(message.text); });
    // Messages are held until texts are set.
    report->waitForTexts();
    ProgrammSettings settings{SettingsLocation(programFolder, report)};
    // The folder does not exist, so this write fails and its message waits.
    settings.Datenbankpfad("/srv");
    EXPECT_TRUE(told.empty()) << "told before the texts were there";
    // Captured by reference, so the texts reflect whatever language holds when they are built.
    std::string language = "FR";
    // Setting texts releases the held message at once, built with the texts given now.
    report->setTexts([&language](orvik::common::TextID id) { return language + " " + tagged(id); });
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(told[0].starts_with("FR NOT SAVED in " + (programFolder / "velmo2007.ini").string()))
        << told[0];
}

TEST_F(Settings, AKeptCopyThatCannotGoWhenTheIniTakesTheValueAgainIsTold) {
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    std::vector<std::string> told;
    const auto report = std::make_shared<orvik::common::SettingsReport>(
        [&told](const platform::UserMessage& message) { told.push_back(message.text); });
    ProgrammSettings settings{SettingsLocation(programFolder, report)};
    {
        const test_support::ScopedReadOnlyFolder readOnly(programFolder);
        if (!readOnly.effective()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        // The per-user store takes French silently while the INI refuses it.
        settings.CurrentLanguage(Language::French);
    }
    ASSERT_TRUE(told.empty());
    const auto store = platform::userSettingsFile("Graukant2007");
    ASSERT_TRUE(store.has_value());
    // The store's folder becomes read-only so the kept copy cannot be deleted once the INI takes a
    // value again.
    const test_support::ScopedReadOnlyFolder readOnlyStore(store->parent_path());
    // The INI takes English as "2", yet the undeletable kept French would win at the next start,
    // so that is told once, naming the store file.
    settings.CurrentLanguage(Language::English);
    EXPECT_EQ(platform::readProfileString("Global", "Language", "", programFolder / "velmo2007.ini"), "2");
    ASSERT_EQ(told.size(), 1U) << "the older choice wins at the next start, unsaid";
    EXPECT_NE(told[0].find(store->string()), std::string::npos) << told[0];
}

TEST_F(Settings, AFolderThatTookTheProgramFoldersNameWhileItRanGetsNoIni) {
    struct Case {
        const char* name;
        std::function<void(ProgrammSettings&)> write;
        std::function<std::string(const ProgrammSettings&)> read;
        std::string expected; // what the settings read afterwards
        // Whether one message, with the tag the table expects, must be told.
        bool told;
    };
    const std::vector<Case> cases = {
        {"the language, kept per user", [](auto& s) { s.CurrentLanguage(Language::French); },
         [](auto& s) { return text(s.CurrentLanguage()); }, text(Language::French), false},
        {"a steel, kept per user", [](auto& s) { s.ID_Stahl("815"); }, [](auto& s) { return s.ID_Stahl(); },
         "815", false},
        {"the database folder, an installation's key", [](auto& s) { s.Datenbankpfad("/srv"); },
         [](auto& s) { return s.Datenbankpfad(); }, "", true},
    };
    const auto programFolder = folder.path() / "program";
    const auto renamed = folder.path() / "program.old";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(programFolder);
        std::filesystem::remove_all(renamed);
        std::filesystem::create_directories(programFolder);
        std::vector<platform::UserMessage> told;
        const auto report = std::make_shared<orvik::common::SettingsReport>(
            [&told](const platform::UserMessage& message) { told.push_back(message); });
        report->setTexts(tagged);
        ProgrammSettings settings{SettingsLocation(programFolder, report)};
        // Creates the INI while the folder is still the original one.
        settings.AppCounter(1);
        ASSERT_TRUE(std::filesystem::exists(programFolder / "velmo2007.ini"));
        std::filesystem::rename(programFolder, renamed);
        std::filesystem::create_directories(programFolder); // an update unpacked under the old name
        c.write(settings);
        // No INI is created in the folder now at the old path; the write goes elsewhere or is
        // told.
        EXPECT_FALSE(std::filesystem::exists(programFolder / "velmo2007.ini"));
        // Kept values read back through the per-user store; the database path reads empty, as it
        // was not saved.
        EXPECT_EQ(c.read(settings), c.expected);
        if (!c.told) {
            EXPECT_TRUE(told.empty()) << told.front().text;
            continue;
        }
        ASSERT_EQ(told.size(), 1U);
        // The refusal tag for a folder replaced under the running program.
        EXPECT_NE(told[0].text.find("reason 139"), std::string::npos) << told[0].text;
    }
}

TEST_F(Settings, AValueKeptPerUserGoesOnceTheIniTakesItAgainAndNeverHidesALaterIniValue) {
    const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
    const auto programFolder = folder.path() / "program";
    const auto programIni = programFolder / "velmo2007.ini";
    // The INI's lock file, a hidden name beside it.
    const auto lockName = programFolder / ".velmo2007.ini.gk2007lock";
    // Something keeps the INI from taking the value for a while, and then lets it go.
    struct Case {
        const char* name;
        std::function<std::function<void()>()> block; // blocks, and gives what unblocks
        bool writeAnotherKeyFirst;                    // the copy writes another key once unblocked
    };
    // Takes the INI's lock exclusively, creating the file and waiting at most one second; it lives
    // in a shared_ptr because std::function needs a copyable lambda to own it.
    const auto holdTheLock = [&]() -> std::function<void()> {
        auto held = std::make_shared<std::optional<platform::LockFile>>(
            platform::LockFile::take(lockName, platform::LockFile::Mode::Exclusive,
                                     platform::LockFile::Create::Yes, std::chrono::seconds(1)));
        EXPECT_TRUE(held->has_value());
        return [held] {
            (*held)->removeFile();
            held->reset();
        };
    };
    const auto makeTheFolderReadOnly = [&]() -> std::function<void()> {
        auto readOnly = std::make_shared<test_support::ScopedReadOnlyFolder>(programFolder);
        EXPECT_TRUE(readOnly->effective());
        // mutable because reset changes the captured pointer, which makes the folder writable
        // again.
        return [readOnly]() mutable {
            readOnly.reset();
        };
    };
    const std::vector<Case> cases = {
        {"another copy holds the INI's lock, then this copy writes another key", holdTheLock, true},
        {"a read-only folder made writable again, then this copy writes another key", makeTheFolderReadOnly,
         true},
        {"a read-only folder made writable again, and someone edits the INI before this copy writes",
         makeTheFolderReadOnly, false},
    };
    // The same folder serves every row, so its section name is computed once.
    const std::string section = SettingsLocation(programFolder).keptSection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(programFolder);
        std::filesystem::create_directories(programFolder);
        // Clears any section left by the previous row, so each row starts with no kept copy.
        ASSERT_NO_THROW(platform::DeleteSetting("Graukant2007", section));
        ProgrammSettings settings{SettingsLocation(programFolder)};
        // 1 reaches the INI before the block, so the INI's older value is known.
        settings.Symbols(1);
        {
            auto unblock = c.block();
            // The INI refuses 2; it is kept per user and still reads back.
            settings.Symbols(2);
            EXPECT_EQ(settings.Symbols(), 2) << "the choice holds while the INI refuses it";
            EXPECT_EQ(platform::readProfileString("Global", "SymbolSize", "", programIni), "1");
            unblock();
        }
        // A later write of another key first moves the kept 2 into the INI and deletes the
        // section.
        if (c.writeAnotherKeyFirst) {
            settings.AppCounter(8);
            EXPECT_EQ(platform::readProfileString("Global", "SymbolSize", "", programIni), "2")
                << "the INI takes the kept value";
            EXPECT_TRUE(platform::GetAllSettings("Graukant2007", section).empty())
                << "the kept copy and its section are gone";
        }
        // Someone sets the value in the INI: it is the newest, and this user reads it.
        ASSERT_TRUE(platform::writeProfileString("Global", "SymbolSize", "3", programIni));
        // The INI's newer value beats the kept copy, both for this object and for a new one.
        EXPECT_EQ(settings.Symbols(), 3);
        EXPECT_EQ(ProgrammSettings(SettingsLocation(programFolder)).Symbols(), 3) << "at the next start";
        // This write must neither move an older kept value over 3 nor leave the section behind.
        settings.AppCounter(9);
        EXPECT_EQ(platform::readProfileString("Global", "SymbolSize", "", programIni), "3")
            << "an older kept copy never overwrites a newer INI value";
        EXPECT_TRUE(platform::GetAllSettings("Graukant2007", section).empty());
    }
}

TEST_F(Settings, ValuesKeptForAFolderThatWasReplacedAreNotReadByTheInstallationNowAtItsPath) {
    const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    ProgrammSettings running{SettingsLocation(programFolder)};
    running.Symbols(1);
    // The folder is renamed while the program runs; the choice made then is kept under the old path.
    std::filesystem::rename(programFolder, folder.path() / "program.old");
    std::filesystem::create_directories(programFolder);
    // No INI exists at the path now, so 2 is kept per user and still reads back.
    running.Symbols(2);
    EXPECT_EQ(running.Symbols(), 2);
    // A later installation at that path reads its own INI, and its first write clears the old choice.
    ASSERT_TRUE(platform::writeProfileString("Global", "SymbolSize", "4", programFolder / "velmo2007.ini"));
    ProgrammSettings later{SettingsLocation(programFolder)};
    // The new object reads its INI, not the value kept for the replaced folder.
    EXPECT_EQ(later.Symbols(), 4);
    // Its first write clears that section without bringing the old 2 back.
    later.AppCounter(1);
    EXPECT_EQ(later.Symbols(), 4);
    EXPECT_TRUE(
        platform::GetAllSettings("Graukant2007", SettingsLocation(programFolder).keptSection()).empty());
}

TEST_F(Settings, TheReportNamesTheReasonOfEachRefusal) {
    using platform::WriteOutcome;
    using platform::WriteRefusal;
    struct Case {
        const char* name;
        WriteOutcome outcome;
        std::string reason;
    };
    // Each refusal kind and error number maps to a tag; a full disk and a full quota share one,
    // and a denial with a blocking path adds "in the way" with that path.
    const std::vector<Case> cases = {
        {"a full disk", WriteOutcome::refused(WriteRefusal::Failed, ENOSPC), "reason 140"},
        {"a full quota", WriteOutcome::refused(WriteRefusal::Failed, EDQUOT), "reason 140"},
        {"an input/output error", WriteOutcome::refused(WriteRefusal::Failed, EIO), "reason 138"},
        {"a lock held", WriteOutcome::refused(WriteRefusal::LockHeld), "reason 134"},
        {"another user's lock file",
         WriteOutcome::refusedBy(WriteRefusal::Denied, EACCES, "/srv/gk/.velmo2007.ini.gk2007lock"),
         "reason 132; in the way: /srv/gk/.velmo2007.ini.gk2007lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> told;
        orvik::common::SettingsReport report(
            [&told](const platform::UserMessage& message) { told.push_back(message.text); });
        report.setTexts(tagged);
        // Calls the report directly with the fixture's ini and the outcome, without a settings
        // object.
        report.unsaved({ini, c.outcome, std::nullopt});
        ASSERT_EQ(told.size(), 1U);
        // The whole text is compared, so the template, the path and the reason must all match.
        EXPECT_EQ(told[0], "NOT SAVED in " + ini.string() + ": " + c.reason);
    }
}

TEST_F(Settings, AValueNeitherPlaceTookIsToldWithEachPlacesOwnReason) {
    // The program folder is read-only, and another copy, stopped, holds the per-user store's lock.
    const auto programFolder = folder.path() / "program";
    std::filesystem::create_directories(programFolder);
    const auto store = platform::userSettingsFile("Graukant2007");
    ASSERT_TRUE(store.has_value());
    std::filesystem::create_directories(store->parent_path());
    // The store's lock file, a hidden name beside the store.
    const auto storeLock = store->parent_path() / ".settings.ini.gk2007lock";
    // Held for the whole test, as by a stopped copy, so the store refuses with a lock-held reason.
    const auto held = platform::LockFile::take(storeLock, platform::LockFile::Mode::Exclusive,
                                               platform::LockFile::Create::Yes, std::chrono::seconds(1));
    ASSERT_TRUE(held.has_value());
    std::vector<std::string> told;
    const auto report = std::make_shared<orvik::common::SettingsReport>(
        [&told](const platform::UserMessage& message) { told.push_back(message.text); });
    report->setTexts(tagged);
    ProgrammSettings settings{SettingsLocation(programFolder, report)};
    // Made read-only after construction, so only the write below is refused.
    const test_support::ScopedReadOnlyFolder readOnly(programFolder);
    if (!readOnly.effective()) {
        GTEST_SKIP() << "the folder cannot be made read-only here";
    }
    settings.CurrentLanguage(Language::French);
    ASSERT_EQ(told.size(), 1U);
    // Each place gets its own reason: the INI a bare denial, the store a held lock that names the
    // lock file in the way.
    EXPECT_EQ(told[0], "NOWHERE: " + (programFolder / "velmo2007.ini").string() + " (reason 132), " +
                           store->string() + " (reason 134; in the way: " + storeLock.string() + ")");
}
