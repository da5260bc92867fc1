#include "StartUp.h"

#include "MissingDatabase.h"
#include "StartCounter.h"
#include "common/Helper.h"
#include "common/ProgrammSettings.h"
#include "common/SettingsReport.h"
#include "common/cls_Language.h"
#include "frmSplash.h"
#include "objects/Application.h"
#include "platform/CallError.h"
#include "shell/contract/Captions.h"
#include "shell/contract/DialogLanguage.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace shell {
namespace {

using orvik::common::ProgrammSettings;

QString title() {
    return QString::fromLatin1(contract::ProgramTitle);
}

/// What keeps the INI file from being read at start, in words naming the file; nothing when it is an
/// ordinary file. The text service is not open yet: the words are the program's own, as they always were.
std::optional<QString> iniProblem(const std::filesystem::path& ini) {
    struct stat info {};
    if (::stat(ini.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        const char* what =
            S_ISDIR(info.st_mode) ? "a folder stands at its name" : "it is not an ordinary file";
        return QStringLiteral("The local INI file %1 cannot be read: %2.")
            .arg(QString::fromStdString(ini.string()), QString::fromLatin1(what));
    }
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(ini.c_str(), &link) != 0) {
        return QStringLiteral("Local INI file missing. Please reinstall!");
    }
    const QString reason = error == ELOOP    ? QStringLiteral("its symbolic links lead round in a circle")
                           : error == ENOENT ? QStringLiteral("its symbolic link leads to no file")
                                             : QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("The local INI file %1 cannot be read: %2.")
        .arg(QString::fromStdString(ini.string()), reason);
}

/// Tells once that the saved language named none and the program runs in the system's, in that language.
void tellSetAsideLanguage(frmMain& window, const frmMain::Services& services) {
    const auto setAside = window.Application()->SetAsideLanguage();
    if (!setAside || services.messageBoxes == nullptr) {
        return;
    }
    const QString text = contract::textOf(
        window.Application()->LanguageObject().get(), orvik::common::TextID::Sprache_unbekannt,
        QStringLiteral("The language number %1 in the settings does not exist; the program runs in the "
                       "system's language."));
    services.messageBoxes->show(&window, text.arg(*setAside), title(), MessageBoxes::Icon::Exclamation,
                                MessageBoxes::Buttons::Ok);
}

} // namespace

void StartUp::countStart(std::int32_t today, ProgrammSettings settings, contract::ShellDialogs* dialogs,
                         const contract::DialogContext& context) {
    const auto count = StartCounter::next(today, settings.AppCounter());
    if (!count) {
        return;
    }
    if (count->showNotice && dialogs != nullptr) {
        dialogs->showNewEditionNotice(context);
    }
    settings.AppCounter(count->counter);
}

std::unique_ptr<frmMain> StartUp::run(const std::filesystem::path& programFolder, frmMain::Services services,
                                      contract::PanelFactory factory, bool showSplash) {
    return run(programFiles(programFolder), services, std::move(factory), showSplash);
}

ProgramFiles StartUp::programFiles(const std::filesystem::path& programFolder) {
    auto report = std::make_shared<orvik::common::SettingsReport>();
    report->waitForTexts();
    return ProgramFiles(orvik::common::SettingsLocation(programFolder, std::move(report)));
}

std::unique_ptr<frmMain> StartUp::run(const ProgramFiles& files, frmMain::Services services,
                                      contract::PanelFactory factory, bool showSplash) {
    const auto settings = files.settings();
    try {
        files.settings().ApplicationPath(files.programFolder().string());
    } catch (const platform::CallError&) {
        // The per-user store cannot be written: only the tools that look up the copy started last
        // miss this one; the program keeps to its own folder, and the start goes on.
    }
    files.DeletePrintDatabase();
    if (const auto problem = iniProblem(files.localIniFile()); problem && services.messageBoxes != nullptr) {
        services.messageBoxes->show(nullptr, *problem, title(), MessageBoxes::Icon::Critical,
                                    MessageBoxes::Buttons::Ok);
    }
    // The workgroup file GK2007.LG beside the program is taken by the object model's engine from the
    // program folder stored above, before any database is opened.
    // The language the program starts in, read once here for the notice; from the main window on the
    // application object owns it.
    contract::DialogLanguage startLanguage;
    const auto saved = static_cast<std::int32_t>(settings.CurrentLanguage());
    startLanguage.setLanguage(
        orvik::common::isNamedLanguage(saved) ? saved : orvik::common::cls_Language::localeLanguage());
    contract::DialogContext noticeContext;
    noticeContext.language = &startLanguage;
    countStart(orvik::common::Helper::GetDateAsLong(), settings, services.dialogs, noticeContext);

    std::unique_ptr<frmSplash> splash;
    if (showSplash) {
        splash = std::make_unique<frmSplash>(services.messageBoxes);
        splash->setLanguage(startLanguage.Language());
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
    }
    auto window = std::make_unique<frmMain>(services, std::move(factory), files);
    if (splash) {
        QObject::connect(window.get(), &frmMain::InitializeStep, splash.get(), &frmSplash::InitializeStep);
    }
    window->Load();
    window->show();
    frmSplash::closeInTime(std::move(splash), *window);
    tellSetAsideLanguage(*window, services);

    if (!window->Application()->LoggedIn() && services.messageBoxes != nullptr) {
        const auto answer = services.messageBoxes->show(
            window.get(), MissingDatabaseText(window->Application()->Language().value(), settings), title(),
            MessageBoxes::Icon::Exclamation, MessageBoxes::Buttons::YesNo);
        if (answer == MessageBoxes::Answer::Yes) {
            window->ShowOptions();
        }
    }
    return window;
}

} // namespace shell
