/*
 * Hands the dialogs their captions and texts through the relay's text service, names their
 * controls, and reads and writes the per-user settings store. A missing relay, or a relay without
 * a service, passes a null service on to the contract functions. A store that cannot be read
 * yields the fallback. A store that cannot be written is reported, not thrown.
 */
#include "DialogSupport.h"

#include "common/SettingsReport.h"
#include "platform/CallError.h"
#include "platform/UserSettings.h"
#include "shell/contract/Captions.h"
#include "shell/contract/DialogLanguage.h"
#include "shell/contract/WindowServices.h"

#include <QWidget>

namespace shell::dialogs {

namespace {

// A null relay and a relay whose text service was never set both give nullptr.
orvik::common::cls_Language* service(contract::DialogLanguage* language) {
    return language != nullptr ? language->LanguageClass().get() : nullptr;
}

} // namespace

void adjustCaptions(contract::DialogLanguage* language, QWidget& dialog) {
    contract::adjustCaptions(service(language), dialog);
}

QString textOf(contract::DialogLanguage* language, orvik::common::TextID id, const QString& fallback) {
    return contract::textOf(service(language), id, fallback);
}

QString programTitle() {
    return QString::fromLatin1(contract::ProgramTitle);
}

void nameControl(QWidget& widget, const char* name, int index) {
    widget.setObjectName(QString::fromLatin1(name));
    // A negative index leaves a single control; 0 and up add an index property, so the labels
    // named lblAnzeige 0 to 3 and 10 share one name.
    if (index >= 0) {
        widget.setProperty("index", index);
    }
}

QString storedSetting(const char* section, const char* key, const QString& fallback) {
    // Only CallError is caught, and it turns an unreadable store into the fallback.
    try {
        return QString::fromStdString(
            platform::GetSetting(SettingsApplication, section, key, fallback.toStdString()));
    } catch (const platform::CallError&) {
        return fallback;
    }
}

void storeSetting(orvik::common::SettingsReport* report, const char* section, const char* key,
                  const QString& value) {
    const auto outcome = platform::writeSetting(SettingsApplication, section, key, value.toStdString());
    if (outcome) {
        return;
    }
    // The choice is lost for the next run only; the user learns which file would not take it, and why.
    const orvik::common::UnsavedSetting unsaved{
        platform::userSettingsFile(SettingsApplication).value_or(SettingsApplication), outcome, std::nullopt};
    if (report != nullptr) {
        report->unsaved(unsaved);
        return;
    }
    // With no report handed in, a temporary report tells the user at once.
    orvik::common::SettingsReport().unsaved(unsaved);
}

} // namespace shell::dialogs
