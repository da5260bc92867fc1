/*
 * Serves the material list. GetMaterialList fills a MaterialListSqlBuilder from the filter ids,
 * decides whether national EN designations are suppressed, and opens the list as a snapshot inside
 * trapRecordset. When a ListMembers pointer is given, it also receives a function for later use.
 * That function tests which occurrence ids the same list holds, rebuilding the statement from a
 * copy of the builder with the same options.
 */
#include "dataservice/MaterialManager.h"

#include "FilterCreator.h"
#include "MaterialListSqlBuilder.h"
#include "SqlHelper.h"
#include "platform/CallError.h"

#include <algorithm>
#include <cstddef>

namespace orvik::dataservice {

MaterialManager::MaterialManager(std::function<bool()> suppressNationalEnDesignations)
    : Manager("MaterialManager"),
      m_suppressNationalEnDesignations(std::move(suppressNationalEnDesignations)) {}

RecordsetPtr MaterialManager::GetMaterialList(const DatabasePtr& db, std::int32_t idSteelgroup,
                                              std::int32_t idStandard, std::int32_t idStandardType,
                                              std::int32_t idSupplier, std::int32_t idCountry,
                                              bool includeMaterialNumber, bool includeSymbols,
                                              bool includeTradenames, std::string_view pattern,
                                              ListMembers* members) {
    return trapRecordset("GetMaterialList", [&] {
        MaterialListSqlBuilder builder;
        builder.SetSteelgroup(idSteelgroup);
        builder.SetStandard(idStandard, idStandardType);
        builder.SetSupplier(idSupplier);
        builder.SetCountry(idCountry);
        // The setting is read from its file: only where it counts.
        const bool suppress = FilterCreator::SuppressionApplies(idCountry, idStandard) &&
                              m_suppressNationalEnDesignations && m_suppressNationalEnDesignations();
        const auto sql =
            builder.BuildSql(includeMaterialNumber, includeSymbols, includeTradenames, pattern, suppress);
        auto rs = SqlHelper::OpenRecordset(db, sql, platform::db::RecordsetType::Snapshot);
        // The pointer is assigned only after the list has opened, so a failing query leaves
        // *members as it was.
        if (members != nullptr) {
            *members = [weakDb = std::weak_ptr<platform::db::Database>(db), builder, includeMaterialNumber,
                        includeSymbols, includeTradenames, pattern = std::string(pattern),
                        suppress](const std::vector<std::int64_t>& occurrences) {
                // The test does not keep the database open.
                const auto filter = weakDb.lock();
                // This throws from the returned function itself, outside GetMaterialList's trap,
                // so whoever calls the function receives the CallError directly.
                if (!filter) {
                    throw platform::CallError(platform::err::InvalidProcedureCall, "OrvikServiceVers5",
                                              "The filter database is closed");
                }
                // In parts, so that no statement grows without bound.
                constexpr std::size_t part = 2000;
                std::vector<std::int64_t> held;
                // Example: 4500 ids run as three statements, over ids 0 to 1999, 2000 to 3999 and
                // 4000 to 4499. An empty list runs no statement and returns an empty vector.
                for (std::size_t from = 0; from < occurrences.size(); from += part) {
                    const std::vector<std::int64_t> some(
                        occurrences.begin() + static_cast<std::ptrdiff_t>(from),
                        occurrences.begin() +
                            static_cast<std::ptrdiff_t>(std::min(occurrences.size(), from + part)));
                    const auto found = SqlHelper::OpenRecordset(
                        filter,
                        builder.BuildMembersSql(includeMaterialNumber, includeSymbols, includeTradenames,
                                                pattern, suppress, some),
                        platform::db::RecordsetType::ForwardOnly);
                    for (; !found->eof(); found->moveNext()) {
                        const auto id = found->fieldView(0);
                        // Only integer values are kept; a field of any other type is skipped. Ids
                        // come back in the order in which each part's rows arrive, not in the
                        // input order.
                        if (id.type() == platform::Variant::Type::Integer) {
                            held.push_back(id.asInteger());
                        }
                    }
                }
                return held;
            };
        }
        return rs;
    });
}

} // namespace orvik::dataservice
