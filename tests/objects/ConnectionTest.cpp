/*
 * Drives the connection step of the object model through its public calls. Each test builds a
 * fresh TestProgram and writes settings for the last started program before calling
 * Application::create. It then calls OpenConnection on the new application. ErrorLog objects
 * attached to the Error events of the application and of its connection count what each layer
 * reports, so the tests check both the logged-in state and how many errors arose. The cases cover
 * a blank path, shared or exclusive opening by install type, failed opens and retries, reuse of
 * the error record, the print database and version text.
 */
#include "objects/Connection.h"

#include "ObjectsTestSupport.h"
#include "common/Enums.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "platform/db/JetErrors.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using objectstest::ErrorLog;
using objectstest::TestProgram;
using orvik::common::InstallType;
using orvik::common::ProgrammSettings;
using orvik::objects::Application;

namespace {

namespace fs = std::filesystem;

// Creates or overwrites the file with exactly these bytes; binary mode keeps them unchanged, and
// an empty string leaves a zero-length file that the tests use as an unreadable database.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

TEST(Connection, BlankDatabasePathPointsTheTextsAtDatenAndOpensNothing) {
    const TestProgram program;
    // A path of only spaces counts as blank: the open is skipped without any error, yet the
    // language object still resolves its texts to the Daten folder under the program folder,
    // ending in a slash.
    ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad("   ");
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    ErrorLog appErrors(app->Error);
    // Listening on the connection too shows that neither layer reports anything when nothing is
    // opened.
    ErrorLog connectionErrors(app->Connection()->Error);

    app->OpenConnection();

    EXPECT_FALSE(app->LoggedIn());
    EXPECT_EQ(app->Connection()->Database(), nullptr);
    EXPECT_EQ(appErrors.count(), 0U);
    EXPECT_EQ(connectionErrors.count(), 0U);
    EXPECT_EQ(app->LanguageObject()->dbPath(), (program.programFolder() / "Daten").string() + "/");
}

TEST(Connection, OpensBothDatabasesReadOnlyAndClosesThem) {
    const TestProgram program;
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    ErrorLog errors(app->Error);

    app->OpenConnection();
    // The streamed text shows the first reported description when the open fails, or nothing when
    // no error was logged.
    ASSERT_TRUE(app->LoggedIn()) << (errors.count() ? errors.errors().front().Description() : "");
    const auto main = app->Connection()->Database();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(app->Connection()->FilterDatabase(), nullptr);
    // With no install type written here, the main database opens read-only and shared rather than
    // exclusive.
    EXPECT_TRUE(main->readOnly());
    EXPECT_FALSE(main->exclusive());

    // A second open while logged in keeps what is open.
    app->OpenConnection();
    // Pointer equality shows the second call did not reopen or replace the database.
    EXPECT_EQ(app->Connection()->Database(), main);

    app->CloseConnection();
    EXPECT_FALSE(app->LoggedIn());
    EXPECT_EQ(app->Connection()->Database(), nullptr);
    EXPECT_EQ(app->Connection()->FilterDatabase(), nullptr);
    // A second close must be harmless; the error count checked next covers it too.
    app->CloseConnection();
    EXPECT_EQ(errors.count(), 0U);

    // Open after close opens again.
    app->OpenConnection();
    EXPECT_TRUE(app->LoggedIn());
}

TEST(Connection, InstallTypeDecidesExclusiveOpeningAndTheFilterFolder) {
    const TestProgram program;
    const auto elsewhere = program.file("filter-elsewhere");
    fs::create_directories(elsewhere);
    // A copy of the filter database in a separate folder is named in FilterDbPath, so the filter
    // folder each install type uses can be told apart.
    fs::copy_file(program.databaseFolder() / "Filter.mdb", elsewhere / "Filter.mdb");
    ProgrammSettings(ProgrammSettings::LastStartedProgram()).FilterDbPath(elsewhere.string());

    struct Case {
        InstallType type;
        bool exclusive;
        fs::path filterFolder;
    };
    // Min is the only type opened exclusively and the only one that keeps the filter in the
    // database folder; the three client and Max types share the files and follow FilterDbPath.
    const Case cases[] = {{InstallType::Min, true, program.databaseFolder()},
                          {InstallType::Max, false, elsewhere},
                          {InstallType::ClientMin, false, elsewhere},
                          {InstallType::ClientMax, false, elsewhere}};
    for (const auto& c : cases) {
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).InstallTyp(c.type);
        // A fresh application per case picks up the install type just written to the settings.
        const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
        ErrorLog errors(app->Error);
        app->OpenConnection();
        ASSERT_TRUE(app->LoggedIn()) << static_cast<int>(c.type);
        EXPECT_EQ(app->Connection()->Database()->exclusive(), c.exclusive) << static_cast<int>(c.type);
        EXPECT_EQ(app->Connection()->FilterDatabase()->exclusive(), c.exclusive) << static_cast<int>(c.type);
        EXPECT_EQ(fs::path(app->Connection()->FilterDatabase()->name()).parent_path(), c.filterFolder)
            << static_cast<int>(c.type);

        // Exclusive: a second program on the same files is refused, naming the file.
        const auto second = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
        ErrorLog secondErrors(second->Error);
        second->OpenConnection();
        // The second application logs in exactly when the first holds the files shared.
        EXPECT_EQ(second->LoggedIn(), !c.exclusive) << static_cast<int>(c.type);
        if (c.exclusive) {
            ASSERT_EQ(secondErrors.count(), 1U);
            // Under Min the refusal is one error with the engine's file-in-use number, naming the
            // main database Graukant.MDB.
            EXPECT_EQ(secondErrors.errors()[0].Number(), platform::db::jet::FileInUse);
            EXPECT_NE(secondErrors.errors()[0].Description().find("Graukant.MDB"), std::string::npos);
        }
    }
}

// Each broken setup gives one Error from the connection and the same from the application, names
// the file, and leaves nothing open; mending the file lets the next attempt succeed, also exclusive.
TEST(Connection, AFailedOpenReportsOnceNamesTheFileAndCanBeRetried) {
    // Each case names the file to break, how to break it and the error number its open must
    // report.
    struct Case {
        const char* name;
        const char* file; // the one that is broken
        std::function<void(const fs::path&)> breakIt;
        std::int32_t number;
    };
    // A removed file gives not found; an empty file, a line of text or 4096 bytes of 'x' give an
    // unrecognized format.
    const Case cases[] = {
        {"missing main", "Graukant.MDB", [](const fs::path& p) { fs::remove(p); },
         platform::db::jet::FileNotFound},
        {"empty main", "Graukant.MDB", [](const fs::path& p) { writeFile(p, ""); },
         platform::db::jet::UnrecognizedFormat},
        {"main not SQLite", "Graukant.MDB",
         [](const fs::path& p) { writeFile(p, "Standard Jet DB, or anything else at all"); },
         platform::db::jet::UnrecognizedFormat},
        {"missing filter", "Filter.mdb", [](const fs::path& p) { fs::remove(p); },
         platform::db::jet::FileNotFound},
        {"filter not SQLite", "Filter.mdb", [](const fs::path& p) { writeFile(p, std::string(4096, 'x')); },
         platform::db::jet::UnrecognizedFormat},
    };
    // Running Min and ClientMin checks the failure path both with exclusive and with shared
    // opening.
    for (const auto installType : {InstallType::Min, InstallType::ClientMin}) {
        for (const auto& c : cases) {
            // A new TestProgram per case gives untouched files, so one case's damage never reaches
            // the next.
            const TestProgram program;
            ProgrammSettings(ProgrammSettings::LastStartedProgram()).InstallTyp(installType);
            const auto broken = program.databaseFolder() / c.file;
            const auto good = program.file("good.db");
            // The intact file is kept aside before breaking it, so it can be put back for the
            // retry.
            fs::copy_file(broken, good);
            c.breakIt(broken);

            const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
            ErrorLog appErrors(app->Error);
            ErrorLog connectionErrors(app->Connection()->Error);
            app->OpenConnection();

            const std::string label =
                std::string(c.name) + " / type " + std::to_string(static_cast<int>(installType));
            EXPECT_FALSE(app->LoggedIn()) << label;
            EXPECT_EQ(app->Connection()->Database(), nullptr) << label;
            EXPECT_EQ(app->Connection()->FilterDatabase(), nullptr) << label;
            // One error on each listener: the connection raises it once and the application passes
            // that same error on instead of adding its own.
            ASSERT_EQ(connectionErrors.count(), 1U) << label;
            ASSERT_EQ(appErrors.count(), 1U) << label;
            const auto& error = appErrors.errors()[0];
            EXPECT_EQ(error.Number(), c.number) << label;
            EXPECT_EQ(error.Modul(), "Connection") << label;
            EXPECT_EQ(error.Procedure(), "connectDB") << label;
            EXPECT_NE(error.Description().find(broken.string()), std::string::npos)
                << label << ": " << error.Description();
            EXPECT_EQ(connectionErrors.errors()[0].Description(), error.Description()) << label;
            // comError still holds the number of the last failure after the event has fired.
            EXPECT_EQ(app->comError()->Number(), c.number) << label;

            // Putting the intact copy back and opening again on the same application must succeed;
            // the count staying at one shows the retry adds no error.
            fs::remove(broken);
            fs::copy_file(good, broken);
            app->OpenConnection();
            EXPECT_TRUE(app->LoggedIn()) << label;
            EXPECT_EQ(appErrors.count(), 1U) << label;
        }
    }
}

TEST(Connection, AWrongWorkgroupFileIsReportedAsTheEngineDoes) {
    const TestProgram program;
    // An empty file under this name in the program folder is enough to make the open fail with one
    // error attributed to the Connection module.
    writeFile(program.programFolder() / "GK2007.LG", "");
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    ErrorLog errors(app->Error);
    app->OpenConnection();
    EXPECT_FALSE(app->LoggedIn());
    ASSERT_EQ(errors.count(), 1U);
    EXPECT_EQ(errors.errors()[0].Modul(), "Connection");
}

TEST(Connection, TheErrorRecordIsOverwrittenAndRemadeWhenACallerDroppedIt) {
    const TestProgram program;
    // A database path to a folder never created makes every open fail with file not found, so the
    // record is filled on each attempt.
    ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad(program.file("nowhere").string());
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    // The record exists before any open, with number 0 and an empty description.
    const auto first = app->comError();
    EXPECT_EQ(first->Number(), 0);
    EXPECT_TRUE(first->Description().empty());

    app->OpenConnection();
    // The failed open overwrites the same record object instead of replacing it.
    EXPECT_EQ(app->comError(), first);
    EXPECT_EQ(first->Number(), platform::db::jet::FileNotFound);

    // Once a caller drops the record, the next failed open makes a new one filled from connectDB,
    // and the error is still raised once.
    app->setComError(nullptr);
    EXPECT_EQ(app->comError(), nullptr);
    ErrorLog errors(app->Error);
    app->OpenConnection();
    ASSERT_NE(app->comError(), nullptr);
    EXPECT_NE(app->comError(), first);
    EXPECT_EQ(app->comError()->Procedure(), "connectDB");
    EXPECT_EQ(errors.count(), 1U);
}

TEST(Connection, OpensThePrintDatabaseWritableInItsWorkspace) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto folder = program.file("print");
    fs::create_directories(folder);
    // The print database comes from a copy of the filter database named print.mdb;
    // OpenPrintDatabase takes its folder with a trailing slash.
    fs::copy_file(program.databaseFolder() / "Filter.mdb", folder / "print.mdb");
    const auto print = app->Connection()->OpenPrintDatabase(folder.string() + "/");
    ASSERT_NE(print, nullptr);
    // Unlike the main database, the print database opens writable and shared.
    EXPECT_FALSE(print->readOnly());
    EXPECT_FALSE(print->exclusive());
    // Rebuilt from its template at every print, it writes without a journal on disk.
    print->beginTrans();
    print->execute("CREATE TABLE written (n INTEGER)");
    EXPECT_FALSE(fs::exists(folder / "print.mdb-journal"));
    print->rollback();
    // A folder without print.mdb throws CallError rather than returning null.
    EXPECT_THROW(static_cast<void>(app->Connection()->OpenPrintDatabase(program.file("none").string() + "/")),
                 platform::CallError);
}

TEST(Connection, VersionsAreFormattedAsMajorMinorRevision) {
    const TestProgram program;
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    // Minor is padded to two digits and revision to four: major 3, minor 5 and revision 42 give
    // 3.05.0042.
    const auto expected = std::to_string(GK_TEST_VERSION_MAJOR) + "." +
                          (GK_TEST_VERSION_MINOR < 10 ? "0" : "") + std::to_string(GK_TEST_VERSION_MINOR) +
                          "." + std::string(4 - std::to_string(GK_TEST_VERSION_REVISION).size(), '0') +
                          std::to_string(GK_TEST_VERSION_REVISION);
    EXPECT_EQ(app->Version(), expected);
    // ServiceVersion gives the same text as Version.
    EXPECT_EQ(app->ServiceVersion(), expected);
}

} // namespace
