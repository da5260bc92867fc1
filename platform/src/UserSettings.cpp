/*
 * Keeps each application's settings in settings.ini. The file lives in a folder named by the
 * case-folded application name, under $XDG_CONFIG_HOME when it is absolute, else under
 * $HOME/.config. Reads go through cachedIniDocument, and changes go through the profile functions,
 * which lock and replace the file. writeSetting and removeSetting report a WriteOutcome.
 * SaveSetting and DeleteSetting turn an InvalidText refusal into an invalid-call error, and any
 * other refusal into a path/file access error that names the file.
 */
#include "platform/UserSettings.h"

#include "IniFileCache.h"
#include "platform/CallError.h"
#include "platform/FolderName.h"
#include "platform/Profile.h"
#include "platform/TextCase.h"

#include <cerrno>
#include <cstdlib>
#include <variant>

namespace platform {
namespace {

constexpr const char* Source = "UserSettings";

// Kept as text and joined by hand: a list reads a setting at every search, and std::filesystem's
// operator/ splits the whole path into its parts at every join.
std::optional<std::string> configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/') { // only an absolute XDG_CONFIG_HOME counts
        return withoutTrailingSeparators(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        std::string folder = withoutTrailingSeparators(home);
        // A HOME of "/" gives "/.config" rather than "//.config".
        return folder + (folder == "/" ? ".config" : "/.config");
    }
    return std::nullopt;
}

/// Saved values are quoted when blanks at their ends or enclosing quotes would otherwise be lost.
std::string stored(std::string_view value) {
    // For example, "  a" is saved as "\"  a\"", while an empty value or one that only ends with a
    // quote is saved as it is.
    const bool needsQuotes =
        !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                           value.back() == '\t' || value.front() == '"' || value.front() == '\'');
    if (!needsQuotes) {
        return std::string(value);
    }
    std::string quoted(1, '"');
    quoted += value;
    quoted += '"';
    return quoted;
}

[[noreturn]] void throwInvalid() {
    throw err::error(err::InvalidProcedureCall, Source);
}

[[noreturn]] void throwAccess(std::string_view application) {
    const auto file = userSettingsFile(application);
    throw CallError(err::PathFileAccessError, Source,
                    "Path/File access error: " + (file ? file->string() : "no configuration folder"));
}

/// The store's file with its folder made; a refusal when there is no folder or it cannot be made.
std::variant<std::filesystem::path, WriteOutcome> writableFile(std::string_view application) {
    const auto file = userSettingsFile(application);
    if (!file) {
        return WriteOutcome::refused(WriteRefusal::Failed);
    }
    std::error_code ec;
    // Makes every missing folder along the way; one that already exists is no error.
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) {
        const int error = ec.value();
        // EACCES, EPERM and EROFS count as Denied and any other error as Failed, both keeping the
        // error number.
        return WriteOutcome::refused(
            error == EACCES || error == EPERM || error == EROFS ? WriteRefusal::Denied : WriteRefusal::Failed,
            error);
    }
    return *file;
}

} // namespace

std::optional<std::filesystem::path> userSettingsFile(std::string_view application) {
    const auto folder = configFolder();
    if (!folder || application.empty()) {
        return std::nullopt;
    }
    std::string file = *folder;
    // A folder that already ends in '/' gets no second separator.
    if (file.back() != '/') {
        file += '/';
    }
    // Application names compare without regard to case, as registry keys do.
    file += foldCase(application);
    file += "/settings.ini";
    return std::filesystem::path(std::move(file));
}

std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    const auto file = userSettingsFile(application);
    if (!file) {
        // Unlike readProfileString, the default comes back exactly as given, trailing blanks kept.
        return std::string(defaultValue);
    }
    if (const auto document = cachedIniDocument(*file)) {
        if (auto value = document->value(section, key)) {
            return std::move(*value);
        }
    }
    return std::string(defaultValue);
}

WriteOutcome writeSetting(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view value) {
    // Checked before writableFile, so text the file could not hold never creates the settings
    // folder.
    if (application.empty() || !IniDocument::isSectionName(section) || !IniDocument::isKeyName(key) ||
        !IniDocument::isValue(value)) {
        return WriteOutcome::refused(WriteRefusal::InvalidText);
    }
    const auto file = writableFile(application);
    if (const auto* refused = std::get_if<WriteOutcome>(&file)) {
        return *refused;
    }
    // The value is checked unquoted; the quoted form that stored returns is what
    // writeProfileString writes.
    return writeProfileString(section, key, stored(value), std::get<std::filesystem::path>(file));
}

WriteOutcome removeSetting(std::string_view application, std::string_view section,
                           std::optional<std::string_view> key) {
    if (application.empty() || section.empty()) {
        return WriteOutcome::refused(WriteRefusal::InvalidText);
    }
    // Deleting never creates the folder: userSettingsFile is used here, not writableFile.
    const auto file = userSettingsFile(application);
    if (!file) {
        // With no configuration folder there is nothing to remove, so the call counts as written.
        return WriteOutcome::written();
    }
    // A missing key removes the whole section.
    return key ? deleteProfileKey(section, *key, *file) : deleteProfileSection(section, *file);
}

void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value) {
    // What the file could not hold is a bad argument, not a failed write.
    const WriteOutcome outcome = writeSetting(application, section, key, value);
    if (outcome.refusal == WriteRefusal::InvalidText) {
        throwInvalid();
    }
    // Any refusal other than InvalidText ends here, including a lock held by another process.
    if (!outcome) {
        throwAccess(application);
    }
}

void DeleteSetting(std::string_view application, std::string_view section,
                   std::optional<std::string_view> key) {
    const WriteOutcome outcome = removeSetting(application, section, key);
    if (outcome.refusal == WriteRefusal::InvalidText) {
        throwInvalid();
    }
    if (!outcome) {
        throwAccess(application);
    }
}

IniDocument::Entries GetAllSettings(std::string_view application, std::string_view section) {
    const auto file = userSettingsFile(application);
    // With no configuration folder or an empty application name, the list is empty.
    return file ? readProfileSection(section, *file) : IniDocument::Entries{};
}

} // namespace platform
