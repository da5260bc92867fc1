/*
 * Builds and runs the modal editor of user-defined texts for a language object.
 * showLanguageSettings gives the list window and its edit window help keys, copies the language
 * number and database location into the list window, opens the data, translates both windows and
 * waits in exec. languageSettingsDialog wraps this as the language's settings callback, making new
 * text data on each call.
 */
#include "common/editor/LanguageSettingsDialog.h"

#include "HelpKey.h"
#include "common/editor/LanguageEditorData.h"
#include "common/editor/frmBigEdit.h"
#include "common/editor/frmLanguageSetting.h"
#include "common/qt/QtLanguageForm.h"

namespace orvik::common::editor {

void showLanguageSettings(orvik::common::cls_Language& language, LanguageEditorData& data,
                          platform::qt::MessageBoxes& messages, QWidget* parent,
                          const WindowHelper::Opener& openHelp) {
    frmLanguageSetting settings(data, messages, parent);
    // Declared after its parent, so it is destroyed first and leaves the parent's children before
    // the parent goes.
    frmBigEdit bigEdit(&settings);
    // The help file of the library's windows is the one the service was given.
    const auto help = [&language, &messages, &openHelp] {
        // Without a help file the help key does nothing.
        if (!language.helpFile().empty()) {
            static_cast<void>(WindowHelper::StartHTML(QString::fromStdString(language.helpFile()), messages,
                                                      language.Language(), openHelp));
        }
    };
    new HelpKey(settings, help);
    new HelpKey(bigEdit, help);
    settings.setLanguage(language.Language());
    settings.setDbPath(language.dbPath());
    settings.setDbName(std::string(orvik::common::cls_Language::DatabaseName));
    settings.init_dlg();
    orvik::common::qt::QtLanguageForm settingsForm(settings);
    language.adjustForm(settingsForm);
    orvik::common::qt::QtLanguageForm bigEditForm(bigEdit);
    language.adjustForm(bigEditForm);
    // Must be set before exec, since entering a cell opens its row in this window.
    settings.setBigEdit(&bigEdit);
    settings.exec();
}

orvik::common::cls_Language::SettingsDialog languageSettingsDialog(LanguageEditorDataFactory data,
                                                                   platform::qt::MessageBoxes& messages,
                                                                   QWidget* parent,
                                                                   WindowHelper::Opener openHelp) {
    // The message boxes are held by reference and must outlive the callback.
    return [data = std::move(data), &messages, parent,
            openHelp = std::move(openHelp)](orvik::common::cls_Language& language) {
        const std::unique_ptr<LanguageEditorData> texts = data();
        // A factory that yields no data means no dialog opens.
        if (texts) {
            showLanguageSettings(language, *texts, messages, parent, openHelp);
        }
    };
}

} // namespace orvik::common::editor
