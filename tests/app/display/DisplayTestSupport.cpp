/*
 * Builds a throwaway program installation for the display tests and supplies helpers around it.
 * SampleProgram copies the workgroup file and the sample Language, Graukant and Filter databases
 * into a temporary tree, writes program settings that point at that tree, opens the application
 * and binds the language relay to it; its destructor closes the connection again. listDatabase
 * makes a scratch list table of generated and extra rows and opens it, and listRecords reads that
 * table back in key order, with or without the key column. The grid helpers and savePicture turn
 * what a view shows into text or into an image file.
 */
#include "DisplayTestSupport.h"

#include "Grid.h"
#include "common/Helper.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "platform/db/Dao.h"
#include "test_support/FixtureDatabases.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <stdexcept>

namespace displaytest {

namespace fs = std::filesystem;

// XDG_DATA_HOME is pointed at a data folder under the temporary directory. Members are initialised
// in declaration order, so m_temp must be declared before m_dataHome, whose initialiser already
// uses its path.
SampleProgram::SampleProgram() : m_dataHome("XDG_DATA_HOME", (m_temp.path() / "data").string()) {
    const auto program = m_temp.path() / "program";
    const auto databases = m_temp.path() / "Datenbank";
    fs::create_directories(program / "Daten");
    fs::create_directories(databases);
    fs::copy_file(GK_BUILT_WORKGROUP_FILE, program / "GK2007.LG");
    fs::copy_file(GK_SAMPLE_LANGUAGE_MDB, program / "Daten" / "Language.mdb");
    fs::copy_file(GK_SAMPLE_GRAUKANT_MDB, databases / "Graukant.MDB");
    fs::copy_file(GK_SAMPLE_FILTER_MDB, databases / "Filter.mdb");

    // The settings are written before Application::create, so the application reads this tree's
    // paths, the ClientMin install type and German from the same location.
    const orvik::common::SettingsLocation location(program);
    orvik::common::ProgrammSettings settings(location);
    settings.ApplicationPath(program.string());
    settings.Datenbankpfad(databases.string());
    settings.FilterDbPath(databases.string());
    settings.InstallTyp(orvik::common::InstallType::ClientMin);
    settings.CurrentLanguage(orvik::common::Language::German);

    m_app = orvik::objects::Application::create(location);
    m_app->OpenConnection();
    // A failed login throws out of the constructor, so no test runs against a program whose
    // databases did not open.
    if (!m_app->LoggedIn()) {
        throw std::runtime_error("the sample databases did not open");
    }
    // The relay takes its texts from the application's language object and follows the
    // application's current language.
    m_language.setLanguageClass(m_app->LanguageObject());
    m_language.follow(m_app->Language());
    // The services hand out this object's own messages and errors members, so tests can look at
    // what was shown.
    m_services.messageBoxes = &messages;
    m_services.errorWindow = &errors;
}

SampleProgram::~SampleProgram() {
    m_app->CloseConnection();
}

// The steps run in this order: the relay's before-hook, the language change, the optional
// callback, then the after-hook. The callback lets a test look at the windows while the language
// has changed but the relay has not yet been told.
void SampleProgram::switchLanguage(orvik::common::Language language, const std::function<void()>& between) {
    m_language.ExecBeforeLanguageChange();
    m_app->Language().change(static_cast<std::int32_t>(language));
    if (between) {
        between();
    }
    m_language.ExecAfterLanguageChange();
}

// The full material list is searched for an exact designation, quoted as text. The result is null
// when the list cannot be read or when no row matches. The steel and designation ids are passed as
// text, the occurrence id as the raw field.
std::shared_ptr<orvik::objects::Material> SampleProgram::material(const std::string& designation) {
    const auto records = m_app->List()->Materials(-1, -1, -1, -1, -1, true, true, true);
    if (records == nullptr) {
        return nullptr;
    }
    records->findFirst("Bezeichnung = " + platform::db::quoteText(designation));
    if (records->noMatch()) {
        return nullptr;
    }
    const auto text = [&](const char* name) {
        return orvik::common::Helper::CVarStr(records->field(name));
    };
    return m_app->Material(text("Id_Stahl"), text("Id_Stahlbez"), records->field("Id_StahlbezVorkommen"));
}

std::shared_ptr<platform::db::Database> listDatabase(const fs::path& file, int count,
                                                     const std::vector<ListRow>& extra) {
    // Generated rows run i from 0 to count − 1: n is i + 1, the designation and the search form
    // are "D" and i padded to six digits, the kind is K, the country is 1, and the steel id is i /
    // 10 + 1, so ten rows share a steel. For example, i = 54321 gives n 54322, "D054321" and steel
    // 5433.
    std::string sql = "CREATE TABLE tabList (n INTEGER PRIMARY KEY, Bezeichnung TEXT, SuchBezeichnung TEXT, "
                      "Kennung TEXT, ID_Land INTEGER, Id_Stahl INTEGER, Id_Stahlbez INTEGER, "
                      "Id_StahlbezVorkommen INTEGER);"
                      "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < " +
                      std::to_string(count) +
                      ") INSERT INTO tabList SELECT i + 1, printf('D%06d', i), printf('D%06d', i), 'K', 1, "
                      "i / 10 + 1, i + 1, i + 1 FROM k;";
    // Extra rows are numbered on after the generated ones, with that same number in all three id
    // columns and country 1, so they come last in key order.
    int n = count;
    for (const auto& row : extra) {
        // A Jet text literal is SQLite's too: in single quotes, inner ones doubled.
        const std::string id = std::to_string(++n);
        sql += "INSERT INTO tabList VALUES (" + id + ", " + platform::db::quoteText(row.designation) + ", " +
               platform::db::quoteText(row.searchForm) + ", " + platform::db::quoteText(row.kind) + ", 1, " +
               id + ", " + id + ", " + id + ");";
    }
    // The script builds the file, and the file is then opened through a new DAO engine workspace;
    // the caller holds the returned database.
    test_support::buildScratchDatabase(file, {sql});
    const platform::db::DBEngine engine;
    return engine.createWorkspace("List", "Admin", "")->openDatabase(file.string(), false, true);
}

// withKey adds n as the first column. The ORDER BY n keeps the generated rows first and the extras
// last, whichever layout is chosen.
std::shared_ptr<platform::db::Recordset> listRecords(platform::db::Database& db, bool withKey) {
    return db.openRecordset(std::string("SELECT ") + (withKey ? "n, " : "") +
                                "Bezeichnung, SuchBezeichnung, Kennung, ID_Land, Id_Stahl, Id_Stahlbez, "
                                "Id_StahlbezVorkommen FROM tabList ORDER BY n",
                            platform::db::RecordsetType::Snapshot);
}

// Collects the texts of columns 0 to cols − 1 of one grid row.
QStringList gridRow(const controls::Grid& grid, int row, int cols) {
    QStringList texts;
    for (int col = 0; col < cols; ++col) {
        texts << grid.TextMatrix(row, col);
    }
    return texts;
}

// Collects one column's texts from row 0 through Rows() − 1.
QStringList gridColumn(const controls::Grid& grid, int col) {
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row) {
        texts << grid.TextMatrix(row, col);
    }
    return texts;
}

// Pending events such as layout and paint requests are handled before the grab, so the picture
// shows the widget as it currently stands. The PNG is named after name in the test output folder,
// and its path is returned.
QString savePicture(QWidget& widget, const QString& name) {
    const QString path = QDir(QStringLiteral(GK_TEST_OUTPUT_DIR)).filePath(name + QStringLiteral(".png"));
    QApplication::processEvents();
    widget.grab().save(path);
    return path;
}

} // namespace displaytest
