/*
 * Answers the search screens' lookups: pick lists of searchable entries, the search id of an
 * entry, and single columns of a property. Each of the seven vocabularies is a Vocabulary value
 * naming a table and its columns. pickList and searchId build their statement from those names, so
 * every Get*ForSearch and Get*SearchId method only picks its vocabulary and passes its own name as
 * the trap's procedure label. propertyColumn has no trap of its own and is always called inside
 * the trap of the getter that uses it. GetSearchFields and ExecuteRecordset open their statements
 * directly through SqlHelper.
 */
#include "dataservice/PropertySearchManager.h"

#include "SqlHelper.h"
#include "SqlText.h"
#include "platform/VbConvert.h"

namespace orvik::dataservice {

// Shared by every vocabulary whose hasSortColumn is set; column(lang) picks that language's sort
// column, so pick lists of those tables follow the language's own order.
const LanguageColumns PropertySearchManager::m_sort{"Sortierung"};

using platform::db::RecordsetType;

// Each entry gives the Vocabulary values that pickList and searchId read. Only m_properties passes
// false as the last value, and only m_durations names two different columns in the third and
// fourth places.
PropertySearchManager::PropertySearchManager()
    : Manager("PropertySearchManager"), m_properties{"tabEigenschaft",
                                                     "ID_Eigenschaft",
                                                     "SID_Eigenschaft",
                                                     "SID_Eigenschaft",
                                                     LanguageColumns("Eigenschaft"),
                                                     false},
      m_states{"tabZustand", "ID_Zustand", "SID_Zustand", "SID_Zustand", LanguageColumns("Zustand"), true},
      m_coolings{"tabAbkuehlung",
                 "ID_Abkuehlung",
                 "SID_Abkuehlung",
                 "SID_Abkuehlung",
                 LanguageColumns("Abkuelung"),
                 true},
      m_durations{"tabDauer", "ID_Dauer", "SID_Faktor", "SID_Dauer", LanguageColumns("Dauer"), true},
      m_forms{"tabForm", "ID_Form", "SID_Form", "SID_Form", LanguageColumns("Form"), true},
      m_specimens{"tabProbenlage",
                  "ID_Probenlage",
                  "SID_Probenlage",
                  "SID_Probenlage",
                  LanguageColumns("Probenlage"),
                  true},
      m_classifications{"tabKlassifizierung",
                        "ID_Klassifizierung",
                        "SID_Klassifizierung",
                        "SID_Klassifizierung",
                        LanguageColumns("Klassifizierung"),
                        true} {}

// All columns of tabEigenschaftssuche, ordered by Spalte, opened forward-only, so the caller can
// read the rows once, in order.
RecordsetPtr PropertySearchManager::GetSearchFields(const DatabasePtr& db) {
    return trapRecordset("GetSearchFields", [&] {
        return SqlHelper::OpenRecordset(
            db, "SELECT * FROM tabEigenschaftssuche ORDER BY tabEigenschaftssuche.Spalte;",
            RecordsetType::ForwardOnly);
    });
}

// Builds one SELECT from the vocabulary's names, with fixed aliases ID, SID and Bezeichnung so
// callers read every list the same way. Only rows with Suchbar = True appear. For m_states the
// text reads "SELECT tabZustand.ID_Zustand AS ID, tabZustand.SID_Zustand AS SID, tabZustand.<text>
// AS Bezeichnung FROM tabZustand WHERE (tabZustand.Suchbar = True) ORDER BY tabZustand.<sort>;",
// where <text> and <sort> are the columns chosen for lang.
RecordsetPtr PropertySearchManager::pickList(std::string_view procedure, const Vocabulary& vocabulary,
                                             const DatabasePtr& db, std::int32_t lang) {
    return trapRecordset(procedure, [&] {
        // The chain below starts with a literal, so table is the std::string operand that makes
        // each + a string concatenation.
        const std::string table = vocabulary.table;
        const auto& text = vocabulary.text.column(lang);
        // Without a sort column the list is ordered by its own text column for the language.
        const auto& order = vocabulary.hasSortColumn ? m_sort.column(lang) : text;
        const auto sql = "SELECT " + table + "." + vocabulary.idColumn + " AS ID, " + table + "." +
                         vocabulary.listSearchIdColumn + " AS SID, " + table + "." + text +
                         " AS Bezeichnung " + "FROM " + table + " WHERE (" + table + ".Suchbar = True) " +
                         "ORDER BY " + table + "." + order + ";";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

// Looks up the vocabulary's searchIdColumn for the row whose idColumn equals id.
// GetStateSearchId(db, 7) runs "SELECT SID_Zustand AS SID FROM tabZustand WHERE (ID_Zustand=7);".
// An id with no row yields 0, the same 0 that is handed to trapScalar.
std::int32_t PropertySearchManager::searchId(std::string_view procedure, const Vocabulary& vocabulary,
                                             const DatabasePtr& db, std::int32_t id) {
    return trapScalar<std::int32_t>(procedure, 0, [&] {
        const auto sql = std::string("SELECT ") + vocabulary.searchIdColumn + " AS SID FROM " +
                         vocabulary.table + " WHERE (" + vocabulary.idColumn + "=" + SqlText::number(id) +
                         ");";
        const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
        std::int32_t sid = 0;
        // An empty record set is both at its beginning and its end, so no field is read from it.
        if (SqlHelper::hasRows(*rs)) {
            sid = platform::CLng(rs->field("SID"));
        }
        // sid already holds a converted copy of the field, so the record set can be closed before
        // returning.
        rs->close();
        return sid;
    });
}

// column goes into the SELECT and is also used as the field name to read back, so it must be a
// bare column name of tabEigenschaft. A property id with no row gives a Null variant, which
// callers treat exactly as they treat a Null column value.
platform::Variant PropertySearchManager::propertyColumn(const DatabasePtr& db, const char* column,
                                                        std::int32_t idProperty) {
    const auto sql = std::string("SELECT ") + column + " FROM tabEigenschaft " +
                     "WHERE (tabEigenschaft.ID_Eigenschaft=" + SqlText::number(idProperty) + ");";
    const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    // The field is read into value before close, because the record set's fields are not read
    // after it is closed.
    auto value = SqlHelper::hasRows(*rs) ? rs->field(column) : platform::Variant::null();
    rs->close();
    return value;
}

// The seven list methods differ only in the label and the vocabulary they pass.
RecordsetPtr PropertySearchManager::GetPropertiesForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetPropertiesForSearch", m_properties, db, lang);
}
RecordsetPtr PropertySearchManager::GetStatesForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetStatesForSearch", m_states, db, lang);
}
RecordsetPtr PropertySearchManager::GetCoolingsForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetCoolingsForSearch", m_coolings, db, lang);
}
RecordsetPtr PropertySearchManager::GetDurationsForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetDurationsForSearch", m_durations, db, lang);
}
RecordsetPtr PropertySearchManager::GetFormsForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetFormsForSearch", m_forms, db, lang);
}
RecordsetPtr PropertySearchManager::GetSpecimensForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetSpecimensForSearch", m_specimens, db, lang);
}
RecordsetPtr PropertySearchManager::GetClassificationsForSearch(const DatabasePtr& db, std::int32_t lang) {
    return pickList("GetClassificationsForSearch", m_classifications, db, lang);
}

// The seven lookups differ only in the label and the vocabulary; each yields 0 for an id without a
// row.
std::int32_t PropertySearchManager::GetPropertySearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetPropertySearchId", m_properties, db, id);
}
std::int32_t PropertySearchManager::GetStateSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetStateSearchId", m_states, db, id);
}
std::int32_t PropertySearchManager::GetCoolingSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetCoolingSearchId", m_coolings, db, id);
}
std::int32_t PropertySearchManager::GetDurationSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetDurationSearchId", m_durations, db, id);
}
std::int32_t PropertySearchManager::GetFormSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetFormSearchId", m_forms, db, id);
}
std::int32_t PropertySearchManager::GetSpecimenSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetSpecimenSearchId", m_specimens, db, id);
}
std::int32_t PropertySearchManager::GetClassificationSearchId(const DatabasePtr& db, std::int32_t id) {
    return searchId("GetClassificationSearchId", m_classifications, db, id);
}

// An empty string both when the property has no row and when its Einheit is Null.
std::string PropertySearchManager::GetPropertyUnitStringById(const DatabasePtr& db, std::int32_t idProperty) {
    return trapScalar<std::string>("GetPropertyUnitStringById", std::string(), [&] {
        const auto unit = propertyColumn(db, "Einheit", idProperty);
        return unit.isNull() ? std::string() : platform::CStr(unit);
    });
}

// Returns the Temp_Tendenz value as a whole number, 0 when the property is missing or the column
// is Null.
std::int32_t PropertySearchManager::GetTemperatureTendencyStringByID(const DatabasePtr& db,
                                                                     std::int32_t idProperty) {
    return trapScalar<std::int32_t>("GetTemperatureTendencyStringByID", 0, [&] {
        const auto tendency = propertyColumn(db, "Temp_Tendenz", idProperty);
        return tendency.isNull() ? 0 : platform::CLng(tendency);
    });
}

// Same as the temperature tendency, read from DRM_Tendenz.
std::int32_t PropertySearchManager::GetDRMTendencyStringByID(const DatabasePtr& db, std::int32_t idProperty) {
    return trapScalar<std::int32_t>("GetDRMTendencyStringByID", 0, [&] {
        const auto tendency = propertyColumn(db, "DRM_Tendenz", idProperty);
        return tendency.isNull() ? 0 : platform::CLng(tendency);
    });
}

// Runs a caller-given statement with the caller's record set type, adding only the trap and the
// checks of SqlHelper::OpenRecordset.
RecordsetPtr PropertySearchManager::ExecuteRecordset(const DatabasePtr& db, std::string_view sql,
                                                     platform::db::RecordsetType rstType) {
    return trapRecordset("ExecuteRecordset", [&] { return SqlHelper::OpenRecordset(db, sql, rstType); });
}

} // namespace orvik::dataservice
