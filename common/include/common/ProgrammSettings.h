#pragma once

#include "common/Enums.h"
#include "common/SettingsLocation.h"
#include "platform/WriteOutcome.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvik::common {

/// The system's settings between runs, in the place a SettingsLocation names. Caches nothing: every
/// read accessor reads its key at the moment of the call and every write accessor writes it, so any
/// number of objects see the same values at once.
///
/// Which store a value lives in is stated once, in the table of keys in ProgrammSettings.cpp: every
/// key lives in the INI file velmo2007.ini beside the program; a key the user chooses may also be kept
/// in the per-user store, in the program folder's own section, while that INI file cannot be written
/// (a system-wide installation), and is then read from there first until the INI file takes a value of
/// that key again (a value written there later wins); once the INI file takes a write of this program
/// again, the kept values go into it and their copies go. A value no place took is told through the
/// location's SettingsReport and otherwise ignored; read accessors whose number conversion fails give 0
/// (false). Only ApplicationPath's write throws (platform::CallError, when the per-user store cannot be
/// written).
///
/// Each setting has a read accessor Name() and a write accessor Name(value).
class ProgrammSettings {
public:
    explicit ProgrammSettings(SettingsLocation location) : m_location(std::move(location)) {}
    /// For a tool that works on the program the user started last: the folder the per-user store
    /// names; the bare file name in the working directory when it names none.
    [[nodiscard]] static SettingsLocation LastStartedProgram();

    /// Stores the folder in the per-user store, for the tools that look up the copy started last.
    void ApplicationPath(std::string_view value);
    /// The location's program folder, with the platform's separator at its end when not empty.
    [[nodiscard]] std::string ApplicationPath() const;

    void AppCounter(std::int32_t value);
    [[nodiscard]] std::int32_t AppCounter() const;
    void Symbols(std::int32_t value);
    [[nodiscard]] std::int32_t Symbols() const;
    void IdDesignationCountry(std::string_view value);
    [[nodiscard]] std::string IdDesignationCountry() const;
    void DesignationType(std::string_view value);
    [[nodiscard]] std::string DesignationType() const;
    void Designation(std::string_view value);
    [[nodiscard]] std::string Designation() const;
    void AdjustFormSize(bool value);
    [[nodiscard]] bool AdjustFormSize() const;
    void DirectElementInput(bool value);
    [[nodiscard]] bool DirectElementInput() const;
    void SuppressNationalEnDesignations(bool value);
    [[nodiscard]] bool SuppressNationalEnDesignations() const;
    /// Read once at start and saved at a change: the running language belongs to RunningLanguage.
    void CurrentLanguage(Language value);
    /// May hold a number outside the named languages when the file was edited by hand.
    [[nodiscard]] Language CurrentLanguage() const;
    void SelfDefined(bool value);
    [[nodiscard]] bool SelfDefined() const;
    void StahlAktivieren(std::int16_t value);
    [[nodiscard]] std::int16_t StahlAktivieren() const;
    void DirektSuche(std::int16_t value);
    [[nodiscard]] std::int16_t DirektSuche() const;
    void EndeBestaetigen(std::int16_t value);
    [[nodiscard]] std::int16_t EndeBestaetigen() const;
    /// Stored as given; read with the platform's separator at its end when not empty.
    void Datenbankpfad(std::string_view value);
    [[nodiscard]] std::string Datenbankpfad() const;
    void FilterDbPath(std::string_view value);
    [[nodiscard]] std::string FilterDbPath() const;
    void InstallTyp(InstallType value);
    [[nodiscard]] InstallType InstallTyp() const;
    void ID_Stahl(std::string_view value);
    [[nodiscard]] std::string ID_Stahl() const;
    void ID_Bez(std::string_view value);
    [[nodiscard]] std::string ID_Bez() const;

    /// The INI file of the location; public because the start-up checks that it exists.
    [[nodiscard]] std::filesystem::path LocalIniFile() const { return m_location.iniFile(); }
    [[nodiscard]] const SettingsLocation& Location() const noexcept { return m_location; }

    /// One key of the INI file: its section, key, default and whether the per-user store may keep it.
    struct Key;

private:
    [[nodiscard]] static std::string ReadIni(std::string_view section, std::string_view key,
                                             std::string_view defaultValue,
                                             const std::filesystem::path& file);
    [[nodiscard]] std::string read(const Key& key) const;
    void write(const Key& key, std::string_view value) const;
    /// The per-user store's copy of a value that the INI file did not take; empty when there is none,
    /// or when the INI file was changed since or the copy was kept for another folder at this path.
    [[nodiscard]] std::string kept(const Key& key) const;
    /// Keeps a value the INI file refused, with what the INI file held then and the folder it is for.
    void keep(const Key& key, std::string_view value, const platform::WriteOutcome& ini) const;
    /// Once the INI file took `written`: moves the other kept values into it, those it has not changed
    /// since, and removes the folder's section.
    void settleKept(const Key& written) const;
    [[nodiscard]] bool keptForThisFolder() const;
    [[nodiscard]] bool iniUnchangedSince(std::string_view section, std::string_view key,
                                         std::string_view iniThen) const;

    SettingsLocation m_location;
};

} // namespace orvik::common
