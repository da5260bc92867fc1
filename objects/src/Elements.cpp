/*
 * Turns composition recordset rows into Element entries, with their value ranges, flags and the
 * footnotes that belong to each element. Columns looks up every field position once, so the
 * three-argument Add can be called row after row without searching names again; the two-argument
 * Add builds a fresh Columns for each call. Footnotes come from a second recordset that covers the
 * whole composition and is scanned again for every element. AddListElement is the lighter path for
 * the element list, which reads only the symbol, decimals and order.
 */
#include "objects/Elements.h"

#include "Rows.h"
#include "platform/TextCase.h"

namespace orvik::objects {
namespace {

// The list query reads fields by name rather than through Columns; 2 and 99 are handed to
// rows::number as the values for decimals and order.
void readListValues(const platform::db::Recordset& rs, objects::Element& element) {
    element.Backnumbers = static_cast<std::int16_t>(rows::number(rs, "Anzahl_NK", 2));
    element.Order = static_cast<std::int16_t>(rows::number(rs, "Sortierung", 99));
}

/// The footnotes of one element out of the footnotes of its whole composition.
void addFootnotes(platform::db::Recordset& footnotes, const Elements::Columns& columns,
                  objects::Element& element) {
    // This check also keeps the unset footnote positions of Columns from being read when the
    // recordset is empty.
    if (!rows::hasRows(&footnotes)) {
        return;
    }
    const auto symbol = platform::foldCase(element.Element);
    // The recordset is rewound for each element, so every element costs one full pass over all
    // footnotes of the composition.
    for (footnotes.moveFirst(); !footnotes.eof(); footnotes.moveNext()) {
        // Both sides are case-folded, so a footnote on "CR" still reaches the element "Cr".
        if (platform::foldCase(rows::trimmedAt(footnotes, columns.footnoteElement)) != symbol) {
            continue;
        }
        auto footnote = std::make_shared<objects::Footnote>();
        footnote->Symbol = rows::trimmedAt(footnotes, columns.mark);
        footnote->Footnote = rows::trimmedAt(footnotes, columns.footnote);
        element.Footnotes->Add(std::move(footnote));
    }
}

} // namespace

// The footnote positions are looked up only when the footnote recordset has rows; otherwise they
// keep their default values, which addFootnotes never reaches.
Elements::Columns::Columns(const platform::db::Recordset& rs, const platform::db::Recordset* footnotes)
    : element(rs.fieldPosition("ID_Element")), minimum(rs.fieldPosition("MinWert")),
      maximum(rs.fieldPosition("MaxWert")), others(rs.fieldPosition("Sonstiges")),
      decimals(rs.fieldPosition("Anzahl_NK")), order(rs.fieldPosition("Sortierung")),
      onlySearch(rs.fieldPosition("NurSuchen")), optional(rs.fieldPosition("KannWert")),
      rest(rs.fieldPosition("Rest")) {
    if (rows::hasRows(footnotes)) {
        footnoteElement = footnotes->fieldPosition("ID_Element");
        mark = footnotes->fieldPosition("Zeichen");
        footnote = footnotes->fieldPosition("Fussnote");
    }
}

std::shared_ptr<objects::Element> Elements::Add(const platform::db::Recordset& rs,
                                                platform::db::Recordset* footnotes) {
    return Add(rs, footnotes, Columns(rs, footnotes));
}

std::shared_ptr<objects::Element> Elements::Add(const platform::db::Recordset& rs,
                                                platform::db::Recordset* footnotes, const Columns& columns) {
    auto entry = std::make_shared<objects::Element>();
    entry->Element = rows::trimmedAt(rs, columns.element);
    // Minimum and maximum stay raw field values, so a Null in the database stays Null here rather
    // than becoming zero.
    entry->MinValue = rs.field(columns.minimum);
    entry->MaxValue = rs.field(columns.maximum);
    entry->Others = rows::trimmedAt(rs, columns.others);
    entry->Backnumbers = static_cast<std::int16_t>(rows::numberAt(rs, columns.decimals, 2));
    entry->Order = static_cast<std::int16_t>(rows::numberAt(rs, columns.order, 99));
    entry->OnlySearch = rows::flagAt(rs, columns.onlySearch);
    entry->OptionalValue = rows::flagAt(rs, columns.optional);
    entry->Rest = rows::flagAt(rs, columns.rest);
    // A null footnote recordset simply leaves the element's footnote list empty.
    if (footnotes != nullptr) {
        addFootnotes(*footnotes, columns, *entry);
    }
    append(entry);
    return entry;
}

std::shared_ptr<objects::Element> Elements::AddListElement(const platform::db::Recordset& rs) {
    auto entry = std::make_shared<objects::Element>();
    entry->Element = rows::idText(rs, "ID_Element", "");
    readListValues(rs, *entry);
    // Unlike Add, the list element is filed under its own symbol.
    appendUnder(entry, entry->Element);
    return entry;
}

} // namespace orvik::objects
