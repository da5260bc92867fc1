#include "platform/Profile.h"

#include "IniFileCache.h"
#include "ProfileLock.h"
#include "platform/AtomicFile.h"
#include "platform/TextCase.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <unistd.h>

namespace platform {
namespace {

std::optional<IniDocument> load(const std::filesystem::path& file) {
    std::string content;
    if (!readWholeFile(file, content)) {
        return std::nullopt;
    }
    return IniDocument::parse(content);
}

/// The document to change: the file's, or an empty one for a file that does not exist yet. A file
/// that exists but cannot be read gives nothing, so it is never overwritten with a fragment.
std::optional<IniDocument> loadForChange(const std::filesystem::path& file) {
    if (auto document = load(file)) {
        return document;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || ec) {
        return std::nullopt;
    }
    return IniDocument{};
}

/// Why a file that exists could not be read.
WriteRefusal unreadable(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) && !ec) {
        return WriteRefusal::NotAFile;
    }
    return ::access(file.c_str(), R_OK) != 0 && errno == EACCES ? WriteRefusal::Denied : WriteRefusal::Failed;
}

/// Reads, changes and writes the file while no other process changes or reads it, so that two
/// copies writing different keys at once keep both.
WriteOutcome change(const std::filesystem::path& file, const std::function<bool(IniDocument&)>& edit) {
    const ProfileLock lock(file, LockFile::Mode::Exclusive);
    if (const WriteOutcome refused = lock.outcome(); !refused) {
        return refused;
    }
    auto document = loadForChange(file);
    if (!document) {
        return WriteOutcome::refused(unreadable(file));
    }
    if (!edit(*document)) {
        return WriteOutcome::written();
    }
    return AtomicFile::write(file, document->text());
}

} // namespace

std::string readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              const std::filesystem::path& file) {
    const auto document = cachedIniDocument(file);
    if (document) {
        if (auto value = document->value(section, key)) {
            return std::move(*value);
        }
    }
    return std::string(trimTrailingBlanks(defaultValue));
}

IniDocument::Entries readProfileSection(std::string_view section, const std::filesystem::path& file) {
    const auto document = cachedIniDocument(file);
    return document ? document->entries(section) : IniDocument::Entries{};
}

WriteOutcome writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                                const std::filesystem::path& file) {
    if (!IniDocument::isSectionName(section) || !IniDocument::isKeyName(key) ||
        !IniDocument::isValue(value)) {
        return WriteOutcome::refused(WriteRefusal::InvalidText);
    }
    return change(file, [&](IniDocument& document) {
        document.setValue(section, key, value);
        return true;
    });
}

WriteOutcome deleteProfileKey(std::string_view section, std::string_view key,
                              const std::filesystem::path& file) {
    return change(file, [&](IniDocument& document) { return document.removeKey(section, key); });
}

WriteOutcome deleteProfileSection(std::string_view section, const std::filesystem::path& file) {
    return change(file, [&](IniDocument& document) { return document.removeSection(section); });
}

} // namespace platform
