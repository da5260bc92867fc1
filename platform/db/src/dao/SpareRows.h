#pragma once

// The packed rows of one small result that a record set finished with, kept by its connection for
// the next record set: a material alone opens some seventy results of a few rows each, and every one
// allocated its first block, its positions and its row buffers afresh and freed them again. Rows
// that grew large are not kept (their huge blocks go to the spare blocks). Not for use from several
// threads at once.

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
    /// Keeps `rows`, emptied, when they are small and none are kept yet; else leaves them as they
    /// are.
    void give(PackedRows& rows) noexcept;
    /// Frees the kept rows and keeps none from now on (the connection is closed).
    void close() noexcept;

private:
    std::unique_ptr<PackedRows> m_kept; // allocated once, so that keeping allocates nothing
    bool m_full = false;
    bool m_closed = false;
};

} // namespace platform::db
