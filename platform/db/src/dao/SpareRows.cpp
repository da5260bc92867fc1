#include "SpareRows.h"

#include "PackedRows.h"

#include <utility>

namespace platform::db {

SpareRows::SpareRows() = default;
SpareRows::~SpareRows() = default;

PackedRows SpareRows::take(std::size_t columnCount, SpareBlocks* blocks) {
    if (m_count == 0) {
        return PackedRows(columnCount, blocks);
    }
    PackedRows rows = std::move(*m_kept[--m_count]);
    rows.reset(columnCount);
    return rows;
}

void SpareRows::give(PackedRows& rows) noexcept {
    if (m_count == kKept || m_closed || !rows.small()) {
        return;
    }
    std::unique_ptr<PackedRows>& box = m_kept[m_count];
    try {
        if (!box) {
            box = std::make_unique<PackedRows>();
        }
    } catch (...) {
        return; // out of memory: the rows are simply freed
    }
    *box = std::move(rows);
    rows = PackedRows(); // no rows, rather than whatever a move leaves
    box->clear();
    ++m_count;
}

void SpareRows::close() noexcept {
    for (auto& box : m_kept) {
        box.reset();
    }
    m_count = 0;
    m_closed = true;
}

} // namespace platform::db
