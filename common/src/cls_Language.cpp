/*
 * Translates standalone texts and the captions of forms and their controls from a language
 * database reached through a TextSource, and writes a form's captions back into that database. The
 * database file is the library's own folder (or one set by setDbPath) plus DatabaseName. The text
 * and control tables open lazily on first use, and only the first failure to open is shown through
 * the notify callback. chooseText picks one column of a found record by the chosen language, the
 * user's own texts and the system language. adjustForm and setFormToDB walk a form's controls by
 * kind, building each lookup key from the control name, a suffix and an index.
 */
#include "common/cls_Language.h"

#include "SystemLanguage.h"
#include "common/Helper.h"
#include "common/LanguageDatabase.h"
#include "common/LanguageForm.h"
#include "common/TextSource.h"
#include "platform/UserNotifier.h"

#include <algorithm>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvik::common {

namespace {

/// Blanks only, as the runtime's Trim sees them.
bool isBlank(std::string_view text) {
    // An empty string counts as blank too, since all_of over nothing is true; tabs and other
    // whitespace make a text non-blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // Only ASCII a to z are raised, independent of locale; bytes above 127 pass through
        // unchanged.
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

std::string withSeparator(std::string folder) {
    // An empty folder stays empty, so the database name is then resolved against the working
    // directory.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

/// The folder of the file that holds this library, where Language.mdb lies unless told otherwise.
std::string libraryFolder() {
    // dladdr on the address of a static object in this library yields the path of the shared
    // object that holds it; on failure the folder is empty.
    Dl_info info{};
    static const int anchor = 0;
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return withSeparator(std::filesystem::path(info.dli_fname).parent_path().string());
}

/// Whether this user can save into a database file: the file takes writes, and so does its folder, where
/// the database keeps its journal. The mode is looked at as well, since root passes every access check.
bool writable(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return true; // a missing file is reported when the editor opens it
    }
    const auto folder = std::filesystem::path(file).parent_path();
    // All three must hold: the owner write bit, effective write access to the file, and write
    // access to its folder; a bare file name has an empty parent and is checked against ".".
    return (info.st_mode & S_IWUSR) != 0 && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string indexed(const std::string& name, std::int32_t index) {
    // An index of -1 means none: ("Label1", -1) gives "Label1", ("Label1", 3) gives "Label1(3)".
    return index == -1 ? name : name + "(" + std::to_string(index) + ")";
}

} // namespace

cls_Language::cls_Language(std::unique_ptr<TextSource> source, SystemLanguage systemLanguage, Notify notify)
    : m_source(std::move(source)), m_systemLanguage(std::move(systemLanguage)), m_notify(std::move(notify)),
      m_dbPath(libraryFolder()) {
    // Empty callbacks are replaced so later calls never have to test them.
    if (!m_systemLanguage) {
        m_systemLanguage = GetSystemLanguageName;
    }
    if (!m_notify) {
        m_notify = [](const platform::UserMessage& message) {
            platform::notifyUser(message);
        };
    }
}

cls_Language::cls_Language(platform::db::DBEngine engine)
    : cls_Language(std::make_unique<LanguageDatabase>(std::move(engine))) {}

cls_Language::~cls_Language() = default;

void cls_Language::setDbPath(const std::string& folder) {
    // Once either table has been opened the folder is fixed, so later opens use the same file.
    if (m_databaseOpened) {
        return;
    }
    m_dbPath = Helper::Backslash(folder);
}

std::string cls_Language::databaseFile() const {
    return m_dbPath + std::string(DatabaseName);
}

void cls_Language::reportFailure(const std::string& text) {
    // Only the first failure of this instance is shown; later ones are silently dropped.
    if (m_failureReported) {
        return;
    }
    m_failureReported = true;
    m_notify({text, std::string(LibraryTitle), platform::MessageIcon::Critical});
}

bool cls_Language::openTextTable() {
    if (m_source->textTableOpen()) {
        return true;
    }
    try {
        m_source->openTextTable(databaseFile());
        m_databaseOpened = true;
    } catch (const std::exception& e) {
        reportFailure(e.what());
    }
    // The result comes from the source's own state after the attempt, not from whether the open
    // threw.
    return m_source->textTableOpen();
}

bool cls_Language::openControlTable() {
    if (m_source->controlTableOpen()) {
        return true;
    }
    try {
        m_source->openControlTable(databaseFile());
        m_databaseOpened = true;
    } catch (const std::exception& e) {
        reportFailure(e.what());
    }
    return m_source->controlTableOpen();
}

// Opens both tables up front and ignores the results; any failure has already been reported once.
void cls_Language::createRecordsetsImmediately() {
    static_cast<void>(openTextTable());
    static_cast<void>(openControlTable());
}

bool cls_Language::isSysLangEnglish() const {
    return upper(m_systemLanguage()) == "ENGLISH";
}
namespace {

std::int32_t languageOfName(const std::string& englishName) {
    const std::string name = upper(englishName);
    // Any name other than French or German, including an empty one, maps to English.
    return name == "FRENCH"   ? cls_Language::French
           : name == "GERMAN" ? cls_Language::German
                              : cls_Language::English;
}

} // namespace

std::int32_t cls_Language::systemLanguage() const {
    return languageOfName(m_systemLanguage());
}

// Reads the platform's language name directly rather than the function given to the constructor.
std::int32_t cls_Language::localeLanguage() {
    return languageOfName(GetSystemLanguageName());
}

bool cls_Language::isSysLangFrance() const {
    return upper(m_systemLanguage()) == "FRENCH";
}
bool cls_Language::isSysLangGerman() const {
    return upper(m_systemLanguage()) == "GERMAN";
}
bool cls_Language::isSysLangOther() const {
    const std::string name = upper(m_systemLanguage());
    return name != "ENGLISH" && name != "FRENCH" && name != "GERMAN";
}

// Three steps, each taken only while the text is still blank: the user's own text, then the
// selected language's column, then the system language's column. Example: with German selected, a
// selfdefine of "  " and no German text on a French system, the French column is returned. All
// blank gives a blank result.
std::string cls_Language::chooseText(const TextRecord& record) const {
    std::string text;
    // A user-defined language has no column of its own: it shows the user's texts, then English.
    const bool preferSelfDefined = m_useSelfDefined || m_language == UserDefined;
    if (preferSelfDefined && record.selfdefine) {
        text = *record.selfdefine;
    }
    if (isBlank(text)) {
        const std::optional<std::string>* column = nullptr;
        switch (m_language) {
        case German:
            column = &record.german;
            break;
        case French:
            column = &record.france;
            break;
        case English:
        case UserDefined:
            column = &record.english;
            break;
        // An unknown language number picks no column and leaves the fallback to the system
        // language.
        default:
            break;
        }
        if (column != nullptr && column->has_value()) {
            text = **column;
        }
    }
    if (isBlank(text)) {
        const std::optional<std::string>* column = nullptr;
        if (isSysLangEnglish() || isSysLangOther()) {
            column = &record.english;
        } else if (isSysLangFrance()) {
            column = &record.france;
        } else {
            column = &record.german;
        }
        if (column->has_value()) {
            text = **column;
        }
    }
    return text;
}

std::string cls_Language::getTextFromDB(TextID id) {
    try {
        if (!openTextTable()) {
            return {};
        }
        const std::optional<TextRecord> record = m_source->findText(static_cast<std::int32_t>(id));
        // No record for the id gives an empty string.
        return record ? chooseText(*record) : std::string();
    } catch (const std::exception&) {
        // A seek that fails is a missing text; only a database that cannot be opened is reported.
        return {};
    }
}

std::string cls_Language::getControlText(const std::string& formId, const std::string& controlName,
                                         const std::string& defaultText, std::int32_t index) {
    // An empty default returns at once without a lookup, so controls without a caption never reach
    // the database.
    if (defaultText.empty()) {
        return {};
    }
    std::optional<TextRecord> record;
    try {
        record = m_source->findControl(formId, indexed(controlName, index));
    } catch (const std::exception&) {
        // A seek that fails leaves this caption as it was; the next caption is looked up anew.
        return defaultText;
    }
    // A found record can still yield an empty text, which then replaces the caption.
    return record ? chooseText(*record) : defaultText;
}

void cls_Language::adjustForm(LanguageForm& form) {
    try {
        const std::vector<FormControl*> controls = form.controls();
        // A form without controls is left untouched, its own caption included.
        if (controls.empty() || !openControlTable()) {
            return;
        }
        const std::string formId = form.name();
        try {
            // The form is looked up with its own name as both form and control name and no index.
            form.setCaption(getControlText(formId, formId, form.caption(), -1));
        } catch (const std::exception&) {
            // The caption stays as it was.
        }
        for (FormControl* control : controls) {
            try {
                adjustControl(formId, *control);
            } catch (const std::exception&) {
                // Silently: one report per failed step would be a message box per caption. This control
                // keeps what it has; the others go on.
            }
        }
    } catch (const std::exception&) {
        // The form stays as it was.
    }
}

void cls_Language::adjustControl(const std::string& formId, FormControl& control) {
    const std::string name = control.name();
    switch (control.kind()) {
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
        auto& c = dynamic_cast<CaptionControl&>(control);
        // Controls outside an indexed group are looked up by their bare name.
        c.setCaption(getControlText(formId, name, c.caption(), control.index().value_or(-1)));
        return;
    }
    case ControlKind::MenuItem: {
        auto& c = dynamic_cast<CaptionControl&>(control);
        // A menu item outside an indexed group has no index to look up: it keeps its caption.
        if (const std::optional<std::int32_t> index = control.index()) {
            c.setCaption(getControlText(formId, name, c.caption(), *index));
        }
        return;
    }
    case ControlKind::TabStrip:
    case ControlKind::TabControl: {
        auto& c = dynamic_cast<TabsControl&>(control);
        // TabStrip tabs are keyed from 1 and TabControl tabs from 0: the second tab of "Tabs" is
        // "Tabs(2)" on a strip and "Tabs(1)" on a tab control.
        const std::int32_t base = control.kind() == ControlKind::TabStrip ? 1 : 0;
        for (std::int32_t tab = 0; tab < c.tabCount(); ++tab) {
            c.setTabCaption(tab, getControlText(formId, name, c.tabCaption(tab), tab + base));
        }
        return;
    }
    case ControlKind::Grid: {
        auto& c = dynamic_cast<GridControl&>(control);
        if (c.rows() < 1) {
            return;
        }
        const auto heading = [&](std::int32_t row, std::int32_t offset) {
            for (std::int32_t col = 0; col < c.cols(); ++col) {
                std::string text = c.textMatrix(row, col);
                // A blank heading is passed as a single space because an empty default would skip
                // the lookup in getControlText.
                if (isBlank(text)) {
                    text = " ";
                }
                c.setTextMatrix(row, col, getControlText(formId, name + "_Col", text, col + offset));
            }
        };
        heading(0, 0);
        // A second fixed row is keyed with an offset of 2000: column 3 of row 1 of "Grid" looks up
        // "Grid_Col(2003)".
        if (c.fixedRows() > 1 && c.rows() > 1) {
            heading(1, 2000);
        }
        return;
    }
    case ControlKind::ListBar: {
        auto& c = dynamic_cast<ListBarControl&>(control);
        for (std::int32_t group = 0; group < c.groupCount(); ++group) {
            // Groups and items are keyed by their own indexes, not their positions:
            // "Bar_Group2_ListItem5".
            const std::string groupId = name + "_Group" + std::to_string(c.groupIndex(group));
            c.setGroupCaption(group, getControlText(formId, groupId, c.groupCaption(group), -1));
            for (std::int32_t item = 0; item < c.itemCount(group); ++item) {
                const std::string itemId = groupId + "_ListItem" + std::to_string(c.itemIndex(group, item));
                c.setItemText(group, item, getControlText(formId, itemId, c.itemText(group, item), -1));
            }
        }
        return;
    }
    case ControlKind::Toolbar: {
        auto& c = dynamic_cast<ToolbarControl&>(control);
        for (std::int32_t button = 0; button < c.buttonCount(); ++button) {
            // Buttons and their menu entries are keyed by their keys, as in "Tools_ButtonSave".
            const std::string buttonId = name + "_Button" + c.buttonKey(button);
            c.setButtonCaption(button, getControlText(formId, buttonId, c.buttonCaption(button), -1));
            for (std::int32_t entry = 0; entry < c.menuCount(button); ++entry) {
                const std::string entryId = buttonId + "_Buttonmenue" + c.menuKey(button, entry);
                c.setMenuText(button, entry, getControlText(formId, entryId, c.menuText(button, entry), -1));
            }
        }
        return;
    }
    case ControlKind::Other:
        return;
    }
}

void cls_Language::showSettingsDialog() {
    // The editor shows a real language's texts; the program keeps running in the user's own language,
    // so the service goes back to it however the editor ends.
    struct Restore {
        cls_Language& service;
        std::int32_t language;
        ~Restore() { service.m_language = language; }
    } const restore{*this, m_language};
    // A read-only database is refused before the editor opens, with the database file put into the
    // message.
    if (!writable(databaseFile())) {
        std::string text = getTextFromDB(TextID::Eigene_Texte_schreibgeschuetzt);
        if (text.empty()) {
            text = "Die eigenen Texte können hier nicht gespeichert werden: '%1' ist für diesen Benutzer "
                   "schreibgeschützt.";
        }
        // Only the first "%1" is replaced.
        const auto mark = text.find("%1");
        if (mark != std::string::npos) {
            text.replace(mark, 2, databaseFile());
        }
        m_notify({text, std::string(LibraryTitle), platform::MessageIcon::Exclamation});
        return;
    }
    // A user-defined language has no column, so the editor works with the system language's number
    // until the guard restores it.
    if (m_language == UserDefined) {
        m_language = systemLanguage();
    }
    // Without a dialog callback nothing is shown, but the language is still restored.
    if (m_settingsDialog) {
        m_settingsDialog(*this);
    }
}

void cls_Language::setFormToDB(LanguageForm& form) {
    // Only a form that is a window is written.
    if (!form.isWindow()) {
        return;
    }
    try {
        if (!openControlTable()) {
            return;
        }
        const std::string formId = form.name();
        // The form's record carries its width; this is the same key that adjustForm looks up.
        addControlRecord(formId, formId, form.caption(), -1, form.width());
        for (const FormControl* control : form.controls()) {
            writeControl(formId, *control);
        }
        m_notify({formId + " wurde in Language.mdb eingestellt", std::string(LibraryTitle),
                  platform::MessageIcon::Information});
    } catch (const std::exception& e) {
        // Unlike reportFailure, every failure while writing is shown, each time.
        m_notify({e.what(), std::string(LibraryTitle), platform::MessageIcon::Critical});
    }
}

void cls_Language::writeControl(const std::string& formId, const FormControl& control) {
    const std::string name = control.name();
    switch (control.kind()) {
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
        const auto& c = dynamic_cast<const CaptionControl&>(control);
        addControlRecord(formId, name, c.caption(), control.index().value_or(-1), control.width());
        return;
    }
    case ControlKind::MenuItem: {
        const auto& c = dynamic_cast<const CaptionControl&>(control);
        // Separators carry no text; a menu item outside an indexed group is written without index.
        if (c.caption() != "-") {
            addControlRecord(formId, name, c.caption(), control.index().value_or(-1), 0);
        }
        return;
    }
    case ControlKind::TabStrip:
    case ControlKind::TabControl: {
        const auto& c = dynamic_cast<const TabsControl&>(control);
        const std::int32_t base = control.kind() == ControlKind::TabStrip ? 1 : 0;
        for (std::int32_t tab = 0; tab < c.tabCount(); ++tab) {
            // Uses the same 1-based or 0-based tab numbering as adjustControl.
            addControlRecord(formId, name, c.tabCaption(tab), tab + base, 0);
        }
        return;
    }
    case ControlKind::Grid: {
        const auto& c = dynamic_cast<const GridControl&>(control);
        if (c.rows() < 1) {
            return;
        }
        for (std::int32_t col = 0; col < c.cols(); ++col) {
            // Only the heading row 0 is written, each column with its width, keyed by column
            // number from 0.
            addControlRecord(formId, name + "_Col", c.textMatrix(0, col), col, c.colWidth(col));
        }
        return;
    }
    case ControlKind::ListBar: {
        const auto& c = dynamic_cast<const ListBarControl&>(control);
        for (std::int32_t group = 0; group < c.groupCount(); ++group) {
            const std::string groupId = name + "_Group" + std::to_string(c.groupIndex(group));
            addControlRecord(formId, groupId, c.groupCaption(group), -1, 0);
            for (std::int32_t item = 0; item < c.itemCount(group); ++item) {
                addControlRecord(formId, groupId + "_ListItem" + std::to_string(c.itemIndex(group, item)),
                                 c.itemText(group, item), -1, 0);
            }
        }
        return;
    }
    case ControlKind::Toolbar: {
        const auto& c = dynamic_cast<const ToolbarControl&>(control);
        // Empty texts and "-" separators are skipped.
        const auto hasText = [](const std::string& text) {
            return !text.empty() && text != "-";
        };
        for (std::int32_t button = 0; button < c.buttonCount(); ++button) {
            const std::string buttonId = name + "_Button" + c.buttonKey(button);
            if (!c.buttonIsSeparator(button) && hasText(c.buttonCaption(button))) {
                addControlRecord(formId, buttonId, c.buttonCaption(button), -1, 0);
            }
            for (std::int32_t entry = 0; entry < c.menuCount(button); ++entry) {
                if (hasText(c.menuText(button, entry))) {
                    addControlRecord(formId, buttonId + "_ButtonMenue" + c.menuKey(button, entry),
                                     c.menuText(button, entry), -1, 0);
                }
            }
        }
        return;
    }
    case ControlKind::Other:
        return;
    }
}

void cls_Language::addControlRecord(const std::string& formId, const std::string& controlName,
                                    const std::string& text, std::int32_t index, std::int32_t width) {
    // The editor's columns leave room for the grid's own margin.
    const std::int32_t storedWidth = width > 180 ? width - 180 : width;
    // The result of addControl is discarded.
    static_cast<void>(m_source->addControl(formId, indexed(controlName, index), text, storedWidth));
}

} // namespace orvik::common
