#pragma once

#include "objects/CombinationResultItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvik::objects {

/// The items of a combined result in their order. An item is kept as it was added, or made when it is
/// read from a row of the result that drove the combination: a combination of hundreds of thousands
/// of rows then costs a number per row, not an object.
class CombinationResultItems {
public:
    /// The item of a row of the driving result; nullptr when the result can no longer be read.
    using Read = std::function<std::shared_ptr<CombinationResultItem>(std::int32_t row)>;
    /// Only the occurrence (IdDesigCountry) of a row, for a search among many; nullopt when the
    /// result can no longer be read.
    using ReadOccurrence = std::function<std::optional<std::int64_t>(std::int32_t row)>;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::shared_ptr<CombinationResultItem>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator(const CombinationResultItems& items, std::size_t index)
            : m_items(&items), m_index(index) {}
        [[nodiscard]] value_type operator*() const { return (*m_items)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_items == b.m_items && a.m_index == b.m_index;
        }

    private:
        const CombinationResultItems* m_items;
        std::size_t m_index;
    };

    CombinationResultItems() = default;
    /// Items of rows to be read by `read` (their occurrences by `occurrence`), added by addRow.
    CombinationResultItems(Read read, ReadOccurrence occurrence)
        : m_read(std::move(read)), m_occurrence(std::move(occurrence)) {}

    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    /// The item at `index` from 0; nullptr past the end or where its row can no longer be read.
    [[nodiscard]] std::shared_ptr<CombinationResultItem> operator[](std::size_t index) const;
    /// The index of the first item whose IdDesigCountry is `occurrence`, without making the items of
    /// the rows before it.
    [[nodiscard]] std::optional<std::size_t> find(std::string_view occurrence) const;
    [[nodiscard]] const_iterator begin() const { return {*this, 0}; }
    [[nodiscard]] const_iterator end() const { return {*this, size()}; }

    void add(std::shared_ptr<CombinationResultItem> item);
    /// Puts `item` in place of the one added at `index`; nothing happens for an index of a row.
    void set(std::size_t index, std::shared_ptr<CombinationResultItem> item);
    /// Appends the item of a row of the driving result, read when it is asked for.
    void addRow(std::int32_t row);

private:
    // A row of the driving result from 0, or -(k + 1) for the k-th added item.
    std::vector<std::int32_t> m_entries;
    std::vector<std::shared_ptr<CombinationResultItem>> m_added;
    Read m_read;
    ReadOccurrence m_occurrence;
};

/// The combined search result: items in the order of the driving result, and a cursor that is -1
/// when no item is current and 1 .. Count otherwise. Moves that would leave the list do nothing.
class CombinationResultList {
public:
    using Items = CombinationResultItems;

    void Clear();
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_items->size()); }
    /// Appends; nothing happens for no item.
    void add(std::shared_ptr<CombinationResultItem> item);
    /// Takes `items` as the whole list, the cursor on no item.
    void assign(Items items);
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
