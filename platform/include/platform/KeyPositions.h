#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

/// The positions of a collection's items by their keys. Most collections hold a few keyed items (the
/// elements of an analysis, the comparisons of a steel): up to kFew are kept in a list searched in
/// order, which allocates once for several keys, where a hash map allocates a node for each key and
/// its buckets again as it grows; a larger collection has its keys moved into a hash map.
class KeyPositions {
public:
    static constexpr std::size_t kFew = 16;

    /// The position kept for `key`, nullptr when there is none.
    [[nodiscard]] const std::size_t* find(const std::string& key) const {
        if (m_hashed) {
            const auto it = m_many.find(key);
            return it == m_many.end() ? nullptr : &it->second;
        }
        for (const auto& [kept, position] : m_few) {
            if (kept == key) {
                return &position;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool contains(const std::string& key) const { return find(key) != nullptr; }

    /// Keeps `position` for `key`, which must not be kept yet.
    void insert(std::string key, std::size_t position) {
        if (!m_hashed && m_few.size() == kFew) {
            for (auto& [kept, at] : m_few) {
                m_many.emplace(std::move(kept), at);
            }
            m_few = {};
            m_hashed = true;
        }
        if (m_hashed) {
            m_many.emplace(std::move(key), position);
            return;
        }
        m_few.emplace_back(std::move(key), position);
    }

    /// An item was inserted at `at`: the positions from there on move back by one.
    void insertedAt(std::size_t at) {
        forEach([at](std::size_t& position) {
            if (position >= at) {
                ++position;
            }
        });
    }

    /// The item at `at` was removed: its key goes, and the positions after it move up by one.
    void removedAt(std::size_t at) {
        if (m_hashed) {
            std::erase_if(m_many, [at](const auto& entry) { return entry.second == at; });
        } else {
            std::erase_if(m_few, [at](const auto& entry) { return entry.second == at; });
        }
        forEach([at](std::size_t& position) {
            if (position > at) {
                --position;
            }
        });
    }

private:
    template <typename F> void forEach(F change) {
        for (auto& entry : m_few) {
            change(entry.second);
        }
        for (auto& entry : m_many) {
            change(entry.second);
        }
    }

    std::vector<std::pair<std::string, std::size_t>> m_few;
    std::unordered_map<std::string, std::size_t> m_many;
    bool m_hashed = false; // the keys are in m_many, however few are left
};

} // namespace platform
