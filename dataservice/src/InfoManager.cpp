/*
 * Reads the info titles and the per-steel info texts, choosing the language column of each through
 * m_title and m_info. infoJoin is the FROM clause shared by the two per-steel queries, which
 * differ only in filtering on one title and in naming the text column Info or Infotext. Version
 * reports the library version from build-time constants.
 */
#include "dataservice/InfoManager.h"

#include "SqlHelper.h"
#include "SqlText.h"
#include "common/VersionText.h"

namespace orvik::dataservice {

const LanguageColumns InfoManager::m_title{"Titel"};
const LanguageColumns InfoManager::m_info{"Info"};

using platform::db::RecordsetType;

namespace {
// Inner join: only titles that have a text appear in the per-steel queries. A title with no text
// for that steel does not appear.
const std::string infoJoin =
    "FROM tabInfotitel INNER JOIN tabInfotext ON tabInfotitel.ID_Infotitel = tabInfotext.Id_Infotitel ";
}

InfoManager::InfoManager() : Manager("InfoManager") {}

// Lists every title, in order of its id and without regard to any steel.
RecordsetPtr InfoManager::GetInfoTitles(const DatabasePtr& db, std::int32_t lang) {
    return trapRecordset("GetInfoTitles", [&] {
        const auto sql = "SELECT tabInfotitel.Id_Infotitel, tabInfotitel." + m_title.column(lang) +
                         " AS Titel " + "From tabInfotitel " + "ORDER BY tabInfotitel.Id_Infotitel;";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    });
}

RecordsetPtr InfoManager::GetInfosForSteel(const DatabasePtr& db, std::string_view idSteel,
                                           std::int32_t lang) {
    return trapRecordset("GetInfosForSteel", [&] {
        const auto sql = "SELECT tabInfotitel.ID_Infotitel, " + std::string("tabInfotitel.") +
                         m_title.column(lang) + " AS Titel, " + "tabInfotext." + m_info.column(lang) +
                         " AS Infotext " + infoJoin +
                         "WHERE (tabInfotext.ID_Stahl=?)ORDER BY tabInfotitel.ID_Infotitel; ";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel)}, RecordsetType::ForwardOnly);
    });
}

// Narrows GetInfosForSteel to one title, bound as the second parameter after the steel id.
RecordsetPtr InfoManager::GetInfoForSteelAndTitle(const DatabasePtr& db, std::string_view idSteel,
                                                  std::int32_t idTitle, std::int32_t lang) {
    return trapRecordset("GetInfoForSteelAndTitle", [&] {
        const auto sql = "SELECT tabInfotitel.ID_Infotitel, " + std::string("tabInfotitel.") +
                         m_title.column(lang) + " AS Titel, " + "tabInfotext." + m_info.column(lang) +
                         " AS Info " + infoJoin +
                         "WHERE (tabInfotext.ID_Stahl=?) AND (tabInfotext.ID_Infotitel=?) "
                         "ORDER BY tabInfotitel.ID_Infotitel; ";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel), idTitle},
                                        RecordsetType::ForwardOnly);
    });
}

// The three parts come from GK_LIBRARY_VERSION macros at compile time; no database is read.
std::string InfoManager::Version() const {
    return orvik::common::VersionText::format(GK_LIBRARY_VERSION_MAJOR, GK_LIBRARY_VERSION_MINOR,
                                              GK_LIBRARY_VERSION_REVISION);
}

} // namespace orvik::dataservice
