#include "objects/PropertySearch.h"

#include "PropertyBagLoader.h"
#include "Rows.h"
#include "common/Helper.h"
#include "dataservice/PropertySearchManager.h"
#include "objects/Connection.h"
#include "objects/MaterialItems.h"
#include "objects/PropertyBags.h"
#include "platform/CallError.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "platform/db/JetErrors.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace orvik::objects {

namespace {

using common::Helper;
using platform::db::Recordset;

constexpr const char* Modul = "PropertySearch";

std::string withoutAt(std::string filter) {
    std::erase(filter, '@');
    return filter;
}

/// A matrix id as the search compares them: two are equal exactly when their texts (CStr) are. An
/// integer stays a number, so that tens of thousands of ids are read and compared without a text.
using MatrixKey = std::variant<std::int64_t, std::string>;

MatrixKey matrixKey(const Recordset& rs, std::int32_t column) {
    const auto view = rs.fieldView(column);
    if (view.type() == platform::db::FieldView::Type::Integer) {
        return view.asInteger();
    }
    std::string text = platform::CStr(rs.field(column));
    std::int64_t number = 0;
    const char* const end = text.data() + text.size();
    const auto [last, ec] = std::from_chars(text.data(), end, number);
    // A text that an integer's CStr gives is that integer's key.
    if (ec == std::errc() && last == end && std::to_string(number) == text) {
        return number;
    }
    return text;
}

/// The matrix ids of one condition's set, in the order the query gives them, read forward only:
/// tens of thousands of rows are read once and need not be kept. The query's one column is taken
/// by position, so that no row looks its name up again.
std::vector<MatrixKey> matrixIds(Recordset& rs) {
    std::vector<MatrixKey> ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids.push_back(matrixKey(rs, 0));
    }
    return ids;
}

// The smallest set of matrix ids drives the cross test, the first of equal size; an empty one ends
// the search at once (nullptr).
const std::vector<MatrixKey>* drivingSet(const std::vector<std::vector<MatrixKey>>& sets) {
    const std::vector<MatrixKey>* chosen = nullptr;
    for (const auto& set : sets) {
        if (set.empty()) {
            return nullptr;
        }
        if (chosen == nullptr || set.size() < chosen->size()) {
            chosen = &set;
        }
    }
    return chosen;
}

/// The matrices of the driving set that every other set holds, in the driving set's order. The
/// other sets are sorted copies: tens of thousands of ids are searched faster so than in hash sets.
std::vector<MatrixKey> matricesInAll(const std::vector<std::vector<MatrixKey>>& sets,
                                     const std::vector<MatrixKey>& drive) {
    std::vector<std::vector<MatrixKey>> others;
    for (const auto& set : sets) {
        if (&set != &drive) {
            others.push_back(set);
            std::sort(others.back().begin(), others.back().end());
        }
    }
    std::vector<MatrixKey> hits;
    for (const auto& id : drive) {
        if (std::all_of(others.begin(), others.end(), [&](const auto& other) {
                return std::binary_search(other.begin(), other.end(), id);
            })) {
            hits.push_back(id);
        }
    }
    return hits;
}

/// Each hit with its place in the driving set's order, sorted by matrix for a binary search.
using Places = std::vector<std::pair<MatrixKey, std::size_t>>;

Places placesOf(const std::vector<MatrixKey>& hits) {
    Places places;
    places.reserve(hits.size());
    for (std::size_t place = 0; place < hits.size(); ++place) {
        places.emplace_back(hits[place], place);
    }
    std::sort(places.begin(), places.end());
    return places;
}

std::optional<std::size_t> placeOf(const Places& places, const MatrixKey& matrix) {
    const auto found =
        std::lower_bound(places.begin(), places.end(), matrix,
                         [](const auto& place, const MatrixKey& key) { return place.first < key; });
    if (found == places.end() || found->first != matrix) {
        return std::nullopt;
    }
    return found->second;
}

/// The occurrences of every matrix that meets every condition, in one statement; each row names its
/// matrix so that the hits can be grouped by it. Its columns are those of HitColumn.
std::string hitStatement(const std::vector<std::string>& conditions, std::int32_t country) {
    std::string sql =
        "SELECT zuoStahl_Eigenschaftsmatrix.ID_Eigenschaftswertmatrix, "
        "zuoStahl_Eigenschaftsmatrix.ID_Stahl, zuoStahl_Eigenschaftsmatrix.Id_StahlbezVorkommen, "
        "zuoStahl_Eigenschaftsmatrix.Id_Land, zuoStahl_Eigenschaftsmatrix.Bezeichnung, "
        "zuoStahl_Eigenschaftsmatrix.Werkstoffnummer, tabStahlbez.Id_Stahlbez, "
        "tabStahlbezVorkommen.IndexSort, "
        "tabStahlbez.Kennung "
        "FROM tabStahlbez INNER JOIN (zuoStahl_Eigenschaftsmatrix INNER JOIN tabStahlbezVorkommen ON "
        "zuoStahl_Eigenschaftsmatrix.Id_StahlbezVorkommen = tabStahlbezVorkommen.Id_StahlbezVorkommen) ON "
        "tabStahlbez.Id_Stahlbez = tabStahlbezVorkommen.Id_Stahlbez WHERE ";
    for (const auto& condition : conditions) {
        sql += "(zuoStahl_Eigenschaftsmatrix.ID_Eigenschaftswertmatrix IN (SELECT "
               "tabEigenschaftswerte.ID_Eigenschaftswertmatrix FROM tabEigenschaftswerte WHERE " +
               condition + ")) AND ";
    }
    sql.resize(sql.size() - std::string_view(" AND ").size());
    if (country != 0) {
        sql += " AND (zuoStahl_Eigenschaftsmatrix.ID_Land = " + std::to_string(country) + ")";
    }
    return sql + ";";
}

/// The columns of the hit statement, in its order: tens of thousands of rows are read by position.
enum HitColumn : std::int32_t {
    HitMatrix,
    HitSteel,
    HitOccurrence,
    HitCountry,
    HitDesignation,
    HitMaterialNumber,
    HitLabel,
    HitOrder,
    HitKind,
};

std::shared_ptr<MaterialItem> hit(const Recordset& rs) {
    auto item = std::make_shared<MaterialItem>();
    item->ID_Steel = rows::cstrAt(rs, HitSteel);
    item->ID_Label = rows::cstrAt(rs, HitLabel);
    item->Designation = rows::trimmedAt(rs, HitDesignation);
    item->MaterialNo = rows::trimmedAt(rs, HitMaterialNumber);
    item->DesignationType = rows::trimmedAt(rs, HitKind);
    item->IdCountry = platform::CLng(rs.field(HitCountry));
    item->IdDesigCountry = rows::cstrAt(rs, HitOccurrence);
    item->Order = platform::CLng(rs.field(HitOrder));
    return item;
}

// The values of a matrix meet the search when they meet any one of the conditions.
std::string xmlFilter(const std::vector<std::string>& filters) {
    std::string joined;
    for (const auto& filter : filters) {
        joined += (joined.empty() ? "(" : " or (") + filter + ")";
    }
    return joined;
}

} // namespace

std::shared_ptr<objects::MaterialItems> PropertySearch::MaterialItems(std::int32_t country) {
    auto items = std::make_shared<objects::MaterialItems>();
    const auto raise = [this](std::int32_t number, const std::string& description) {
        Error.raise(std::make_shared<const objects::Error>(number, Modul, "MaterialItems", description));
    };
    if (!m_connection || !m_connection->Database()) {
        raise(platform::err::ObjectNotSet, "The property search has no open connection");
        return items;
    }
    if (m_sqlFilters.empty()) {
        return items;
    }
    dataservice::PropertySearchManager manager;
    bool failed = false;
    const auto relay = manager.ManagerException.subscribe([&](const dataservice::ExceptionPtr& ex) {
        failed = true;
        Error.raise(std::make_shared<const objects::Error>(ex->Number(), ex->Modul(), ex->Procedure(),
                                                           ex->Description()));
    });
    // Every failure is told once, through Error, and leaves no hit: a failed query was told by its
    // manager, anything else is told here.
    try {
        const auto& db = m_connection->Database();
        const auto run = [&](const std::string& sql, platform::db::RecordsetType type) {
            auto rs = manager.ExecuteRecordset(db, sql, type);
            if (!rs && !failed) {
                // Only a statement stopped by the database's watch fails untold.
                throw platform::db::jet::makeError(platform::db::jet::Cancelled, Modul);
            }
            if (!rs || failed) {
                throw platform::CallError(platform::err::InvalidProcedureCall, Modul,
                                          "The property search failed; its query was reported");
            }
            return rs;
        };
        std::vector<std::string> conditions;
        std::vector<std::vector<MatrixKey>> sets;
        for (const auto& filter : m_sqlFilters) {
            conditions.push_back(withoutAt(filter));
            const auto rs = run("SELECT DISTINCT tabEigenschaftswerte.ID_Eigenschaftswertmatrix AS Id "
                                "FROM tabEigenschaftswerte WHERE " +
                                    conditions.back() + ";",
                                platform::db::RecordsetType::ForwardOnly);
            sets.push_back(matrixIds(*rs));
        }
        const auto* drive = drivingSet(sets);
        if (drive == nullptr) {
            return items;
        }
        const auto hits = matricesInAll(sets, *drive);
        if (hits.empty()) {
            return items;
        }
        // One statement for the occurrences of every hit, then added matrix by matrix in the driving
        // set's order, each matrix's in the statement's order: a query per hit costs more than the
        // search itself.
        const Places places = placesOf(hits);
        std::vector<std::pair<std::size_t, std::shared_ptr<MaterialItem>>> found;
        const auto rows = run(hitStatement(conditions, country), platform::db::RecordsetType::ForwardOnly);
        for (; !rows->eof(); rows->moveNext()) {
            auto item = hit(*rows);
            if (const auto place = placeOf(places, matrixKey(*rows, HitMatrix))) {
                found.emplace_back(*place, std::move(item));
            }
        }
        rows->close();
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : found) {
            items->Add(std::move(entry.second));
        }
    } catch (const platform::CallError& e) {
        if (!failed) {
            raise(e.number(), e.description());
        }
        return std::make_shared<objects::MaterialItems>();
    } catch (const std::exception& e) {
        raise(platform::err::InvalidProcedureCall, e.what());
        return std::make_shared<objects::MaterialItems>();
    }
    return items;
}

std::shared_ptr<objects::PropertyBags> PropertySearch::PropertyBags(std::string_view steel,
                                                                    std::int32_t country) {
    auto bags = loadPropertyBags(m_connection, steel, country, xmlFilter(m_xmlFilters), Modul,
                                 "getPropertyBags", [this](const ErrorPtr& error) { Error.raise(error); });
    for (const auto& unreadable : bags->Unreadable()) {
        Error.raise(unreadable.error);
    }
    return bags;
}

} // namespace orvik::objects
