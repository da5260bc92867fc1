#pragma once

#include "common/Enums.h"
#include "platform/Event.h"

#include <cstdint>

namespace orvik::common {

/// The language the program runs in (the number of the `Language` enumeration): one value with one
/// change notice. The application object owns it; the text service, the object model, the windows,
/// Qt's locale and help follow Changed. The settings are where it is saved at a change and read once
/// at start, never where a reader looks it up while the program runs.
///
/// Only numbers the `Language` enumeration names are taken: what the settings hold otherwise is bad
/// input for the caller to set aside (isNamedLanguage), never a language to run in.
///
/// Not copied or moved, as its event. Throws what a handler of Changed throws.
class RunningLanguage {
public:
    /// A number that names no language starts in German, the first of them.
    explicit RunningLanguage(std::int32_t language = 0) noexcept
        : m_language(isNamedLanguage(language) ? language : static_cast<std::int32_t>(Language::German)) {}

    [[nodiscard]] std::int32_t value() const noexcept { return m_language; }
    /// Takes the language and raises Changed with it; the same language again, or a number that names
    /// no language, changes nothing.
    void change(std::int32_t language) {
        if (language == m_language || !isNamedLanguage(language)) {
            return;
        }
        m_language = language;
        Changed.raise(language);
    }

    platform::Event<std::int32_t> Changed;

private:
    std::int32_t m_language;
};

} // namespace orvik::common
