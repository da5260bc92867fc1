#pragma once

namespace orvik::objects {
class Application;
}

namespace shell {

/// What the main window does when the user switches the language, in its order. The running language
/// belongs to the application object, which tells the text service, the object model, the settings,
/// Qt's texts and help; this class decides whether there is anything to switch and brings the
/// window after it: the relay is told before and after, the lists of an open connection are read
/// again in the new language and the open steel is reopened (the one open, whatever the settings
/// could keep of it). The language menu's marks end on the running language in every case, also
/// when a step throws. Throws what the window's steps throw.
class LanguageSwitch {
public:
    /// The main window's steps of a switch.
    class Window {
    public:
        virtual ~Window() = default;
        /// Exactly the language given is checked in the language menu.
        virtual void markLanguage(int language) = 0;
        /// The windows' relay is told that the language is about to change.
        virtual void beforeChange() = 0;
        /// The pick lists are read again from the connection (the selection left as it is).
        virtual void reloadLists() = 0;
        /// The open steel is opened again, in the new language.
        virtual void reopenSteel() = 0;
        /// Captions, status, relay, favourites and layout follow the new language.
        virtual void afterChange() = 0;
        /// The user's own texts were turned on or off: captions, relay and favourites follow, and the
        /// menu offers the other choice.
        virtual void selfDefinedChanged(bool on) = 0;
    };

    explicit LanguageSwitch(Window& window) noexcept : m_window(window) {}

    /// Switches `application` to `language` (0 German, 1 French, 2 English, 3 user-defined).
    void change(orvik::objects::Application& application, int language);
    /// Turns the user's own texts on or off: saved in the settings for the next start and told to the
    /// text service; the running language stays as it is.
    void useSelfDefined(orvik::objects::Application& application, bool on);

private:
    Window& m_window;
};

} // namespace shell
