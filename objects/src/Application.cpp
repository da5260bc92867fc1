/*
 * Application holds the settings location, one connection, the text service and one reusable error
 * record, and it is always held by a shared_ptr. Every failure, whether it comes from the
 * connection, from a data-service manager or from a local catch, goes through relay and comes out
 * as the Error event. The running language is set when the Application is made, and on each change
 * it is passed first to the text service, then to the connection, then to the settings. Most
 * queries first check the login and report NoConnection instead of throwing. They then run a
 * BoundManager, so that a manager's failure is relayed while the call is still running.
 * OpenConnection has to run before the text service can read texts.
 */
#include "objects/Application.h"

#include "BoundManager.h"
#include "common/CompositionSearchItems.h"
#include "common/Exception.h"
#include "common/Helper.h"
#include "common/SettingsReport.h"
#include "common/TextID.h"
#include "common/VersionText.h"
#include "common/cls_Language.h"
#include "dataservice/CompositionManager.h"
#include "dataservice/CountryManager.h"
#include "dataservice/DesignationManager.h"
#include "dataservice/InfoManager.h"
#include "dataservice/StandardManager.h"
#include "objects/ChemicalCompostions.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "platform/CallError.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"
#include "platform/db/JetErrors.h"

#include <exception>

namespace orvik::objects {
namespace {

using orvik::common::Helper;
using orvik::common::TextID;

constexpr const char* Crlf = "\r\n";

// The workgroup database for the engine is GK2007.LG in the settings folder; the create overload
// without an engine uses it.
platform::db::DBEngine programEngine(const orvik::common::SettingsLocation& location) {
    platform::db::DBEngine engine;
    engine.setSystemDB(location.folderText() + "GK2007.LG");
    return engine;
}

/// The saved language when it is a number no language has (a hand-edited file); nothing otherwise.
std::optional<std::int32_t> unnamedLanguage(const orvik::common::ProgrammSettings& settings) {
    const auto saved = static_cast<std::int32_t>(settings.CurrentLanguage());
    return orvik::common::isNamedLanguage(saved) ? std::nullopt : std::optional<std::int32_t>(saved);
}

// A set that is at both BOF and EOF has no rows; a null set counts as empty too.
bool hasRows(const std::shared_ptr<platform::db::Recordset>& rs) {
    return rs && !(rs->bof() && rs->eof());
}

} // namespace

std::shared_ptr<Application> Application::create(orvik::common::SettingsLocation location) {
    auto engine = programEngine(location);
    return create(std::move(location), std::move(engine));
}

std::shared_ptr<Application> Application::create(orvik::common::SettingsLocation location,
                                                 platform::db::DBEngine engine) {
    // Material passes shared_from_this() on, so an Application must be owned by a shared_ptr, and
    // both create overloads return one.
    return std::shared_ptr<Application>(new Application(std::move(location), std::move(engine)));
}

// When the saved language is not a named one, the system language runs and the saved number is set
// aside. The constructor writes no language back to the settings.
Application::Application(orvik::common::SettingsLocation location, platform::db::DBEngine engine)
    : m_location(std::move(location)), m_comError(std::make_shared<objects::Error>()),
      m_connection(std::make_shared<objects::Connection>(engine, m_location)),
      m_language(std::make_shared<orvik::common::cls_Language>(engine)),
      m_setAsideLanguage(unnamedLanguage(Settings())),
      m_running(m_setAsideLanguage ? m_language->systemLanguage()
                                   : static_cast<std::int32_t>(Settings().CurrentLanguage())) {
    m_connectionRelay = m_connection->Error.subscribe([this](const ErrorPtr& error) {
        // The connection is marked logged out before the error is relayed. A handler of Error
        // therefore already sees LoggedIn false, and queries made in it report NoConnection.
        m_connection->setLoggedIn(false);
        relay(*error);
    });
    // The Changed subscription below does not exist yet and would only fire on a change, so the
    // first language is set here directly.
    m_language->setLanguage(m_running.value());
    m_connection->SetLanguage(m_running.value());
    // Subscribed first, so that every later subscriber finds the texts and tables in the new language.
    m_languageFollowers = m_running.Changed.subscribe([this](std::int32_t language) {
        m_language->setLanguage(language);
        m_connection->SetLanguage(language);
        Settings().CurrentLanguage(static_cast<orvik::common::Language>(language));
    });
}

Application::~Application() = default;

bool Application::LoggedIn() const noexcept {
    return m_connection->LoggedIn();
}

// One record is reused for each report. It is made again if a handler dropped it, so every raise
// carries a record.
void Application::relay(const objects::Error& error) {
    if (!m_comError) {
        m_comError = std::make_shared<objects::Error>();
    }
    m_comError->assign(error);
    // A handler may drop comError; the event still carries the record that was reported.
    const ErrorPtr reported = m_comError;
    Error.raise(reported);
}

void Application::ReportError(std::int32_t number, const std::string& modul, const std::string& procedure,
                              const std::string& description) {
    relay(objects::Error(number, modul, procedure, description));
}

std::function<void(const orvik::dataservice::ExceptionPtr&)> Application::managerRelay() {
    // The lambda captures this. BoundManager ends its subscription when the query returns, so the
    // relay cannot outlive the call.
    return [this](const orvik::dataservice::ExceptionPtr& ex) {
        relay(copyOf(*ex));
    };
}

bool Application::RequireConnection(const std::string& procedure) {
    if (LoggedIn()) {
        return true;
    }
    // The failure is reported once, under the name of the calling procedure, and the caller then
    // returns its empty result.
    ReportError(NoConnection, "Application", procedure, NoConnectionText);
    return false;
}

void Application::RequireIdleDatabase(const std::string& procedure) const {
    const auto database = m_connection->Database();
    if (database && database->busy()) {
        // This throws instead of reporting, so a lookup on a busy database ends in an exception
        // for its caller.
        throw platform::db::jet::makeError(platform::db::jet::InvalidOperation, procedure);
    }
}

void Application::OpenConnection(bool bAutoLogin) {
    try {
        const auto settings = Settings();
        m_language->setDbPath(Helper::Backslash(settings.ApplicationPath()) + "Daten/");
        // From here on a setting that no place took is told in the running language.
        m_location.report().setTexts([texts = std::weak_ptr(m_language)](TextID id) {
            const auto service = texts.lock();
            return service ? service->getTextFromDB(id) : std::string();
        });
        // The text service is prepared before the path check, so texts can be read even when no
        // database is configured.
        m_language->createRecordsetsImmediately();
        if (platform::trimBlanks(settings.Datenbankpfad()).empty()) {
            // A blank database path leaves the connection closed without any report.
            return;
        }
        m_connection->Connect(bAutoLogin);
    } catch (const platform::CallError& e) {
        // No exception leaves OpenConnection. Each one is reported under "InitConnection", and any
        // exception that is not a CallError gets InvalidProcedureCall.
        ReportError(e.number(), "Application", "InitConnection", e.description());
    } catch (const std::exception& e) {
        ReportError(platform::err::InvalidProcedureCall, "Application", "InitConnection", e.what());
    }
}

void Application::CloseConnection() {
    m_connection->Close();
}

std::shared_ptr<objects::List> Application::List() const {
    auto list = std::make_shared<objects::List>();
    // Each call makes a new list bound to the shared connection. Init always returns Empty, so its
    // result is discarded.
    static_cast<void>(list->Init(m_connection));
    return list;
}

std::shared_ptr<objects::Material> Application::Material(std::string_view idSteel,
                                                         std::string_view IdDesignation,
                                                         const platform::Variant& idDesignationCountry) {
    auto material = std::make_shared<objects::Material>();
    // Without a login the caller gets an unbound material rather than nullptr, and no error is
    // reported.
    if (LoggedIn()) {
        material->Init(idSteel, IdDesignation, idDesignationCountry, shared_from_this());
    }
    return material;
}

std::string Application::GetTop1MaterialNumber(std::string_view idSteel, std::int32_t IdCountry) {
    if (!RequireConnection("GetTop1MaterialNumber")) {
        return {};
    }
    RequireIdleDatabase("GetTop1MaterialNumber");
    // Not relayed: a list asks this per row, and its failure reads as "no material number".
    orvik::dataservice::DesignationManager manager;
    return manager.GetTop1MaterialNumber(m_connection->Database(), idSteel, IdCountry);
}

std::vector<std::string>
Application::GetTop1MaterialNumbers(const std::vector<orvik::dataservice::SteelInCountry>& pairs) {
    if (!RequireConnection("GetTop1MaterialNumbers")) {
        // One empty string is returned for each pair, so the result still lines up with the input.
        return std::vector<std::string>(pairs.size());
    }
    RequireIdleDatabase("GetTop1MaterialNumbers");
    // Not relayed, as the single lookup: a failure reads as "no material numbers".
    orvik::dataservice::DesignationManager manager;
    return manager.GetTop1MaterialNumbers(m_connection->Database(), pairs);
}

std::shared_ptr<platform::db::Recordset> Application::CompositionSearch(
    std::int32_t IdCountry, const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems) {
    if (!RequireConnection("CompositionSearch")) {
        return nullptr;
    }
    BoundManager<orvik::dataservice::CompositionManager> manager(managerRelay());
    return manager->SearchCompositions(m_connection->Database(), IdCountry, searchItems);
}

std::shared_ptr<platform::db::Recordset> Application::CompositionFuzzySearch(
    std::int32_t IdCountry, const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems,
    std::int32_t requiredCompositions, std::int32_t maxTolerance,
    const std::function<bool(std::int32_t step, std::int32_t tolerance)>& progress) {
    if (!RequireConnection("CompositionFuzzySearch")) {
        return nullptr;
    }
    BoundManager<orvik::dataservice::CompositionManager> manager(managerRelay());
    return manager->FuzzySearchCompositions(m_connection->Database(), IdCountry, searchItems,
                                            requiredCompositions, maxTolerance, progress);
}

std::shared_ptr<ChemicalCompostion> Application::ChemicalComposition(std::string_view idComposition) {
    if (!RequireConnection("ChemicalComposition")) {
        return nullptr;
    }
    BoundManager<orvik::dataservice::CompositionManager> manager(managerRelay());
    const auto& db = m_connection->Database();
    const auto rs = manager->GetCompositionById(db, idComposition);
    // When no composition row is found, nullptr is returned; only what the manager relayed has
    // been reported.
    if (!hasRows(rs)) {
        return nullptr;
    }
    // The set is moved to its first row before ID_Analyse is read from it.
    rs->moveFirst();
    const auto values = manager->GetValuesForComposition(db, platform::CStr(rs->field("ID_Analyse")));
    if (!values) {
        return nullptr;
    }
    try {
        ChemicalCompostions compositions;
        // The local collection ends with this call, and the returned entry outlives it through its
        // own shared_ptr.
        return compositions.Add(rs.get(), *values, nullptr, false);
    } catch (const platform::CallError& e) {
        ReportError(e.number(), "Application", "ChemicalComposition", e.description());
    }
    return nullptr;
}

std::string Application::StandardInformations(std::int32_t idStandard) {
    if (!RequireConnection("StandardInformations")) {
        return {};
    }
    std::string text;
    BoundManager<orvik::dataservice::StandardManager> manager(managerRelay());
    // The details are read in the language the text service currently holds.
    const auto rs = manager->GetDetailsById(m_connection->Database(), idStandard, m_language->Language());
    // Each step on its own: a failing one leaves the text as far as it was built.
    const auto step = [](const auto& body) {
        try {
            body();
        } catch (const std::exception&) {
        }
    };
    if (hasRows(rs)) {
        // Each non-null value becomes its own line. For example, Land "D" and Name "DIN" with a
        // Null Titel give "D\r\nDIN\r\n".
        for (const char* column : {"Land", "Name", "Titel"}) {
            step([&] {
                const auto value = rs->field(column);
                if (!value.isNull()) {
                    text += Helper::CVarStr(value) + Crlf;
                }
            });
        }
        const auto block = [&](const char* column, TextID caption, bool lineBefore) {
            step([&] {
                const auto value = rs->field(column);
                if (value.isNull() || Helper::CVarStr(value).empty()) {
                    return;
                }
                // With lineBefore set, a caption that follows a block value starts a new line. A
                // caption that follows a line already ending in CRLF gets a blank line above it
                // instead.
                text += std::string(lineBefore ? Crlf : "") + m_language->getTextFromDB(caption) + Crlf +
                        platform::CStr(value);
            });
        };
        block("Uebereinstimmung", TextID::InternationaleUebereinstimmung, false);
        block("Nachfolgedokument", TextID::Nachfolgedokument, true);
        block("Vorgaengerdokument", TextID::Vorgaengerdokument, true);
        rs->close();
    }
    // Only a trailing CRLF is removed, so "D\r\nDIN\r\n" becomes "D\r\nDIN". A text that is
    // exactly "\r\n" is kept as it is.
    if (text.size() > 2 && text.ends_with(Crlf)) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::int32_t Application::countryId(std::string_view sSymbol) {
    if (!RequireConnection("countryId")) {
        // 0 is the answer when there is no connection.
        return 0;
    }
    BoundManager<orvik::dataservice::CountryManager> manager(managerRelay());
    return manager->GetCountryIdBySymbol(m_connection->Database(), sSymbol);
}

std::string Application::CountrySmbol(std::int32_t lID) {
    if (!RequireConnection("CountrySmbol")) {
        return {};
    }
    BoundManager<orvik::dataservice::CountryManager> manager(managerRelay());
    return manager->GetCountrySymbolById(m_connection->Database(), lID);
}

std::string Application::Version() const {
    // The version comes from the library's compile-time version numbers.
    return orvik::common::VersionText::format(GK_LIBRARY_VERSION_MAJOR, GK_LIBRARY_VERSION_MINOR,
                                              GK_LIBRARY_VERSION_REVISION);
}

std::string Application::ServiceVersion() const {
    // A temporary manager answers this, and it needs no connection.
    return orvik::dataservice::InfoManager().Version();
}

} // namespace orvik::objects
