#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QComboBox;
class QIcon;
class QWidget;

namespace platform::qt {
class MessageBoxes;
}

namespace orvik::common::editor {

/// The window and shell helpers of the common library: drop-down sizes of combo boxes, centring a
/// window, the screen size, the about box, opening a document with its program and picking a folder.
/// Lengths are in twips (15 per pixel), as the windows give them. Stateless.
class WindowHelper {
public:
    /// Opens a document or address with the desktop; true when the desktop took it.
    using Opener = std::function<bool(const QString& address)>;
    /// Asks for a folder with this title; "" when cancelled.
    using FolderPicker = std::function<QString(QWidget* owner, const QString& title)>;

    /// Sets the width of the combo box's open list; 0 makes it as wide as the combo box.
    static void SetDropWidth(QWidget* parent, std::int32_t lNew_DropWidth, QComboBox* combo);
    /// When `parent` is a window: the combo box and its open list together take `dropHeight`, as a
    /// combo box's window of that height does, the list as many whole rows as fit below the field, and
    /// the list is as wide as the combo box.
    static void SetComboHeightWidth(QWidget* parent, QComboBox* combo, std::int32_t dropHeight);
    /// The about box with the application's name, a further text and the icon given.
    static void ShowInfo(QWidget* owner, const QString& sApp, const QString& sSonstig, const QIcon& lIcon,
                         platform::qt::MessageBoxes& messages);
    /// The number told when the desktop has no program for an address (the shell's "no association").
    static constexpr std::int32_t NoProgram = 31;
    /// How long the desktop's opener may take to say that it failed; one still running then has
    /// started a program that runs on.
    static constexpr std::chrono::milliseconds OpenerAnswersWithin{2000};

    /// Opens a file or link with its program. Returns the shell's code: above 32 when it was opened,
    /// 0 after a failure, which is shown to the user with why in the running `language` (0 German,
    /// 1 French, else English) and the file or address, and, in the title "Fehlernummer: ", its
    /// number (NoProgram when the opener only said no).
    static int StartHTML(const QString& sSide, platform::qt::MessageBoxes& messages, std::int32_t language,
                         const Opener& open = {});
    /// The desktop's opener: true when it took the address; a missing local file and the opener's
    /// failure (its exit status and what it said) throw platform::CallError.
    static bool openWithDesktop(const QString& address);
    /// The folder the user picks, or "" when he cancels.
    static QString GetFolder(QWidget* owner, const FolderPicker& pick = {});
    /// The primary screen's height and width in twips.
    static void GetScreenHeightWidth(std::int32_t& lHoehe, std::int32_t& lBreite);
    /// Keeps a window within the available area of its screen whatever its designed size: a window
    /// larger than the area (its frame included) is made smaller now and when it is shown, and one
    /// shown reaching beyond the area is moved into it; a maximised window is left as it is. A panel
    /// inside a window is left as it is.
    static void FitToScreen(QWidget* window);
    /// Centres a window on its screen; a panel inside a window is left where it is.
    static void Center_Form(QWidget* frm);
};

} // namespace orvik::common::editor
