#include "objects/CombinationResultBuilder.h"

#include "Rows.h"
#include "common/Helper.h"
#include "objects/MaterialItems.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::objects {

namespace {

using RecordsetPtr = CombinationResultBuilder::RecordsetPtr;

bool isEmpty(const platform::db::Recordset& set) {
    return set.bof() && set.eof();
}

// The number of rows, learnt by a move to the last one; the set is left on its first row.
std::int32_t rowCount(platform::db::Recordset& set) {
    if (isEmpty(set)) {
        return 0;
    }
    set.moveLast();
    const auto count = set.recordCount();
    set.moveFirst();
    return count;
}

/// The position of a field as Recordset::field finds it by name; -1 for none. Looked up once, a set
/// of hundreds of thousands of rows reads its fields by position.
std::int32_t fieldIndex(const platform::db::Recordset& set, std::string_view name) {
    return set.hasField(name) ? set.fieldPosition(name) : -1;
}

/// The same as rows::cstrAt, rows::trimmedAt and rows::clngAt give it.
std::string textAt(const platform::db::Recordset& set, std::int32_t index, std::string_view name) {
    return index >= 0 ? rows::cstrAt(set, index) : platform::CStr(set.field(name));
}
std::string trimmedAt(const platform::db::Recordset& set, std::int32_t index, std::string_view name) {
    return index >= 0 ? rows::trimmedAt(set, index) : common::Helper::CVarStr(set.field(name));
}
std::int32_t clngAt(const platform::db::Recordset& set, std::int32_t index, std::string_view name) {
    return index >= 0 ? rows::clngAt(set, index) : platform::CLng(set.field(name));
}

bool containsByFind(platform::db::Recordset& set, const std::string& occurrence) {
    set.findFirst("(Id_StahlbezVorkommen=" + occurrence + ")");
    return !set.noMatch();
}

/// A set of whole numbers made once and asked hundreds of thousands of times: a bit per number where
/// they lie close together (the occurrences of a result mostly do), else sorted. Both ask nothing of
/// the allocator per number, as a hashed set of a million numbers would.
class IdSet {
public:
    explicit IdSet(std::vector<std::int64_t> ids) {
        if (ids.empty()) {
            return;
        }
        const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        m_low = *low;
        const auto span = static_cast<std::uint64_t>(*high) - static_cast<std::uint64_t>(*low);
        // A bit per number in the span costs no more than 16 bytes per number held.
        if (span / 128 <= ids.size()) {
            m_bits.assign(static_cast<std::size_t>(span / 64 + 1), 0);
            for (const auto id : ids) {
                const auto bit = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_low);
                m_bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
            return;
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        m_sorted = std::move(ids);
    }

    [[nodiscard]] bool contains(std::int64_t id) const {
        if (!m_bits.empty()) {
            if (id < m_low) {
                return false;
            }
            const auto bit = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_low);
            return bit / 64 < m_bits.size() && (m_bits[bit / 64] >> (bit % 64) & 1U) != 0;
        }
        return std::binary_search(m_sorted.begin(), m_sorted.end(), id);
    }

private:
    std::int64_t m_low = 0;
    std::vector<std::uint64_t> m_bits;
    std::vector<std::int64_t> m_sorted;
};

/// The occurrences of one result, read once, so that each test is a lookup rather than a search
/// through the set. A set whose occurrences are not all whole numbers, or an occurrence text that
/// is not one, is searched as before. The set is left on its first row.
class Occurrences {
public:
    Occurrences(const RecordsetPtr& set, const std::function<void()>& step) : m_set(set) {
        if (isEmpty(*set)) {
            return;
        }
        std::vector<std::int64_t> ids;
        bool whole = true;
        set->readColumns({set->fieldPosition("Id_StahlbezVorkommen")},
                         [&](std::int32_t, const platform::db::Recordset::ColumnValues& values) {
                             step();
                             const auto id = values[0];
                             if (id.type() == platform::db::FieldView::Type::Integer) {
                                 ids.push_back(id.asInteger());
                             } else if (!id.isNull()) {
                                 whole = false;
                             }
                             return whole;
                         });
        if (whole) {
            m_ids.emplace(std::move(ids));
        }
    }

    /// The occurrences of `candidates` that the set holds, as `members` answers for it.
    Occurrences(const RecordsetPtr& set, const std::vector<std::int64_t>& held) : m_set(set) {
        m_ids.emplace(held);
    }

    [[nodiscard]] bool contains(const std::string& occurrence) const {
        std::int64_t id = 0;
        const char* end = occurrence.data() + occurrence.size();
        if (m_ids) {
            const auto [stop, ec] = std::from_chars(occurrence.data(), end, id);
            if (ec == std::errc{} && stop == end) {
                return m_ids->contains(id);
            }
        }
        return !isEmpty(*m_set) && containsByFind(*m_set, occurrence);
    }

    /// The same for an occurrence that is a whole number.
    [[nodiscard]] bool contains(std::int64_t occurrence) const {
        if (m_ids) {
            return m_ids->contains(occurrence);
        }
        return !isEmpty(*m_set) && containsByFind(*m_set, std::to_string(occurrence));
    }

private:
    RecordsetPtr m_set;
    std::optional<IdSet> m_ids;
};

// Asking the database for an occurrence costs about as much as reading a few rows of a result.
constexpr std::size_t kRowsPerAsked = 4;

/// The occurrences each set holds but `except`: read from the set, or for the set `asked` with its
/// `members` given, asked for the `candidates` when that is quicker than reading it. `candidates`
/// gives them (read only then); `candidateRows` is how many rows they come from.
std::vector<Occurrences> occurrencesOf(const std::vector<RecordsetPtr>& sets,
                                       const platform::db::Recordset* except, const RecordsetPtr& asked,
                                       const CombinationResultBuilder::Members& members,
                                       std::size_t candidateRows,
                                       const std::function<std::vector<std::int64_t>()>& candidates,
                                       const std::function<void()>& step) {
    std::vector<Occurrences> all;
    for (const auto& set : sets) {
        if (set.get() == except) {
            continue;
        }
        if (set == asked && members && !isEmpty(*set) &&
            candidateRows * kRowsPerAsked < static_cast<std::size_t>(std::max(rowCount(*set), 0))) {
            try {
                all.emplace_back(set, members(candidates()));
                continue;
            } catch (const std::exception&) {
                // Read below, as without the test.
            }
        }
        all.emplace_back(set, step);
    }
    return all;
}

/// A stop the caller asked for through the progress.
struct Stopped {};

/// Tells the progress at the start and every so many rows.
class Steps {
public:
    Steps(const CombinationResultBuilder::Progress& progress, std::int64_t total)
        : m_progress(progress), m_total(total) {
        tell();
    }
    void step() {
        if (++m_done % kEvery == 0) {
            tell();
        }
    }

private:
    // A few milliseconds of rows: often enough for a progress window, seldom enough to cost nothing.
    static constexpr std::int64_t kEvery = 8192;

    void tell() const {
        if (m_progress && !m_progress(std::min(m_done, m_total), m_total)) {
            throw Stopped{};
        }
    }

    const CombinationResultBuilder::Progress& m_progress;
    std::int64_t m_total;
    std::int64_t m_done = 0;
};

/// The occurrences of a result as whole numbers; those that are none are left out (the sets are
/// then searched for them).
std::vector<std::int64_t> occurrenceIds(platform::db::Recordset& set) {
    std::vector<std::int64_t> ids;
    if (isEmpty(set)) {
        return ids;
    }
    set.readColumns({set.fieldPosition("Id_StahlbezVorkommen")},
                    [&ids](std::int32_t, const platform::db::Recordset::ColumnValues& values) {
                        if (values[0].type() == platform::db::FieldView::Type::Integer) {
                            ids.push_back(values[0].asInteger());
                        }
                        return true;
                    });
    return ids;
}

std::vector<std::int64_t> occurrenceIds(const MaterialItems& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items) {
        const std::string& text = item->IdDesigCountry;
        std::int64_t id = 0;
        const char* end = text.data() + text.size();
        if (const auto [stop, ec] = std::from_chars(text.data(), end, id); ec == std::errc{} && stop == end) {
            ids.push_back(id);
        }
    }
    return ids;
}

template <typename Occurrence>
bool inAll(const std::vector<Occurrences>& sets, const Occurrence& occurrence) {
    return std::all_of(sets.begin(), sets.end(),
                       [&](const Occurrences& set) { return set.contains(occurrence); });
}

/// The listed rows of the driving set as items. A row whose fields read later as they read now is
/// kept by its number and read when it is shown, so that a long combination makes no object per row;
/// any other row is read at once, failing as it always did.
class ListedRow {
public:
    enum Column { Occurrence, Steel, Label, Text, Order, Country, ColumnCount };

    /// A row as the walk hands it over, its fields read when asked for; a field the set lacks reads
    /// as Empty.
    class Values {
    public:
        Values(const platform::db::Recordset::ColumnValues& read, const std::array<int, ColumnCount>& at)
            : m_read(read), m_at(at) {}
        [[nodiscard]] platform::db::FieldView operator[](Column c) const {
            return m_at[c] < 0 ? platform::db::FieldView() : m_read[static_cast<std::size_t>(m_at[c])];
        }

    private:
        const platform::db::Recordset::ColumnValues& m_read;
        const std::array<int, ColumnCount>& m_at;
    };

    explicit ListedRow(RecordsetPtr set)
        : m_set(std::move(set)), m_columns{fieldIndex(*m_set, "Id_StahlbezVorkommen"),
                                           fieldIndex(*m_set, "Id_Stahl"),
                                           fieldIndex(*m_set, "Id_Stahlbez"),
                                           fieldIndex(*m_set, "Bezeichnung"),
                                           fieldIndex(*m_set, "IndexSort"),
                                           fieldIndex(*m_set, "Id_Land")} {}

    /// Hands `each` every row of the set with its position; the occurrence must be there.
    void walk(const std::function<void(std::int32_t row, const Values& values)>& each) const {
        std::vector<std::int32_t> positions = {m_set->fieldPosition("Id_StahlbezVorkommen")};
        std::array<int, ColumnCount> at{};
        for (int c = Steel; c < ColumnCount; ++c) {
            at[static_cast<std::size_t>(c)] = m_columns[c] < 0 ? -1 : static_cast<int>(positions.size());
            if (m_columns[c] >= 0) {
                positions.push_back(m_columns[c]);
            }
        }
        m_set->readColumns(positions,
                           [&](std::int32_t row, const platform::db::Recordset::ColumnValues& read) {
                               each(row, Values(read, at));
                               return true;
                           });
    }

    /// True when a row, whose occurrence is a whole number, gives its item later as it gives it now,
    /// by no conversion that could fail or that follows the user's settings: every field there, ids
    /// as texts or whole numbers, the numbers whole and in range, the designation a text or Null.
    [[nodiscard]] static bool readsAlike(const Values& values) {
        using Type = platform::db::FieldView::Type;
        const auto id = [&values](Column c) {
            const auto type = values[c].type();
            return type == Type::Integer || type == Type::Text;
        };
        const auto number = [&values](Column c) {
            const auto value = values[c];
            return value.type() == Type::Integer &&
                   value.asInteger() >= std::numeric_limits<std::int32_t>::min() &&
                   value.asInteger() <= std::numeric_limits<std::int32_t>::max();
        };
        const auto text = values[Text].type();
        return id(Steel) && id(Label) && number(Order) && number(Country) &&
               (text == Type::Text || text == Type::Null);
    }

    /// The item of the row at `position`, its occurrence given as a text.
    [[nodiscard]] std::shared_ptr<CombinationResultItem> item(std::int32_t position,
                                                              std::string occurrence) const {
        m_set->setAbsolutePosition(position);
        const auto& set = *m_set;
        auto item = std::make_shared<CombinationResultItem>();
        item->idSteel = textAt(set, m_columns[Steel], "Id_Stahl");
        item->IdDesignation = textAt(set, m_columns[Label], "Id_Stahlbez");
        item->IdDesigCountry = std::move(occurrence);
        item->Designation = trimmedAt(set, m_columns[Text], "Bezeichnung");
        item->Order = clngAt(set, m_columns[Order], "IndexSort");
        item->IdCountry = clngAt(set, m_columns[Country], "Id_Land");
        return item;
    }

    /// Reads a row kept by its number; nullptr when the set can no longer be read.
    [[nodiscard]] CombinationResultItems::Read reader() const {
        return [row = *this](std::int32_t position) -> std::shared_ptr<CombinationResultItem> {
            try {
                return row.item(position, std::to_string(row.occurrenceAt(position)));
            } catch (const std::exception&) {
                return nullptr;
            }
        };
    }

    [[nodiscard]] CombinationResultItems::ReadOccurrence occurrenceReader() const {
        return [row = *this](std::int32_t position) -> std::optional<std::int64_t> {
            try {
                return row.occurrenceAt(position);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
    }

private:
    /// The whole-number occurrence of a row kept by its number.
    [[nodiscard]] std::int64_t occurrenceAt(std::int32_t position) const {
        m_set->setAbsolutePosition(position);
        return m_set->fieldView(m_columns[Occurrence]).asInteger();
    }

    RecordsetPtr m_set;
    std::int32_t m_columns[ColumnCount];
};

} // namespace

CombinationResultBuilder::CombinationResultBuilder() = default;

void CombinationResultBuilder::include(Kind kind, bool value) {
    if (m_include[kind] == value) {
        return;
    }
    m_include[kind] = value;
    m_changed = true;
    m_list->Clear();
}

bool CombinationResultBuilder::possible(Kind kind) const {
    try {
        return m_available[kind] && m_sets[kind] && !isEmpty(*m_sets[kind]);
    } catch (const std::exception&) {
        return false;
    }
}

bool CombinationResultBuilder::PropertyCombinationPossible() const {
    return m_available[Property] && m_propertyResult && m_propertyResult->Count() > 0;
}

void CombinationResultBuilder::Reset() {
    m_list->Clear();
    m_rebuild = true;
    m_available[Property] = false;
    m_available[Composition] = false;
    m_available[ExtComposition] = false;
    ListReseted.raise();
}

void CombinationResultBuilder::setRecordset(Kind kind, RecordsetPtr result, bool available) {
    m_sets[kind] = std::move(result);
    m_available[kind] = available;
    resultChanged();
}

void CombinationResultBuilder::SetPropertyResult(std::shared_ptr<MaterialItems> result, bool available) {
    m_propertyResult = std::move(result);
    m_available[Property] = available;
    resultChanged();
}

// A new result of any search makes the user choose again what to combine.
void CombinationResultBuilder::resultChanged() {
    m_list->Clear();
    m_rebuild = true;
    m_changed = true;
    for (auto& on : m_include) {
        on = false;
    }
    ListReseted.raise();
}

std::shared_ptr<CombinationResultList> CombinationResultBuilder::Build(const Progress& progress) {
    if (!m_rebuild && !m_changed) {
        return m_list;
    }
    try {
        recombine(progress);
    } catch (const Stopped&) {
        m_list->Clear();
    } catch (const platform::CallError& e) {
        m_list->Clear();
        ThrowException.raise(common::Helper::CreateExceptionObject(e.number(), "CombinationResultBuilder",
                                                                   e.description(), "Build"));
    } catch (const std::exception& e) {
        m_list->Clear();
        ThrowException.raise(common::Helper::CreateExceptionObject(
            platform::err::InvalidProcedureCall, "CombinationResultBuilder", e.what(), "Build"));
    }
    return m_list;
}

void CombinationResultBuilder::recombine(const Progress& progress) {
    const bool combinable[KindCount] = {DesignationCombinationPossible() && m_include[Designation],
                                        CompositionCombinationPossible() && m_include[Composition],
                                        ExtendedCompositionCombinationPossible() && m_include[ExtComposition],
                                        PropertyCombinationPossible() && m_include[Property]};
    int count = 0;
    for (const bool c : combinable) {
        count += c ? 1 : 0;
    }
    if (count < 2) {
        return;
    }
    std::vector<RecordsetPtr> sets;
    for (const Kind kind : {Composition, ExtComposition, Designation}) {
        if (m_available[kind] && m_include[kind] && m_sets[kind]) {
            sets.push_back(m_sets[kind]);
        }
    }
    // The smallest set drives; an empty one at once, ties to the earlier.
    RecordsetPtr driving;
    std::int32_t drivingCount = 0;
    for (const auto& set : sets) {
        if (isEmpty(*set)) {
            driving = set;
            drivingCount = 0;
            break;
        }
        const auto rows = rowCount(*set);
        if (!driving || rows < drivingCount) {
            driving = set;
            drivingCount = rows;
        }
    }
    m_list->Clear();
    const bool byProperty = m_available[Property] && m_include[Property];
    std::int64_t total = byProperty && m_propertyResult ? m_propertyResult->Count() : 0;
    for (const auto& set : sets) {
        total += std::max(rowCount(*set), 0);
    }
    Steps steps(progress, total);
    const std::function<void()> step = [&steps] {
        steps.step();
    };
    if (byProperty) {
        driveByProperty(sets, drivingCount, step);
    } else if (driving) {
        driveBySet(sets, driving, step);
    }
    m_rebuild = false;
    m_changed = false;
}

void CombinationResultBuilder::driveByProperty(const std::vector<RecordsetPtr>& sets,
                                               std::int32_t drivingCount, const std::function<void()>& step) {
    if (!m_propertyResult) {
        return;
    }
    const auto occurrences = occurrencesOf(
        sets, nullptr, m_sets[Designation], m_designationMembers,
        static_cast<std::size_t>(std::max(m_propertyResult->Count(), 0)),
        [this] { return occurrenceIds(*m_propertyResult); }, step);
    for (const auto& hit : *m_propertyResult) {
        step();
        if (!inAll(occurrences, hit->IdDesigCountry)) {
            continue;
        }
        auto item = std::make_shared<CombinationResultItem>();
        item->idSteel = hit->ID_Steel;
        item->IdDesignation = hit->ID_Label;
        item->IdDesigCountry = hit->IdDesigCountry;
        item->Designation = hit->Designation;
        item->IdCountry = hit->IdCountry;
        item->Order = hit->Order;
        m_list->add(std::move(item));
        // No set holds more occurrences than the driving one.
        if (m_list->Count() >= drivingCount) {
            return;
        }
    }
}

void CombinationResultBuilder::driveBySet(const std::vector<RecordsetPtr>& sets, const RecordsetPtr& driving,
                                          const std::function<void()>& step) {
    if (isEmpty(*driving)) {
        return;
    }
    const auto occurrences = occurrencesOf(
        sets, driving.get(), m_sets[Designation], m_designationMembers,
        static_cast<std::size_t>(std::max(rowCount(*driving), 0)),
        [&driving] { return occurrenceIds(*driving); }, step);
    const ListedRow listed(driving);
    CombinationResultList::Items items(listed.reader(), listed.occurrenceReader());
    // Rows whose item is made at once are read after the walk, which must not move the set.
    struct MadeAtOnce {
        std::size_t index;
        std::int32_t row;
        std::string occurrence;
    };
    std::vector<MadeAtOnce> atOnce;
    listed.walk([&](std::int32_t row, const ListedRow::Values& values) {
        step();
        const auto value = values[ListedRow::Occurrence];
        // A whole number is tested as one; its text is made only for the rows that are listed.
        if (value.type() == platform::db::FieldView::Type::Integer) {
            if (!inAll(occurrences, value.asInteger())) {
                return;
            }
            if (ListedRow::readsAlike(values)) {
                items.addRow(row);
                return;
            }
            atOnce.push_back({items.size(), row, std::to_string(value.asInteger())});
            items.add(nullptr);
            return;
        }
        std::string occurrence = platform::CStr(value.toVariant());
        if (inAll(occurrences, occurrence)) {
            atOnce.push_back({items.size(), row, std::move(occurrence)});
            items.add(nullptr);
        }
    });
    for (auto& made : atOnce) {
        items.set(made.index, listed.item(made.row, std::move(made.occurrence)));
    }
    m_list->assign(std::move(items));
}

} // namespace orvik::objects
