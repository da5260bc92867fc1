#pragma once

#include "common/TextID.h"
#include "platform/UserNotifier.h"
#include "platform/WriteOutcome.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik::common {

/// A setting that was not saved: the INI file refused it and, where the value may be kept per user,
/// the per-user store refused it too.
struct UnsavedSetting {
    std::filesystem::path iniFile;
    platform::WriteOutcome ini;
    /// The per-user store's file when it was tried and failed (its name, or the application's when
    /// the store has no folder); nullopt when the value is not kept per user.
    std::optional<std::filesystem::path> userStore;
    /// Why the per-user store refused it, when it was tried.
    platform::WriteOutcome store = platform::WriteOutcome::refused(platform::WriteRefusal::Failed);
};

/// Tells the user about settings that no place took, once each, in the running language. A value
/// kept in the per-user store because the program folder cannot be written is not a failure and is
/// not told: a system-wide installation is read-only for its users.
///
/// Shared by all copies of a SettingsLocation. Until the program's text service is open (the start
/// counter runs before it) the program makes its report wait; what waited is told when the texts come.
/// A report without texts words its message as the settings always did ("Fehler beim Schreiben der
/// Datei: " and the files). Each reason names the file in the way where it is not the one written (a
/// lock file), and a full disk as such. Throws what the notifier throws.
class SettingsReport {
public:
    using Texts = std::function<std::string(TextID)>;
    using Notify = std::function<void(const platform::UserMessage&)>;

    /// Messages go to `notify`, by default the platform's user notifier.
    explicit SettingsReport(Notify notify = {});

    /// Keeps the reports from now on until setTexts.
    void waitForTexts();
    /// Words the reports through `texts` (asked at each report, so in the language of that moment)
    /// and tells what waited.
    void setTexts(Texts texts);
    void unsaved(const UnsavedSetting& setting);

private:
    [[nodiscard]] std::string words(const UnsavedSetting& setting) const;
    [[nodiscard]] std::string reason(const platform::WriteOutcome& outcome) const;
    void tell(const UnsavedSetting& setting);

    Notify m_notify;
    Texts m_texts;
    bool m_waiting = false;
    std::vector<UnsavedSetting> m_waitingReports;
    std::set<std::string> m_told;
};

} // namespace orvik::common
