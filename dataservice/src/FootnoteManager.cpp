/*
 * Lists the footnotes attached to one designation, with the text in the caller's language. The
 * link table zuoStahlbez_Fussnote is joined to tabFussnote.
 */
#include "dataservice/FootnoteManager.h"

#include "SqlHelper.h"
#include "SqlText.h"

namespace orvik::dataservice {

const LanguageColumns FootnoteManager::m_text{"Text"};

FootnoteManager::FootnoteManager() : Manager("FootnoteManager") {}

RecordsetPtr FootnoteManager::GetForDesignation(const DatabasePtr& db, std::string_view idDesignation,
                                                std::int32_t lang) {
    return trapRecordset("GetForDesignation", [&] {
        const auto sql =
            "SELECT tabFussnote.ID_Fussnote, tabFussnote." + m_text.column(lang) +
            " AS Info FROM zuoStahlbez_Fussnote " +
            "INNER JOIN tabFussnote ON zuoStahlbez_Fussnote.ID_Fussnote = tabFussnote.ID_Fussnote " +
            "WHERE (zuoStahlbez_Fussnote.ID_Stahlbez=?);";
        // The designation id is bound to the single placeholder. The forward-only recordset goes
        // back to the caller unread.
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idDesignation)},
                                        platform::db::RecordsetType::ForwardOnly);
    });
}

} // namespace orvik::dataservice
