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
    // Rows that never held one are not worth a place: a closed record set gives its rows at closing
    // and its emptied ones again when it goes.
    if (m_count == kKept || m_closed || !rows.holdsBlocks() || !rows.small()) {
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
    rows.clear(); // no rows, rather than the count a move leaves (its blocks went with the move)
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
