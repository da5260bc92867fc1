/*
 * Implements file dialogs, help and the error window on Qt. The three file dialogs each set up a
 * QFileDialog and share chosen, which applies the list texts and runs it modally. DesktopHelp asks
 * its functions for the language and page on each call and passes the address to
 * WindowHelper::StartHTML. ShowErrorForm builds its window through window, fills it and runs it.
 */
#include "QtServices.h"

#include "BusyCursor.h"
#include "FileListTexts.h"
#include "common/cls_Language.h"
#include "common/editor/WindowHelper.h"
#include "frmError.h"
#include "shell/contract/Captions.h"

#include <QFileDialog>
#include <QFileInfo>

namespace shell {

QString QtFileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix when the typed name has none.
    dialog.setDefaultSuffix(defaultSuffix);
    return chosen(dialog);
}

QString QtFileDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

QString QtFileDialogs::folder(QWidget* parent, const QString& title, const QString& start) {
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return chosen(dialog);
}

QString QtFileDialogs::chosen(QFileDialog& dialog) {
    FileListTexts::use(dialog);
    // A cancel or an empty selection gives an empty string.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

DesktopHelp::DesktopHelp(Language language, HelpFile helpFile, MessageBoxes& messages, Open open)
    : m_language(std::move(language)), m_helpFile(std::move(helpFile)), m_messages(messages),
      m_open(std::move(open)) {}

QUrl DesktopHelp::address(const QString& helpFile, int contextId) {
    // A relative help path is made absolute against the working folder before it becomes a file
    // URL.
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    // A negative context goes to the contents: for example, -5 becomes anchor "#0".
    url.setFragment(QString::number(contextId < 0 ? 0 : contextId));
    return url;
}

void DesktopHelp::showHelp(int contextId) {
    // Without a page function, nothing opens and no message is shown.
    if (m_helpFile) {
        const auto language = m_language ? m_language() : 0;
        orvik::common::editor::WindowHelper::StartHTML(address(m_helpFile(language), contextId).toString(),
                                                       m_messages, language, m_open);
    }
}

QtErrorWindow::QtErrorWindow(std::filesystem::path programFolder, Language language, Texts texts,
                             contract::FileDialogs* fileDialogs, MessageBoxes* messages, Versions versions)
    : m_programFolder(std::move(programFolder)), m_language(std::move(language)), m_texts(std::move(texts)),
      m_fileDialogs(fileDialogs), m_messages(messages), m_versions(std::move(versions)) {}

std::unique_ptr<frmError> QtErrorWindow::window(QWidget* parent) const {
    // English (2) is used when no language function was given.
    auto window = std::make_unique<frmError>(m_language ? m_language() : 2, m_fileDialogs, m_messages,
                                             m_versions, parent);
    // Null is passed when there is no text service yet.
    contract::adjustCaptions(m_texts ? m_texts() : nullptr, *window);
    window->setProgramFolder(m_programFolder);
    return window;
}

void QtErrorWindow::ShowErrorForm(QWidget* parent, const QString& modul, const QString& procedure,
                                  std::int32_t number, const QString& description) {
    // Restores the cursor so the modal error window does not appear under a busy cursor.
    BusyCursor::restoreAll();
    const auto shown = window(parent);
    shown->setModul(modul);
    shown->setProdedure(procedure);
    shown->setNumber(number);
    shown->setDescription(description);
    // Runs modally; the window is destroyed when `shown` goes out of scope.
    shown->exec();
}

} // namespace shell
