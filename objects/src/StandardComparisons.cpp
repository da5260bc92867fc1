#include "objects/StandardComparisons.h"

#include "Rows.h"
#include "platform/TextCase.h"

#include <array>
#include <string_view>

namespace orvik::objects {
namespace {

/// The group text of the steels of no standard, by language (German, French, English).
constexpr std::array<std::string_view, 3> NonStandardised{"Nicht genormte Stähle ", "Aciers non normalisés ",
                                                          "Non standardized steels "};

} // namespace

std::string StandardComparisons::StandardDesignation(std::string_view name, std::int32_t language) {
    const std::string_view trimmed = platform::trimBlanks(name);
    // Only a name whose first character is the dash marks the steels of no standard; a name that
    // starts with blanks is a real one. Only that leading dash stands for the group: a dash later in
    // the name (a status, a country) stays as it is.
    if (!name.starts_with('-') || language < 0 ||
        language >= static_cast<std::int32_t>(NonStandardised.size())) {
        return std::string(trimmed);
    }
    return std::string(NonStandardised[static_cast<std::size_t>(language)]).append(trimmed.substr(1));
}

StandardComparisons::Columns::Columns(const platform::db::Recordset& rs)
    : designation(rs.fieldPosition("Id_Stahlbez")), steel(rs.fieldPosition("ID_Stahl")),
      occurrence(rs.fieldPosition("Id_StahlbezVorkommen")), standard(rs.fieldPosition("ID_Norm")),
      number(rs.fieldPosition("WSNr_Anzeige")), name(rs.fieldPosition("Bezeichnung")),
      kind(rs.fieldPosition("Kennung")), country(rs.fieldPosition("Land")),
      standardName(rs.fieldPosition("Name")) {}

std::shared_ptr<StandardComparison> StandardComparisons::Add(const platform::db::Recordset& rs,
                                                             std::int32_t language) {
    return Add(rs, Columns(rs), language);
}

std::shared_ptr<StandardComparison> StandardComparisons::Add(const platform::db::Recordset& rs,
                                                             const Columns& columns, std::int32_t language) {
    auto entry = std::make_shared<StandardComparison>();
    entry->Desig_ID = rows::idTextAt(rs, columns.designation, "0");
    entry->Steel_ID = rows::idTextAt(rs, columns.steel, "0");
    entry->DesigCountryId = rows::idTextAt(rs, columns.occurrence, "");
    entry->Standard_ID = rows::numberAt(rs, columns.standard);
    entry->MaterialDesignation = rows::trimmedAt(rs, columns.number);
    entry->Designation = rows::trimmedAt(rs, columns.name);
    entry->DesignationType = rows::idTextAt(rs, columns.kind, "");
    entry->Country = rows::trimmedAt(rs, columns.country);
    const auto name = rs.fieldView(columns.standardName);
    if (name.type() == platform::db::FieldView::Type::Text) {
        entry->StandardDesignation = StandardDesignation(name.asText(), language);
    } else if (name.type() != platform::db::FieldView::Type::Null) {
        entry->StandardDesignation =
            StandardDesignation(platform::CStr(rs.field(columns.standardName)), language);
    }
    append(entry);
    return entry;
}

} // namespace orvik::objects
