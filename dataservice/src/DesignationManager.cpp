/*
 * Answers questions about steel designations, such as material numbers (Kennung 'W'), symbols
 * ('K') and trade names. Most methods build one SQL statement, open it through SqlHelper inside
 * trapRecordset or trapScalar, and either return the recordset or read one value and close it.
 * GetTop1MaterialNumbers is the batch form of GetTop1MaterialNumber. It turns each steel id into a
 * number and gathers the distinct (steel, country) keys in a sorted map. readFirstNumbers then
 * fills that map with a few IN-list statements, and the results are handed back in the caller's
 * order. decoratedHead is the shared start of the two country queries that wrap each designation
 * in its status prefix and suffix.
 */
#include "dataservice/DesignationManager.h"

#include "SqlHelper.h"
#include "SqlText.h"
#include "common/Helper.h"
#include "platform/CallError.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <utility>

namespace orvik::dataservice {

using platform::db::RecordsetType;

namespace {

// The & operator joins status.vor, the designation and status.nach into one Bezeichnung. Callers
// append a WHERE and ORDER BY, so the text ends in a space.
const std::string decoratedHead =
    "SELECT tabStahlbez.Id_Stahlbez, status.vor &  tabStahlbez.Bezeichnung &  status.nach AS Bezeichnung "
    "FROM tabBezeichnungStatus status "
    "INNER JOIN (tabStahlbez INNER JOIN tabStahlbezVorkommen ON tabStahlbez.Id_Stahlbez = "
    "tabStahlbezVorkommen.Id_Stahlbez) "
    "ON status.Id_BezeichnungStatus = tabStahlbez.ID_BezeichnungStatus ";

using SteelKey = std::pair<std::int64_t, std::int32_t>;

// Few statements for a long list, each short enough to translate and plan in no time.
constexpr std::size_t steelsPerStatement = 500;

/// The steel id as a number; nothing when it is malformed, as the single lookup rejects it.
std::optional<std::int64_t> steelNumber(std::string_view idSteel) {
    // SqlText::id throws CallError for an id it rejects. That exception is turned into nullopt
    // here, so one bad id does not fail the whole batch.
    try {
        const auto text = SqlText::id(idSteel);
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    } catch (const platform::CallError&) {
        return std::nullopt;
    }
}

/// The material numbers of the steels with the country of each occurrence. Each steel's rows come
/// in the order of the index the single lookup walks (priority, then the designation's id), so the
/// first row of a steel and country is what that lookup answers.
std::string materialNumbersOfSteels(std::span<const std::int64_t> steels) {
    // Builds the comma list, for example steels 7, 9, 12 become "7,9,12". No comma is added before
    // the first one.
    std::string ids;
    for (const auto steel : steels) {
        ids += (ids.empty() ? "" : ",") + SqlText::number(steel);
    }
    return "SELECT tabStahlbez.ID_Stahl, tabStahlbezVorkommen.Id_Land, tabStahlbez.Bezeichnung "
           "FROM tabStahlbez INNER JOIN tabStahlbezVorkommen ON tabStahlbez.Id_Stahlbez = "
           "tabStahlbezVorkommen.Id_Stahlbez "
           "WHERE (tabStahlbez.Kennung='W') AND (tabStahlbez.ID_Stahl IN (" +
           ids + ")) ORDER BY tabStahlbez.ID_Stahl, tabStahlbez.Prioritaet, tabStahlbez.Id_Stahlbez;";
}

/// The material number of each steel and country asked for; nothing where there is none.
using Answers = std::map<SteelKey, std::optional<std::string>>;

/// Fills in the answers from the first row of each steel and country.
void readFirstNumbers(const DatabasePtr& db, Answers& answers) {
    // The map is sorted by steel first, so keys of the same steel are adjacent. Comparing with the
    // last steel pushed is enough to list each steel once, in ascending order.
    std::vector<std::int64_t> steels;
    for (const auto& entry : answers) {
        if (steels.empty() || steels.back() != entry.first.first) {
            steels.push_back(entry.first.first);
        }
    }
    // Works in slices of at most steelsPerStatement. With 1200 steels the slices are 0–499,
    // 500–999 and 1000–1199, where min(500, 200) trims the last one.
    for (std::size_t first = 0; first < steels.size(); first += steelsPerStatement) {
        const auto part =
            std::span(steels).subspan(first, std::min(steelsPerStatement, steels.size() - first));
        const auto rs =
            SqlHelper::OpenRecordset(db, materialNumbersOfSteels(part), RecordsetType::ForwardOnly);
        for (; !rs->eof(); rs->moveNext()) {
            // Each row carries both steel and country. Rows for a country nobody asked about for
            // that steel find no entry and are skipped.
            const SteelKey key{rs->field(0).asInteger(), static_cast<std::int32_t>(rs->field(1).asInteger())};
            const auto found = answers.find(key);
            // Only an empty answer is filled. Rows come in priority order, so later rows for the
            // same key never overwrite the first one.
            if (found != answers.end() && !found->second) {
                found->second = platform::CStr(rs->field(2));
            }
        }
        rs->close();
    }
}

} // namespace

DesignationManager::DesignationManager() : Manager("DesignationManager") {}

// Reads WSNr_Anzeige from tabNormvergleich, not from tabStahlbez. The id is embedded through
// SqlText::id, which can throw for a malformed id, inside trapRecordset.
RecordsetPtr DesignationManager::GetMaterialNumbersForSteel(const DatabasePtr& db, std::string_view idSteel) {
    return trapRecordset("GetMaterialNumbersForSteel", [&] {
        const auto sql = "SELECT tabNormvergleich.WSNr_Anzeige AS Bezeichnung FROM tabNormvergleich "
                         "WHERE (tabNormvergleich.ID_Stahl=" +
                         SqlText::id(idSteel) + ");";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

RecordsetPtr DesignationManager::GetTradenamesForSteelAndSupplier(const DatabasePtr& db,
                                                                  std::string_view idSteel,
                                                                  std::int32_t idSupplier) {
    // Both the steel and the supplier are bound as parameters. Rows come sorted by the
    // designation's priority.
    return trapRecordset("GetTradenamesForSteelAndSupplier", [&] {
        const auto sql = "SELECT tabStahlbez.Id_Stahlbez, tabStahlbez.Bezeichnung "
                         "FROM tabStahlbez INNER JOIN zuoStahlbez_Firma ON tabStahlbez.Id_Stahlbez = "
                         "zuoStahlbez_Firma.ID_Stahlbez "
                         "WHERE (tabStahlbez.ID_Stahl=?) AND (zuoStahlbez_Firma.ID_Firma=?) "
                         "ORDER BY tabStahlbez.Prioritaet; ";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel), idSupplier},
                                        RecordsetType::ForwardOnly);
    });
}

std::string DesignationManager::GetTop1MaterialNumber(const DatabasePtr& db, std::string_view idSteel,
                                                      std::int32_t idCountry) {
    // Single-pair form: the first 'W' row by priority for one steel and country, or an empty
    // string when there is none.
    return trapScalar<std::string>("GetTop1MaterialNumber", std::string(), [&] {
        const auto sql = "SELECT TOP 1 tabStahlbez.Bezeichnung "
                         "FROM tabStahlbez INNER JOIN tabStahlbezVorkommen ON tabStahlbez.Id_Stahlbez = "
                         "tabStahlbezVorkommen.Id_Stahlbez "
                         "WHERE (tabStahlbezVorkommen.Id_Land=" +
                         SqlText::number(idCountry) + ") AND " + "(tabStahlbez.Kennung='W') AND " +
                         "(tabStahlbez.ID_Stahl=" + SqlText::id(idSteel) + ")" +
                         "ORDER BY tabStahlbez.Prioritaet;";
        const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
        std::string number;
        if (SqlHelper::hasRows(*rs)) {
            rs->moveFirst();
            number = platform::CStr(rs->field("Bezeichnung"));
        }
        rs->close();
        return number;
    });
}

std::vector<std::string>
DesignationManager::GetTop1MaterialNumbers(const DatabasePtr& db, const std::vector<SteelInCountry>& pairs) {
    // The fallback has one empty string per pair, so even on failure the result lines up with
    // pairs.
    std::vector<std::string> none(pairs.size());
    return trapScalar<std::vector<std::string>>("GetTop1MaterialNumbers", none, [&] {
        // keys runs parallel to pairs, one slot per input. Slots stay empty for malformed steel
        // ids.
        std::vector<std::optional<SteelKey>> keys;
        keys.reserve(pairs.size());
        Answers answers;
        for (const auto& pair : pairs) {
            const auto steel = steelNumber(pair.idSteel);
            keys.push_back(steel ? std::optional(SteelKey{*steel, pair.idCountry}) : std::nullopt);
            if (steel) {
                // try_emplace folds duplicate pairs into one map entry, so each steel and country
                // is looked up once, however often it is asked for.
                answers.try_emplace(*keys.back());
            }
        }
        readFirstNumbers(db, answers);
        std::vector<std::string> numbers;
        numbers.reserve(pairs.size());
        for (const auto& key : keys) {
            // Each present key was inserted above, so operator[] finds it and adds nothing. Keys
            // that no row matched give an empty string, as do malformed ids.
            numbers.push_back(key ? answers[*key].value_or(std::string()) : std::string());
        }
        return numbers;
    });
}

// Lists all symbols (Kennung 'K') of a steel in every country, sorted by priority, without the
// status decoration.
RecordsetPtr DesignationManager::GetSymbolsForSteel(const DatabasePtr& db, std::string_view idSteel) {
    return trapRecordset("GetSymbolsForSteel", [&] {
        const auto sql =
            "SELECT Id_Stahlbez, Bezeichnung FROM tabStahlbez WHERE (Id_Stahl=" + SqlText::id(idSteel) +
            ") AND (Kennung='K') " + "ORDER BY Prioritaet;";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

RecordsetPtr DesignationManager::GetSymbolsForSteelAndCountry(const DatabasePtr& db, std::string_view idSteel,
                                                              std::int32_t idCountry) {
    return trapRecordset("GetSymbolsForSteelAndCountry", [&] {
        // When idCountry is 34, symbols of countries 32 and 18 are listed too. The parameter list
        // is the same in both branches, because each text has two placeholders.
        const std::string_view where =
            idCountry == 34
                ? "WHERE (Id_Stahl=?) AND (Id_Land=? or Id_Land = 32 or Id_Land = 18) AND (Kennung='K') "
                : "WHERE (Id_Stahl=?) AND (Id_Land=?) AND (Kennung='K') ";
        return SqlHelper::OpenRecordset(db, decoratedHead + std::string(where) + "ORDER BY Prioritaet;",
                                        {SqlText::idValue(idSteel), idCountry}, RecordsetType::ForwardOnly);
    });
}

RecordsetPtr DesignationManager::GetRealMaterialNumbersForSteelAndCountry(const DatabasePtr& db,
                                                                          std::string_view idSteel,
                                                                          std::int32_t idCountry) {
    return trapRecordset("GetRealMaterialNumbersForSteelAndCountry", [&] {
        // Same decorated head as the symbols, restricted to material numbers ('W') of one steel in
        // one country.
        const auto sql =
            decoratedHead + "WHERE (Id_Stahl=?) AND (Id_Land=?) AND (Kennung='W') ORDER BY Prioritaet;";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel), idCountry},
                                        RecordsetType::ForwardOnly);
    });
}

std::string DesignationManager::GetDesignationTypeById(const DatabasePtr& db,
                                                       std::string_view idDesignation) {
    return trapScalar<std::string>("GetDesignationTypeById", std::string(), [&] {
        const auto sql = "SELECT Kennung FROM tabStahlbez WHERE (Id_Stahlbez=?)";
        // FirstValue gives an empty result when no designation has the id, and that becomes an
        // empty string.
        const auto kind = SqlHelper::FirstValue(db, sql, {SqlText::idValue(idDesignation)});
        return kind ? platform::CStr(*kind) : std::string();
    });
}

std::string DesignationManager::GetStatusForDesignation(const DatabasePtr& db,
                                                        std::string_view idDesignation) {
    return trapScalar<std::string>("GetStatusForDesignation", std::string(), [&] {
        const auto sql = "SELECT Status FROM tabBezeichnungStatus "
                         "INNER JOIN tabStahlbez ON tabBezeichnungStatus.Id_BezeichnungStatus = "
                         "tabStahlbez.ID_BezeichnungStatus "
                         "WHERE (tabStahlbez.Id_Stahlbez=" +
                         SqlText::id(idDesignation) + " );";
        // The recordset is forward-only, and the check for rows comes before the field is read,
        // with no move to the first row.
        const auto rs = SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
        std::string status;
        if (SqlHelper::hasRows(*rs)) {
            // CVarStr from the common Helper converts the field value.
            status = orvik::common::Helper::CVarStr(rs->field("Status"));
        }
        rs->close();
        return status;
    });
}

} // namespace orvik::dataservice
