/*
 * Turns settings that could not be written into messages for the user. Between waitForTexts and
 * setTexts, reports are queued and then told in order; otherwise unsaved tells at once. A message
 * is built from the supplied texts with %n placeholders filled, naming the INI file, the user
 * store when there is one, and a reason for each; without texts, a fixed text names the files. The
 * same text is shown once per report, through notifyUser unless another notifier is given.
 */
#include "common/SettingsReport.h"

#include <cerrno>
#include <utility>

namespace orvik::common {
namespace {

// The absolute path when it can be formed, else the path as given.
std::string fullName(const std::filesystem::path& file) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(file, ec);
    return (ec ? file : full).string();
}

/// The message texts carry %1, %2 ... for what the program fills in. One pass over the text, so that
/// a value holding "%1" (a folder may) stays as it is.
std::string filled(std::string_view text, const std::vector<std::string>& values) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // Only %1 to %9 with a matching value are replaced, and the digit is skipped; "%3" with
        // two values, or a lone trailing "%", stays literal, and an inserted value is appended
        // without being scanned.
        if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += values[index];
            ++i;
            continue;
        }
        result += text[i];
    }
    return result;
}

TextID reasonText(const platform::WriteOutcome& outcome) {
    // A full disk or an exhausted quota wins over whatever refusal was recorded.
    if (outcome.error == ENOSPC || outcome.error == EDQUOT) {
        return TextID::Schreiben_Datentraeger_voll;
    }
    switch (outcome.refusal) {
    case platform::WriteRefusal::ReadOnly:
        return TextID::Schreiben_Datei_schreibgeschuetzt;
    case platform::WriteRefusal::Denied:
        return TextID::Schreiben_Keine_Rechte;
    case platform::WriteRefusal::LocksRefused:
        return TextID::Schreiben_Keine_Sperren;
    case platform::WriteRefusal::LockHeld:
        return TextID::Schreiben_Datei_gesperrt;
    case platform::WriteRefusal::NotAFile:
        return TextID::Schreiben_Keine_Datei;
    case platform::WriteRefusal::DanglingLink:
        return TextID::Schreiben_Verknuepfung_ohne_Ziel;
    case platform::WriteRefusal::InvalidText:
        return TextID::Schreiben_Ungueltiger_Wert;
    case platform::WriteRefusal::Replaced:
        return TextID::Schreiben_Ordner_ersetzt;
    // None and Failed fall through to the general write error.
    case platform::WriteRefusal::None:
    case platform::WriteRefusal::Failed:
        break;
    }
    return TextID::Schreiben_Fehler;
}

} // namespace

SettingsReport::SettingsReport(Notify notify) : m_notify(std::move(notify)) {
    if (!m_notify) {
        m_notify = [](const platform::UserMessage& message) {
            platform::notifyUser(message);
        };
    }
}

void SettingsReport::waitForTexts() {
    m_waiting = true;
}

void SettingsReport::setTexts(Texts texts) {
    m_texts = std::move(texts);
    m_waiting = false;
    // The queue is emptied before telling, and m_waiting is already false, so nothing told here is
    // queued again.
    const auto waited = std::exchange(m_waitingReports, {});
    for (const auto& setting : waited) {
        tell(setting);
    }
}

void SettingsReport::unsaved(const UnsavedSetting& setting) {
    if (m_waiting) {
        m_waitingReports.push_back(setting);
        return;
    }
    tell(setting);
}

void SettingsReport::tell(const UnsavedSetting& setting) {
    const std::string text = words(setting);
    // A switch or a start that fails the same way again tells nothing new.
    if (!m_told.insert(text).second) {
        return;
    }
    m_notify({text, "", platform::MessageIcon::Exclamation});
}

std::string SettingsReport::reason(const platform::WriteOutcome& outcome) const {
    std::string text = m_texts(reasonText(outcome));
    // An obstacle's path is added after the reason, through the Schreiben_Im_Weg text.
    if (!outcome.obstacle.empty()) {
        text += "; " + filled(m_texts(TextID::Schreiben_Im_Weg), {fullName(outcome.obstacle)});
    }
    return text;
}

std::string SettingsReport::words(const UnsavedSetting& setting) const {
    const std::string ini = fullName(setting.iniFile);
    const std::string store = setting.userStore ? fullName(*setting.userStore) : std::string();
    // No texts yet, or a text that fills to nothing, falls back to the fixed message below.
    if (m_texts) {
        const std::string text =
            setting.userStore
                ? filled(m_texts(TextID::Einstellung_an_keinem_Ort_gespeichert),
                         {ini, reason(setting.ini), store, reason(setting.store)})
                : filled(m_texts(TextID::Einstellung_nicht_gespeichert), {ini, reason(setting.ini)});
        if (!text.empty()) {
            return text;
        }
    }
    return "Fehler beim Schreiben der Datei: " + ini + (setting.userStore ? ", " + store : std::string());
}

} // namespace orvik::common
