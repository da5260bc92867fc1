#pragma once

#include "dataservice/Manager.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvik::dataservice {

/// Which of the given designation occurrences (`Id_StahlbezVorkommen`) a material list holds, in no
/// order, asked of the database without reading the list. Throws a CallError when the database fails.
using ListMembers = std::function<std::vector<std::int64_t>(const std::vector<std::int64_t>& occurrences)>;

/// The material list: every designation occurrence that matches the caller's pattern and filters,
/// in the database's display order. Runs on the filter database, over its stored queries.
class MaterialManager : public Manager {
public:
    /// Without the program's settings: the national EN designations are shown (the setting's default).
    MaterialManager() : MaterialManager([] { return false; }) {}
    /// Takes the setting SuppressNationalEnDesignations from `suppressNationalEnDesignations`, asked at
    /// each call; the object model hands that of the program's settings.
    explicit MaterialManager(std::function<bool()> suppressNationalEnDesignations);

    /// Ids -1 leave a filter unset; the standard type counts only with a standard. `pattern` is an
    /// SQL condition on the stored query's columns built by the caller (as a rule on
    /// `SuchBezeichnung`), or empty. Result (snapshot): `Id_Stahl`, `Id_Stahlbez`,
    /// `Id_StahlbezVorkommen`, `Bezeichnung`, `SuchBezeichnung`, `Kennung`, `IndexSort`, `Id_Land`,
    /// by `IndexSort`.
    /// With `members`, also the test of which occurrences that list holds (see ListMembers), bound to
    /// the same filters and setting, so that it answers for the rows of this record set.
    [[nodiscard]] RecordsetPtr GetMaterialList(const DatabasePtr& db, std::int32_t idSteelgroup,
                                               std::int32_t idStandard, std::int32_t idStandardType,
                                               std::int32_t idSupplier, std::int32_t idCountry,
                                               bool includeMaterialNumber, bool includeSymbols,
                                               bool includeTradenames, std::string_view pattern,
                                               ListMembers* members = nullptr);

private:
    std::function<bool()> m_suppressNationalEnDesignations;
};

} // namespace orvik::dataservice
