#pragma once

// The packed rows of a few small results that record sets finished with, kept by their connection
// for the next record sets: a material alone opens some seventy results of a few rows each, up to
// three at a time, and every one allocated its first block, its positions and its row buffers afresh
// and freed them again. Rows that grew large are not kept (their huge blocks go to the spare blocks).
// Not for use from several threads at once.

#include <array>
#include <cstddef>
#include <memory>

namespace platform::db {

class PackedRows;
class SpareBlocks;

class SpareRows {
public:
    SpareRows();
    ~SpareRows();
    SpareRows(const SpareRows&) = delete;
    SpareRows& operator=(const SpareRows&) = delete;

    /// Empty rows of `columnCount` columns: the kept ones when there are, else new ones whose huge
    /// blocks come from and go to `blocks`.
    [[nodiscard]] PackedRows take(std::size_t columnCount, SpareBlocks* blocks);
    /// Keeps `rows`, emptied, when they are small but hold a block and fewer than kKept are kept;
    /// else leaves them as they are.
    void give(PackedRows& rows) noexcept;
    /// Frees the kept rows and keeps none from now on (the connection is closed).
    void close() noexcept;

    /// As many as record sets a material's parts hold open at once, and one more.
    static constexpr std::size_t kKept = 4;

private:
    // Each allocated at its first use, so that keeping allocates nothing afterwards; the first
    // m_count hold kept rows.
    std::array<std::unique_ptr<PackedRows>, kKept> m_kept;
    std::size_t m_count = 0;
    bool m_closed = false;
};

} // namespace platform::db
