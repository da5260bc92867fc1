#pragma once

// The rows a query record set keeps, packed: each row is a run of bytes, first one tag per value, then
// the values that the tags do not hold themselves (an integer in as few whole bytes as it needs, a
// double's eight, a text's bytes after its length when the tag cannot hold that). A tag alone gives
// the size of its value, but for long texts, so that a value is found by adding up the sizes before it
// from a table, and read without decoding loops: the rows are written once and read field by field,
// and both happen for every row of a large result. Rows are found by one 64-bit position per row in
// blocks that start small (a record set of a few rows allocates little) and double up to a huge page.
// A million rows of a dozen short fields take tens of megabytes instead of hundreds as vectors of
// variants.

#include "RecordsetImpl.h"
#include "SpareBlocks.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace platform::db {

namespace packed {

// The tags. An integer's tag says how many bytes it takes (none for zero); a text of up to
// kShortTexts bytes has its length in its tag, a longer one a length of two, four or eight bytes.
enum Tag : unsigned char {
    TagEmpty,
    TagNull,
    TagFalse,
    TagTrue,
    TagDouble,
    TagDate,
    TagText2,
    TagText4,
    TagText8,
    TagInteger0, // ... TagInteger0 + 8
    TagShortText = TagInteger0 + 9,
};
inline constexpr std::size_t kShortTexts = 255 - TagShortText;

} // namespace packed

class PackedRows {
public:
    /// `spare`: where whole huge blocks go when these rows are done with them, and come from for
    /// new ones (nothing: from and to the system); it must outlive the rows.
    explicit PackedRows(std::size_t columnCount = 0, SpareBlocks* spare = nullptr)
        : m_columnCount(columnCount), m_spare(spare) {}

    /// Adds the statement's current row, the columns from `firstColumn` on read as `columns` say.
    void appendFrom(sqlite3_stmt* stmt, int firstColumn, const std::vector<ColumnInfo>& columns);
    void append(const Row& row);
    /// One row of one of several PackedRows: the index of its PackedRows, and its own index there.
    struct RowOf {
        std::uint32_t part = 0;
        std::uint32_t index = 0;
    };
    /// Adds the rows `order` names, in that order, taking over the blocks of `parts` (rows of as many
    /// columns) instead of copying their bytes: millions of rows put together move no row. `parts`
    /// are left without rows.
    void appendTaken(const std::vector<PackedRows*>& parts, const std::vector<RowOf>& order);
    /// Gives row `index` new values (the old bytes stay unused until clear).
    void replace(std::size_t index, const Row& row);

    [[nodiscard]] std::size_t size() const noexcept { return m_positions.size(); }
    [[nodiscard]] Variant value(std::size_t index, std::size_t column) const;
    /// The value in place: a text views the stored bytes (valid until the rows are cleared).
    [[nodiscard]] FieldView view(std::size_t index, std::size_t column) const {
        if (!m_addressed || m_addressedIndex != index) {
            address(index);
        }
        return valueAt(m_addressedRow[column], m_addresses[column]);
    }
    [[nodiscard]] Row row(std::size_t index) const;
    /// Forgets every row; the largest block is kept for the next ones.
    void clear();

    /// One value of the row being packed: its tag and the bytes that follow the tags for it.
    struct Cell {
        unsigned char tag = 0;
        std::size_t size = 0;       // bytes after the tags
        std::uint64_t bits = 0;     // an integer's or a double's
        const char* text = nullptr; // a text's bytes, or the date's
    };

private:
    /// Where each value of row `index` starts, in m_addresses.
    void address(std::size_t index) const;
    /// The value with this tag at `p`: texts and integers here, so that reading a field inlines them.
    [[nodiscard]] static FieldView valueAt(unsigned char tag, const unsigned char* p) {
        if (tag >= packed::TagShortText) {
            return FieldView(std::string_view(reinterpret_cast<const char*>(p), tag - packed::TagShortText));
        }
        if (tag >= packed::TagInteger0) {
            const std::size_t width = tag - packed::TagInteger0;
            if (width == 0) {
                return FieldView(std::int64_t{0});
            }
            // Eight bytes are always there to read (see kSlack); those beyond the width are cut away
            // and the sign carried over them.
            std::uint64_t bits = 0;
            std::memcpy(&bits, p, sizeof bits);
            const auto shift = static_cast<unsigned>(64 - 8 * width);
            return FieldView(static_cast<std::int64_t>(bits << shift) >> shift);
        }
        return otherValueAt(tag, p);
    }
    [[nodiscard]] static FieldView otherValueAt(unsigned char tag, const unsigned char* p);
    /// Packs m_cells as one more row.
    void appendCells();
    /// The cell of `value` in m_cells[column]; a date is kept in m_dates.
    void setCell(std::size_t column, const FieldView& value);
    /// Room for `bytes` more in the last block (a new block when it is full).
    [[nodiscard]] char* room(std::size_t bytes);
    [[nodiscard]] const unsigned char* start(std::size_t index) const {
        const std::uint64_t position = m_positions[index];
        return reinterpret_cast<const unsigned char*>(m_blocks[position >> 32].bytes.get()) +
               (position & 0xFFFFFFFFU);
    }

    static constexpr std::size_t kFirstBlock = 960; // with malloc's own header, from its small caches
    static constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    /// The size of the blocks a large result fills: those kept spare.
    static constexpr std::size_t kLargestBlock = SpareBlocks::kBlockBytes;
    static_assert(kLargestBlock == kHugePage);
    /// Bytes past a row that a block always has: an integer is read as eight bytes and cut.
    static constexpr std::size_t kSlack = 8;
    /// Frees a block as `allocate` took it: from operator new or, huge-page aligned, from malloc; a
    /// block of kLargestBlock bytes goes to the spare blocks, when there are any.
    struct FreeBytes {
        bool aligned = false;
        SpareBlocks* spare = nullptr;
        std::size_t capacity = 0;
        void operator()(char* bytes) const noexcept;
    };
    using Bytes = std::unique_ptr<char[], FreeBytes>;
    /// A block of `capacity` bytes; from kHugePage on aligned and advised to the system as wanting
    /// huge pages, so that filling it faults once per huge page, or a spare one of that size.
    /// Throws std::bad_alloc.
    [[nodiscard]] Bytes allocate(std::size_t capacity) const;
    struct Block {
        Bytes bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::size_t m_columnCount;
    SpareBlocks* m_spare;
    std::vector<Block> m_blocks;
    /// One position per row in chunks that double in size: growing never copies the positions (a
    /// vector growing to a million rows would copy them again and again, into memory faulted in
    /// afresh each time), a few rows take little, and nothing is allocated before the first.
    class Positions {
    public:
        [[nodiscard]] std::size_t size() const noexcept { return m_size; }
        [[nodiscard]] std::uint64_t operator[](std::size_t i) const noexcept { return at(i); }
        void set(std::size_t i, std::uint64_t position) noexcept { at(i) = position; }
        void push_back(std::uint64_t position) {
            if (chunkOf(m_size) == m_chunks.size()) {
                m_chunks.push_back(
                    std::make_unique_for_overwrite<std::uint64_t[]>(kFirst << m_chunks.size()));
            }
            at(m_size) = position;
            ++m_size;
        }
        void pop_back() noexcept { --m_size; }
        /// Keeps the chunks for the next rows.
        void clear() noexcept { m_size = 0; }

    private:
        static constexpr std::size_t kFirst = 16; // chunk k holds kFirst << k
        [[nodiscard]] static std::size_t chunkOf(std::size_t i) noexcept {
            return static_cast<std::size_t>(std::bit_width(i / kFirst + 1)) - 1;
        }
        [[nodiscard]] std::uint64_t& at(std::size_t i) const noexcept {
            const std::size_t k = chunkOf(i);
            return m_chunks[k][i - kFirst * ((std::size_t{1} << k) - 1)];
        }
        std::vector<std::unique_ptr<std::uint64_t[]>> m_chunks;
        std::size_t m_size = 0;
    };
    Positions m_positions;     // block index << 32 | offset in the block
    std::vector<Cell> m_cells; // the row being packed
    std::vector<Date> m_dates; // its dates, by column
    // Where each value of one row starts (the row appended or read last), so that reading its
    // fields adds up no sizes: its index, whether the addresses are known, and the row's tags.
    mutable std::size_t m_addressedIndex = 0;
    mutable bool m_addressed = false;
    mutable const unsigned char* m_addressedRow = nullptr;
    mutable std::vector<const unsigned char*> m_addresses;
};

} // namespace platform::db
