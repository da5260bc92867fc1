/*
 * Builds one chemical composition from a composition row and its element rows, then stores it in
 * the collection, at the front when `front` is set. A null composition leaves the new entry's id
 * and designation as they are. A values set with no rows adds an entry with no elements. The
 * column positions are found once and then used for every element row.
 */
#include "objects/ChemicalCompostions.h"

#include "Rows.h"

namespace orvik::objects {

std::shared_ptr<ChemicalCompostion> ChemicalCompostions::Add(const platform::db::Recordset* composition,
                                                             platform::db::Recordset& values,
                                                             platform::db::Recordset* footnotes, bool front) {
    auto entry = std::make_shared<ChemicalCompostion>();
    if (composition != nullptr) {
        entry->ID_Composition = rows::idText(*composition, "ID_Analyse", "0");
        entry->CompositonDesignation = rows::text(*composition, "Bezeichnung");
    }
    if (rows::hasRows(&values)) {
        const Elements::Columns columns(values, footnotes);
        for (values.moveFirst(); !values.eof(); values.moveNext()) {
            entry->Elements->Add(values, footnotes, columns);
        }
    }
    add(entry, front);
    return entry;
}

} // namespace orvik::objects
