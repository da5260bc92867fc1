/*
 * Builds names for the hidden files kept beside a file. resolvedFile follows a symbolic link to
 * its target, so that the side file sits with the real file. sideFilePrefix gives "." and the
 * file's name. When that name plus the caller's suffix would pass 255 bytes, the name is cut and
 * marked with a hash of the whole name.
 */
#include "SideFile.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::size_t kNameMax = 255;
constexpr std::size_t kHashMark = 9; // "~" and eight hex digits

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::filesystem::path resolvedFile(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::is_symlink(file, ec)) {
        return file;
    }
    // Not weakly: a missing target would give a path that merely looks like it.
    auto target = std::filesystem::canonical(file, error);
    return error ? file : target;
}

std::uint64_t stableHash(std::string_view text) noexcept {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

std::string sideFilePrefix(const std::filesystem::path& file, std::size_t suffixBytes) {
    const std::string name = file.filename().string();
    const std::size_t room = kNameMax - 1 - suffixBytes;
    if (name.size() <= room) {
        return "." + name;
    }
    // Worked case, with an 11-byte suffix: room is 255-1-11=243, so a 300-byte name keeps 234
    // bytes. The loop then steps back over UTF-8 continuation bytes so that no character is split.
    // The result is 1+234+9 bytes, which is exactly 255 with the suffix.
    std::size_t kept = room - kHashMark;
    while (kept > 0 && continuesCharacter(name[kept])) {
        --kept;
    }
    char mark[kHashMark + 1];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(stableHash(name) & 0xffffffffU));
    return "." + name.substr(0, kept) + mark;
}

} // namespace platform
