/*
 * Holds the open steel in memory and writes its ids and designation into the program settings, so
 * that atLogin can read them back at a later login.
 */
#include "RememberedSteel.h"

#include "common/ProgrammSettings.h"

namespace shell {
namespace {

// Each call gets its own settings object, built from m_location.
void keep(orvik::common::ProgrammSettings settings, const contract::ActivatedMaterial& record) {
    settings.ID_Stahl(record.SteelId.toStdString());
    settings.ID_Bez(record.DesignationId.toStdString());
    settings.IdDesignationCountry(record.DesignationCountryId.toStdString());
    settings.DesignationType(record.DesignationType.toStdString());
    settings.Designation(record.Designation.toStdString());
}

} // namespace

void RememberedSteel::opened(const contract::ActivatedMaterial& record) {
    m_open = record;
    keep(orvik::common::ProgrammSettings(m_location), record);
}

void RememberedSteel::forget() {
    m_open = {};
    // The empty record writes empty strings into all five settings.
    keep(orvik::common::ProgrammSettings(m_location), {});
}

std::optional<contract::ActivatedMaterial> RememberedSteel::atLogin() const {
    orvik::common::ProgrammSettings settings(m_location);
    // When the steel is not to be reopened, only the steel id and designation id are reset to "0".
    // The country, type and designation stay stored.
    if (settings.StahlAktivieren() != 1) {
        settings.ID_Stahl("0");
        settings.ID_Bez("0");
        return std::nullopt;
    }
    // The record is read from the settings, not from m_open.
    contract::ActivatedMaterial record;
    record.SteelId = QString::fromStdString(settings.ID_Stahl());
    record.DesignationId = QString::fromStdString(settings.ID_Bez());
    record.DesignationCountryId = QString::fromStdString(settings.IdDesignationCountry());
    record.Designation = QString::fromStdString(settings.Designation());
    record.DesignationType = QString::fromStdString(settings.DesignationType());
    return record;
}

} // namespace shell
