#include "SpareRows.h"

#include "PackedRows.h"

#include <utility>

namespace platform::db {

SpareRows::SpareRows() = default;
SpareRows::~SpareRows() = default;

PackedRows SpareRows::take(std::size_t columnCount, SpareBlocks* blocks) {
    if (!m_full) {
        return PackedRows(columnCount, blocks);
    }
    m_full = false;
    PackedRows rows = std::move(*m_kept);
    rows.reset(columnCount);
    return rows;
}

void SpareRows::give(PackedRows& rows) noexcept {
    if (m_full || m_closed || !rows.small()) {
        return;
    }
    try {
        if (!m_kept) {
            m_kept = std::make_unique<PackedRows>();
        }
    } catch (...) {
        return; // out of memory: the rows are simply freed
    }
    *m_kept = std::move(rows);
    rows = PackedRows(); // no rows, rather than whatever a move leaves
    m_kept->clear();
    m_full = true;
}

void SpareRows::close() noexcept {
    m_kept.reset();
    m_full = false;
    m_closed = true;
}

} // namespace platform::db
