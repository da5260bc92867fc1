/*
 * Implements the main window's dialogs. Each show call builds its dialog on the stack, runs it
 * modally with exec, and destroys it when the call returns. Message boxes come from the context's
 * services when it has them, otherwise from this object's own Qt message boxes. Settings come from
 * the held location, whose report takes choices that could not be stored. showOptions turns the
 * dialog's state after exec into the outcome the main window follows.
 */
#include "ProgramDialogs.h"

#include "common/ProgrammSettings.h"
#include "dlgOptionen.h"
#include "dlgSteuerdatei.h"
#include "frmNewVersion.h"
#include "frmPrintSettings.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/DialogLanguage.h"

namespace shell::dialogs {

ProgramDialogs::ProgramDialogs(dlgInfo::Version version, orvik::common::SettingsLocation settings,
                               UrlOpener open)
    : m_version(version), m_settings(std::move(settings)), m_open(std::move(open)),
      m_ownMessages(std::make_unique<platform::qt::QtMessageBoxes>()) {}

ProgramDialogs::~ProgramDialogs() = default;

platform::qt::MessageBoxes& ProgramDialogs::messages(const contract::DialogContext& context) {
    // The context's boxes win, so a fake set handed in by a test reaches every dialog.
    return context.services.messageBoxes != nullptr ? *context.services.messageBoxes : *m_ownMessages;
}

ProgramDialogs::OptionsOutcome ProgramDialogs::showOptions(const contract::DialogContext& context) {
    dlgOptionen dialog(orvik::common::ProgrammSettings(m_settings), context.parent, context.language,
                       &messages(context), context.services.fileDialogs);
    OptionsOutcome outcome;
    // Connected before exec, because the signal fires inside the dialog's Ok handler while it
    // runs; outcome outlives the dialog, which ends with this call.
    QObject::connect(&dialog, &dlgOptionen::ElementInputVariantChanged,
                     [&outcome] { outcome.elementInputVariantChanged = true; });
    dialog.exec();
    // Read after exec: after Cancel nothing was written, so this flag stays false.
    outcome.enSuppressChanged = dialog.HasEnSuppressChanged();
    outcome.databasePathChanged = dialog.DatabasePathChanged();
    return outcome;
}

void ProgramDialogs::showAbout(const contract::DialogContext& context) {
    dlgInfo dialog(context.parent, context.language, messages(context), m_version, m_open);
    dialog.exec();
}

void ProgramDialogs::showNewEditionNotice(const contract::DialogContext& context) {
    // At start the program hands the language it starts in; German is the language's own default.
    const auto language = context.language != nullptr ? context.language->Language() : 0;
    frmNewVersion dialog(context.parent, context.language, language, messages(context), m_open);
    dialog.exec();
}

void ProgramDialogs::showSupplierExport(const contract::DialogContext& context, const QString& file) {
    // Without a current steel no dialog opens.
    if (!context.material) {
        return;
    }
    dlgSteuerdatei dialog(context.parent, context.language, &messages(context), context.material, file,
                          &m_settings.report());
    dialog.exec();
}

void ProgramDialogs::showPrintSettings(const contract::DialogContext& context) {
    if (!context.material) {
        return;
    }
    // A copy, so the caller's context keeps its own services while the print dialog gets the
    // chosen message boxes and the location's report.
    auto withMessages = context;
    withMessages.services.messageBoxes = &messages(context);
    withMessages.settingsReport = &m_settings.report();
    frmPrintSettings dialog(withMessages, orvik::common::ProgrammSettings(m_settings).ApplicationPath());
    dialog.exec();
}

} // namespace shell::dialogs
