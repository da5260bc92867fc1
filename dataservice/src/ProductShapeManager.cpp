/*
 * Lists the product shapes linked to a steel group, with the shape name in the requested language
 * and ordered by it.
 */
#include "dataservice/ProductShapeManager.h"

#include "SqlHelper.h"
#include "SqlText.h"

namespace orvik::dataservice {

const LanguageColumns ProductShapeManager::m_shape{"Lieferform"};

ProductShapeManager::ProductShapeManager() : Manager("ProductShapeManager") {}

RecordsetPtr ProductShapeManager::GetForSteelgroup(const DatabasePtr& db, std::int32_t idSteelgroup,
                                                   std::int32_t lang) {
    return trapRecordset("GetForSteelgroup", [&] {
        // The language picks a column name, which is spliced into the text; only the steel group
        // is bound. Lang 0 gives Lieferform_D, while 4 or any out-of-range value throws a
        // CallError inside the trapped body.
        const auto& p = m_shape.column(lang);
        const auto sql =
            "SELECT DISTINCT tabLieferform.ID_Lieferform, tabLieferform." + p + " AS Lieferform " +
            "FROM tabLieferform INNER JOIN zuoStahlgruppe_Firma_Lieferform ON tabLieferform.ID_Lieferform "
            "= zuoStahlgruppe_Firma_Lieferform.ID_Lieferform " +
            "WHERE (zuoStahlgruppe_Firma_Lieferform.ID_Stahlgruppe = ?) ORDER BY tabLieferform." + p + ";";
        return SqlHelper::OpenRecordset(db, sql, {idSteelgroup}, platform::db::RecordsetType::ForwardOnly);
    });
}

} // namespace orvik::dataservice
