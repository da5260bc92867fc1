/*
 * Drives the language editor window, its big-edit pop-up, the settings dialog reached through
 * cls_Language, and the WindowHelper functions against fakes rather than a real database or
 * desktop. Qt Test calls init before each slot, and init resets the shared FakeEditorData rows and
 * FakeMessageBoxes. openEditor passes both into a new frmLanguageSetting, sets language, path and
 * name, and only then calls init_dlg, which opens and loads the data. Modal windows are answered
 * by zero-delay timers queued before the blocking exec, enterCell or showSettingsDialog call. What
 * reached the fakes (opens, attempts, commits, shown messages) is then compared with the expected
 * state.
 */
#include "../common/TextServiceFakeSource.h"
#include "LanguageEditorFakes.h"
#include "common/editor/LanguageEditorModel.h"
#include "common/editor/LanguageSettingsDialog.h"
#include "common/editor/WindowHelper.h"
#include "common/editor/frmBigEdit.h"
#include "common/editor/frmLanguageSetting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

using namespace orvik::common::editor;
using namespace orvik::common::editor::test;
using Answer = platform::qt::MessageBoxes::Answer;

namespace {

/// Acts on the edit window once it is shown modally: types `typed` over the user's text, then OK or
/// cancel.
void answerBigEdit(frmBigEdit& bigEdit, const QString& typed, bool ok) {
    // The zero-delay timer fires only once the event loop turns, which is inside the modal run
    // started by the caller's next enterCell. typed is captured by value because this function has
    // returned by then. Passing &bigEdit as context drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, &bigEdit, [&bigEdit, typed, ok] {
        auto* text = bigEdit.findChild<QLineEdit*>("txtSelfDefine");
        // selectAll makes the key clicks replace the cell's current self-defined text instead of
        // appending to it.
        text->selectAll();
        QTest::keyClicks(text, typed);
        bigEdit.findChild<QPushButton*>(ok ? "cmdOk" : "cmdAbbrechen")->click();
    });
}

// Column 0 is the standard text and column 1 the self-defined text, as the header checks in
// fillsTheRowsFromTheData show.
QString cellText(const frmLanguageSetting& editor, int row, int column) {
    return editor.rows().index(row, column).data().toString();
}

} // namespace

// Both fakes are members, so openEditor, the lambdas and the checks of one slot all share them.
class LanguageEditorTest : public QObject {
    Q_OBJECT

private:
    // Holds the rows and the failure switches. It also records opens, loads, attempts, commits and
    // closes. Tests set the switches before openEditor and read the record afterwards.
    FakeEditorData data;
    // Collects every message box and about box asked for and hands out queued answers; an empty
    // shown list means no message reached the user.
    FakeMessageBoxes messages;

    // Language 1 makes the editor load the column france, as fillsTheRowsFromTheData checks.
    // init_dlg must come after path and name, because the file it opens is their join.
    std::unique_ptr<frmLanguageSetting> openEditor(std::int32_t language = 0) {
        auto editor = std::make_unique<frmLanguageSetting>(data, messages);
        editor->setLanguage(language);
        editor->setDbPath("/tmp/gk/Daten");
        editor->setDbName("Language.mdb");
        editor->init_dlg();
        return editor;
    }

private slots:
    // Two rows come from the controls table and two from the texts table. Rows 0 and 2 have no
    // self-defined text, which the save cases rely on.
    void init() {
        data = FakeEditorData{};
        data.rows = {controlRow("frmMain", "cmdOk(2)", "&OK", ""),
                     controlRow("frmMain", "lblName", "Name:", "Mein Name"), textRow(17, "ja", ""),
                     textRow(41, "Möchten Sie das Programm beenden?", "Schluss?")};
        messages = FakeMessageBoxes{};
    }

    // Controls rows keep form and control name as keys and have width 1200. Texts rows repeat
    // their number as both keys and have width 0. Right after loading, no row is opened and no
    // cell is current, so a save would store nothing.
    void fillsTheRowsFromTheData() {
        const auto editor = openEditor(1);
        QCOMPARE(data.openedFile, std::string("/tmp/gk/Daten/Language.mdb"));
        QCOMPARE(data.loadedColumn, std::string("france"));
        const LanguageEditorModel& rows = editor->rows();
        QCOMPARE(editor->grid().model(), &rows);
        QCOMPARE(rows.rowCount(), 4);
        QCOMPARE(rows.columnCount(), 2);
        QCOMPARE(rows.headerData(0, Qt::Horizontal).toString(), QString("Standardtext"));
        QCOMPARE(rows.headerData(1, Qt::Horizontal).toString(), QString("Selbstdefinierter Text"));
        struct Expected {
            const char* shown;
            const char* self;
            LanguageEditorRow::Table table;
            const char* key1;
            const char* key2;
            const char* width;
        };
        const Expected expected[] = {
            {"&OK", "", LanguageEditorRow::Table::Controls, "frmMain", "cmdOk(2)", "1200"},
            {"Name:", "Mein Name", LanguageEditorRow::Table::Controls, "frmMain", "lblName", "1200"},
            {"ja", "", LanguageEditorRow::Table::Texts, "17", "17", "0"},
            {"Möchten Sie das Programm beenden?", "Schluss?", LanguageEditorRow::Table::Texts, "41", "41",
             "0"}};
        for (int r = 0; r < 4; ++r) {
            const Expected& e = expected[r];
            QCOMPARE(cellText(*editor, r, LanguageEditorModel::Shown), QString(e.shown));
            QCOMPARE(cellText(*editor, r, LanguageEditorModel::SelfDefine), QString(e.self));
            QCOMPARE(rows.row(r).table, e.table);
            QCOMPARE(rows.row(r).key1, std::string(e.key1));
            QCOMPARE(rows.row(r).key2, std::string(e.key2));
            QCOMPARE(rows.row(r).width, std::string(e.width));
            QVERIFY(!rows.isOpened(r));
        }
        QVERIFY(!editor->grid().currentIndex().isValid());
        QVERIFY(messages.shown.empty());
    }

    // Both text columns are half the grid less 180 twips (12 pixels) from the moment the window opens,
    // and again whenever it changes its size.
    void textColumnsTakeHalfTheGridEachWhenTheWindowOpens() {
        const auto editor = openEditor();
        // With a grid 600 pixels wide, each column must be 600 / 2 - 12 = 288 pixels.
        const auto halves = [&editor] {
            const QTableView& grid = editor->grid();
            const int half = grid.width() / 2 - 12;
            return grid.columnWidth(0) == half && grid.columnWidth(1) == half;
        };
        bool atOpening = false;
        int opened = 0;
        // This runs inside exec, so it sees the widths the window has when first shown, before any
        // later resize; reject then ends exec.
        QTimer::singleShot(0, editor.get(), [&] {
            atOpening = halves();
            opened = editor->grid().columnWidth(0);
            editor->reject();
        });
        editor->exec();
        QVERIFY2(atOpening, qPrintable(QString::number(opened)));
        // Widening by 200 must split the columns again. QTRY_VERIFY keeps processing events until
        // they follow, and the last check rules out both columns staying narrow.
        editor->resize(editor->width() + 200, editor->height());
        QTRY_VERIFY(halves());
        QVERIFY(editor->grid().columnWidth(0) > 200);
    }

    void openingFailureShowsTheErrorAndKeepsWhatWasFilled() {
        // Two rows load before the fake fails. The editor keeps those rows and shows one critical
        // ERROR box with the failure's description, number and source lines.
        data.failLoadAfter = 2;
        const auto editor = openEditor();
        QCOMPARE(editor->rows().rowCount(), 2);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(messages.shown[0].title, QString("ERROR"));
        QCOMPARE(messages.shown[0].icon, platform::qt::MessageBoxes::Icon::Critical);
        QCOMPARE(messages.shown[0].text, QString("Error Description: \tNo current record.\nError Number: "
                                                 "\t3021\nError Source: \tDAO.Recordset\n"));

        // When opening fails, no rows exist, and save returns false without committing.
        data.failOpen = true;
        const auto unopened = openEditor();
        QCOMPARE(unopened->rows().rowCount(), 0);
        QVERIFY(!unopened->save());
        QCOMPARE(data.commits, 0);
    }

    void editingAndSavingOnlyTheOpenedRows() {
        // Only rows the user entered count as opened and are saved, whether the edit window was
        // confirmed or cancelled.
        const auto editor = openEditor();
        frmBigEdit bigEdit(editor.get());
        editor->setBigEdit(&bigEdit);

        answerBigEdit(bigEdit, "Sicher?", true);
        // Entering column 0 still makes the self-defined cell of that row current, and that is the
        // cell the edit window fills.
        editor->enterCell(3, 0);
        QCOMPARE(editor->grid().currentIndex(), editor->rows().index(3, 1));
        QCOMPARE(cellText(*editor, 3, 1), QString("Sicher?"));
        QVERIFY(editor->rows().isOpened(3));

        answerBigEdit(bigEdit, "verworfen", false);
        editor->enterCell(1, 1);
        // Cancel keeps the cell, but the row counts as opened.
        QCOMPARE(cellText(*editor, 1, 1), QString("Mein Name"));
        QVERIFY(editor->rows().isOpened(1));
        QVERIFY(!editor->rows().isOpened(0) && !editor->rows().isOpened(2));

        // Exactly the two opened rows are stored under their key pairs: row 1 with its unchanged
        // text after cancel, row 3 with the typed text. A successful save also hides the editor.
        QVERIFY(editor->save());
        QCOMPARE(data.commits, 1);
        const std::map<FakeEditorData::Key, std::string> stored{{{"frmMain", "lblName"}, "Mein Name"},
                                                                {{"41", "41"}, "Sicher?"}};
        QCOMPARE(data.committed, stored);
        QVERIFY(!editor->isVisible());
    }

    void bigEditShowsTheStandardText() {
        const auto editor = openEditor();
        frmBigEdit bigEdit(editor.get());
        editor->setBigEdit(&bigEdit);
        QString standard;
        // The edit window must receive the entered row's standard text in txtStandard; cancelling
        // leaves Take false.
        QTimer::singleShot(0, &bigEdit, [&] {
            standard = bigEdit.findChild<QWidget*>("txtStandard")->property("plainText").toString();
            bigEdit.findChild<QPushButton*>("cmdAbbrechen")->click();
        });
        editor->enterCell(1, 0);
        QCOMPARE(standard, QString("Name:"));
        QVERIFY(!bigEdit.Take());
    }

    void saveFailureRetryIgnoreAbort() {
        // The cmdOk(2) key fails once, rows 0 and 2 are opened, and lblName already holds an
        // earlier value that every case must leave as it is. Retry repeats row 0 and then saves
        // row 2, for three attempts. Ignore goes on to row 2, for two. Abort stops after one
        // attempt, commits nothing of this save, keeps the editor shown and leaves no transaction
        // open.
        struct Case {
            const char* what;
            std::deque<Answer> answers;
            bool saved;
            std::size_t attempts;
            std::map<FakeEditorData::Key, std::string> committed;
        };
        const Case cases[] = {
            {"retry repeats the failed row",
             {Answer::Retry},
             true,
             3,
             {{{"frmMain", "cmdOk(2)"}, ""}, {{"17", "17"}, ""}}},
            {"ignore goes on with the next row", {Answer::Ignore}, true, 2, {{{"17", "17"}, ""}}},
            {"abort keeps nothing of this save", {Answer::Abort}, false, 1, {}},
        };
        for (const Case& c : cases) {
            // init is called by hand because all cases run inside one slot, and Qt Test calls init
            // only before each slot.
            init();
            data.committed = {{{"frmMain", "lblName"}, "früher gespeichert"}};
            data.failures[{"frmMain", "cmdOk(2)"}] = 1;
            messages.answers = c.answers;
            const auto editor = openEditor();
            editor->enterCell(0, 1);
            editor->enterCell(2, 1);
            // The editor is shown so that isVisible after save tells whether save closed it.
            editor->show();

            QCOMPARE(editor->save(), c.saved);
            QCOMPARE(data.attempts.size(), c.attempts);
            auto expected = c.committed;
            expected[{"frmMain", "lblName"}] = "früher gespeichert";
            QCOMPARE(data.committed, expected);
            QCOMPARE(messages.shown.size(), std::size_t{1});
            QCOMPARE(messages.shown[0].buttons, platform::qt::MessageBoxes::Buttons::AbortRetryIgnore);
            QCOMPARE(editor->isVisible(), !c.saved);
            QVERIFY(!data.inTransaction);
        }
    }

    void rowWhoseRecordIsGoneIsSkipped() {
        // A row whose record is missing is skipped without a message, so only the other opened row
        // is committed.
        data.missing[{"17", "17"}] = true;
        const auto editor = openEditor();
        editor->enterCell(2, 1);
        editor->enterCell(3, 1);
        QVERIFY(editor->save());
        QCOMPARE(data.committed.size(), std::size_t{1});
        QVERIFY(messages.shown.empty());
    }

    void aMouseClickOpensTheEditWindowOnce() {
        const auto editor = openEditor();
        frmBigEdit bigEdit(editor.get());
        editor->setBigEdit(&bigEdit);
        editor->show();
        int opened = 0;
        connect(&bigEdit, &QDialog::finished, &bigEdit, [&opened] { ++opened; });
        // This timer fires on every event-loop turn and cancels the edit window whenever it is
        // visible. If one click opened the window a second time, finished would fire twice.
        QTimer closer;
        connect(&closer, &QTimer::timeout, &bigEdit, [&bigEdit] {
            if (bigEdit.isVisible()) {
                bigEdit.findChild<QPushButton*>("cmdAbbrechen")->click();
            }
        });
        closer.start(0);
        QTableView& grid = editor->grid();
        // Clicking the standard-text cell of row 2 must open the edit window exactly once and
        // leave the self-defined column current.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(editor->rows().index(2, 0)).center());
        closer.stop();
        QCOMPARE(opened, 1);
        QVERIFY(editor->rows().isOpened(2));
        QCOMPARE(grid.currentIndex().column(), 1);
    }

    void closingClosesTheData() {
        { const auto editor = openEditor(); }
        QCOMPARE(data.closes, 1);
    }

    void bigEditRefusesQuotesAndLongTexts() {
        frmBigEdit bigEdit;
        bigEdit.show();
        auto* text = bigEdit.findChild<QLineEdit*>("txtSelfDefine");
        // Typed double quotes are dropped, and input stops at 150 characters.
        QTest::keyClicks(text, "Ein \"Zitat\"");
        QCOMPARE(text->text(), QString("Ein Zitat"));
        text->clear();
        QTest::keyClicks(text, QString(200, QChar('x')));
        QCOMPARE(text->text().size(), 150);
        QCOMPARE(bigEdit.windowTitle(), QString("Sprache editieren"));
    }

    void settingsDialogShowsTheSystemLanguageForUserDefined() {
        // The fake text source looks up captions by lower-cased form and control names. With the
        // language set to UserDefined, the dialog runs in German, the language returned by the
        // second constructor argument. Afterwards the language is back at UserDefined.
        orvik::common::test::FakeTextSource::State texts;
        texts.controls[{"frmbigedit", "frmbigedit"}] =
            orvik::common::TextRecord{"Text bearbeiten", {}, {}, {}};
        texts.controls[{"frmlanguagesetting", "cmduebernehmen"}] =
            orvik::common::TextRecord{"&Speichern", {}, {}, {}};
        texts.controls[{"frmlanguagesetting", "flx_col(1)"}] =
            orvik::common::TextRecord{"Eigener Text", {}, {}, {}};
        orvik::common::cls_Language language(
            std::make_unique<orvik::common::test::FakeTextSource>(texts),
            [] { return std::string("German"); }, [](const platform::UserMessage&) {});
        language.setLanguage(orvik::common::cls_Language::UserDefined);
        language.setDbPath("/tmp/gk/Daten");

        QString editCaption;
        QString saveCaption;
        QString ownHeading;
        std::int32_t shownIn = -1;
        language.setSettingsDialog(
            languageSettingsDialog([this] { return std::make_unique<FakeEditorData>(data); }, messages));
        // This runs inside showSettingsDialog's modal loop. The editor is found as the active
        // modal widget, and its edit window as a child of the editor.
        QTimer::singleShot(0, [&] {
            auto* editor = dynamic_cast<frmLanguageSetting*>(QApplication::activeModalWidget());
            QVERIFY(editor != nullptr);
            saveCaption = editor->findChild<QPushButton*>("cmdUebernehmen")->text();
            ownHeading = editor->grid().model()->headerData(1, Qt::Horizontal).toString();
            editCaption = editor->findChild<frmBigEdit*>()->windowTitle();
            shownIn = language.Language();
            editor->reject();
        });
        language.showSettingsDialog();

        QCOMPARE(shownIn, orvik::common::cls_Language::German);
        QCOMPARE(language.Language(), orvik::common::cls_Language::UserDefined);
        QCOMPARE(saveCaption, QString("&Speichern"));
        QCOMPARE(ownHeading, QString("Eigener Text"));
        QCOMPARE(editCaption, QString("Text bearbeiten"));
    }

    void helpKeyOpensTheHelpFileOfTheService() {
        // F1 is pressed once in the grid and once in the edit window's text field. Without a help
        // file neither press opens anything; with one, each press hands the same file to the
        // opener, giving two entries.
        orvik::common::test::FakeTextSource::State texts;
        orvik::common::cls_Language language(
            std::make_unique<orvik::common::test::FakeTextSource>(texts),
            [] { return std::string("German"); }, [](const platform::UserMessage&) {});
        language.setDbPath("/tmp/gk/Daten");
        QStringList opened;
        language.setSettingsDialog(languageSettingsDialog(
            [this] { return std::make_unique<FakeEditorData>(data); }, messages, nullptr,
            [&opened](const QString& address) {
                opened << address;
                return true;
            }));
        const auto pressHelpAndClose = [] {
            auto* editor = dynamic_cast<frmLanguageSetting*>(QApplication::activeModalWidget());
            QVERIFY(editor != nullptr);
            QTest::keyClick(&editor->grid(), Qt::Key_F1);
            QTest::keyClick(editor->findChild<frmBigEdit*>()->findChild<QLineEdit*>("txtSelfDefine"),
                            Qt::Key_F1);
            editor->reject();
        };

        QTimer::singleShot(0, pressHelpAndClose);
        language.showSettingsDialog();
        QVERIFY(opened.isEmpty()); // no help file set, none opened

        language.setHelpFile("/opt/gk/Hilfe/Sprache.html");
        QTimer::singleShot(0, pressHelpAndClose);
        language.showSettingsDialog();
        QCOMPARE(opened, (QStringList{"/opt/gk/Hilfe/Sprache.html", "/opt/gk/Hilfe/Sprache.html"}));
        QVERIFY(messages.shown.empty());
    }

    // Why, in the running language whatever the opener said, and the number in the title.
    void startHtmlReportsTheFailuresNumber() {
        // The three openers cover returning false, throwing a CallError that carries a number, and
        // throwing a plain exception without one.
        const WindowHelper::Opener notOpened = [](const QString&) {
            return false;
        };
        const WindowHelper::Opener notFound = [](const QString&) -> bool {
            throw platform::CallError(platform::err::FileNotFound, "Shell", "File not found");
        };
        const WindowHelper::Opener noNumber = [](const QString&) -> bool {
            throw std::runtime_error("no desktop");
        };
        struct Case {
            const char* what;
            std::int32_t language;
            WindowHelper::Opener open;
            int result;
            const char* title;
            const char* text;
        };
        // Success returns 33 and shows nothing, and every failure returns 0. The title carries 31
        // when the opener returns false, the CallError's number when it throws one, and 5 for any
        // other exception. Language 3 uses the English text.
        const Case cases[] = {
            {"opened", 1, [](const QString&) { return true; }, 33, nullptr, nullptr},
            {"not opened, German", 0, notOpened, 0, "Fehlernummer: 31", "Kein Programm zum Öffnen gefunden."},
            {"not opened, French", 1, notOpened, 0, "Fehlernummer: 31",
             "Aucun programme n'a pu ouvrir la page."},
            {"not opened, English", 2, notOpened, 0, "Fehlernummer: 31", "No program could open the page."},
            {"not opened, user-defined", 3, notOpened, 0, "Fehlernummer: 31",
             "No program could open the page."},
            {"failed with a number, German", 0, notFound, 0, "Fehlernummer: 53", "Datei nicht gefunden."},
            {"failed with a number, French", 1, notFound, 0, "Fehlernummer: 53", "Fichier introuvable."},
            {"failed without a number, English", 2, noNumber, 0, "Fehlernummer: 5", "Opening failed."},
            {"failed without a number, French", 1, noNumber, 0, "Fehlernummer: 5", "L'ouverture a échoué."},
        };
        for (const Case& c : cases) {
            messages = FakeMessageBoxes{};
            QVERIFY2(WindowHelper::StartHTML("/opt/gk/Hilfe/index.html", messages, c.language, c.open) ==
                         c.result,
                     c.what);
            if (c.title == nullptr) {
                QVERIFY2(messages.shown.empty(), c.what);
                continue;
            }
            QVERIFY2(messages.shown.size() == 1, c.what);
            QCOMPARE(messages.shown[0].title, QString(c.title));
            // What failed, and which file: the user may open it himself.
            QCOMPARE(messages.shown[0].text, QString::fromUtf8(c.text) + u"\n\n/opt/gk/Hilfe/index.html"_qs);
            QCOMPARE(messages.shown[0].icon, platform::qt::MessageBoxes::Icon::Information);
        }
    }

    // The desktop's own opener, as a desktop without a browser runs it: its exit status reaches the
    // user, and why in the program's language rather than in the opener's English; the address it
    // was given is the one asked for.
    void startHtmlTellsWhyTheDesktopsOpenerFailed() {
        // The temporary folder holds the pages and, per case, a scripted xdg-open.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString page = bin.filePath(u"Hilfe.html"_qs);
        QFile made(page);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        const QString spaced = bin.filePath(u"Hilfe Seite #2.html"_qs);
        QFile spacedFile(spaced);
        QVERIFY(spacedFile.open(QIODevice::WriteOnly));
        spacedFile.close();
        const QString given = bin.filePath(u"given.txt"_qs);
        struct Case {
            const char* what;
            const char* script; // the opener's body; $1 is the address
            std::int32_t language;
            QString address;
            int result;
            QString title;
            QString text;
            bool run; // whether the opener was asked at all
        };
        const Case cases[] = {
            {"no browser, German",
             "echo 'xdg-open: 882: firefox: not found' >&2; echo 'xdg-open: no method available' >&2; exit 3",
             0, page, 0, u"Fehlernummer: 3"_qs, u"Kein Programm zum Öffnen gefunden.\n\n"_qs + page, true},
            {"no browser, French",
             "echo 'xdg-open: 882: firefox: not found' >&2; echo 'xdg-open: no method available' >&2; exit 3",
             1, page, 0, u"Fehlernummer: 3"_qs, u"Aucun programme n'a pu ouvrir la page.\n\n"_qs + page,
             true},
            {"fails without a word", "exit 4", 0, u"https://www.example.org/graukant"_qs, 0,
             u"Fehlernummer: 4"_qs, u"Öffnen fehlgeschlagen.\n\nhttps://www.example.org/graukant"_qs, true},
            {"opened", "exit 0", 1, page, 33, {}, {}, true},
            {"a name with blanks and a hash", "exit 0", 2, spaced, 33, {}, {}, true},
            {"a page that is not there", "exit 0", 2, bin.filePath(u"fehlt.html"_qs), 0,
             u"Fehlernummer: 53"_qs, u"File not found.\n\n"_qs + bin.filePath(u"fehlt.html"_qs), false},
        };
        // PATH is set to the temporary folder alone, so the script there is the xdg-open that
        // StartHTML runs. The scope guard restores PATH even when a check leaves the slot early.
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(bin.path()));
        for (const Case& c : cases) {
            QFile::remove(given);
            QFile script(bin.filePath(u"xdg-open"_qs));
            QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The script first writes its argument to given.txt and then runs the case's body.
            // Whether that file exists shows if the opener ran, and its content shows what address
            // it got.
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(given) + "'\n" + c.script +
                         "\n");
            script.close();
            // Without owner execute permission the script could not be run as xdg-open.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            messages = FakeMessageBoxes{};
            QVERIFY2(WindowHelper::StartHTML(c.address, messages, c.language) == c.result, c.what);
            // An empty expected title means success. On failure the script's exit status becomes
            // the number in the title, and a missing page fails with 53 before any opener runs.
            if (c.title.isEmpty()) {
                QVERIFY2(messages.shown.empty(), c.what);
            } else {
                QVERIFY2(messages.shown.size() == 1, c.what);
                QCOMPARE(messages.shown[0].title, c.title);
                QCOMPARE(messages.shown[0].text, c.text);
            }
            QFile seen(given);
            QCOMPARE(seen.open(QIODevice::ReadOnly), c.run);
            if (c.run) {
                // Compared as URLs, so a local path and the file URL the opener receives match
                // even with blanks and a hash in the name.
                QCOMPARE(QUrl(QString::fromUtf8(seen.readAll())), QUrl::fromUserInput(c.address));
            }
        }
    }

    void showInfoShowsTheIconAskedFor() {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        const QIcon icon(picture);
        // The about box goes to the fake's abouts list, not its shown list. The icon is compared
        // by cacheKey, so the very icon passed in must arrive.
        WindowHelper::ShowInfo(nullptr, "Graukant", "Version 5.1", icon, messages);
        QCOMPARE(messages.abouts.size(), std::size_t{1});
        QCOMPARE(messages.abouts[0].application, QString("Graukant"));
        QCOMPARE(messages.abouts[0].text, QString("Version 5.1"));
        QCOMPARE(messages.abouts[0].icon.cacheKey(), icon.cacheKey());
        QVERIFY(messages.shown.empty());
    }

    void comboOpensToTheGivenHeightAndItsWidth() {
        QWidget window;
        auto* combo = new QComboBox(&window);
        // Sixty items make the list taller than the room the height leaves for it.
        for (int i = 0; i < 60; ++i) {
            combo->addItem(QString("Eintrag %1").arg(i));
        }
        combo->setGeometry(10, 10, 150, 24);
        window.resize(400, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One row height is the tolerance: field and list must fit in 300 pixels but fall short by
        // less than a row.
        const int rowHeight = combo->view()->sizeHintForRow(0);
        constexpr int heightTwips = 4500; // 300 pixels for the field and its open list
        WindowHelper::SetComboHeightWidth(&window, combo, heightTwips);
        combo->showPopup();
        const QWidget* list = combo->view()->window();
        QVERIFY(list->isVisible());
        QVERIFY2(combo->height() + list->height() <= 300,
                 qPrintable(QString("field %1 + list %2").arg(combo->height()).arg(list->height())));
        QVERIFY2(combo->height() + list->height() > 300 - rowHeight,
                 qPrintable(QString("field %1 + list %2").arg(combo->height()).arg(list->height())));
        // The list must be as wide as the field and open directly below it.
        QCOMPARE(list->width(), combo->width());
        QCOMPARE(list->mapToGlobal(QPoint(0, 0)), combo->mapToGlobal(QPoint(0, combo->height())));
        combo->hidePopup();

        // Set again, smaller: the last height holds.
        WindowHelper::SetComboHeightWidth(&window, combo, 1500);
        combo->showPopup();
        QCOMPARE(combo->height() + list->height(), 100);
        combo->hidePopup();

        // Where the screen ends below the field, the list opens above it.
        const QRect screen = window.screen()->availableGeometry();
        // Placed 80 pixels above the bottom of the available area, the window has no room for a
        // 100-pixel field and list below the combo, so the list's bottom must meet the field's
        // top.
        window.move(screen.left(), screen.bottom() - 80);
        combo->showPopup();
        QCOMPARE(list->mapToGlobal(QPoint(0, list->height())), combo->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(combo->height() + list->height(), 100);
        combo->hidePopup();

        // Inside a panel, not a window: left as it is.
        auto* panel = new QWidget(&window);
        auto* inPanel = new QComboBox(panel);
        // A combo whose parent is a panel rather than the window must keep its maxVisibleItems.
        const int visible = inPanel->maxVisibleItems();
        WindowHelper::SetComboHeightWidth(panel, inPanel, heightTwips);
        QCOMPARE(inPanel->maxVisibleItems(), visible);
    }

    void windowHelpers() {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->addItems({"a", "b"});
        combo->resize(120, 24);
        // Width 0 keeps the combo's own 120 pixels. 3000 twips is 200 pixels at 15 twips per
        // pixel.
        WindowHelper::SetDropWidth(&window, 0, combo);
        QCOMPARE(combo->view()->minimumWidth(), 120);
        WindowHelper::SetDropWidth(&window, 3000, combo);
        QCOMPARE(combo->view()->minimumWidth(), 200);

        auto* panel = new QWidget(&window);
        panel->move(7, 9);
        // Center_Form must not move a panel inside a window.
        WindowHelper::Center_Form(panel);
        QCOMPARE(panel->pos(), QPoint(7, 9));

        // When the chooser returns an empty string, GetFolder must pass that on as no folder.
        QCOMPARE(WindowHelper::GetFolder(&window, [](QWidget*, const QString&) { return QString(); }),
                 QString());
        std::int32_t height = 0;
        std::int32_t width = 0;
        // Both values come back in twips, so the height is a multiple of 15.
        WindowHelper::GetScreenHeightWidth(height, width);
        QVERIFY(height > 0 && width > 0);
        QCOMPARE(height % 15, 0);
    }
};

QTEST_MAIN(LanguageEditorTest)
#include "LanguageEditorTest.moc"
