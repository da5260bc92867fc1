#pragma once

#include "objects/CombinationResultItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::objects {

/// The combined search result: items in the order of the driving result, and a cursor that is -1
/// when no item is current and 1 .. Count otherwise. Moves that would leave the list do nothing.
class CombinationResultList {
public:
    using Items = std::vector<std::shared_ptr<CombinationResultItem>>;

    void Clear();
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_items->size()); }
    /// Appends; nothing happens for no item.
    void add(std::shared_ptr<CombinationResultItem> item);
    /// The item at the cursor, or nullptr.
    [[nodiscard]] std::shared_ptr<CombinationResultItem> Current() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(std::int32_t position);
    [[nodiscard]] std::int32_t position() const noexcept { return m_cursor; }
    /// The items in their order, without a copy; they stay as they are when the list is cleared or
    /// added to later.
    [[nodiscard]] std::shared_ptr<const Items> items() const noexcept { return m_items; }

private:
    // Shared with the holders of items(): changed in place only while no one else holds it.
    std::shared_ptr<Items> m_items = std::make_shared<Items>();
    std::int32_t m_cursor = -1;
};

} // namespace orvik::objects
