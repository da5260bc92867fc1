/*
 * Keeps an entry array, indexed by page number, in step with the list bar's favourites group and
 * the per-user store. LoadFavorites empties the group and all entries, then re-adds each page
 * whose stored value is not 0. AddFavorite and RemoveFavorite change one entry and its list item.
 * SaveFavorites writes each page's entry back. makeFavorite copies text and icons from the page's
 * own list item, so that item must already be in the list bar.
 */
#include "Favorites.h"

#include "ListBar.h"
#include "Pages.h"
#include "common/SettingsReport.h"
#include "platform/CallError.h"
#include "platform/UserSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace shell {
namespace {

std::string storeKey(int page) {
    char key[8];
    // For example, page 3 gives "Fav03".
    std::snprintf(key, sizeof key, "Fav%02d", page);
    return key;
}

/// The stored value as a number; a value that is no number counts as none (0).
int storedPage(int page) {
    // The default "1" makes a page without a stored value count as a favourite.
    const std::string value =
        platform::GetSetting(Favorites::Application, Favorites::Section, storeKey(page), "1");
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Only a string that is wholly a number counts: "3x" or "" gives 0.
    return error == std::errc{} && end == value.data() + value.size() ? number : 0;
}

} // namespace

void Favorites::LoadFavorites(controls::ListBar& listBar) {
    const int group = listBar.groupByKey(QLatin1String(FavoritesGroupKey));
    // A group number of 0 or below is not cleared.
    if (group > 0) {
        listBar.clearItems(group);
    }
    for (const Page& page : Pages) {
        // The entry is emptied first, so a page stored as "0" keeps no entry from an earlier load.
        m_entries[static_cast<std::size_t>(page.number)] = {};
        if (storedPage(page.number) == 0) {
            continue;
        }
        makeFavorite(listBar, page.number);
    }
}

void Favorites::AddFavorite(controls::ListBar& listBar, int page) {
    // An unknown page number never reaches makeFavorite, which indexes Pages and m_entries with
    // it.
    if (pageOfNumber(page) == nullptr || IsFavorite(page)) {
        return;
    }
    makeFavorite(listBar, page);
}

void Favorites::RemoveFavorite(controls::ListBar& listBar, int page) {
    const Page* known = pageOfNumber(page);
    // An entry whose page is 0 is not a favourite.
    if (known == nullptr || m_entries[static_cast<std::size_t>(page)].page == 0) {
        return;
    }
    listBar.removeItem(QLatin1String(known->favoriteKey));
    m_entries[static_cast<std::size_t>(page)] = {};
}

void Favorites::SaveFavorites(orvik::common::SettingsReport& report) const {
    for (const Page& page : Pages) {
        const auto outcome =
            platform::writeSetting(Application, Section, storeKey(page.number),
                                   std::to_string(m_entries[static_cast<std::size_t>(page.number)].page));
        if (!outcome) {
            // The store cannot be written: this run's favourites are lost, the user learns where and why.
            report.unsaved(
                {platform::userSettingsFile(Application).value_or(Application), outcome, std::nullopt});
            // Stops at the first failed key, so one report is made and the later keys are left
            // unwritten.
            return;
        }
    }
}

bool Favorites::IsFavorite(int page) const {
    // Page 0 is excluded because every empty entry holds 0.
    return page != 0 && std::any_of(m_entries.begin(), m_entries.end(),
                                    [page](const Entry& entry) { return entry.page == page; });
}

void Favorites::makeFavorite(controls::ListBar& listBar, int page) {
    // Requires Pages to hold the pages in number order from 1: page n is at index n-1.
    const Page& known = Pages[static_cast<std::size_t>(page - 1)];
    const QString source = QLatin1String(known.itemKey);
    const QString text = listBar.itemText(source).trimmed();
    m_entries[static_cast<std::size_t>(page)] = {text.toStdString(), page};
    const int group = listBar.groupByKey(QLatin1String(FavoritesGroupKey));
    listBar.addItem(group, QLatin1String(known.favoriteKey), text,
                    listBar.itemIcon(source, controls::ListBar::IconSize::Large),
                    listBar.itemIcon(source, controls::ListBar::IconSize::Small));
}

} // namespace shell
