#pragma once

#include "platform/Variant.h"

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::db {

/// Remembers the SQLite text of the Jet statements and criteria translated last, so that a statement
/// run again is not parsed again. Holds at most `capacity` entries and forgets the least recently used.
/// One per database; not for use from several threads at once. Failures are not remembered: a bad
/// statement throws the translator's CallError every time.
class JetStatementCache {
public:
    explicit JetStatementCache(std::size_t capacity = 256);

    /// translateStatement(jetSql), from the cache when it was translated before.
    [[nodiscard]] std::string statement(std::string_view jetSql);
    /// translateCriteria(jetExpression), from the cache when it was translated before.
    [[nodiscard]] std::string criteria(std::string_view jetExpression);

    /// A statement whose whole numbers and texts that a column is compared with by `=` are bound
    /// parameters (?1, ?2 ...) with their values, so that one translation and one prepared statement
    /// serve every id. Nothing when the text has no such literal or they cannot be lifted; the caller
    /// then runs statement(jetSql). Throws the translator's CallError as statement() does.
    struct Parameterized {
        std::string sql;
        std::vector<Variant> values;
        /// std::hash<std::string_view> of sql, made once with it, for the prepared statements kept
        /// under it; only select()'s answers carry it.
        std::size_t sqlHash = 0;
    };
    [[nodiscard]] std::optional<Parameterized> parameterized(std::string_view jetSql);

    /// What a SELECT runs as: parameterized(jetSql) when its literals lift, else statement(jetSql)
    /// without values. A text seen before is answered from the text itself, before it is tokenized;
    /// so is a text that differs from one seen before only in the ids it lifted. The reference holds
    /// until the next call on this cache.
    using Select = Parameterized;
    [[nodiscard]] const Select& select(std::string_view jetSql);

    /// What select() answers for `jetSql` with `values` written in at its `?` marks (a `?` within
    /// quotes or brackets is text), without writing them: a statement whose text is the same for
    /// every id, so that it is found by its text alone, neither formatted nor looked through. Each
    /// value is a whole number or a text. Where every mark is lifted (a column compared with it by
    /// `=`), the text is translated once; any other is run as select() runs it with the values
    /// written in. A value of another kind, or fewer or more values than marks, fails with 3001.
    /// The reference holds until the next call on this cache. `checkNew`, when given, is asked of a
    /// text before it is first looked through (and may throw): a text run before is not checked again.
    [[nodiscard]] const Select& bound(std::string_view jetSql, std::span<const Variant> values,
                                      void (*checkNew)(std::string_view) = nullptr);

    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    [[nodiscard]] std::size_t capacity() const noexcept { return m_capacity; }
    /// How many lookups were answered without translating (for tests and diagnostics).
    [[nodiscard]] std::size_t hits() const noexcept { return m_hits; }
    void clear();

private:
    // A statement, a criteria, a statement with its literals replaced by markers, a SELECT as written,
    // a SELECT with its whole numbers and compared texts replaced by markers (see Shape), a SELECT
    // with `?` marks (see bound()).
    enum class Kind { Statement, Criteria, Parameterized, Select, Shape, Bound };
    struct Entry {
        Kind kind;
        std::string key; // the text of that kind
        Select value;    // the translation; values only for a SELECT whose literals were lifted
        /// Shape: the slot each value takes, by its place among the shape's slots; nothing for a
        /// text that stays in the shape, whose value is the one kept.
        /// Bound: the mark whose value each value is, nothing for a value kept, and how many marks
        /// the text has. An entry without `value.sql` is a text whose marks are not all lifted.
        std::vector<std::optional<std::size_t>> slotOfValue;
        std::size_t marks = 0;
    };
    /// A text with every whole number that stands on its own outside quotes, brackets and dates, and
    /// every quoted text that stands on its own after `=`, replaced by a marker of its kind: texts of
    /// one shape differ in those slots only, so they tokenize alike.
    struct Shape {
        std::string key;
        std::vector<std::string_view> slots; // into the text, in order; a quoted text with its quotes
    };
    /// A parameterized text with where each value's literal starts in the text.
    struct Lifted {
        Parameterized parameterized;
        std::vector<std::size_t> offsets;
    };

    /// The shape of `jetSql` in `shape` (its buffers used again); false for a text that holds the
    /// marker itself or no number to replace.
    [[nodiscard]] static bool shapeOf(std::string_view jetSql, Shape& shape);
    [[nodiscard]] std::optional<Lifted> lift(std::string_view jetSql);
    /// Remembers the shape of `jetSql` when every number of it was lifted, so that its texts skip
    /// the tokenizer.
    void learn(std::string_view jetSql, const Shape& shape, const Lifted& lifted);
    /// Hashes a key by a few words spread over it, its length and its end: a key is a statement of
    /// hundreds of characters, one is hashed at every record set opened, and a hash of every
    /// character cost as much as finding its shape. Keys that differ between the words read only
    /// share a bucket: the map still compares them whole.
    struct KeyHash {
        [[nodiscard]] std::size_t operator()(std::string_view key) const;
    };
    using Index =
        std::unordered_map<std::string_view, std::list<Entry>::iterator, KeyHash>; // views into Entry::key

    /// The remembered entry of that kind and text, made the most recent; nullptr when there is none.
    Entry* find(Kind kind, std::string_view text);
    Entry& remember(Kind kind, std::string key, Select value);
    std::string lookup(Kind kind, std::string_view text);
    /// Learns how the values of the marks of `jetSql` (at `marks`) are bound.
    Entry& learnBound(std::string_view jetSql, const std::vector<std::size_t>& marks);

    std::size_t m_capacity;
    std::size_t m_hits = 0;
    std::list<Entry> m_entries; // most recently used first
    Index m_index[6];           // by Kind
    Select m_fromShape;         // the last answer made from a shape or from marks
    Shape m_shape;              // the shape of the text looked up last
};

} // namespace platform::db
