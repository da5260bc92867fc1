/*
 * Turns the hits, as the search returned them, into the hit list's rows in one pass, numbering
 * each by its place from 1, then stable-sorts them by display order; cell gives each column of a
 * row as text.
 */
#include "PropertyHitList.h"

#include "objects/MaterialItems.h"

#include <algorithm>

namespace property {

PropertyHitList::PropertyHitList(const orvik::objects::MaterialItems& items) {
    m_rows.reserve(static_cast<std::size_t>(items.Count()));
    std::int32_t position = 0;
    for (const auto& item : items) {
        // The pre-increment numbers the first hit 1, so every row keeps its place in the returned
        // collection after the sort.
        m_rows.push_back(
            {item->Designation, item->MaterialNo, ++position, item->Order, item->IdDesigCountry});
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.order < b.order; });
}

std::string PropertyHitList::cell(const Row& row, Column column) {
    switch (column) {
    case Designation:
        return row.designation;
    case MaterialNo:
        return row.materialNo;
    case Position:
        return std::to_string(row.position);
    case Order:
        return std::to_string(row.order);
    case Key:
        return row.key;
    // Columns counts the columns and names no cell, so it ends in the empty text.
    case Columns:
        break;
    }
    return {};
}

} // namespace property
