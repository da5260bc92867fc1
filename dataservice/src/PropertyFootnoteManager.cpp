/*
 * Reads the footnotes of property values in three ways: the id pairs linked to a value, one
 * footnote by its id, or a value's footnote texts through the join table. Ids are inlined with
 * SqlText::id. The text column comes from m_remark for the requested language, so a lang without a
 * column throws before any query runs.
 */
#include "dataservice/PropertyFootnoteManager.h"

#include "SqlHelper.h"
#include "SqlText.h"

namespace orvik::dataservice {

// Shared by every instance: lang 0 to 3 give Bemerkung_D, _F, _E and _E, and lang 4 has no column.
const LanguageColumns PropertyFootnoteManager::m_remark{"Bemerkung"};

using platform::db::RecordsetType;

PropertyFootnoteManager::PropertyFootnoteManager() : Manager("PropertyFootnoteManager") {}

RecordsetPtr PropertyFootnoteManager::GetFootnoteIdListByPropertyValueId(const DatabasePtr& db,
                                                                         std::string_view propertyValueId) {
    return trapRecordset("GetFootnoteIdListByPropertyValueId", [&] {
        // This query needs no language because it returns only the ids of the link table; DISTINCT
        // folds repeated links.
        const auto sql = "SELECT DISTINCT zuoEigenschaftswert_Bemerkung.ID_Bemerkung, "
                         "zuoEigenschaftswert_Bemerkung.ID_Eigenschaftswert "
                         "FROM zuoEigenschaftswert_Bemerkung "
                         "WHERE zuoEigenschaftswert_Bemerkung.ID_Eigenschaftswert = " +
                         SqlText::id(propertyValueId) + ";";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

RecordsetPtr PropertyFootnoteManager::GetFootnoteById(const DatabasePtr& db, std::string_view footnoteId,
                                                      std::int32_t lang) {
    return trapRecordset("GetFootnoteById", [&] {
        const auto sql = "SELECT tabBemerkung.ID_Bemerkung, tabBemerkung." + m_remark.column(lang) +
                         " AS Bemerkung FROM tabBemerkung " +
                         "WHERE tabBemerkung.ID_Bemerkung=" + SqlText::id(footnoteId) + ";";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

RecordsetPtr PropertyFootnoteManager::GetFootnoteByPropertyValueId(const DatabasePtr& db,
                                                                   std::string_view propertyValueId,
                                                                   std::int32_t lang) {
    return trapRecordset("GetFootnoteByPropertyValueId", [&] {
        // The inner join drops links whose footnote row is missing; the rows are read once,
        // forward only.
        const auto sql =
            "SELECT DISTINCT zuoEigenschaftswert_Bemerkung.ID_Bemerkung, "
            "zuoEigenschaftswert_Bemerkung.ID_Eigenschaftswert, " +
            std::string("tabBemerkung.") + m_remark.column(lang) + " AS Bemerkung " +
            "FROM zuoEigenschaftswert_Bemerkung INNER JOIN tabBemerkung ON "
            "zuoEigenschaftswert_Bemerkung.ID_Bemerkung = tabBemerkung.ID_Bemerkung " +
            "WHERE (zuoEigenschaftswert_Bemerkung.ID_Eigenschaftswert=" + SqlText::id(propertyValueId) + ");";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

} // namespace orvik::dataservice
