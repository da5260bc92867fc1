/*
 * Tests the error window and the desktop help through fake file dialogs and message boxes, so no
 * real dialog opens. The window takes a language number, the dialogs, the message boxes and a
 * source of the two component versions. Its fields are set, and saving writes a fixed-layout
 * report to the path the fake dialog answers. Further cases cover the save folder, the message
 * when writing fails, button texts per language, a window built before the main window exists, and
 * how help pages are addressed and how failures to open them are reported.
 */
#include "ErrorReport.h"
#include "ProgramLanguage.h"
#include "QtServices.h"
#include "ShellFakes.h"
#include "common/ProgrammSettings.h"
#include "frmError.h"
#include "frmMain.h"
#include "platform/CallError.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class ErrorWindowTest : public QObject {
    Q_OBJECT

private slots:
    // An ordinary number, a negative one whose minus sign must survive into the report, and an
    // empty description, after which the report still ends in a newline.
    void reportFileHoldsTheVersionsAndTheFourFields_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << 3021 << u"Kein aktueller Datensatz."_qs;
        QTest::newRow("negative number") << -2147217900 << u"Syntaxfehler"_qs;
        QTest::newRow("empty description") << 91 << QString();
    }

    void reportFileHoldsTheVersionsAndTheFourFields() {
        QFETCH(int, number);
        QFETCH(QString, description);
        QTemporaryDir dir;
        shelltest::FakeFileDialogs files;
        files.answer = dir.filePath(u"error.txt"_qs);
        // The lambda supplies only the Objects and Service versions; the program version in the
        // report is not taken from it and reads 5.0001.0000 here.
        shell::frmError window(0, &files, nullptr, [] {
            return std::pair{u"5.01.0003"_qs, u"5.01.0002"_qs};
        });
        window.setModul(u"frmMain"_qs);
        window.setProdedure(u"ActivateMaterial"_qs);
        window.setNumber(number);
        window.setDescription(description);
        // Field 2 shows the number as its decimal text.
        QCOMPARE(window.field(2), QString::number(number));
        window.findChild<QPushButton*>(u"cmdSpeichern"_qs)->click();
        QFile saved(files.answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The exact layout: title and underline, two blank lines, three version lines, a blank
        // line, then Modul, Procedure, Number and Description aligned in one column.
        const QString expected = u"Graukant 2007\n===================\n\n\nProgramm Version:  5.0001.0000\n"
                                 u"Objects Version:  5.01.0003\nService Version: 5.01.0002\n\n"
                                 u"Modul:             frmMain\nProcedure:         ActivateMaterial\n"
                                 u"Number:            "_qs +
                                 QString::number(number) + u"\nDescription:       "_qs + description + u'\n';
        QCOMPARE(QString::fromUtf8(saved.readAll()), expected);
        // Asked exactly once, and with language 0 the save dialog's title is still English.
        QCOMPARE(files.titles(), std::vector<QString>{u"Save Error"_qs});
    }

    void aLongDescriptionShowsWholeInSeveralReadOnlyLines() {
        const QString description =
            u"Cannot open database '/opt/graukant/Datenbank/Graukant.MDB'. A write to it was interrupted and "
            u"its journal '/opt/graukant/Datenbank/Graukant.MDB-journal' is still beside it."_qs;
        // No dialogs and no version source are given, since nothing is saved here.
        shell::frmError window(0, nullptr, nullptr, {});
        window.setDescription(description);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* field = window.findChild<QPlainTextEdit*>(u"txtError"_qs);
        QVERIFY(field != nullptr);
        // The description is the field with index 3, a multi-line read-only editor.
        QCOMPARE(field->property("index").toInt(), 3);
        QVERIFY(field->isReadOnly());
        QCOMPARE(window.field(3), description);
        // Wrapped at the field's width, the whole text is in view: no line scrolls sideways.
        QCOMPARE(field->horizontalScrollBar()->maximum(), 0);
        // At least four lines tall, so this description, once wrapped, stays readable without
        // scrolling sideways.
        QVERIFY(field->height() >= 4 * field->fontMetrics().lineSpacing());
        QVERIFY(window.grab().save(QStringLiteral(GK_BUILD_DIR "/error-window.png")));
    }

    void cancelledDialogWritesNothing() {
        QTemporaryDir dir;
        shelltest::FakeFileDialogs files;
        // files.answer is never set, so the dialog comes back as cancelled; it is still shown once
        // and nothing is written.
        shell::frmError window(2, &files, nullptr, {});
        window.saveReport();
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(files.titles().size(), std::size_t{1});
    }

    void saveDialogStartsInTheFolderTheProgramWritesInto() {
        const shelltest::ProgramFolder folder;
        shelltest::FakeFileDialogs files;
        shell::frmError window(0, &files, nullptr, {});
        window.setProgramFolder(folder.program());
        window.saveReport();
        QCOMPARE(files.asked.size(), std::size_t{1});
        // Compared as canonical paths, so two spellings of the same folder still match.
        QCOMPARE(QDir(files.asked.front().folder).canonicalPath(),
                 QDir(QString::fromStdString(folder.program().string())).canonicalPath());
    }

    void aReportThatCannotBeWrittenSaysWhy_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        // Only the leading sentence is compared exactly; the rest of the message is checked by
        // content.
        QTest::newRow("German") << 0 << u"Der Fehlerbericht konnte nicht gespeichert werden:"_qs;
        QTest::newRow("French") << 1 << u"Le rapport d'erreur n'a pas pu être mémorisé :"_qs;
        QTest::newRow("English") << 2 << u"The error report could not be saved:"_qs;
    }

    void aReportThatCannotBeWrittenSaysWhy() {
        QFETCH(int, language);
        QFETCH(QString, told);
        QTemporaryDir dir;
        shelltest::FakeFileDialogs files;
        // A path under folders that do not exist makes the write fail, so no file appears.
        files.answer = dir.filePath(u"missing/folder/error.txt"_qs);
        shelltest::FakeMessageBoxes messages;
        shell::frmError window(language, &files, &messages, {});
        window.findChild<QPushButton*>(u"cmdSpeichern"_qs)->click();
        QVERIFY(!QFile::exists(files.answer));
        QCOMPARE(messages.shown.size(), std::size_t{1});
        const auto& shown = messages.shown.front();
        QVERIFY2(shown.text.startsWith(told), qPrintable(shown.text));
        QVERIFY(shown.text.contains(files.answer));
        // The reason follows the file's name on a line of its own.
        QVERIFY(!shown.text.section(u'\n', 3).trimmed().isEmpty());
        QCOMPARE(shown.icon, shell::MessageBoxes::Icon::Critical);
        QCOMPARE(shown.title, u"Graukant 2007 - Error"_qs);
    }

    void buttonsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("save");
        QTest::newRow("German") << 0 << u"&Speichern"_qs;
        QTest::newRow("French") << 1 << u"&Mémoriser"_qs;
        QTest::newRow("English") << 2 << u"&Save"_qs;
        // Language 3, user-defined, falls back to the English button text.
        QTest::newRow("user-defined") << 3 << u"&Save"_qs;
    }

    void buttonsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, save);
        // Only the Save button changes with the language; Ok and the caption are the same in every
        // row.
        const shell::frmError window(language, nullptr, nullptr, {});
        QCOMPARE(window.findChild<QPushButton*>(u"cmdSpeichern"_qs)->text(), save);
        QCOMPARE(window.findChild<QPushButton*>(u"cmdOk"_qs)->text(), u"&Ok"_qs);
        QCOMPARE(window.windowTitle(), u"Graukant 2007 - Error"_qs);
    }

    // Before the main window exists (a database that cannot be opened at start), the buttons follow
    // the language the program starts in; caption and labels stay as they are.
    void beforeTheMainWindowTheButtonsFollowTheLanguageOfTheStart_data() { buttonsFollowTheLanguage_data(); }
    void beforeTheMainWindowTheButtonsFollowTheLanguageOfTheStart() {
        QFETCH(int, language);
        QFETCH(QString, save);
        const std::unique_ptr<shell::frmMain> noWindowYet;
        // With no main window, ProgramLanguage answers from the start language number alone, and
        // the error window reads its number and texts through these lambdas.
        const shell::ProgramLanguage running(noWindowYet, language);
        const shell::QtErrorWindow errors(
            {}, [&running] { return running.number(); }, [&running] { return running.texts(); }, nullptr,
            nullptr, {});
        const auto window = errors.window(nullptr);
        QCOMPARE(window->findChild<QPushButton*>(u"cmdSpeichern"_qs)->text(), save);
        QCOMPARE(window->findChild<QPushButton*>(u"cmdOk"_qs)->text(), u"&Ok"_qs);
        QCOMPARE(window->windowTitle(), u"Graukant 2007 - Error"_qs);
    }

    void helpAddressCarriesTheContextAsAnchor() {
        // The page path becomes a file URL and the context number its fragment, so 24 gives #24.
        const QUrl url = shell::DesktopHelp::address(u"/opt/gk/velmo2007_english.html"_qs, 24);
        QCOMPARE(url.toString(), u"file:///opt/gk/velmo2007_english.html#24"_qs);
        std::vector<QUrl> opened;
        shelltest::FakeMessageBoxes messages;
        shell::DesktopHelp help([] { return 0; },
                                [](std::int32_t) { return u"/opt/gk/velmo2007_german.html"_qs; }, messages,
                                [&opened](const QString& address) {
                                    opened.emplace_back(address);
                                    return true;
                                });
        // Context 0 still becomes the fragment "0"; the page comes from the language function, and
        // a successful open shows no message.
        help.showHelp(0);
        QCOMPARE(opened.size(), std::size_t{1});
        QCOMPARE(opened.front().fragment(), u"0"_qs);
        QVERIFY(messages.shown.empty());
    }

    // F1 on a desktop that cannot show the page, or without the page: the user learns why in the
    // running language, and which file the help is in.
    void helpThatCannotBeShownIsToldNamingItsFile() {
        QTemporaryDir folder;
        const QString page = folder.filePath(u"velmo2007_german.html"_qs);
        QFile made(page);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        // An opener that returns false is reported with number 31; one that throws a CallError is
        // reported with the thrown number, 3 here.
        const shell::DesktopHelp::Open noProgram = [](const QString&) {
            return false;
        };
        const shell::DesktopHelp::Open openerFails = [](const QString&) -> bool {
            throw platform::CallError(3, "Shell", "xdg-open: no method available for opening");
        };
        struct Case {
            const char* what;
            std::int32_t language;
            QString file;
            shell::DesktopHelp::Open open;
            QString title;
            QString why;
        };
        // The last case has no opener and names a page that was never created, which is reported
        // as number 53 with the French text.
        const Case cases[] = {
            {"no program for it", 0, page, noProgram, u"Fehlernummer: 31"_qs,
             u"Kein Programm zum Öffnen gefunden."_qs},
            {"no program for it, French", 1, page, noProgram, u"Fehlernummer: 31"_qs,
             u"Aucun programme n'a pu ouvrir la page."_qs},
            {"the opener fails, French", 1, page, openerFails, u"Fehlernummer: 3"_qs,
             u"Aucun programme n'a pu ouvrir la page."_qs},
            {"the opener fails, English", 2, page, openerFails, u"Fehlernummer: 3"_qs,
             u"No program could open the page."_qs},
            {"no such page, French",
             1,
             folder.filePath(u"velmo2007_french.html"_qs),
             {},
             u"Fehlernummer: 53"_qs,
             u"Fichier introuvable."_qs},
        };
        for (const Case& c : cases) {
            shelltest::FakeMessageBoxes messages;
            const QString file = c.file;
            std::vector<std::int32_t> asked;
            // The page function records each language it is asked for, so exactly one lookup per
            // showHelp, in the case's language, is checked.
            shell::DesktopHelp help([&c] { return c.language; },
                                    [file, &asked](std::int32_t language) {
                                        asked.push_back(language);
                                        return file;
                                    },
                                    messages, c.open);
            help.showHelp(18);
            QCOMPARE(asked, std::vector<std::int32_t>{c.language});
            QVERIFY2(messages.shown.size() == 1, c.what);
            QCOMPARE(messages.shown.front().title, c.title);
            // The title stays German in every language; the text is the reason in the case's
            // language, a blank line, then the page's path.
            QCOMPARE(messages.shown.front().text, c.why + u"\n\n"_qs + file);
        }
    }
};

#include "ErrorWindowTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(ErrorWindowTest)
