#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::objects {
class MaterialItem;
class MaterialItems;
class PropertyBags;
class PropertySearch;
} // namespace orvik::objects

namespace property {

/// What the property search page shows beside and opens from its hit list: the last search with the
/// hits it returned. A hit's details are the property tables of its steel in its country, each with
/// the values that meet the search; a hit is found by its designation-occurrence key (the details)
/// or by its place in the returned collection (opening it). Plain: no widget; the page owns one and
/// hands the tables to its detail grid. The search's failures reach the search's Error event, not
/// this class; it throws what PropertySearch throws (nothing, as that class promises).
class PropertyHitDetails {
public:
    /// The search that was run and its hits; either may be nullptr (no search, or none that ran).
    void setSearch(std::shared_ptr<orvik::objects::PropertySearch> search,
                   std::shared_ptr<orvik::objects::MaterialItems> items);
    /// Forgets the search and its hits.
    void clear();

    [[nodiscard]] const std::shared_ptr<orvik::objects::PropertySearch>& search() const noexcept {
        return m_search;
    }
    [[nodiscard]] const std::shared_ptr<orvik::objects::MaterialItems>& items() const noexcept {
        return m_items;
    }
    /// True while a search with at least one hit is held.
    [[nodiscard]] bool hasHits() const;

    /// The hit with that designation-occurrence key; nullptr when it is none of the hits.
    [[nodiscard]] std::shared_ptr<orvik::objects::MaterialItem> hitOf(const std::string& key) const;
    /// The hit at that place of the returned collection, from 1; nullptr outside it.
    [[nodiscard]] std::shared_ptr<orvik::objects::MaterialItem> hitAt(std::int32_t position) const;
    /// The tables of the hit with that key; nullptr when the key is none of the hits.
    [[nodiscard]] std::shared_ptr<orvik::objects::PropertyBags> bagsOf(const std::string& key) const;

private:
    std::shared_ptr<orvik::objects::PropertySearch> m_search;
    std::shared_ptr<orvik::objects::MaterialItems> m_items;
};

} // namespace property
