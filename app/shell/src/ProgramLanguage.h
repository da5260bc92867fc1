#pragma once

#include <cstdint>
#include <memory>

namespace orvik::common {
class cls_Language;
}

namespace shell {

class frmMain;

/// The language the program runs in, for the services that `main` makes before the main window: the
/// language the start read from the settings until the main window has its application object, then
/// that object's running language and text service. Refers to the owner of the main window, which
/// must outlive it.
class ProgramLanguage {
public:
    ProgramLanguage(const std::unique_ptr<frmMain>& window, std::int32_t atStart) noexcept
        : m_window(window), m_atStart(atStart) {}

    /// The number of the language enumeration (0 German, 1 French, 2 English, 3 user-defined).
    [[nodiscard]] std::int32_t number() const;
    /// The text service of the running language; none before the main window has one.
    [[nodiscard]] orvik::common::cls_Language* texts() const;

private:
    const std::unique_ptr<frmMain>& m_window;
    std::int32_t m_atStart;
};

} // namespace shell
