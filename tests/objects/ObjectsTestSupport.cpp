/*
 * Sets up a throwaway program installation for object tests and gives three helpers for it.
 * TestProgram builds program, data and database folders inside a temporary directory, copies the
 * workgroup, language and database files into them, and writes settings that point at them.
 * ErrorLog keeps a copy of every error an event raises while it lives. connectedApplication
 * creates an application from ProgrammSettings::LastStartedProgram() and expects it to log in
 * without errors. changeDatabase runs SQL statements against a database file.
 */
#include "ObjectsTestSupport.h"

#include "common/Enums.h"
#include "common/ProgrammSettings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace objectstest {

// Every initialiser reads m_temp.path(), so m_temp must be declared before these members.
// XDG_DATA_HOME is pointed into the temporary directory so that user data stays inside this test's
// folder.
TestProgram::TestProgram(const DatabaseFiles& files)
    : m_dataHome("XDG_DATA_HOME", (m_temp.path() / "data").string()), m_program(m_temp.path() / "program"),
      m_databases(m_temp.path() / "Datenbank") {
    namespace fs = std::filesystem;
    // std::filesystem::copy_file does not create parent folders, so both folders are created
    // first.
    fs::create_directories(m_program / "Daten");
    fs::create_directories(m_databases);
    fs::copy_file(GK_BUILT_WORKGROUP_FILE, m_program / "GK2007.LG");
    fs::copy_file(GK_SAMPLE_LANGUAGE_MDB, m_program / "Daten" / "Language.mdb");
    // With inPlace the caller's files are used where they lie, and the settings below name their
    // own folders. Otherwise they are copied under fixed names, and copy_file fails if a target
    // already exists.
    if (!files.inPlace) {
        fs::copy_file(files.main, m_databases / "Graukant.MDB");
        fs::copy_file(files.filter, m_databases / "Filter.mdb");
    }

    orvik::common::ProgrammSettings settings{orvik::common::SettingsLocation(m_program)};
    settings.ApplicationPath(m_program.string());
    settings.Datenbankpfad(files.inPlace ? files.main.parent_path().string() : m_databases.string());
    settings.FilterDbPath(files.inPlace ? files.filter.parent_path().string() : m_databases.string());
    settings.InstallTyp(orvik::common::InstallType::ClientMin);
    settings.CurrentLanguage(orvik::common::Language::German);
}

ErrorLog::ErrorLog(platform::Event<const orvik::objects::ErrorPtr&>& event)
    : m_subscription(event.subscribe([this](const orvik::objects::ErrorPtr& error) {
          // A failed ASSERT returns from the lambda, so a null error is reported and not stored.
          ASSERT_NE(error, nullptr);
          m_errors.push_back(*error);
      })) {}

std::shared_ptr<orvik::objects::Application> connectedApplication() {
    auto app = orvik::objects::Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    ErrorLog log(app->Error);
    app->OpenConnection();
    // The log is destroyed on return and only covers the connection. The streamed text is the
    // first error's description, or empty when no error was logged.
    EXPECT_EQ(log.count(), 0U) << (log.count() > 0 ? log.errors().front().Description() : "");
    EXPECT_TRUE(app->LoggedIn());
    return app;
}

} // namespace objectstest

namespace objectstest {

// Runs the statements in the given order on one open database and closes it afterwards.
void changeDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    const platform::db::DBEngine engine;
    const auto db = engine.createWorkspace("Change", "Admin", "")->openDatabase(file.string(), false, false);
    for (const auto& statement : statements) {
        db->execute(statement);
    }
    db->close();
}

} // namespace objectstest
