/*
 * Reads steel groups from tabStahlgruppe: the visible list, one group by id, and the group a steel
 * belongs to through tabStahl. Group and detail texts come from two static LanguageColumns chosen
 * by lang. Every method builds one SELECT and opens it forward-only inside trapRecordset.
 */
#include "dataservice/SteelgroupManager.h"

#include "SqlHelper.h"
#include "SqlText.h"

namespace orvik::dataservice {

const LanguageColumns SteelgroupManager::m_group{"Gruppe"};
const LanguageColumns SteelgroupManager::m_detail{"Detail"};

using platform::db::RecordsetType;

SteelgroupManager::SteelgroupManager() : Manager("SteelgroupManager") {}

// Only groups with Sichtbar set are listed, sorted by the language's group text.
RecordsetPtr SteelgroupManager::GetList(const DatabasePtr& db, std::int32_t lang) {
    return trapRecordset("GetList", [&] {
        const auto& g = m_group.column(lang);
        const auto sql = "SELECT ID_Stahlgruppe, IntGruppe, ID_Gruppe, " + g +
                         " As Gruppe FROM tabStahlgruppe " + "WHERE (Sichtbar=TRUE) " + "ORDER BY " + g + ";";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

// No Sichtbar filter here, so a group that is not listed is still returned by its id.
RecordsetPtr SteelgroupManager::GetById(const DatabasePtr& db, std::int32_t idSteelgroup, std::int32_t lang) {
    return trapRecordset("GetById", [&] {
        const auto sql = "SELECT ID_Stahlgruppe, " + m_detail.column(lang) + " AS Detail, " +
                         m_group.column(lang) + " AS Gruppe FROM tabStahlgruppe " +
                         "WHERE (Id_Stahlgruppe=" + SqlText::number(idSteelgroup) + ");";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

// The steel id is parsed by idValue before binding, so a text that is not a whole number throws
// CallError 13 inside the trap. Each tabStahl row of the steel gives one row through the join.
RecordsetPtr SteelgroupManager::GetForSteel(const DatabasePtr& db, std::string_view idSteel,
                                            std::int32_t lang) {
    return trapRecordset("GetForSteel", [&] {
        const auto sql = "SELECT tabStahlgruppe.ID_Stahlgruppe, " + m_group.column(lang) + " As Gruppe, " +
                         m_detail.column(lang) + " AS Detail " + "FROM tabStahlgruppe " +
                         "INNER JOIN tabStahl ON tabStahlgruppe.ID_Stahlgruppe = tabStahl.ID_Stahlgruppe " +
                         "WHERE (tabStahl.ID_Stahl=?);";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel)}, RecordsetType::ForwardOnly);
    });
}

} // namespace orvik::dataservice
