/*
 * Loads the program's lookup lists (countries, standards, suppliers, steel groups, elements and
 * materials) through the data service managers on the held connection, and passes each result both
 * to the caller and to the matching Available event. Every list except materials goes through
 * walk, which checks the login, binds a manager whose errors go to ManagerException, maps every
 * row to an entry and closes the recordset. The constructor or Init must set a logged-in
 * connection first; otherwise walk raises ManagerException and the list stays empty but is still
 * announced. Materials also keeps the members the data service returns for each material
 * recordset, so that MembersOf can find them later.
 */
#include "objects/List.h"

#include "BoundManager.h"
#include "Rows.h"
#include "common/Enums.h"
#include "common/Helper.h"
#include "dataservice/CompositionManager.h"
#include "dataservice/CountryManager.h"
#include "dataservice/MaterialManager.h"
#include "dataservice/StandardManager.h"
#include "dataservice/SteelgroupManager.h"
#include "dataservice/SupplierManager.h"
#include "objects/Connection.h"
#include "platform/CallError.h"

namespace orvik::objects {
namespace {

using orvik::common::Language;

/// The list's name of the steels of no standard; the user-defined language reads the English one.
std::string nonStandardised(std::int32_t language) {
    // The language arrives as a plain integer, so any value outside German and French takes the
    // English text.
    switch (static_cast<Language>(language)) {
    case Language::German:
        return "Nicht genormte Stähle";
    case Language::French:
        return "Aciers non normalisés";
    default:
        return "Non standardized steels";
    }
}

/// Two blanks become one, in one pass from the left (three become two).
std::string singleBlanks(const std::string& text) {
    std::string result;
    // Four blanks become two: in "a" followed by four blanks and "b", the first blank is kept and
    // the second skipped, then the third is kept and the fourth skipped.
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
            ++i;
        }
    }
    return result;
}

std::shared_ptr<StandardListEntry> standardEntry(const platform::db::Recordset& rs, std::int32_t language) {
    auto entry = std::make_shared<StandardListEntry>();
    std::string name;
    std::string document;
    // A document that starts with '-' marks the pseudo standard.
    if (rows::idText(rs, "Dokument", "").starts_with('-')) {
        // The pseudo standard of one country's steels that no standard covers: the group text
        // with the bracketed country symbol the query puts at the end of its name.
        const auto trimmedName = rows::text(rs, "Name");
        name = nonStandardised(language);
        // For a name "X (F)" in French this gives "Aciers non normalisés (F)"; a name without a
        // bracket gets the bare text.
        if (const auto bracket = trimmedName.find('('); bracket != std::string::npos) {
            name += " " + trimmedName.substr(bracket);
        }
        // The document repeats the built name so the list shows the same text in both columns.
        document = name;
    } else {
        name = rows::idText(rs, "Name", "");
        document = rows::idText(rs, "Dokument", "");
    }
    entry->StandardId = rows::number(rs, "ID_Norm");
    entry->StandardType = rows::number(rs, "Id_Normtyp");
    // Only the name is cleared of double blanks; the document keeps its text as read.
    entry->Name = singleBlanks(name);
    entry->Dokument = document;
    entry->CountryDe = rows::text(rs, "Land_D");
    entry->CountryEn = rows::text(rs, "Land_E");
    entry->CountryFr = rows::text(rs, "Land_F");
    entry->TitleDe = rows::text(rs, "Titel_D");
    entry->TitleEn = rows::text(rs, "Titel_E");
    entry->TitleFr = rows::text(rs, "Titel_F");
    entry->IntConformity = rows::text(rs, "Uebereinstimmung");
    entry->ReplacedBy = rows::text(rs, "Nachfolgedokument");
    entry->Replaces = rows::text(rs, "Vorgaengerdokument");
    return entry;
}

} // namespace

List::List(std::shared_ptr<objects::Connection> conn) : m_connection(std::move(conn)) {}

// Without a connection there are no settings to read, so the caller gets an empty optional.
std::optional<orvik::common::ProgrammSettings> List::Settings() const {
    if (!m_connection) {
        return std::nullopt;
    }
    return m_connection->Settings();
}

platform::Variant List::Init(std::shared_ptr<objects::Connection> conn) {
    m_connection = std::move(conn);
    return {};
}

// Raises ManagerException before returning false, with the procedure name so the report shows
// which list failed.
bool List::connected(const std::string& procedure) {
    if (m_connection && m_connection->LoggedIn()) {
        return true;
    }
    ManagerException.raise(orvik::common::Helper::CreateExceptionObject(NoConnectionNumber, "List",
                                                                        NoConnectionText, procedure));
    return false;
}

template <class M>
void List::walk(const std::string& procedure,
                const std::function<Rows(M&, const objects::Connection&)>& query,
                const std::function<void(const platform::db::Recordset&)>& entry) {
    if (!connected(procedure)) {
        return;
    }
    // The manager lives only for this walk; every error it reports is forwarded to
    // ManagerException.
    BoundManager<M> manager([this](const auto& ex) { ManagerException.raise(ex); });
    // A query that yields no recordset leaves the list empty without a further error here.
    if (const auto rs = query(*manager, *m_connection)) {
        // Rows that fail to map are skipped, so one bad row does not cost the whole list.
        rows::eachRowSkippingFailures(*rs, entry);
        rs->close();
    }
}

std::shared_ptr<List::Countries_t> List::countryList(bool withProperties) {
    auto result = std::make_shared<Countries_t>();
    walk<orvik::dataservice::CountryManager>(
        withProperties ? "PropertyCountries" : "Countries",
        [withProperties](auto& manager, const auto& conn) {
            return withProperties ? manager.GetForProperties(conn.Database(), conn.Language())
                                  : manager.GetList(conn.Database(), conn.Language());
        },
        [&](const platform::db::Recordset& row) {
            const auto symbol = row.field("Landeskuerzel");
            auto text = rows::text(row, "Land");
            if (!symbol.isNull()) {
                // The symbol is appended only when present, e.g. "Land (symbol)"; a Null symbol
                // leaves the bare name.
                text += " (" + platform::CStr(symbol) + ")";
            }
            result->add(row.field("ID_Land"), std::move(text));
        });
    return result;
}

std::shared_ptr<List::Countries_t> List::Countries() {
    const auto result = countryList(false);
    CountriesAvailable.raise(result);
    return result;
}

std::shared_ptr<List::Countries_t> List::PropertyCountries() {
    const auto result = countryList(true);
    PropertyCountriesAvailable.raise(result);
    return result;
}

std::shared_ptr<List::Standards_t> List::Standards() {
    auto result = std::make_shared<Standards_t>();
    std::int32_t key = 0;
    // The language is read once before the walk, and 0 is used without a connection, which walk
    // then reports as an error anyway.
    const std::int32_t language = m_connection ? m_connection->Language() : 0;
    walk<orvik::dataservice::StandardManager>(
        "Standards",
        [language](auto& manager, const auto& conn) {
            // Standards come from the filter database, as the materials do, and not from the plain
            // database.
            return manager.GetList(conn.FilterDatabase(), language);
        },
        [&](const platform::db::Recordset& row) {
            // Keys are running positions 0, 1, 2 and not ID_Norm, which the entry carries itself.
            result->add(platform::Variant(key), standardEntry(row, language));
            ++key;
        });
    StandardsAvailable.raise(result);
    return result;
}

std::shared_ptr<objects::Suppliers> List::Suppliers() {
    auto result = std::make_shared<objects::Suppliers>();
    walk<orvik::dataservice::SupplierManager>(
        "Suppliers", [](auto& manager, const auto& conn) { return manager.GetList(conn.Database()); },
        [&](const platform::db::Recordset& row) { result->Add(row, nullptr); });
    SuppliersAvailable.raise(result);
    return result;
}

std::shared_ptr<List::Steelgroups_t> List::Steelgroups() {
    auto result = std::make_shared<Steelgroups_t>();
    walk<orvik::dataservice::SteelgroupManager>(
        "Steelgroups",
        [](auto& manager, const auto& conn) { return manager.GetList(conn.Database(), conn.Language()); },
        [&](const platform::db::Recordset& row) {
            const auto id = rows::number(row, "ID_Stahlgruppe");
            auto text = rows::text(row, "Gruppe");
            std::string key = std::to_string(id);
            // An id of 11500 gets "(Int)" and the IntGruppe key; 10500 gets "(D)" and the key
            // "10500"; ids from 12000 upwards keep their own id with no suffix.
            if (id >= 11000 && id < 12000) {
                // The international groups are filtered by their common group.
                text += " (Int)";
                key = platform::CStr(row.field("IntGruppe"));
            } else if (id < 11000) {
                text += " (D)";
            }
            result->add(platform::Variant(key), std::move(text));
        });
    SteelgroupsAvailable.raise(result);
    return result;
}

std::shared_ptr<platform::db::Recordset> List::Materials(std::int32_t idSteelgroup, std::int32_t idStandard,
                                                         std::int32_t idStandardType, std::int32_t idSupplier,
                                                         std::int32_t IdCountry, bool includeMaterialNumber,
                                                         bool includeSymbols, bool includeTradenames,
                                                         std::string_view pattern) {
    std::shared_ptr<platform::db::Recordset> rs;
    {
        // The filter reads the setting at each list, as the options dialog may have changed it.
        const auto connection = m_connection;
        // The connection is captured by value so that the setting check reads the connection held
        // when this list was asked for.
        BoundManager<orvik::dataservice::MaterialManager> manager(
            [this](const auto& ex) { ManagerException.raise(ex); },
            [connection] { return connection && connection->Settings().SuppressNationalEnDesignations(); });
        // Without a connection the data service reports the missing database itself.
        const auto db = m_connection ? m_connection->FilterDatabase() : nullptr;
        orvik::dataservice::ListMembers members;
        rs = manager->GetMaterialList(db, idSteelgroup, idStandard, idStandardType, idSupplier, IdCountry,
                                      includeMaterialNumber, includeSymbols, includeTradenames, pattern,
                                      &members);
        // Entries whose recordset no longer exists are dropped first, so m_members does not grow
        // with every call.
        std::erase_if(m_members, [](const auto& entry) { return entry.first.expired(); });
        // Members are stored only next to a recordset that exists and only when the data service
        // returned any.
        if (rs && members) {
            m_members.emplace_back(rs, std::move(members));
        }
    }
    // The manager has already gone out of scope here; the event fires even when the query returned
    // no recordset.
    MaterialsAvailable.raise(rs, std::string(pattern));
    return rs;
}

List::Members List::MembersOf(const std::shared_ptr<platform::db::Recordset>& materials) const {
    for (const auto& [held, members] : m_members) {
        // Matching is by recordset identity; a null argument or an expired entry never matches, so
        // both end in empty Members.
        if (materials && held.lock() == materials) {
            return members;
        }
    }
    return {};
}

std::shared_ptr<objects::Elements> List::Elements() {
    auto result = std::make_shared<objects::Elements>();
    walk<orvik::dataservice::CompositionManager>(
        "Elements", [](auto& manager, const auto& conn) { return manager.GetElementList(conn.Database()); },
        [&](const platform::db::Recordset& row) { result->AddListElement(row); });
    ElementsAvailable.raise(result);
    return result;
}

} // namespace orvik::objects
