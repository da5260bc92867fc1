/*
 * Holds a property search and the material items it found, both set together by setSearch and
 * dropped by clear. Hits are looked up by key or by 1-based position, and the property bags of a
 * hit come from the search by its steel and country ids.
 */
#include "PropertyHitDetails.h"

#include "objects/MaterialItems.h"
#include "objects/PropertyBags.h"
#include "objects/PropertySearch.h"

#include <string_view>

namespace property {

void PropertyHitDetails::setSearch(std::shared_ptr<orvik::objects::PropertySearch> search,
                                   std::shared_ptr<orvik::objects::MaterialItems> items) {
    m_search = std::move(search);
    m_items = std::move(items);
}

void PropertyHitDetails::clear() {
    m_search.reset();
    m_items.reset();
}

bool PropertyHitDetails::hasHits() const {
    return m_search && m_items && m_items->Count() > 0;
}

std::shared_ptr<orvik::objects::MaterialItem> PropertyHitDetails::hitOf(const std::string& key) const {
    if (!m_items || key.empty()) {
        return nullptr;
    }
    return m_items->Item(std::string_view(key));
}

// Positions run from 1 to Count. Anything outside that range, or no items, gives null.
std::shared_ptr<orvik::objects::MaterialItem> PropertyHitDetails::hitAt(std::int32_t position) const {
    if (!m_items || position < 1 || position > m_items->Count()) {
        return nullptr;
    }
    return m_items->Item(position);
}

// Needs both the search and a hit for the key; otherwise null.
std::shared_ptr<orvik::objects::PropertyBags> PropertyHitDetails::bagsOf(const std::string& key) const {
    const auto hit = m_search ? hitOf(key) : nullptr;
    if (!hit) {
        return nullptr;
    }
    return m_search->PropertyBags(hit->ID_Steel, hit->IdCountry);
}

} // namespace property
