/*
 * Keeps freed row blocks for reuse up to a byte limit, handing the block given last back first.
 */
#include "SpareBlocks.h"

#include <cstdlib>

namespace platform::db {

SpareBlocks::~SpareBlocks() {
    close();
}

char* SpareBlocks::take() noexcept {
    if (m_blocks.empty()) {
        return nullptr;
    }
    char* block = m_blocks.back();
    m_blocks.pop_back();
    return block;
}

void SpareBlocks::give(char* block) noexcept {
    // After close the limit is 0, so every block given from then on is freed.
    if (bytes() + kBlockBytes > m_limit) {
        std::free(block);
        return;
    }
    try {
        m_blocks.push_back(block);
    } catch (...) {
        std::free(block); // out of memory: simply not kept
    }
}

void SpareBlocks::close() noexcept {
    for (char* block : m_blocks) {
        std::free(block);
    }
    m_blocks.clear();
    m_limit = 0;
}

} // namespace platform::db
