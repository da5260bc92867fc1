#include "common/ProgrammSettings.h"

#include "common/Helper.h"
#include "common/SettingsReport.h"
#include "platform/CallError.h"
#include "platform/Profile.h"
#include "platform/TextCase.h"
#include "platform/UserSettings.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <string>

namespace orvik::common {
namespace {

constexpr std::string_view Registry = "Graukant2007";
constexpr std::string_view Global = "Global";
constexpr std::string_view AppStart = "AppStart";
constexpr std::string_view Material = "Material";

// The read rules. A conversion that fails (overflow) gives 0, as the accessors skip failed steps.

double numericValue(const std::string& text) {
    try {
        return platform::Val(text);
    } catch (const platform::CallError&) {
        return 0.0;
    }
}

std::int32_t asLong(const std::string& text) {
    try {
        return platform::CLng(platform::Variant(numericValue(text)));
    } catch (const platform::CallError&) {
        return 0;
    }
}

std::int16_t asInteger(const std::string& text) {
    try {
        return platform::CInt(platform::Variant(numericValue(text)));
    } catch (const platform::CallError&) {
        return 0;
    }
}

/// The strict conversion: the whole text must be a number in the user's notation.
std::int16_t asStrictInteger(const std::string& text) {
    try {
        return platform::CInt(platform::Variant(text));
    } catch (const platform::CallError&) {
        return 0;
    }
}

bool isTrimmedOne(const std::string& text) {
    return platform::trimBlanks(text) == "1";
}

std::string boolText(bool value) {
    return value ? "1" : "0";
}

} // namespace

/// Where a key's value lives: the INI file only, or the INI file with the per-user store keeping the
/// user's choice while the program folder cannot be written.
enum class Store { Ini, IniOrUser };

struct ProgrammSettings::Key {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
    Store store;
};

namespace {

// Every setting, once. The installation's own keys (where the databases lie, how it is installed)
// stay in the INI file: a user who cannot write it is told. The user's choices follow the user.
using Key = ProgrammSettings::Key;
constexpr Key CountKey{AppStart, "Count", "0", Store::IniOrUser};
constexpr Key AdjustSizeKey{AppStart, "AdjustSize", "0", Store::IniOrUser};
constexpr Key ActivateMaterialKey{AppStart, "ActivateMaterial", "1", Store::IniOrUser};
constexpr Key SymbolSizeKey{Global, "SymbolSize", "1", Store::IniOrUser};
constexpr Key DirectElementInputKey{Global, "DirectElementInput", "0", Store::IniOrUser};
constexpr Key SuppressNationalKey{Global, "SuppressNationalEnDesignations", "0", Store::IniOrUser};
constexpr Key LanguageKey{Global, "Language", "0", Store::IniOrUser};
constexpr Key SelfDefinedKey{Global, "LanguageSelfdefined", "0", Store::IniOrUser};
constexpr Key DirectSearchKey{Global, "DirectSearch", "1", Store::IniOrUser};
constexpr Key ExitQueryKey{Global, "ExitQuery", "0", Store::IniOrUser};
constexpr Key DbPathKey{Global, "DBPath", "", Store::Ini};
constexpr Key FilterDbPathKey{Global, "FilterDbPath", "", Store::Ini};
constexpr Key TypeKey{Global, "Type", "3", Store::Ini};
constexpr Key DesignationCountryKey{Material, "DesignationCountryId", "", Store::IniOrUser};
constexpr Key DesignationTypeKey{Material, "DesignationType", "", Store::IniOrUser};
constexpr Key DesignationKey{Material, "Designation", "", Store::IniOrUser};
constexpr Key MaterialIdKey{Material, "MaterialId", "", Store::IniOrUser};
constexpr Key DesignationIdKey{Material, "DesignationId", "", Store::IniOrUser};

/// The key of a kept value inside the program folder's section: "Global/Language".
std::string keptKey(const Key& key) {
    return std::string(key.section) + "/" + std::string(key.key);
}

// Beside each kept value the section holds what the INI file held when the value was kept
// ("Global/Language in INI"): a different value there now was written later, and wins. The section
// names the folder it was kept for ("Folder"), so that one that takes the path later does not read it.
constexpr std::string_view IniValueSuffix = " in INI";
constexpr std::string_view FolderKey = "Folder";
// No stored text holds a line break: what GetSetting gives for a key that is not there.
constexpr std::string_view Absent = "\n";

std::string iniValueKey(std::string_view keptName) {
    return std::string(keptName) + std::string(IniValueSuffix);
}

std::filesystem::path storeFile() {
    return platform::userSettingsFile(Registry).value_or(std::string(Registry));
}

} // namespace

bool ProgrammSettings::keptForThisFolder() const {
    // A section kept before it named its folder is taken as this folder's.
    const std::string folder = platform::GetSetting(Registry, m_location.keptSection(), FolderKey, Absent);
    return folder == Absent || folder == m_location.folderIdentity();
}

bool ProgrammSettings::iniUnchangedSince(std::string_view section, std::string_view key,
                                         std::string_view iniThen) const {
    return iniThen == Absent ||
           iniThen == platform::readProfileString(section, key, "", m_location.iniFile());
}

std::string ProgrammSettings::kept(const Key& key) const {
    if (key.store != Store::IniOrUser) {
        return {};
    }
    const std::string& section = m_location.keptSection();
    std::string choice = platform::GetSetting(Registry, section, keptKey(key));
    if (choice.empty() || !keptForThisFolder() ||
        !iniUnchangedSince(key.section, key.key,
                           platform::GetSetting(Registry, section, iniValueKey(keptKey(key)), Absent))) {
        return {};
    }
    return choice;
}

void ProgrammSettings::keep(const Key& key, std::string_view value, const platform::WriteOutcome& ini) const {
    const std::string& section = m_location.keptSection();
    const std::string iniNow = platform::readProfileString(key.section, key.key, "", m_location.iniFile());
    auto outcome = platform::writeSetting(Registry, section, FolderKey, m_location.folderIdentity());
    if (outcome) {
        outcome = platform::writeSetting(Registry, section, iniValueKey(keptKey(key)), iniNow);
    }
    if (outcome) {
        outcome = platform::writeSetting(Registry, section, keptKey(key), value);
    }
    if (!outcome) {
        m_location.report().unsaved({m_location.iniFile(), ini, storeFile(), outcome});
    }
}

void ProgrammSettings::settleKept(const Key& written) const {
    const std::string& section = m_location.keptSection();
    const auto entries = platform::GetAllSettings(Registry, section);
    if (entries.empty()) {
        return;
    }
    const auto entry = [&entries](std::string_view name) -> std::string {
        for (const auto& [key, value] : entries) {
            if (platform::equalsIgnoreCase(key, name)) {
                return value;
            }
        }
        return std::string(Absent);
    };
    // Values kept while the INI file refused them go into it now, unless it was changed since.
    const bool ours = keptForThisFolder();
    for (const auto& [name, value] : entries) {
        const auto slash = name.find('/');
        if (!ours || slash == std::string::npos || name.ends_with(IniValueSuffix) ||
            platform::equalsIgnoreCase(name, keptKey(written))) {
            continue;
        }
        const std::string_view iniSection = std::string_view(name).substr(0, slash);
        const std::string_view iniKey = std::string_view(name).substr(slash + 1);
        if (iniUnchangedSince(iniSection, iniKey, entry(iniValueKey(name))) &&
            !platform::writeProfileString(iniSection, iniKey, value, m_location.iniFile())) {
            return; // refused again: the kept values stay until the INI file takes them
        }
    }
    if (const auto removed = platform::removeSetting(Registry, section); !removed) {
        // The INI file holds the values, but the kept copies that could not go would win at the next
        // start: the user learns which file holds them.
        m_location.report().unsaved({storeFile(), removed, std::nullopt});
    }
}

std::string ProgrammSettings::ReadIni(std::string_view section, std::string_view key,
                                      std::string_view defaultValue, const std::filesystem::path& file) {
    // The reader yields the default for an absent key; an empty value, or an empty default, yields
    // the default in lower case.
    std::string value = platform::readProfileString(section, key, defaultValue, file);
    if (value.empty()) {
        return platform::lowerCase(defaultValue);
    }
    value = std::string(platform::trimTrailingBlanks(value));
    if (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return value;
}

std::string ProgrammSettings::read(const Key& key) const {
    // A kept copy stands only while the INI file has not taken a value since, so it is the newer of the two.
    if (std::string choice = kept(key); !choice.empty()) {
        return choice;
    }
    return ReadIni(key.section, key.key, key.defaultValue, m_location.iniFile());
}

void ProgrammSettings::write(const Key& key, std::string_view value) const {
    // A folder that took the program folder's name while the program ran (an update unpacked there)
    // is not the program's: an INI file holding the one key would stand in it.
    const auto ini = m_location.isTheSameFolder()
                         ? platform::writeProfileString(key.section, key.key, value, m_location.iniFile())
                         : platform::WriteOutcome::refused(platform::WriteRefusal::Replaced);
    if (ini) {
        settleKept(key);
        return;
    }
    if (key.store == Store::Ini) {
        m_location.report().unsaved({m_location.iniFile(), ini, std::nullopt});
        return;
    }
    keep(key, value, ini);
}

SettingsLocation ProgrammSettings::LastStartedProgram() {
    return SettingsLocation(platform::GetSetting(Registry, "Path", "App"));
}

void ProgrammSettings::ApplicationPath(std::string_view value) {
    platform::SaveSetting(Registry, "Path", "App", value);
}
std::string ProgrammSettings::ApplicationPath() const {
    return m_location.folderText();
}

void ProgrammSettings::AppCounter(std::int32_t value) {
    write(CountKey, std::to_string(value));
}
std::int32_t ProgrammSettings::AppCounter() const {
    return asLong(read(CountKey));
}

void ProgrammSettings::Symbols(std::int32_t value) {
    write(SymbolSizeKey, std::to_string(value));
}
std::int32_t ProgrammSettings::Symbols() const {
    return asLong(read(SymbolSizeKey));
}

void ProgrammSettings::IdDesignationCountry(std::string_view value) {
    write(DesignationCountryKey, value);
}
std::string ProgrammSettings::IdDesignationCountry() const {
    return read(DesignationCountryKey);
}

void ProgrammSettings::DesignationType(std::string_view value) {
    write(DesignationTypeKey, value);
}
std::string ProgrammSettings::DesignationType() const {
    return read(DesignationTypeKey);
}

void ProgrammSettings::Designation(std::string_view value) {
    write(DesignationKey, value);
}
std::string ProgrammSettings::Designation() const {
    return read(DesignationKey);
}

void ProgrammSettings::AdjustFormSize(bool value) {
    write(AdjustSizeKey, boolText(value));
}
bool ProgrammSettings::AdjustFormSize() const {
    return asInteger(read(AdjustSizeKey)) == 1;
}

void ProgrammSettings::DirectElementInput(bool value) {
    write(DirectElementInputKey, boolText(value));
}
bool ProgrammSettings::DirectElementInput() const {
    return isTrimmedOne(read(DirectElementInputKey));
}

void ProgrammSettings::SuppressNationalEnDesignations(bool value) {
    write(SuppressNationalKey, boolText(value));
}
bool ProgrammSettings::SuppressNationalEnDesignations() const {
    return isTrimmedOne(read(SuppressNationalKey));
}

void ProgrammSettings::CurrentLanguage(Language value) {
    write(LanguageKey, std::to_string(static_cast<std::int32_t>(value)));
}
Language ProgrammSettings::CurrentLanguage() const {
    return static_cast<Language>(asLong(read(LanguageKey)));
}

void ProgrammSettings::SelfDefined(bool value) {
    write(SelfDefinedKey, boolText(value));
}
bool ProgrammSettings::SelfDefined() const {
    return read(SelfDefinedKey) == "1";
}

void ProgrammSettings::StahlAktivieren(std::int16_t value) {
    write(ActivateMaterialKey, std::to_string(value));
}
std::int16_t ProgrammSettings::StahlAktivieren() const {
    return asInteger(read(ActivateMaterialKey));
}

void ProgrammSettings::DirektSuche(std::int16_t value) {
    write(DirectSearchKey, std::to_string(value));
}
std::int16_t ProgrammSettings::DirektSuche() const {
    return asInteger(read(DirectSearchKey));
}

void ProgrammSettings::EndeBestaetigen(std::int16_t value) {
    write(ExitQueryKey, std::to_string(value));
}
std::int16_t ProgrammSettings::EndeBestaetigen() const {
    return asStrictInteger(read(ExitQueryKey));
}

void ProgrammSettings::Datenbankpfad(std::string_view value) {
    write(DbPathKey, value);
}
std::string ProgrammSettings::Datenbankpfad() const {
    return Helper::Backslash(read(DbPathKey));
}

void ProgrammSettings::FilterDbPath(std::string_view value) {
    write(FilterDbPathKey, value);
}
std::string ProgrammSettings::FilterDbPath() const {
    return Helper::Backslash(read(FilterDbPathKey));
}

void ProgrammSettings::InstallTyp(InstallType value) {
    write(TypeKey, std::to_string(static_cast<std::int16_t>(value)));
}
InstallType ProgrammSettings::InstallTyp() const {
    return static_cast<InstallType>(asInteger(read(TypeKey)));
}

void ProgrammSettings::ID_Stahl(std::string_view value) {
    write(MaterialIdKey, value);
}
std::string ProgrammSettings::ID_Stahl() const {
    return read(MaterialIdKey);
}

void ProgrammSettings::ID_Bez(std::string_view value) {
    write(DesignationIdKey, value);
}
std::string ProgrammSettings::ID_Bez() const {
    return read(DesignationIdKey);
}

} // namespace orvik::common
