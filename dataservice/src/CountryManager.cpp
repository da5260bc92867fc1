/*
 * Reads countries from tabLand, each query naming the country in the caller's language through the
 * column m_land picks for lang and aliasing it to Land. Every method builds its SQL, opens it with
 * SqlHelper and hands the work to trapRecordset or trapScalar under the method's own name. List
 * methods return the open recordset to the caller. The two lookups between id and symbol read one
 * row and close the recordset themselves. Ids either go into the SQL through SqlText or are bound
 * as parameters.
 */
#include "dataservice/CountryManager.h"

#include "SqlHelper.h"
#include "SqlText.h"
#include "platform/VbConvert.h"

namespace orvik::dataservice {

// One shared, constant set of language columns based on "Land", used by every query here for the
// country's displayed name.
const LanguageColumns CountryManager::m_land{"Land"};

using platform::db::RecordsetType;

CountryManager::CountryManager() : Manager("CountryManager") {}

// Only countries with Filter set to TRUE are listed, sorted by the localized name, so the order
// changes with lang.
RecordsetPtr CountryManager::GetList(const DatabasePtr& db, std::int32_t lang) {
    return trapRecordset("GetList", [&] {
        // Bound once as a reference because the same column serves as both the selected field and
        // the sort key.
        const auto& l = m_land.column(lang);
        const auto sql = "SELECT ID_Land, " + l +
                         " As Land, Landeskuerzel FROM tabLand WHERE (Filter = TRUE) ORDER BY " + l + ";";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

// Returns at most the rows whose Id_Land equals idCountry, with the same three columns GetList
// gives, so both can be read by the same code.
RecordsetPtr CountryManager::GetById(const DatabasePtr& db, std::int32_t idCountry, std::int32_t lang) {
    return trapRecordset("GetById", [&] {
        const auto sql = "SELECT ID_Land, " + m_land.column(lang) + " As Land, Landeskuerzel FROM tabLand " +
                         "WHERE (Id_Land=" + SqlText::number(idCountry) + ");";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

// Gives the country of one steel through tabStahl.ID_Land, together with EuLand. idSteel is
// converted by SqlText::idValue and bound to the single placeholder.
RecordsetPtr CountryManager::GetForSteel(const DatabasePtr& db, std::string_view idSteel, std::int32_t lang) {
    return trapRecordset("GetForSteel", [&] {
        const auto sql = "SELECT tabStahl.ID_Stahl, " + m_land.column(lang) +
                         " AS Land, tabLand.Id_Land, tabLand.EuLand FROM tabLand " +
                         "INNER JOIN tabStahl ON tabLand.ID_Land = tabStahl.ID_Land " +
                         "WHERE (tabStahl.ID_Stahl=?);";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel)}, RecordsetType::Snapshot);
    });
}

RecordsetPtr CountryManager::GetForProperties(const DatabasePtr& db, std::int32_t lang) {
    return trapRecordset("GetForProperties", [&] {
        const auto& l = m_land.column(lang);
        // Each country once: asked whether it has a property table, where a join with DISTINCT reads
        // every property table of every country (a third of a million rows on a full database).
        const auto sql = "SELECT tabLand.ID_Land, tabLand.Landeskuerzel, tabLand." + l + " AS Land " +
                         "FROM tabLand WHERE EXISTS (SELECT * FROM zuoStahl_Eigenschaftsmatrix WHERE "
                         "zuoStahl_Eigenschaftsmatrix.Id_Land = tabLand.ID_Land) " +
                         "ORDER BY tabLand." + l + ";";
        // Opened forward-only, so the caller reads the rows in a single pass from first to last.
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

// idDesignationCountry is a tabStahlbezVorkommen id, not a country id. The join leads from that
// occurrence to its country.
RecordsetPtr CountryManager::GetForDesignationCountry(const DatabasePtr& db,
                                                      std::string_view idDesignationCountry,
                                                      std::int32_t lang) {
    return trapRecordset("GetForDesignationCountry", [&] {
        const auto sql = "SELECT tabLand.ID_Land, tabLand.Landeskuerzel, tabLand." + m_land.column(lang) +
                         " AS Land, tabLand.EuLand " +
                         "FROM tabLand INNER JOIN tabStahlbezVorkommen ON tabLand.ID_Land = "
                         "tabStahlbezVorkommen.Id_Land " +
                         "WHERE (tabStahlbezVorkommen.Id_StahlbezVorkommen=?);";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idDesignationCountry)},
                                        RecordsetType::Snapshot);
    });
}

std::int32_t CountryManager::GetCountryIdBySymbol(const DatabasePtr& db, std::string_view symbol) {
    // -1 goes to trapScalar with the lambda. The lambda itself gives 0 when no country has the
    // symbol, so the two results are distinct.
    return trapScalar<std::int32_t>("GetCountryIdBySymbol", -1, [&] {
        // The symbol is embedded through SqlText::text rather than bound as a parameter.
        const auto sql = "SELECT Id_Land FROM tabLand WHERE (Landeskuerzel=" + SqlText::text(symbol) + ");";
        const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
        std::int32_t id = 0;
        if (SqlHelper::hasRows(*rs)) {
            rs->moveFirst();
            // Only the first matching row counts; if more than one country has the symbol, the
            // rest are not read.
            id = platform::CLng(rs->field(0));
        }
        rs->close();
        return id;
    });
}

std::string CountryManager::GetCountrySymbolById(const DatabasePtr& db, std::int32_t idCountry) {
    // Returns an empty string both when trapScalar steps in and when no country has idCountry.
    return trapScalar<std::string>("GetCountrySymbolById", std::string(), [&] {
        const auto sql =
            "SELECT Landeskuerzel FROM tabLand WHERE (Id_Land=" + SqlText::number(idCountry) + ");";
        const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
        std::string symbol;
        if (SqlHelper::hasRows(*rs)) {
            rs->moveFirst();
            symbol = platform::CStr(rs->field(0));
        }
        rs->close();
        return symbol;
    });
}

} // namespace orvik::dataservice
