/*
 * Keeps an ordered list of combination results that mixes rows read on demand with items added in
 * memory, and walks it with a one-based cursor. Each entry is either a row number of zero or more,
 * handed to m_read and m_occurrence, or a negative code -(k+1) that points at the k-th added item.
 * The list holds its entries through a shared_ptr: add copies them first while another holder
 * shares them, and Clear gives a shared list fresh entries. Clear and assign set the cursor to -1,
 * so MoveFirst or Move must come before Current yields an item.
 */
#include "objects/CombinationResultList.h"

#include <charconv>
#include <string>

namespace orvik::objects {

std::shared_ptr<CombinationResultItem> CombinationResultItems::operator[](std::size_t index) const {
    if (index >= m_entries.size()) {
        return nullptr;
    }
    const auto entry = m_entries[index];
    if (entry < 0) {
        // Entry -1 maps to m_added[0], and -3 to m_added[2].
        return m_added[static_cast<std::size_t>(-(entry + 1))];
    }
    return m_read ? m_read(entry) : nullptr;
}

std::optional<std::size_t> CombinationResultItems::find(std::string_view occurrence) const {
    // Rows are kept only where their occurrence is a whole number, so another text is in no row.
    std::int64_t id = 0;
    const char* end = occurrence.data() + occurrence.size();
    const auto [stop, ec] = std::from_chars(occurrence.data(), end, id);
    // The round trip through to_string turns down texts that parse but are not written as their
    // number: "05" reads as 5 but becomes "5" again, so it matches no row.
    const bool whole = ec == std::errc{} && stop == end && std::to_string(id) == occurrence;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto entry = m_entries[i];
        if (entry < 0) {
            const auto& item = m_added[static_cast<std::size_t>(-(entry + 1))];
            if (item && item->IdDesigCountry == occurrence) {
                return i;
            }
        } else if (whole && m_occurrence && m_occurrence(entry) == id) {
            return i;
        }
    }
    return std::nullopt;
}

void CombinationResultItems::add(std::shared_ptr<CombinationResultItem> item) {
    // The first added item is coded -1, the second -2, matching the decoding in operator[] and
    // find.
    m_entries.push_back(-static_cast<std::int32_t>(m_added.size()) - 1);
    m_added.push_back(std::move(item));
}

void CombinationResultItems::set(std::size_t index, std::shared_ptr<CombinationResultItem> item) {
    // Only added items can be replaced; an index that holds a row, or lies past the end, is left
    // as it is.
    if (index < m_entries.size() && m_entries[index] < 0) {
        m_added[static_cast<std::size_t>(-(m_entries[index] + 1))] = std::move(item);
    }
}

void CombinationResultItems::addRow(std::int32_t row) {
    if (row >= 0) {
        m_entries.push_back(row);
    }
}

void CombinationResultList::Clear() {
    // Another holder of the same entries keeps them; only an unshared list is emptied in place.
    if (m_items.use_count() > 1) {
        m_items = std::make_shared<Items>();
    } else {
        *m_items = Items();
    }
    m_cursor = -1;
}

void CombinationResultList::add(std::shared_ptr<CombinationResultItem> item) {
    if (!item) {
        return;
    }
    if (m_items.use_count() > 1) {
        m_items = std::make_shared<Items>(*m_items);
    }
    m_items->add(std::move(item));
}

void CombinationResultList::assign(Items items) {
    m_items = std::make_shared<Items>(std::move(items));
    m_cursor = -1;
}

std::shared_ptr<CombinationResultItem> CombinationResultList::Current() const {
    // Position 1 is index 0, so a cursor of -1 or 0 yields no item.
    if (m_cursor < 1 || m_cursor > Count()) {
        return nullptr;
    }
    return (*m_items)[static_cast<std::size_t>(m_cursor - 1)];
}

void CombinationResultList::MoveFirst() {
    if (Count() > 0) {
        m_cursor = 1;
    }
}

void CombinationResultList::MoveLast() {
    if (Count() > 0) {
        m_cursor = Count();
    }
}

// From -1 the first step lands on 0, which is no item; callers start with MoveFirst.
void CombinationResultList::MoveNext() {
    if (Count() > 0 && m_cursor + 1 <= Count()) {
        ++m_cursor;
    }
}

void CombinationResultList::MovePrevious() {
    if (Count() > 0 && m_cursor > 1) {
        --m_cursor;
    }
}

void CombinationResultList::Move(std::int32_t position) {
    if (position >= 1 && position <= Count()) {
        m_cursor = position;
    }
}

} // namespace orvik::objects
