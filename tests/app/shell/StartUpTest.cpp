/*
 * Tests the shell's start-up in two ways: plain checks of StartCounter, ProgramFiles and the
 * splash, and full runs of StartUp::run against a ProgramFolder in a temporary folder. Each full
 * run gets the folder, the fakes' services, an empty third argument and a flag that is true only
 * in the splash test. The fakes record every box, dialog and notice, and the tests compare those
 * records with what the start should have told the user. Two tests instead launch the built
 * program as a process, set GK_QUIT_WHEN_IDLE, and read what it prints on standard output.
 */
#include "StartUp.h"

#include "ListBar.h"
#include "MessageBoxNotifier.h"
#include "ProgramFiles.h"
#include "ShellFakes.h"
#include "StartCounter.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "frmSplash.h"
#include "objects/Application.h"
#include "platform/Profile.h"
#include "platform/UserNotifier.h"
#include "shell/contract/DialogLanguage.h"
#include "test_support/Files.h"
#include "test_support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <vector>

using orvik::common::ProgrammSettings;
using shelltest::FakeMessageBoxes;
using shelltest::ProgramFolder;

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // today is a yyyymmdd date and stored the count so far. Nothing is counted before 20100701.
    // The notice comes at 1 and at multiples of ten up to 100, so 110 shows none. The largest int
    // stays as it is instead of overflowing.
    void counterShowsTheNoticeOnFirstAndEveryTenthStart_data() {
        QTest::addColumn<int>("today");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("notice");
        QTest::newRow("before the first day") << 20100630 << 0 << false << 0 << false;
        QTest::newRow("on the first day") << 20100701 << 0 << true << 1 << true;
        QTest::newRow("second start") << 20240101 << 1 << true << 2 << false;
        QTest::newRow("ninth start") << 20240101 << 8 << true << 9 << false;
        QTest::newRow("tenth start") << 20240101 << 9 << true << 10 << true;
        QTest::newRow("twentieth start") << 20240101 << 19 << true << 20 << true;
        QTest::newRow("hundredth start") << 20240101 << 99 << true << 100 << true;
        QTest::newRow("past the hundredth") << 20240101 << 109 << true << 110 << false;
        QTest::newRow("largest counter stays") << 20240101 << 2147483647 << true << 2147483647 << false;
    }

    void counterShowsTheNoticeOnFirstAndEveryTenthStart() {
        QFETCH(int, today);
        QFETCH(int, stored);
        QFETCH(bool, counted);
        QFETCH(int, next);
        QFETCH(bool, notice);
        // Returns an empty optional when the start is not counted, so counter and showNotice are
        // only read when it holds a value.
        const auto count = shell::StartCounter::next(today, stored);
        QCOMPARE(count.has_value(), counted);
        if (count) {
            QCOMPARE(count->counter, next);
            QCOMPARE(count->showNotice, notice);
        }
    }

    void helpPageFollowsTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("page");
        QTest::newRow("German") << 0 << u"velmo2007_german.html"_qs;
        QTest::newRow("French") << 1 << u"velmo2007_french.html"_qs;
        QTest::newRow("English") << 2 << u"velmo2007_english.html"_qs;
        // Language 3 has no page of its own and falls back to the English one.
        QTest::newRow("user-defined") << 3 << u"velmo2007_english.html"_qs;
    }

    void helpPageFollowsTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, page);
        // Only paths are built from this folder; it need not exist.
        const shell::ProgramFiles files("/opt/gk");
        QCOMPARE(QString::fromStdString(files.HelpFile(language).filename().string()), page);
    }

    void splashProgressStopsAtItsEnd() {
        shell::frmSplash splash;
        // Twenty steps past the end check that progress is capped at Steps.
        for (int step = 0; step < shell::frmSplash::Steps + 20; ++step) {
            splash.InitializeStep();
        }
        QCOMPARE(splash.progress(), shell::frmSplash::Steps);
        // Saves an image of the finished splash into the build folder to look at.
        QVERIFY(splash.grab().save(QStringLiteral(GK_BUILD_DIR "/splash.png")));
    }

    void splashShowsThePublisherAndOpensItsAddress() {
        shelltest::FakeMessageBoxes messages;
        std::vector<QString> opened;
        // The opener only records the address instead of starting a browser; returning true
        // reports success.
        shell::frmSplash splash(&messages, [&opened](const QString& address) {
            opened.push_back(address);
            return true;
        });
        const QStringList block = splash.addressBlock().split(u'\n');
        QCOMPARE(block.size(), 5); // company, street, postcode and town, phone, fax
        QVERIFY(block.at(3).startsWith(u"Tel."_qs));
        QVERIFY(block.at(4).startsWith(u"Fax"_qs));
        auto* url = splash.findChild<QLabel*>(u"lblURL"_qs);
        QVERIFY(url != nullptr);
        QVERIFY(url->text().contains(splash.webAddress()));
        QVERIFY(url->isVisibleTo(&splash));
        // Emitting linkActivated acts as a click on the address.
        emit url->linkActivated(splash.webAddress());
        QCOMPARE(opened, std::vector<QString>{splash.webAddress()});
        QVERIFY(messages.shown.empty());
    }

    // Long enough on screen to read and click the address, also when the main window loads fast; it
    // goes by itself, and with the main window at the latest.
    void theSplashStaysAWhileAfterTheMainWindowShows() {
        // Finds a visible splash among the top-level widgets, or returns null when none is
        // showing.
        const auto splashShown = [] {
            for (auto* widget : QApplication::topLevelWidgets()) {
                if (auto* splash = qobject_cast<shell::frmSplash*>(widget); splash && splash->isVisible()) {
                    return splash;
                }
            }
            return static_cast<shell::frmSplash*>(nullptr);
        };
        const ProgramFolder folder;
        // Stores this folder as the application path in the settings named by
        // LastStartedProgram(), as the other full-start tests do before run.
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).ApplicationPath(folder.program().string());
        shelltest::Services fakes;
        QElapsedTimer started;
        started.start();
        auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, true);
        QVERIFY(window->isVisible());
        // On a machine so busy that the start itself outlasted the splash's time, the splash has rightly
        // gone already; what is checked then is only that it stayed its time.
        const auto shownAtLeast = shell::frmSplash::ShownAtLeast.count();
        // Leaves 500 ms of slack: with ShownAtLeast at 3000 ms, a start of 2500 ms or more counts
        // as having outlasted the splash.
        const bool startOutlastedSplash = started.elapsed() >= shownAtLeast - 500;
        if (auto* splash = splashShown()) {
            QVERIFY(splash->findChild<QLabel*>(u"lblURL"_qs)->isVisible());
            QVERIFY(splash->progress() > 0);
            // A reconnect is no start-up: the splash does not follow its steps.
            const int progress = splash->progress();
            // Disconnecting must leave the splash's progress where it was.
            window->Disconnect();
            QCOMPARE(splash->progress(), progress);
        } else {
            QVERIFY2(startOutlastedSplash, "the splash went before its time");
        }
        // The splash must then close by itself within 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(splashShown() == nullptr, 10000);
        // Leaves 50 ms of slack for timer granularity when checking that the splash stayed its
        // minimum time.
        QVERIFY(started.elapsed() >= shownAtLeast - 50);

        started.restart();
        // Assigning the new window destroys the previous one.
        window = shell::StartUp::run(folder.program(), fakes.services(), {}, true);
        QVERIFY(splashShown() != nullptr || started.elapsed() >= shownAtLeast - 500);
        // Destroying the main window closes a splash that is still showing at once.
        window.reset();
        QVERIFY(splashShown() == nullptr);
    }

    // A message of the libraries shown while the splash is the active window stays open, for the user
    // to read, after the splash has gone on its close timer, and the splash takes nothing it does not own.
    void aMessageOverTheSplashOutlivesIt() {
        // A plain QObject takes the main window's place in closeInTime.
        QObject mainWindow;
        auto splash = std::make_unique<shell::frmSplash>();
        splash->show();
        splash->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
        QPointer<shell::frmSplash> watched = splash.get();
        // closeInTime takes ownership of the splash; `watched` turns null once the splash is
        // deleted.
        shell::frmSplash::closeInTime(std::move(splash), mainWindow);
        bool openAfterTheSplash = false;
        // notifier.show below blocks in the modal box's event loop, so this zero-delay timer runs
        // while that box is open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 10000);
            QTest::qWait(500); // whatever the splash left to do later has run
            openAfterTheSplash = box->isVisible();
            // Return closes the box, which lets show return and the checks below run.
            QTest::keyClick(box, Qt::Key_Return);
        });
        shell::QtMessageBoxes boxes;
        shell::MessageBoxNotifier notifier(&boxes);
        notifier.show({"Fehler beim Schreiben der Datei: /nirgends/Graukant2007.ini",
                       {},
                       platform::MessageIcon::Exclamation});
        QVERIFY(watched.isNull());
        QVERIFY(openAfterTheSplash);
    }

    void startRemovesLeftOverPrintDatabaseAndCountsTheStart() {
        // A count of 9 makes this the tenth start, so one notice is expected and the counter goes
        // to 10.
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase, {}, 9);
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).ApplicationPath(folder.program().string());
        const shell::ProgramFiles files(folder.program());
        { std::ofstream(files.PrintDatabasePath()) << "left over"; }
        QVERIFY(std::filesystem::exists(files.PrintDatabasePath()));
        shelltest::Services fakes;
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        QVERIFY(!std::filesystem::exists(files.PrintDatabasePath()));
        QCOMPARE(fakes.dialogs.notices, 1);
        QCOMPARE(ProgrammSettings(ProgrammSettings::LastStartedProgram()).AppCounter(), 10);
        QVERIFY(window->Application()->LoggedIn());
        QVERIFY(fakes.messageBoxes.shown.empty());
        QVERIFY(fakes.errorWindow.shown.empty());
        QVERIFY(window->isVisible());
        QCOMPARE(window->currentPage(), 1);
    }

    void missingIniIsReportedAndTheStartGoesOn() {
        const ProgramFolder folder(ProgramFolder::Ini::Missing);
        shelltest::Services fakes;
        // Ok answers the box about the missing INI; No answers the box that comes after it.
        fakes.messageBoxes.answers = {FakeMessageBoxes::Answer::Ok, FakeMessageBoxes::Answer::No};
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        QVERIFY(fakes.messageBoxes.shown.size() >= 1);
        QCOMPARE(fakes.messageBoxes.shown.front().text, u"Local INI file missing. Please reinstall!"_qs);
        QCOMPARE(fakes.messageBoxes.shown.front().icon, FakeMessageBoxes::Icon::Critical);
        QVERIFY(window->isVisible());
    }

    void whatStandsAtTheInisNameInsteadOfAFileIsToldAsItIs() {
        struct Case {
            const char* name;
            std::function<void(const std::filesystem::path&)> plant;
            QString reason;
        };
        // Each case puts something other than a regular file at the INI's name, and each message
        // must give its own reason.
        const std::vector<Case> cases = {
            {"a folder", [](const auto& ini) { std::filesystem::create_directory(ini); },
             u"a folder stands at its name"_qs},
            {"a symbolic-link loop",
             [](const auto& ini) {
                 // Two relative links pointing at each other form the loop velmo2007.ini →
                 // velmo2007.ini.2 → velmo2007.ini.
                 std::filesystem::create_symlink(ini.filename().string() + ".2", ini);
                 std::filesystem::create_symlink(ini.filename(), ini.string() + ".2");
             },
             u"its symbolic links lead round in a circle"_qs},
            {"a link to nothing", [](const auto& ini) { std::filesystem::create_symlink("gone.ini", ini); },
             u"its symbolic link leads to no file"_qs},
        };
        for (const auto& c : cases) {
            // Each case gets a fresh folder, so what one case plants cannot affect the next.
            const ProgramFolder folder(ProgramFolder::Ini::Missing);
            const auto ini = std::filesystem::path(folder.program().string()) / "velmo2007.ini";
            c.plant(ini);
            shelltest::Services fakes;
            fakes.messageBoxes.answers = {FakeMessageBoxes::Answer::Ok, FakeMessageBoxes::Answer::No};
            const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
            QVERIFY2(fakes.messageBoxes.shown.size() >= 1, c.name);
            QCOMPARE(fakes.messageBoxes.shown.front().text,
                     u"The local INI file %1 cannot be read: %2."_qs.arg(QString::fromStdString(ini.string()),
                                                                         c.reason));
            QVERIFY(window->isVisible());
        }
    }

    void aLanguageNumberNoLanguageHasIsToldOnceAndTheProgramRunsInTheSystemsLanguage() {
        // Sets the system language to English, so the fallback language checked below is English.
        const test_support::ScopedLocale english(".", "en_US.UTF-8");
        // Each saved number is checked on its own start.
        for (const char* saved : {"7", "-1", "4"}) {
            const ProgramFolder folder;
            // Writes the bad number over the Language=0 the INI started with.
            QVERIFY(platform::writeProfileString("Global", "Language", saved,
                                                 folder.program() / "velmo2007.ini"));
            shelltest::Services fakes;
            const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
            QCOMPARE(window->Application()->Language().value(), orvik::common::cls_Language::English);
            // Exactly one box, naming the saved number as it was written.
            QCOMPARE(
                fakes.messageBoxes.texts(),
                QStringList{u"The language number %1 in the settings does not exist; the program runs in "
                            u"the system's language."_qs.arg(QLatin1String(saved))});
            QVERIFY(fakes.errorWindow.shown.empty());
            QVERIFY(window->Application()->LoggedIn());
        }
    }

    void aReadOnlyInstallationStartsAndSwitchesWithoutABoxAndTheCounterStillCounts() {
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase, {}, 9);
        // Makes the program folder read-only, so the INI and anything else written there cannot
        // change during the test.
        const test_support::ScopedReadOnlyFolder readOnly(folder.program());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        // The tenth start shows the notice, the eleventh does not, although the INI file keeps 9.
        for (const int notices : {1, 0}) {
            shelltest::Services fakes;
            // Sends platform notices into the fake boxes, so a warning about a failed write would
            // appear in texts().
            const platform::ScopedUserNotifier notifier(
                std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
            const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
            QVERIFY(window->Application()->LoggedIn());
            QCOMPARE(fakes.dialogs.notices, notices);
            // Switches the language on each start (1 on the first, 0 on the second), which writes
            // a setting without opening any box.
            window->ChangeLanguage(notices == 1 ? 1 : 0);
            QCOMPARE(fakes.messageBoxes.texts(), QStringList{});
        }
        // Settings read through this location give 11 after the two starts, while the read-only
        // INI itself keeps 9.
        QCOMPARE(ProgrammSettings(orvik::common::SettingsLocation(folder.program())).AppCounter(), 11);
    }

    void aSettingNoPlaceTookIsToldOnceInTheChosenLanguageNamingBothPlaces() {
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase, {}, 9);
        const auto ini = QString::fromStdString((folder.program() / "velmo2007.ini").string());
        // A plain file stands where the per-user config folder should be, so that store cannot be
        // written either.
        const auto notAFolder = folder.program().parent_path() / "config-is-a-file";
        std::ofstream(notAFolder) << "not a folder";
        const test_support::ScopedEnv brokenStore("XDG_CONFIG_HOME", notAFolder.string());
        // The per-user settings file path the message must name next to the INI.
        const auto store = QString::fromStdString((notAFolder / "graukant2007" / "settings.ini").string());
        const test_support::ScopedReadOnlyFolder readOnly(folder.program());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        shelltest::Services fakes;
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        QVERIFY(window->Application()->LoggedIn());
        // The start count and the steel of the last run: one message, in the language of the start.
        QCOMPARE(fakes.messageBoxes.shown.size(), std::size_t{1});
        // Switching to French and then to English tells the message once more in each of those
        // languages; returning to French tells nothing new, so three messages in all.
        window->ChangeLanguage(1);
        window->ChangeLanguage(2);
        window->ChangeLanguage(1);
        const QStringList told = fakes.messageBoxes.texts();
        QCOMPARE(told.size(), 3);
        const QString starts[] = {u"Die Einstellung konnte weder in '"_qs,
                                  u"Le paramètre n'a pu être enregistré ni dans '"_qs,
                                  u"The setting could be saved neither in '"_qs};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(told[i].startsWith(starts[i]), qPrintable(told[i]));
            // Every message names both the INI and the per-user store.
            QVERIFY2(told[i].contains(ini) && told[i].contains(store), qPrintable(told[i]));
        }
        for (const auto& box : fakes.messageBoxes.shown) {
            QCOMPARE(box.icon, FakeMessageBoxes::Icon::Exclamation);
        }
    }

    void aLanguageTheProgramFolderCannotKeepShowsAtTheNextStart() {
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase);
        const test_support::ScopedReadOnlyFolder readOnly(folder.program());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        {
            shelltest::Services fakes;
            const platform::ScopedUserNotifier notifier(
                std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
            const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
            // Language 1 is French, so the first entry of mnuZeile becomes "&Fichier".
            window->ChangeLanguage(1);
            QCOMPARE(window->menuItem(u"mnuZeile"_qs, 0)->text(), u"&Fichier"_qs);
        }
        shelltest::Services fakes;
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        // The read-only INI could not keep the choice, yet the second start still comes up in
        // French, in the menus, in both language objects and in the default QLocale.
        QCOMPARE(window->menuItem(u"mnuZeile"_qs, 0)->text(), u"&Fichier"_qs);
        QCOMPARE(window->dialogLanguage().Language(), 1);
        QCOMPARE(window->languageClass()->Language(), 1);
        QCOMPARE(QLocale().language(), QLocale::French);
    }

    void anUnreadableTextDatabaseIsToldAtStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        // Both rows carry empty content; only `present` decides whether an empty file is written.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        // A file that begins with another database format's header, not SQLite's.
        QTest::newRow("not SQLite") << QByteArray("Standard Jet DB\0\0\0\0", 19) << true;
        // 8192 random bytes stand in for a damaged file.
        QTest::newRow("damaged") << QByteArray::fromStdString(test_support::randomBytes(8192)) << true;
    }

    void anUnreadableTextDatabaseIsToldAtStart() {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        const ProgramFolder folder;
        const auto file = folder.program() / "Daten" / "Language.mdb";
        // Removes the copy ProgramFolder made, so the "missing" row leaves no file at all.
        std::filesystem::remove(file);
        if (present) {
            test_support::writeBytes(file, content.toStdString());
        }
        shelltest::Services fakes;
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        QVERIFY(window->isVisible());
        // Exactly one box, marked critical, that names the file's full path.
        QCOMPARE(fakes.messageBoxes.shown.size(), std::size_t{1});
        QVERIFY2(fakes.messageBoxes.shown.front().text.contains(QString::fromStdString(file.string())),
                 qPrintable(fakes.messageBoxes.shown.front().text));
        QCOMPARE(fakes.messageBoxes.shown.front().icon, FakeMessageBoxes::Icon::Critical);
    }

    void withoutDatabaseTheUserIsToldWhereAndConnectsAfterChoosingIt() {
        const ProgramFolder folder(ProgramFolder::Ini::WithoutDatabase);
        shelltest::Services fakes;
        // Acts as the user choosing the built databases in the options dialog: both paths are
        // written with a trailing slash, and the outcome reports a changed database path.
        fakes.dialogs.onOptions = [&folder] {
            ProgrammSettings settings(ProgrammSettings::LastStartedProgram());
            settings.Datenbankpfad((folder.databases() + u'/').toStdString());
            settings.FilterDbPath((folder.databases() + u'/').toStdString());
            shell::contract::ShellDialogs::OptionsOutcome outcome;
            outcome.databasePathChanged = true;
            return outcome;
        };
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        // One box, naming both database files and the INI in which the paths are kept.
        QCOMPARE(fakes.messageBoxes.shown.size(), std::size_t{1});
        const QString told = fakes.messageBoxes.shown.front().text;
        QVERIFY2(told.contains(u"Graukant.MDB"_qs) && told.contains(u"Filter.mdb"_qs), qPrintable(told));
        QVERIFY2(told.contains(QString::fromStdString(
                     ProgrammSettings(ProgrammSettings::LastStartedProgram()).LocalIniFile().string())),
                 qPrintable(told));
        // The default Yes answer to that box opens the options once.
        QCOMPARE(fakes.dialogs.options, 1);
        QVERIFY(window->Application()->LoggedIn());
        // Once connected, entry 9 of mnuDatei is on and entry 8 is off, the reverse of the test
        // that gives no answer.
        QVERIFY(window->menuItem(u"mnuDatei"_qs, 9)->isEnabled());
        QVERIFY(!window->menuItem(u"mnuDatei"_qs, 8)->isEnabled());
        QVERIFY(window->listBar().isEnabled());
    }

    // A benchmark starts the program and reads its memory at the idle window and once the list's count
    // is in: the program says when, and stays until its input ends.
    void theProgramSaysWhenItIsIdleAndEndsWithItsInput_data() {
        QTest::addColumn<QString>("quitWhen");
        QTest::addColumn<QString>("said");
        // "1" makes the program stop at the idle window, "counted" once the count is in; `said` is
        // exactly what it should print by then.
        QTest::addRow("at the idle window") << u"1"_qs << u"idle\n"_qs;
        QTest::addRow("once the count is in") << u"counted"_qs << u"idle\ncounted\n"_qs;
    }
    void theProgramSaysWhenItIsIdleAndEndsWithItsInput() {
        QFETCH(QString, quitWhen);
        QFETCH(QString, said);
        // A count of 1000 makes this start the 1001st, which is past the hundredth and shows no
        // notice dialog that would wait for an answer.
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase, {}, 1000);
        const QString program = QString::fromStdString((folder.program() / "Graukant_2007").string());
        // The program is copied into the folder, so it finds its INI beside it.
        QVERIFY(QFile::copy(QStringLiteral(GK_BIN_DIR "/Graukant_2007"), program));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"GK_QUIT_WHEN_IDLE"_qs, quitWhen);
        // The offscreen platform lets the program run without a display.
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        process.setProcessEnvironment(environment);
        process.start(program, {});
        QVERIFY(process.waitForStarted());
        QByteArray out;
        // Reads until as many lines as expected have arrived, waiting up to 120 s for each chunk.
        while (out.count('\n') < said.count(u'\n') && process.waitForReadyRead(120000)) {
            out += process.readAllStandardOutput();
        }
        QCOMPARE(QString::fromUtf8(out), said);
        // The program must still be running 1.5 s after printing its lines.
        QVERIFY2(!process.waitForFinished(1500), "ended before its input did");
        // Closing its standard input ends its input; it must then exit normally with code 0.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // An archive unpacked with Latin-1 names: the folder's "Ü" is the single byte 0xDC. The program
    // finds its INI file there (started through a link, as a menu entry may), counts the start in
    // it and writes nothing into the working folder.
    void aProgramFolderWhoseNameIsNotUtf8IsUsedByteForByte() {
        const ProgramFolder folder(ProgramFolder::Ini::WithDatabase, {}, 1000);
        // The literal is split so that the hex escape stops at DC; written as "\xDCfung", the
        // escape would also take in the hex digit "f".
        const auto latin1 = folder.program().parent_path() / std::string("Pr\xDC"
                                                                         "fung");
        std::filesystem::rename(folder.program(), latin1);
        // The temporary folder cannot remove a name that is not UTF-8: removed here, byte for byte.
        const struct RemovedAtEnd {
            std::filesystem::path path;
            ~RemovedAtEnd() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } removed{latin1};
        std::filesystem::copy_file(GK_BIN_DIR "/Graukant_2007", latin1 / "Graukant_2007");
        QTemporaryDir work;
        const auto link = std::filesystem::path(work.path().toStdString()) / "graukant";
        // The program is started through a link in another folder, so it has to follow the link to
        // find its own folder.
        std::filesystem::create_symlink(latin1 / "Graukant_2007", link);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"GK_QUIT_WHEN_IDLE"_qs, u"1"_qs);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.path());
        process.start(QString::fromStdString(link.string()), {});
        QVERIFY(process.waitForStarted());
        QByteArray out;
        while (!out.contains('\n') && process.waitForReadyRead(30000)) {
            out += process.readAllStandardOutput();
        }
        process.closeWriteChannel();
        // Closing input after the idle line must make the program end within 30 s.
        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            process.kill(); // a message box waits for an answer no one gives
            process.waitForFinished();
        }
        QCOMPARE(QString::fromUtf8(out), u"idle\n"_qs);
        QVERIFY(ended);
        // The count of 1000 became 1001 in the INI inside the Latin-1 folder.
        QCOMPARE(platform::readProfileString("AppStart", "Count", "", latin1 / "velmo2007.ini"),
                 std::string("1001"));
        QVERIFY(!QFile::exists(work.filePath(u"velmo2007.ini"_qs)));
    }

    void withoutDatabaseAndNoAnswerEverythingButConnectingIsOff() {
        const ProgramFolder folder(ProgramFolder::Ini::WithoutDatabase);
        shelltest::Services fakes;
        // No to the question about the databases, so the options dialog never opens.
        fakes.messageBoxes.answers = {FakeMessageBoxes::Answer::No};
        const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
        QCOMPARE(fakes.dialogs.options, 0);
        QVERIFY(!window->Application()->LoggedIn());
        QVERIFY(!window->listBar().isEnabled());
        // Without a connection, entries 1 and 3 of mnuZeile and entries 6 and 9 of mnuDatei are
        // off, while entries 8 and 11 of mnuDatei stay on.
        QVERIFY(!window->menuItem(u"mnuZeile"_qs, 1)->isEnabled());
        QVERIFY(!window->menuItem(u"mnuZeile"_qs, 3)->isEnabled());
        QVERIFY(window->menuItem(u"mnuDatei"_qs, 8)->isEnabled());
        QVERIFY(!window->menuItem(u"mnuDatei"_qs, 9)->isEnabled());
        QVERIFY(!window->menuItem(u"mnuDatei"_qs, 6)->isEnabled());
        QVERIFY(window->menuItem(u"mnuDatei"_qs, 11)->isEnabled());
    }
};

#include "StartUpTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(StartUpTest)
