#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::common {
class CompositionSearchItem;
class CompositionSearchItems;
} // namespace orvik::common

namespace orvik::dataservice {

/// Turns composition-search criteria into one statement over the search table `tabAnalyseSuchen`,
/// in which every composition has the columns `<element>_min` and `<element>_max`. An element
/// becomes part of a column name only when it is a plain symbol and, once the elements of the
/// database are known, one of them. Has no trap: a failure is thrown as a CallError.
class CompSearchSqlBuilder {
public:
    /// Keeps a reference to the criteria.
    void SetCompositionSearchItems(std::shared_ptr<const orvik::common::CompositionSearchItems> searchItems);
    /// The element symbols of the database that the criteria are checked against.
    void SetKnownElements(std::vector<std::string> elements);

    /// The statement for the criteria, `idCountry` 0 for every country; empty without criteria.
    /// Result columns: `Id_Analyse`, `Id_Stahlbez`, `Id_Stahl`, `Id_StahlbezVorkommen`, `Bezeichnung`,
    /// `Kennung`, `Id_Land`, `IndexSort`, each row once, by `IndexSort`. With a sample taken (SetSample) it
    /// names the way SQLite reads the search table; the rows are the same.
    [[nodiscard]] std::string GetSearchSql(std::int32_t idCountry) const;
    /// GetSearchSql in `parts` statements over consecutive ranges of composition ids, without its order:
    /// where the sample chose to read the search table in one pass by its key (see SetSample), and the
    /// sample's range holds at least `fromIds` ids and at least `parts`. Empty otherwise, or with fewer
    /// than two parts.
    [[nodiscard]] std::vector<std::string> GetSearchSqlInParts(std::int32_t idCountry, std::int32_t parts,
                                                               std::int64_t fromIds) const;
    /// One row, one column: the number of rows GetSearchSql gives, counted by the engine without
    /// handing them out; with `atMost`, that number where it is smaller, else `atMost`. Empty
    /// without criteria.
    [[nodiscard]] std::string GetCountSql(std::int32_t idCountry,
                                          std::optional<std::int64_t> atMost = std::nullopt) const;
    /// GetCountSql in `parts` statements over the ranges GetSearchSqlInParts reads, each counting
    /// its range's rows (up to `atMost`): their sum, up to `atMost`, is GetCountSql's count. Empty
    /// where GetSearchSqlInParts is.
    [[nodiscard]] std::vector<std::string> GetCountSqlInParts(std::int32_t idCountry,
                                                              std::optional<std::int64_t> atMost,
                                                              std::int32_t parts, std::int64_t fromIds) const;
    /// One row, a column for each of `rounds` (the criteria of one search under other tolerances), in
    /// their order: the number of rows GetSearchSql gives for that round less the rows every round
    /// gives (Null for none), all counted in one statement. The columns compare as the rounds' counts
    /// do; they are not the counts. Empty without rounds or when a round has no criteria.
    [[nodiscard]] static std::string GetRoundDifferencesSql(
        std::int32_t idCountry,
        const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
        const std::vector<std::string>& knownElements);
    /// GetRoundDifferencesSql in `parts` statements over consecutive ranges of the composition ids
    /// `firstId`..`lastId` and beyond, whose rows summed column by column give its row. Empty where
    /// it is, or with fewer than two parts or ids.
    [[nodiscard]] static std::vector<std::string> GetRoundDifferencesSqlInParts(
        std::int32_t idCountry,
        const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
        const std::vector<std::string>& knownElements, std::int64_t firstId, std::int64_t lastId,
        std::int32_t parts);

    /// One row where the round `wide` gives a row of GetSearchSql that the round `narrow` does not, no
    /// row otherwise; empty when either round has no criteria.
    [[nodiscard]] static std::string
    GetWiderRoundFindsMoreSql(std::int32_t idCountry,
                              const std::shared_ptr<const orvik::common::CompositionSearchItems>& narrow,
                              const std::shared_ptr<const orvik::common::CompositionSearchItems>& wide,
                              const std::vector<std::string>& knownElements);
    /// True when the criteria, their empty tolerances filled with a larger one, find every
    /// composition they find with a smaller: each test whose tolerance is filled loosens as it grows.
    [[nodiscard]] bool WidensWithTolerance() const;

    /// One row: the lowest and the highest composition id of the search table (Null when empty).
    [[nodiscard]] static std::string GetIdRangeSql();
    /// One row over a sample of compositions spread evenly over the ids `firstId`..`lastId`: the
    /// sample's size, then for each criterion in order the compositions meeting it and those its
    /// element's index reads for it, then the compositions meeting every criterion. Empty without
    /// criteria.
    [[nodiscard]] std::string GetSampleSql(std::int64_t firstId, std::int64_t lastId) const;
    /// The row of GetSampleSql (Null as 0), taken over the ids `firstId`..`lastId`; a row that does not
    /// fit the criteria or an empty sample leaves the choice of the way to SQLite.
    void SetSample(std::int64_t firstId, std::int64_t lastId, const std::vector<std::int64_t>& counts);

    /// True when the statements read the search table in one pass by its key, as the sample chose
    /// (SetSample).
    [[nodiscard]] bool ReadsInOnePass() const;

private:
    /// Composition ids from `first` on, below `end` where given.
    struct IdRange {
        std::int64_t first = 0;
        std::optional<std::int64_t> end;
    };
    /// `parts` ranges spread evenly over `firstId`..`lastId`, the last open upwards; empty with fewer
    /// than two parts or ids.
    [[nodiscard]] static std::vector<IdRange> idRanges(std::int64_t firstId, std::int64_t lastId,
                                                       std::int32_t parts);
    /// The test of a composition's id for `range`, with AND after it.
    [[nodiscard]] static std::string rangeTest(const IdRange& range);
    [[nodiscard]] static std::string
    roundDifferences(std::int32_t idCountry,
                     const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
                     const std::vector<std::string>& knownElements, const std::optional<IdRange>& range);
    /// GetSearchSql without its order; `range` for a pass over the search table by its key.
    [[nodiscard]] std::string selection(std::int32_t idCountry, const std::optional<IdRange>& range) const;
    [[nodiscard]] std::string selection(std::int32_t idCountry) const;
    /// The selection over each of `parts` consecutive ranges of the ids, where the plan reads the
    /// table in one pass and its range holds at least `fromIds`; empty otherwise.
    [[nodiscard]] std::vector<std::string> selectionsInParts(std::int32_t idCountry, std::int32_t parts,
                                                             std::int64_t fromIds) const;
    /// Every criterion's condition, joined by AND in their order; empty without criteria.
    [[nodiscard]] std::string criteria() const;
    /// criteria() of `round`, its elements checked against `knownElements`.
    [[nodiscard]] static std::string
    criteriaOf(const std::shared_ptr<const orvik::common::CompositionSearchItems>& round,
               const std::vector<std::string>& knownElements);

    struct Plan {
        std::vector<std::int32_t> order; ///< positions of the criteria, the most selective first
        std::int32_t indexed = 0;        ///< the position whose index SQLite reads; 0: the whole table
        std::int64_t firstId = 0;
        std::int64_t lastId = 0;
    };

    /// A criterion's test on its element's lower bound column and the one on its upper bound column,
    /// either empty; `absent` when both ask for Null.
    struct Tests {
        std::string onMin;
        std::string onMax;
        bool absent = false;
    };

    /// One test of a criterion: its element's lower (`onMin`) or upper bound column, at least
    /// (`atLeast`) or at most `value` moved by `tolerance` percent of it in the direction `sign`.
    struct Bound {
        bool onMin = true;
        bool atLeast = true;
        std::string value;
        std::string tolerance;
        int sign = 1;
    };

    /// The tests of `item`, at most one on each column; none where its element must be absent.
    [[nodiscard]] std::vector<Bound> bounds(const orvik::common::CompositionSearchItem& item) const;
    [[nodiscard]] Tests tests(const orvik::common::CompositionSearchItem& item, bool indexable) const;
    [[nodiscard]] std::string condition(const orvik::common::CompositionSearchItem& item,
                                        bool indexable = true) const;
    /// The part of the criterion that its element's index reads; empty when the index cannot.
    [[nodiscard]] std::string indexedPart(const orvik::common::CompositionSearchItem& item) const;
    [[nodiscard]] const orvik::common::CompositionSearchItem& itemAt(std::int32_t position) const;
    /// What reading the criterion's index would cost by the sample's counts; none when it cannot.
    [[nodiscard]] std::optional<std::int64_t> indexCost(std::int32_t position,
                                                        const std::vector<std::int64_t>& counts) const;
    [[nodiscard]] std::string columnPrefix(const std::string& element) const;
    /// value widened (sign +1) or narrowed (sign -1) by the tolerance in percent of the value.
    [[nodiscard]] static std::string ApplyTolerance(std::string_view value, std::string_view tolerance,
                                                    int sign);

    std::shared_ptr<const orvik::common::CompositionSearchItems> m_searchItems;
    std::vector<std::string> m_knownElements;
    bool m_elementsKnown = false;
    std::optional<Plan> m_plan;
};

} // namespace orvik::dataservice
