#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::objects {
class MaterialItems;
}

namespace property {

/// The rows of the property search's hit list, made from the hits as the search returned them: one
/// per hit, listed by ascending display order, hits of equal order in the order returned. Each row
/// keeps the hit's place in the returned collection (from 1), by which a hit is opened, and its
/// designation-occurrence key, by which its details are read; both survive the sort. Plain data: the
/// hits are ordered by the orders kept beside them, never read back from cell texts, and the page
/// writes the rows into its grid in one change. Throws nothing.
class PropertyHitList {
public:
    /// The hit list's columns; those after MaterialNo are hidden.
    enum Column { Designation, MaterialNo, Position, Order, Key, Columns };

    struct Row {
        std::string designation;
        std::string materialNo;
        std::int32_t position = 0;
        std::int32_t order = 0;
        std::string key;
    };

    explicit PropertyHitList(const orvik::objects::MaterialItems& items);

    [[nodiscard]] const std::vector<Row>& rows() const noexcept { return m_rows; }
    /// The text the hit list shows (or hides) in that cell of a row.
    [[nodiscard]] static std::string cell(const Row& row, Column column);

private:
    std::vector<Row> m_rows;
};

} // namespace property
