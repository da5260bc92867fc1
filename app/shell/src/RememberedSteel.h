#pragma once

#include "common/SettingsLocation.h"
#include "shell/contract/ActivatedMaterial.h"

#include <optional>

namespace shell {

/// The steel open in the main window and what the settings keep of it for the next login or start
/// (section Material: MaterialId, DesignationId, DesignationCountryId, Designation, DesignationType).
/// The open steel is held here, not read back from the settings, so a language switch reopens it
/// whatever the INI file took. Nothing throws: a value the settings do not take is told through the
/// location's report.
class RememberedSteel {
public:
    explicit RememberedSteel(orvik::common::SettingsLocation location) : m_location(std::move(location)) {}

    /// The steel open now; empty ids while none is.
    [[nodiscard]] const contract::ActivatedMaterial& open() const noexcept { return m_open; }
    /// The steel was opened: it is the open one and the one kept for the next start.
    void opened(const contract::ActivatedMaterial& record);
    /// A new search: no steel is open and none is kept.
    void forget();
    /// What a login brings back: the kept steel when the user asked for it ("ActivateMaterial" 1);
    /// nothing otherwise, and then the kept ids say "0" so that no later login brings one back.
    [[nodiscard]] std::optional<contract::ActivatedMaterial> atLogin() const;

private:
    orvik::common::SettingsLocation m_location;
    contract::ActivatedMaterial m_open;
};

} // namespace shell
