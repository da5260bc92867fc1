#pragma once

#include "platform/Event.h"

#include <cstdint>

namespace orvik::common {

/// The language the program runs in (the number of the `Language` enumeration): one value with one
/// change notice. The application object owns it; the text service, the object model, the windows,
/// Qt's locale and help follow Changed. The settings are where it is saved at a change and read once
/// at start, never where a reader looks it up while the program runs.
///
/// Not copied or moved, as its event. Throws what a handler of Changed throws.
class RunningLanguage {
public:
    explicit RunningLanguage(std::int32_t language = 0) noexcept : m_language(language) {}

    [[nodiscard]] std::int32_t value() const noexcept { return m_language; }
    /// Takes the language and raises Changed with it; the same language again changes nothing.
    void change(std::int32_t language) {
        if (language == m_language) {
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
