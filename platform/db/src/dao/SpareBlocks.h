#pragma once

// Blocks of packed rows that finished record sets gave back, for the next large result of the same
// connection. Freed instead, the blocks stay with the allocator, which serves the next ones elsewhere:
// the process grew by some 15 MB at each read of the whole material list. Keeps at most `limit`
// bytes; not for use from several threads at once; must outlive the packed rows that use it.

#include <cstddef>
#include <vector>

namespace platform::db {

class SpareBlocks {
public:
    /// The size of every block kept: a huge page.
    static constexpr std::size_t kBlockBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kDefaultLimit = 64 * 1024 * 1024;

    explicit SpareBlocks(std::size_t limit = kDefaultLimit) noexcept : m_limit(limit) {}
    ~SpareBlocks();
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;

    /// The bytes kept.
    [[nodiscard]] std::size_t bytes() const noexcept { return m_blocks.size() * kBlockBytes; }
    /// A kept block of kBlockBytes (taken from here), or nullptr.
    [[nodiscard]] char* take() noexcept;
    /// Keeps a block of kBlockBytes from std::aligned_alloc, or frees it when the limit is reached
    /// or nothing is kept any more.
    void give(char* block) noexcept;
    /// Frees the kept blocks and keeps none from now on (the connection is closed).
    void close() noexcept;

private:
    std::size_t m_limit;
    std::vector<char*> m_blocks;
};

} // namespace platform::db
