/*
 * Turns the filters of a material list into Jet SQL text. Each setter stores its id and, for an id
 * other than -1, flips its bit in m_mask. appendSource reads the mask to pick the stored query and
 * the conditions. BuildSql and BuildMembersSql both start from appendSource, so the two statements
 * select from the same source under the same conditions. The setters therefore have to run before
 * either build.
 */
#include "MaterialListSqlBuilder.h"

#include "FilterCreator.h"
#include "SqlText.h"

namespace orvik::dataservice {

void MaterialListSqlBuilder::SetSteelgroup(std::int32_t id) {
    m_steelgroup = id;
    if (id != -1) {
        m_mask ^= SteelgroupBit;
    }
}

void MaterialListSqlBuilder::SetStandard(std::int32_t id, std::int32_t type) {
    m_standard = id;
    m_standardType = type;
    if (id != -1) {
        m_mask ^= StandardBit;
    }
}

void MaterialListSqlBuilder::SetSupplier(std::int32_t id) {
    m_supplier = id;
    if (id != -1) {
        m_mask ^= SupplierBit;
    }
}

void MaterialListSqlBuilder::SetCountry(std::int32_t id) {
    m_country = id;
    if (id != -1) {
        m_mask ^= CountryBit;
    }
}

std::string MaterialListSqlBuilder::SteelgroupCondition(std::int32_t id) {
    // Example: ids 10000 and 10001 test Id_Stahlgruppe, while ids 9999 and 5 test IntGruppe.
    return (id > 9999 ? "(Id_Stahlgruppe=" : "(IntGruppe=") + SqlText::number(id) + ")";
}

std::string MaterialListSqlBuilder::CountryCondition(std::int32_t id) {
    const auto condition = " (Id_Land = " + SqlText::number(id) + ") ";
    // Example: 18 or 32 wraps its own padded condition in parentheses and ORs it with Id_Land =
    // 34; any other id, such as 5, gives the bare padded condition.
    if (id == 32 || id == 18) {
        return "(" + condition + " OR (Id_Land = " + SqlText::number(34) + ")) ";
    }
    return condition;
}

std::string MaterialListSqlBuilder::BuildSql(bool includeMaterialNumber, bool includeSymbols,
                                             bool includeTradenames, std::string_view pattern,
                                             bool suppressNationalEnDesignations) const {
    // Id_Land is delivered beyond the seven columns of the list: the result combination reads it.
    std::string sql = "SELECT Id_Stahl, Id_Stahlbez, Id_StahlbezVorkommen, Bezeichnung, SuchBezeichnung, "
                      "Kennung, IndexSort, Id_Land FROM ";
    // The source ends in the filter text, so ORDER BY can follow it directly.
    appendSource(sql, includeMaterialNumber, includeSymbols, includeTradenames, pattern,
                 suppressNationalEnDesignations);
    sql += " ORDER BY IndexSort;";
    return sql;
}

std::string MaterialListSqlBuilder::BuildMembersSql(bool includeMaterialNumber, bool includeSymbols,
                                                    bool includeTradenames, std::string_view pattern,
                                                    bool suppressNationalEnDesignations,
                                                    const std::vector<std::int64_t>& occurrences) const {
    std::string sql = "SELECT Id_StahlbezVorkommen FROM ";
    appendSource(sql, includeMaterialNumber, includeSymbols, includeTradenames, pattern,
                 suppressNationalEnDesignations);
    // This narrows the list's own conditions to the given occurrence ids because it is appended
    // after the filter text; with ids 7 and 9 the tail reads AND (Id_StahlbezVorkommen IN (7,
    // 9));.
    sql += " AND (Id_StahlbezVorkommen IN (";
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + SqlText::number(occurrences[i]);
    }
    return sql + "));";
}

void MaterialListSqlBuilder::appendSource(std::string& sql, bool includeMaterialNumber, bool includeSymbols,
                                          bool includeTradenames, std::string_view pattern,
                                          bool suppressNationalEnDesignations) const {
    // The filter receives the country and standard ids as they were set, -1 included, together
    // with the text options.
    const auto filter =
        FilterCreator::CreateFilter(includeMaterialNumber, includeSymbols, includeTradenames, m_country,
                                    m_standard, pattern, suppressNationalEnDesignations);
    // Built at every search of the list: appended in place, reserved once.
    sql.reserve(sql.size() + filter.size() + 160);
    // Only the standard and supplier bits change the stored query; the steelgroup and country bits
    // only add conditions.
    const bool byStandard = (m_mask & StandardBit) != 0;
    const bool bySupplier = (m_mask & SupplierBit) != 0;
    // Example: with both standard and supplier set, the source is Stahlbez_Gruppe_Land_Norm_Firma;
    // with neither set, it is Stahlbez_Gruppe_Land.
    sql += "Stahlbez_Gruppe_Land";
    if (byStandard) {
        sql += "_Norm";
    }
    if (bySupplier) {
        sql += "_Firma";
    }
    sql += " WHERE ";

    // A standard filter always tests the standard type too, with the value given (also -1).
    if (byStandard) {
        sql += "(Id_Norm = ";
        sql += SqlText::number(m_standard);
        sql += ") AND (Id_Normtyp = ";
        sql += SqlText::number(m_standardType);
        sql += ") AND ";
    }
    // Every condition ends in AND, so the WHERE clause is complete only once the filter text is
    // appended last; the order is standard, steelgroup, supplier, country.
    if ((m_mask & SteelgroupBit) != 0) {
        sql += SteelgroupCondition(m_steelgroup);
        sql += " AND ";
    }
    if (bySupplier) {
        sql += "(Id_Firma = ";
        sql += SqlText::number(m_supplier);
        sql += ") AND ";
    }
    if ((m_mask & CountryBit) != 0) {
        sql += CountryCondition(m_country);
        sql += " AND ";
    }
    sql += filter;
}

} // namespace orvik::dataservice
