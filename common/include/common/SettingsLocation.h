#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace orvik::common {

class SettingsReport;

/// Where one program keeps its settings: its folder (the INI file velmo2007.ini beside the program)
/// and that folder's own section of the per-user store, where a value goes that the INI file did not
/// take. Two installations in two folders therefore never share a kept value.
///
/// A value, copied freely: the program makes one in main from its own executable and hands it to
/// what reads and writes settings; a tool or a test makes one for the folder it works on. Copies share
/// one SettingsReport, so that a failure is told once however many copies met it. Throws nothing.
///
/// The location remembers which folder stood at its path when it was made (device and inode): a
/// program folder renamed while the program runs, and another folder unpacked under the old name (an
/// update), is not the program's, and settings are not written into it.
class SettingsLocation {
public:
    /// `programFolder` is taken byte for byte (a name that is not UTF-8 is kept as it is); without a
    /// report the copies get a fresh one that tells at once.
    explicit SettingsLocation(std::filesystem::path programFolder,
                              std::shared_ptr<SettingsReport> report = {});

    /// The folder of this process's executable, read as bytes from /proc/self/exe; nullopt when the
    /// link cannot be read.
    [[nodiscard]] static std::optional<std::filesystem::path> runningProgramFolder();

    [[nodiscard]] const std::filesystem::path& programFolder() const noexcept { return m_folder; }
    /// The program folder with the platform's separator at its end.
    [[nodiscard]] std::string folderText() const;
    [[nodiscard]] const std::filesystem::path& iniFile() const noexcept { return m_iniFile; }
    /// This folder's section of the per-user store: "Kept " and the folder's bytes in hexadecimal, so
    /// that any folder name makes a valid section and none can stand for another.
    [[nodiscard]] const std::string& keptSection() const noexcept { return m_keptSection; }
    [[nodiscard]] SettingsReport& report() const noexcept { return *m_report; }
    /// False when the folder at the path is no longer the one found there when the location was made
    /// (renamed away, replaced, removed); true as well when none stood there then.
    [[nodiscard]] bool isTheSameFolder() const;
    /// The folder found at the path when the location was made, as text ("device:inode"), so that values
    /// kept for it are told from those of a folder that later takes its path; empty when none stood there.
    [[nodiscard]] std::string folderIdentity() const;

private:
    /// What tells one folder from another that later takes its name.
    struct FolderIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
    };
    [[nodiscard]] static std::optional<FolderIdentity> identityOf(const std::filesystem::path& folder);
    [[nodiscard]] static std::string keptSectionOf(const std::filesystem::path& folder);

    std::filesystem::path m_folder;
    std::optional<FolderIdentity> m_identity;
    std::shared_ptr<SettingsReport> m_report;
    // Made once: every setting read names them.
    std::filesystem::path m_iniFile;
    std::string m_keptSection;
};

} // namespace orvik::common
