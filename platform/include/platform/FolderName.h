#pragma once

#include <string>

namespace platform {

/// A folder's name without separators at its end (the root stays "/"), so that "/opt/x" and
/// "/opt/x/" name one folder by one text.
[[nodiscard]] inline std::string withoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace platform
