#include "ProgramConnection.h"

#include "objects/Application.h"

namespace shell {

void ProgramConnection::connect(orvik::objects::Application& application) {
    application.OpenConnection(false);
    m_window.showConnectionState();
    if (application.LoggedIn()) {
        m_window.refresh();
        m_window.loggedIn();
    }
    m_window.loadFavourites();
}

void ProgramConnection::disconnect(orvik::objects::Application& application) {
    application.CloseConnection();
    m_window.forgetResults();
    // The steel came from the closed connection: no page may go on showing it. A later login brings the
    // remembered one back when the settings say so.
    m_window.forgetSteel();
    m_window.refresh();
}

void ProgramConnection::connectToNewFolder(orvik::objects::Application& application) {
    application.CloseConnection();
    m_window.forgetResults(); // the results came from the old folder's database
    m_window.newSearch();     // so did the remembered steel: its ids name rows of that database
    connect(application);
    if (!application.LoggedIn()) {
        m_window.refresh();
        m_window.tellMissingDatabase();
    }
}

} // namespace shell
