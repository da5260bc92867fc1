// Opening and closing the connection in the main window's order: what came from a closed connection
// is forgotten after it closed, a login refreshes the window, a folder without databases is told.
#include "ProgramConnection.h"

#include "ShellFakes.h"
#include "objects/Application.h"
#include "platform/UserNotifier.h"

#include <QTest>

namespace {

/// The window's steps, written down with the connection's state at each.
class Steps final : public shell::ProgramConnection::Window {
public:
    // Keeps a reference to the application so that each step can record whether the connection was
    // logged in when the window was called.
    explicit Steps(const orvik::objects::Application& application) : m_application(application) {}
    void showConnectionState() override { note("state"); }
    void refresh() override { note("refresh"); }
    void loggedIn() override { note("captions"); }
    void loadFavourites() override { note("favourites"); }
    void forgetResults() override { note("results"); }
    void forgetSteel() override { note("steel"); }
    void newSearch() override { note("new search"); }
    void tellMissingDatabase() override { note("missing"); }
    QStringList log;

private:
    // Appends the step's name with " in" or " out", read from LoggedIn() at the moment of the
    // call, so the log holds both the order of the steps and the connection state at each one.
    void note(const char* step) {
        log << QLatin1String(step) + (m_application.LoggedIn() ? u" in"_qs : u" out"_qs);
    }
    const orvik::objects::Application& m_application;
};

// Discards every user message, so a notice about missing databases cannot stop the test.
class Quiet final : public platform::UserNotifier {
public:
    void show(const platform::UserMessage&) override {}
};

// Chooses which ProgramConnection method the test row calls.
enum class Action { Connect, Disconnect, NewFolder };

} // namespace

// Needed so that QTest::addColumn<Action> and QFETCH can carry the enum through the data rows.
Q_DECLARE_METATYPE(Action)

class ProgramConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowFollowsTheConnectionInItsOrder_data() {
        QTest::addColumn<bool>("database");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("a login") << true << Action::Connect
                                 << QStringList{u"state in"_qs, u"refresh in"_qs, u"captions in"_qs,
                                                u"favourites in"_qs};
        // Here the login fails, so the window is only shown the state and the favourites, both
        // logged out; it gets no refresh or captions.
        QTest::addRow("a login without databases")
            << false << Action::Connect << QStringList{u"state out"_qs, u"favourites out"_qs};
        QTest::addRow("a logout") << true << Action::Disconnect
                                  << QStringList{u"results out"_qs, u"steel out"_qs, u"refresh out"_qs};
        QTest::addRow("a new database folder")
            << true << Action::NewFolder
            << QStringList{u"results out"_qs, u"new search out"_qs, u"state in"_qs,
                           u"refresh in"_qs,  u"captions in"_qs,    u"favourites in"_qs};
        // Like a new folder with databases until the reconnect fails; after that the window
        // refreshes logged out and is told last that the databases are missing.
        QTest::addRow("a new folder without databases")
            << false << Action::NewFolder
            << QStringList{u"results out"_qs,    u"new search out"_qs, u"state out"_qs,
                           u"favourites out"_qs, u"refresh out"_qs,    u"missing out"_qs};
    }
    void theWindowFollowsTheConnectionInItsOrder() {
        QFETCH(bool, database);
        QFETCH(Action, action);
        QFETCH(QStringList, steps);
        const shelltest::ProgramFolder folder(database ? shelltest::ProgramFolder::Ini::WithDatabase
                                                       : shelltest::ProgramFolder::Ini::WithoutDatabase);
        const platform::ScopedUserNotifier quiet(std::make_shared<Quiet>());
        const auto application =
            orvik::objects::Application::create(orvik::common::SettingsLocation(folder.program()));
        // Each begins from the state the user meets it in: logged in where the databases are.
        application->OpenConnection(false);
        // OpenConnection logs in exactly when the folder's INI file has a database.
        QCOMPARE(application->LoggedIn(), database);
        // Connect must start logged out, so the open connection is closed first; Disconnect and
        // NewFolder start from the open state.
        if (action == Action::Connect) {
            application->CloseConnection();
        }
        // Created only after the setup, so the log holds only the calls made by the connection
        // under test.
        Steps window(*application);
        shell::ProgramConnection connection(window);
        switch (action) {
        case Action::Connect:
            connection.connect(*application);
            break;
        case Action::Disconnect:
            connection.disconnect(*application);
            break;
        case Action::NewFolder:
            connection.connectToNewFolder(*application);
            break;
        }
        // Compares the whole list, so a missing step, an extra step or a change in order each
        // fails the row.
        QCOMPARE(window.log, steps);
    }
};

#include "ProgramConnectionTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(ProgramConnectionTest)
