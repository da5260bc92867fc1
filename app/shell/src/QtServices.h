#pragma once

#include "QtPlatform.h"
#include "shell/contract/ErrorWindow.h"
#include "shell/contract/FileDialogs.h"
#include "shell/contract/HelpViewer.h"

#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

class QFileDialog;

namespace orvik::common {
class cls_Language;
}

namespace shell {

class frmError;

/// The real file dialogs of Qt.
class QtFileDialogs final : public contract::FileDialogs {
public:
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString folder(QWidget* parent, const QString& title, const QString& start) override;

private:
    /// Shows the dialog with its list in the program's language; the file chosen, empty when none.
    static QString chosen(QFileDialog& dialog);
};

/// The help pages of the current language in the desktop's browser, at the section of the context
/// number. `language` gives the running language and `helpFile` the page of a language at each call;
/// `open` opens an address (by default the desktop's opener; a test records it). A page that cannot
/// be opened is told in the running language in a message box that names its file.
class DesktopHelp final : public contract::HelpViewer {
public:
    using Language = std::function<std::int32_t()>;
    using HelpFile = std::function<QString(std::int32_t language)>;
    using Open = std::function<bool(const QString& address)>;

    DesktopHelp(Language language, HelpFile helpFile, MessageBoxes& messages, Open open = {});
    void showHelp(int contextId) override;
    /// The address of a context: the page with the number as its anchor; the contents for 0.
    [[nodiscard]] static QUrl address(const QString& helpFile, int contextId);

private:
    Language m_language;
    HelpFile m_helpFile;
    MessageBoxes& m_messages;
    Open m_open;
};

/// The error window shown modally over the main window, its buttons in the running language, its
/// captions from the text service once there is one (before the main window there is none).
class QtErrorWindow final : public contract::ErrorWindow {
public:
    using Versions = std::function<std::pair<QString, QString>()>;
    using Language = std::function<std::int32_t()>;
    using Texts = std::function<orvik::common::cls_Language*()>;

    QtErrorWindow(std::filesystem::path programFolder, Language language, Texts texts,
                  contract::FileDialogs* fileDialogs, MessageBoxes* messages, Versions versions);
    void ShowErrorForm(QWidget* parent, const QString& modul, const QString& procedure, std::int32_t number,
                       const QString& description) override;
    /// The window as ShowErrorForm shows it, before its fields are filled.
    [[nodiscard]] std::unique_ptr<frmError> window(QWidget* parent) const;

private:
    std::filesystem::path m_programFolder;
    Language m_language;
    Texts m_texts;
    contract::FileDialogs* m_fileDialogs;
    MessageBoxes* m_messages;
    Versions m_versions;
};

} // namespace shell
