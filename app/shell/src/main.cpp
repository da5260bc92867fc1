// The program Graukant_2007.
#include "IdleReport.h"
#include "MessageBoxNotifier.h"
#include "ProgramDialogs.h"
#include "ProgramLanguage.h"
#include "ProgramPanels.h"
#include "ProgramVersion.h"
#include "QtServices.h"
#include "StartUp.h"
#include "common/ProgrammSettings.h"
#include "common/SettingsLocation.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "platform/HeapTuning.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::keepFreedHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Graukant 2007"));

    shell::QtMessageBoxes messageBoxes;
    // From here on the libraries' messages reach the user in the program's message box.
    const platform::ScopedUserNotifier notifier(std::make_shared<shell::MessageBoxNotifier>(&messageBoxes));
    // The folder byte for byte as the system names it: a name that is not UTF-8 is kept as it is.
    const auto programFolder = orvik::common::SettingsLocation::runningProgramFolder();
    if (!programFolder) {
        messageBoxes.show(
            nullptr,
            QStringLiteral("The program cannot find its own folder (/proc/self/exe cannot be read)."),
            QStringLiteral("Graukant 2007"), shell::MessageBoxes::Icon::Critical,
            shell::MessageBoxes::Buttons::Ok);
        return 1;
    }
    // The settings of this copy, beside itself, whatever copy the per-user store names.
    const shell::ProgramFiles files = shell::StartUp::programFiles(*programFolder);

    shell::QtFileDialogs fileDialogs;
    std::unique_ptr<shell::frmMain> window;
    // Until the main window's application object owns the language, the one the start reads.
    const shell::ProgramLanguage language(window,
                                          static_cast<std::int32_t>(files.settings().CurrentLanguage()));
    shell::DesktopHelp help(
        [&language] { return language.number(); },
        [files](std::int32_t number) { return QString::fromStdString(files.HelpFile(number).string()); },
        messageBoxes);
    shell::QtErrorWindow errorWindow(
        files.programFolder(), [&language] { return language.number(); },
        [&language] { return language.texts(); }, &fileDialogs, &messageBoxes,
        [&window]() -> std::pair<QString, QString> {
            if (!window || !window->Application()) {
                return {};
            }
            QString service;
            try {
                service = QString::fromStdString(window->Application()->ServiceVersion());
            } catch (const std::exception&) {
            }
            return {QString::fromStdString(window->Application()->Version()), service};
        });
    shell::dialogs::ProgramDialogs dialogs(
        {shell::ProgramVersion::Major, shell::ProgramVersion::Minor, shell::ProgramVersion::Revision},
        files.location());
    shell::frmMain::Services services{&messageBoxes, &fileDialogs, &errorWindow, &help, &dialogs};
    window = shell::StartUp::run(files, services, shell::programPanels(&errorWindow));
    // Start-up is measured up to where the program first waits for the user.
    const shell::IdleReport idleReport(window.get());
    const int result = QApplication::exec();
    window.reset();
    return result;
}
