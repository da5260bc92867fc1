#pragma once

namespace orvik::objects {
class Application;
}

namespace shell {

/// What the main window does when the connection to the databases opens or closes, in its order.
/// The connection belongs to the application object; this class opens and closes it and brings the
/// window after it: whatever came from a closed connection (combined results, the material list, the
/// open steel) is forgotten before the window shows the new state, and a login refreshes menus, lists
/// and the remembered steel. Throws what the window's steps throw.
class ProgramConnection {
public:
    /// The main window's steps.
    class Window {
    public:
        virtual ~Window() = default;
        /// The status bar says whether the program is logged in.
        virtual void showConnectionState() = 0;
        /// Menus, toolbar, list bar and lists follow the connection's state (a login brings back the
        /// remembered steel when the settings say so).
        virtual void refresh() = 0;
        /// A login: the captions are read again from the connection's texts and the selection has focus.
        virtual void loggedIn() = 0;
        virtual void loadFavourites() = 0;
        /// The combined results and the material list, which belong to the connection that made them.
        virtual void forgetResults() = 0;
        /// No steel is open on any page; the settings keep the remembered one.
        virtual void forgetSteel() = 0;
        /// No steel is open and none is remembered.
        virtual void newSearch() = 0;
        /// The database folder holds no database: the user is told what was looked for.
        virtual void tellMissingDatabase() = 0;
    };

    explicit ProgramConnection(Window& window) noexcept : m_window(window) {}

    void connect(orvik::objects::Application& application);
    void disconnect(orvik::objects::Application& application);
    /// The user chose another database folder: the program connects there at once, without a restart;
    /// the steel remembered came from the old folder's database and is forgotten.
    void connectToNewFolder(orvik::objects::Application& application);

private:
    Window& m_window;
};

} // namespace shell
