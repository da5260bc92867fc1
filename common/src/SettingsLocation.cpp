/*
 * Describes where a program folder keeps its settings: the folder without trailing separators, the
 * device and inode it had at construction, the INI file inside it, and a per-user store section
 * name derived from the folder's bytes. isTheSameFolder compares that identity with a fresh stat,
 * so a folder replaced under the same name is noticed. Unsaved settings go to a shared report, a
 * new one when none is given.
 */
#include "common/SettingsLocation.h"

#include "common/SettingsReport.h"
#include "platform/FolderName.h"

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::common {
namespace {

constexpr std::string_view IniName = "velmo2007.ini";

} // namespace

// An empty folder makes folderText() empty, so the INI path is the bare file name.
SettingsLocation::SettingsLocation(std::filesystem::path programFolder,
                                   std::shared_ptr<SettingsReport> report)
    : m_folder(platform::withoutTrailingSeparators(programFolder.native())), m_identity(identityOf(m_folder)),
      m_report(report ? std::move(report) : std::make_shared<SettingsReport>()),
      m_iniFile(folderText() + std::string(IniName)), m_keptSection(keptSectionOf(m_folder)) {}

std::optional<SettingsLocation::FolderIdentity>
SettingsLocation::identityOf(const std::filesystem::path& folder) {
    // The bare file name follows the working directory, as it always did.
    if (folder.empty()) {
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return FolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino)};
}

// Without an identity (empty path, or no folder at construction) every check passes; otherwise
// device and inode must match again.
bool SettingsLocation::isTheSameFolder() const {
    return !m_identity || identityOf(m_folder) == m_identity;
}

std::string SettingsLocation::folderIdentity() const {
    return m_identity ? std::to_string(m_identity->device) + ":" + std::to_string(m_identity->inode)
                      : std::string();
}

std::optional<std::filesystem::path> SettingsLocation::runningProgramFolder() {
    std::string target(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        // readlink neither terminates the text nor reports truncation: a result that fills the
        // buffer may be cut, so the buffer doubles (4096, 8192, ...) and the read repeats.
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    return std::filesystem::path(target).parent_path();
}

std::string SettingsLocation::folderText() const {
    std::string text = m_folder.native();
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

std::string SettingsLocation::keptSectionOf(const std::filesystem::path& folder) {
    static constexpr std::array<char, 16> Digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string section = "Kept ";
    // Each byte becomes two lowercase hex digits, so the section holds no separator: "/a" gives
    // "Kept 2f61".
    for (const char c : folder.native()) {
        const auto byte = static_cast<unsigned char>(c);
        section += Digits[byte >> 4U];
        section += Digits[byte & 0x0FU];
    }
    return section;
}

} // namespace orvik::common
