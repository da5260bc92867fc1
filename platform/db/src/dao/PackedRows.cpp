#include "PackedRows.h"

#include "Sqlite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <sqlite3.h>
#include <sys/mman.h>

namespace platform::db {
namespace {

using namespace packed;

// The size of a value after the tags, by its tag; kLengthFirst for a text whose length comes first.
constexpr unsigned char kLengthFirst = 255;
constexpr std::array<unsigned char, 256> kSizeOfTag = [] {
    std::array<unsigned char, 256> sizes{};
    sizes[TagDouble] = sizeof(double);
    sizes[TagDate] = sizeof(Date);
    sizes[TagText2] = sizes[TagText4] = sizes[TagText8] = kLengthFirst;
    for (unsigned width = 0; width <= 8; ++width) {
        sizes[TagInteger0 + width] = static_cast<unsigned char>(width);
    }
    for (std::size_t length = 0; length <= kShortTexts; ++length) {
        sizes[TagShortText + length] = static_cast<unsigned char>(length);
    }
    return sizes;
}();

std::size_t lengthBytes(unsigned char tag) {
    return tag == TagText2 ? 2 : tag == TagText4 ? 4 : 8;
}

std::size_t readLength(const unsigned char* at, std::size_t bytes) {
    std::uint64_t length = 0;
    std::memcpy(&length, at, bytes); // little-endian, as every target of this program
    return static_cast<std::size_t>(length);
}

/// The bytes the value at `p` with this tag takes.
std::size_t sizeAt(unsigned char tag, const unsigned char* p) {
    const unsigned char size = kSizeOfTag[tag];
    if (size != kLengthFirst) {
        return size;
    }
    const std::size_t bytes = lengthBytes(tag);
    return bytes + readLength(p, bytes);
}

/// The fewest whole bytes that hold `v` with its sign; none for zero.
std::size_t integerWidth(std::int64_t v) {
    if (v == 0) {
        return 0;
    }
    const auto magnitude = static_cast<std::uint64_t>(v ^ (v >> 63)); // a negative number's bits flipped
    const auto bits = static_cast<std::size_t>(65 - std::countl_zero(magnitude));
    return (bits + 7) / 8;
}

/// Copies a short text without calling memcpy: most fields are a few bytes, and the call with
/// its choice of method costs more than the copy. Reads and writes only the `n` bytes.
void copyBytes(char* out, const char* in, std::size_t n) {
    if (n > 16) {
        std::memcpy(out, in, n);
        return;
    }
    if (n >= 8) { // two words that overlap in the middle
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
        return;
    }
    if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = in[i];
    }
}

/// Writes the cell's bytes at `out` (kSlack bytes past them may be written too); returns their end.
char* put(char* out, const PackedRows::Cell& cell) {
    const unsigned char tag = cell.tag;
    if (tag >= TagShortText) {
        copyBytes(out, cell.text, cell.size);
        return out + cell.size;
    }
    if (tag >= TagInteger0 || tag == TagDouble) {
        std::memcpy(out, &cell.bits, sizeof cell.bits); // the bytes beyond its size are overwritten next
        return out + cell.size;
    }
    switch (tag) {
    case TagDate:
        std::memcpy(out, cell.text, sizeof(Date));
        return out + sizeof(Date);
    case TagText2:
    case TagText4:
    case TagText8: {
        const std::size_t bytes = lengthBytes(tag);
        const std::uint64_t length = cell.size - bytes;
        std::memcpy(out, &length, bytes);
        std::memcpy(out + bytes, cell.text, cell.size - bytes);
        return out + cell.size;
    }
    default:
        return out;
    }
}

} // namespace

void PackedRows::FreeBytes::operator()(char* bytes) const noexcept {
    if (!aligned) {
        ::operator delete(bytes);
    } else if (spare != nullptr && capacity == kLargestBlock) {
        spare->give(bytes);
    } else {
        std::free(bytes);
    }
}

void PackedRows::setCell(std::size_t column, const FieldView& v) {
    Cell& cell = m_cells[column];
    switch (v.type()) {
    case Variant::Type::Empty:
        cell.tag = TagEmpty;
        cell.size = 0;
        return;
    case Variant::Type::Null:
        cell.tag = TagNull;
        cell.size = 0;
        return;
    case Variant::Type::Integer: {
        const std::int64_t i = v.asInteger();
        cell.size = integerWidth(i);
        cell.tag = static_cast<unsigned char>(TagInteger0 + cell.size);
        cell.bits = static_cast<std::uint64_t>(i);
        return;
    }
    case Variant::Type::Double: {
        const double d = v.asDouble();
        cell.tag = TagDouble;
        cell.size = sizeof d;
        std::memcpy(&cell.bits, &d, sizeof d);
        return;
    }
    case Variant::Type::Text: {
        const std::string_view text = v.asText();
        cell.text = text.data();
        if (text.size() <= kShortTexts) {
            cell.tag = static_cast<unsigned char>(TagShortText + text.size());
            cell.size = text.size();
            return;
        }
        cell.tag = text.size() <= 0xFFFF ? TagText2 : text.size() <= 0xFFFFFFFFU ? TagText4 : TagText8;
        cell.size = lengthBytes(cell.tag) + text.size();
        return;
    }
    case Variant::Type::Boolean:
        cell.tag = v.asBoolean() ? TagTrue : TagFalse;
        cell.size = 0;
        return;
    case Variant::Type::Date:
        if (m_dates.size() < m_cells.size()) {
            m_dates.resize(m_cells.size()); // at the row's first date, before any points into them
        }
        m_dates[column] = v.asDate();
        cell.tag = TagDate;
        cell.size = sizeof(Date);
        cell.text = reinterpret_cast<const char*>(&m_dates[column]);
        return;
    }
}

void PackedRows::appendFrom(sqlite3_stmt* stmt, int firstColumn, const std::vector<ColumnInfo>& columns) {
    m_cells.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, firstColumn + static_cast<int>(i));
        const ValueKind kind = columns[i].kind;
        Cell& cell = m_cells[i];
        // The integers and texts of plain columns, most values, straight from SQLite's value; every
        // other value as columnView reads it.
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_INTEGER && kind == ValueKind::Plain) {
            const std::int64_t v = sqlite3_value_int64(value);
            cell.size = integerWidth(v);
            cell.tag = static_cast<unsigned char>(TagInteger0 + cell.size);
            cell.bits = static_cast<std::uint64_t>(v);
            continue;
        }
        if (type == SQLITE_TEXT && kind == ValueKind::Plain) {
            // Text first, then its length: the order in which SQLite keeps the pointer valid.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const auto length = static_cast<std::size_t>(sqlite3_value_bytes(value));
            if (text != nullptr && length <= kShortTexts) {
                cell.text = text;
                cell.tag = static_cast<unsigned char>(TagShortText + length);
                cell.size = length;
                continue;
            }
        }
        setCell(i, valueView(value, kind));
    }
    appendCells();
}

void PackedRows::append(const Row& row) {
    m_cells.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        setCell(i, FieldView(row[i]));
    }
    appendCells();
}

void PackedRows::appendTaken(const std::vector<PackedRows*>& parts, const std::vector<RowOf>& order) {
    // Each part's blocks go after those already here; a row's position moves with its block.
    std::vector<std::uint64_t> firstBlock;
    firstBlock.reserve(parts.size());
    for (PackedRows* part : parts) {
        firstBlock.push_back(m_blocks.size());
        std::move(part->m_blocks.begin(), part->m_blocks.end(), std::back_inserter(m_blocks));
        part->m_blocks.clear();
    }
    for (const RowOf& row : order) {
        const std::uint64_t position = parts[row.part]->m_positions[row.index];
        m_positions.push_back(position + (firstBlock[row.part] << 32));
    }
    for (PackedRows* part : parts) {
        part->m_positions.clear();
        part->m_addressed = false;
    }
}

void PackedRows::appendCells() {
    // Every size is known before writing: the row goes where it stays.
    std::size_t bytes = m_cells.size();
    for (const Cell& cell : m_cells) {
        bytes += cell.size;
    }
    char* const row = room(bytes);
    char* out = row + m_cells.size();
    m_addressed = false; // until the row is in
    m_addresses.resize(m_cells.size());
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        row[c] = static_cast<char>(m_cells[c].tag);
        m_addresses[c] = reinterpret_cast<const unsigned char*>(out);
        out = put(out, m_cells[c]);
    }
    Block& block = m_blocks.back();
    const auto offset = static_cast<std::uint64_t>(row - block.bytes.get());
    const std::uint64_t position = (static_cast<std::uint64_t>(m_blocks.size() - 1) << 32) | offset;
    m_positions.push_back(position);
    block.used = static_cast<std::size_t>(out - block.bytes.get());
    // Mostly the row read next.
    m_addressedIndex = m_positions.size() - 1;
    m_addressedRow = reinterpret_cast<const unsigned char*>(row);
    m_addressed = m_cells.size() == m_columnCount;
}

void PackedRows::replace(std::size_t index, const Row& row) {
    append(row);
    m_positions.set(index, m_positions[m_positions.size() - 1]);
    m_positions.pop_back();
    m_addressed = false; // the index stands for other bytes now
}

char* PackedRows::room(std::size_t bytes) {
    const std::size_t wanted = bytes + kSlack;
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < wanted) {
        const std::size_t grown =
            m_blocks.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * m_blocks.back().capacity);
        // A larger block is rounded up to whole huge pages: it costs no more memory once touched.
        std::size_t capacity = std::max(grown, wanted);
        if (capacity >= kHugePage) {
            capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        }
        m_blocks.push_back(Block{allocate(capacity), capacity, 0});
    }
    Block& block = m_blocks.back();
    return block.bytes.get() + block.used;
}

PackedRows::Bytes PackedRows::allocate(std::size_t capacity) const {
    if (capacity < kHugePage) {
        return Bytes(static_cast<char*>(::operator new(capacity)), FreeBytes{false});
    }
    const FreeBytes freeBytes{true, m_spare, capacity};
    if (capacity == kLargestBlock && m_spare != nullptr) {
        if (char* kept = m_spare->take()) {
            return Bytes(kept, freeBytes);
        }
    }
    // Filled by 4 KiB pages, a million rows would fault tens of thousands of times.
    void* bytes = std::aligned_alloc(kHugePage, capacity);
    if (bytes == nullptr) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    static_cast<void>(madvise(bytes, capacity, MADV_HUGEPAGE)); // only advice: without, small pages
#endif
    return Bytes(static_cast<char*>(bytes), freeBytes);
}

void PackedRows::address(std::size_t index) const {
    const unsigned char* row = start(index);
    const unsigned char* p = row + m_columnCount;
    m_addresses.resize(m_columnCount);
    for (std::size_t c = 0; c < m_columnCount; ++c) {
        m_addresses[c] = p;
        p += sizeAt(row[c], p);
    }
    m_addressedIndex = index;
    m_addressedRow = row;
    m_addressed = true;
}

FieldView PackedRows::otherValueAt(unsigned char tag, const unsigned char* p) {
    switch (tag) {
    case TagEmpty:
        return FieldView();
    case TagNull:
        return FieldView::null();
    case TagFalse:
        return FieldView(false);
    case TagTrue:
        return FieldView(true);
    case TagDouble: {
        double v = 0;
        std::memcpy(&v, p, sizeof v);
        return FieldView(v);
    }
    case TagDate: {
        Date d;
        std::memcpy(&d, p, sizeof d);
        return FieldView(d);
    }
    default: {
        const std::size_t bytes = lengthBytes(tag);
        return FieldView(std::string_view(reinterpret_cast<const char*>(p) + bytes, readLength(p, bytes)));
    }
    }
}

Variant PackedRows::value(std::size_t index, std::size_t column) const {
    return view(index, column).toVariant();
}

Row PackedRows::row(std::size_t index) const {
    const unsigned char* row = start(index);
    const unsigned char* p = row + m_columnCount;
    Row values;
    values.reserve(m_columnCount);
    for (std::size_t c = 0; c < m_columnCount; ++c) {
        values.push_back(valueAt(row[c], p).toVariant());
        p += sizeAt(row[c], p);
    }
    return values;
}

void PackedRows::clear() {
    m_positions.clear();
    m_addressed = false;
    if (m_blocks.empty()) {
        return;
    }
    const auto largest =
        std::max_element(m_blocks.begin(), m_blocks.end(),
                         [](const Block& a, const Block& b) { return a.capacity < b.capacity; });
    if (largest != m_blocks.begin()) {
        std::swap(m_blocks.front(), *largest);
    }
    m_blocks.erase(m_blocks.begin() + 1, m_blocks.end());
    m_blocks.front().used = 0;
}

} // namespace platform::db
