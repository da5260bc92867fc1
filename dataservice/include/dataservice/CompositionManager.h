#pragma once

#include "dataservice/LanguageColumns.h"
#include "dataservice/Manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvik::common {
class CompositionSearchItems;
} // namespace orvik::common

namespace orvik::dataservice {

/// Chemical compositions: the element list, the compositions of a steel in a country with their
/// values and footnotes, one composition by id, and the composition search, exact or fuzzy.
class CompositionManager : public Manager {
public:
    /// Told before each search run of the fuzzy narrowing with the run's number from 1 and the
    /// tolerance it tries; answers false to stop the narrowing.
    using FuzzyProgress = std::function<bool(std::int32_t step, std::int32_t tolerance)>;

    CompositionManager();

    /// `ID_Element`, `Anzahl_NK`, `Sortierung` of every element shown with decimals, in display
    /// order (forward-only).
    [[nodiscard]] RecordsetPtr GetElementList(const DatabasePtr& db);
    /// `Id_Analyse`, `Id_Stahlbez`, `Bezeichnung` of the steel's compositions in the country; 34 also
    /// takes 32 and 18, 30 also 52 and 53 (snapshot).
    [[nodiscard]] RecordsetPtr GetCompostionsForMaterialAndCountry(const DatabasePtr& db,
                                                                   std::string_view idSteel,
                                                                   std::int32_t idCountry);
    /// One row per element value of the composition, in element display order (snapshot).
    [[nodiscard]] RecordsetPtr GetValuesForComposition(const DatabasePtr& db, std::string_view idComposition);
    /// `ID_Element`, `Fussnote`, `Zeichen` of the footnotes of the composition's values (snapshot).
    [[nodiscard]] RecordsetPtr GetFootnotesForComposition(const DatabasePtr& db,
                                                          std::string_view idComposition, std::int32_t lang);
    /// At most one row: the composition with its designation of lowest priority (snapshot).
    [[nodiscard]] RecordsetPtr GetCompositionById(const DatabasePtr& db, std::string_view idComposition);
    /// The designation occurrences of the steels whose composition meets the criteria; `idCountry`
    /// 0 for every country (snapshot).
    [[nodiscard]] RecordsetPtr
    SearchCompositions(const DatabasePtr& db, std::int32_t idCountry,
                       const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems);
    /// The search whose tolerance (whole percent, at most `maxTolerance`, filled in where the user
    /// typed none) brings the number of hits closest to `requiredCompositions`; positioned on its
    /// first row. The given criteria are never changed. A failing run is reported once. When
    /// `progress` answers false the search stops and gives nullptr without a report.
    [[nodiscard]] RecordsetPtr
    FuzzySearchCompositions(const DatabasePtr& db, std::int32_t idCountry,
                            const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems,
                            std::int32_t requiredCompositions, std::int32_t maxTolerance,
                            const FuzzyProgress& progress = {});

    /// From how many rows of its smallest tolerance the fuzzy search counts all the rounds it must
    /// count exactly in one statement; the rows it gives are the same either way.
    void CountRoundsTogetherFrom(std::int64_t rows) { m_countTogetherFrom = rows; }
    /// From how many compositions in the search table a search that reads all of them reads them in
    /// `parts` at the same time (at most 1: never); the rows it gives are the same either way.
    void ReadInPartsFrom(std::int64_t compositions, std::int32_t parts) {
        m_partsFrom = compositions;
        m_parts = parts;
    }

private:
    /// One search without the trap.
    [[nodiscard]] RecordsetPtr
    search(const DatabasePtr& db, std::int32_t idCountry,
           const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems,
           std::vector<std::string> elements);
    [[nodiscard]] static std::shared_ptr<const orvik::common::CompositionSearchItems>
    FillEmptyTolerances(const orvik::common::CompositionSearchItems& searchItems, std::int32_t tolerance);

    static const LanguageColumns m_text;
    // Counted on its own up to this many, each other round would read about as many rows as one
    // statement for all of them.
    std::int64_t m_countTogetherFrom = 20000;
    // A pass over fewer takes a blink on one core; the parts' connections cost a few milliseconds.
    std::int64_t m_partsFrom = 50000;
    std::int32_t m_parts = defaultParts();
    [[nodiscard]] static std::int32_t defaultParts();
};

} // namespace orvik::dataservice
