// The options dialog: the settings shown as stored and written back by "Ok", the trimmed database
// folder stored only when it holds the databases, the two changes the main window follows, and
// "Abbrechen" writing nothing.

#include "ObjectsTestSupport.h"
#include "WindowFakes.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "dlgOptionen.h"
#include "objects/Application.h"
#include "shell/contract/DialogLanguage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>

namespace {

using orvik::common::ProgrammSettings;
using shell::dialogs::dlgOptionen;

// Looks up a check box by its object name. qFatal stops the run if the box is missing, so a
// renamed box shows up at once instead of through a null pointer.
QCheckBox& box(const dlgOptionen& dialog, const char* name) {
    auto* found = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no check box %s", name);
    }
    return *found;
}

// The database-folder field, looked up by its object name.
QLineEdit& path(const dlgOptionen& dialog) {
    return *dialog.findChild<QLineEdit*>(QStringLiteral("txtPfade"));
}

// Each box with the setting it shows, read back as true or false.
struct Setting {
    // Object name of the check box that shows the setting.
    const char* box;
    // The settings stored as integers count as true when they are not 0.
    std::function<bool()> read;
    // Stores the state; the integer-valued settings get 1 or 0.
    std::function<void(bool)> write;
};

// Every read and write builds a new ProgrammSettings for LastStartedProgram, so reads after "Ok"
// show what the dialog stored.
std::vector<Setting> settings() {
    return {
        {"chkLetztenStahlAktivieren",
         [] { return ProgrammSettings(ProgrammSettings::LastStartedProgram()).StahlAktivieren() != 0; },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).StahlAktivieren(on ? 1 : 0);
         }},
        {"chkMaskenAnpassen",
         [] { return ProgrammSettings(ProgrammSettings::LastStartedProgram()).AdjustFormSize(); },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).AdjustFormSize(on);
         }},
        {"chkProgrammende",
         [] { return ProgrammSettings(ProgrammSettings::LastStartedProgram()).EndeBestaetigen() != 0; },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).EndeBestaetigen(on ? 1 : 0);
         }},
        {"chkDirektsuche",
         [] { return ProgrammSettings(ProgrammSettings::LastStartedProgram()).DirektSuche() != 0; },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).DirektSuche(on ? 1 : 0);
         }},
        {"chkSuppressNationalEnDesignations",
         [] {
             return ProgrammSettings(ProgrammSettings::LastStartedProgram()).SuppressNationalEnDesignations();
         },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).SuppressNationalEnDesignations(on);
         }},
        {"chkElementDirekt",
         [] { return ProgrammSettings(ProgrammSettings::LastStartedProgram()).DirectElementInput(); },
         [](bool on) {
             ProgrammSettings(ProgrammSettings::LastStartedProgram()).DirectElementInput(on);
         }}};
}

class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once starting from all off and once from all on. Each pass stores `start`, checks that
    // every box shows it, flips every box, presses Ok, and expects `!start` both stored and shown
    // again in a new dialog.
    void everySettingIsShownAndStoredBack() {
        objectstest::TestProgram program;
        for (const bool start : {false, true}) {
            for (const auto& s : settings()) {
                s.write(start);
            }
            // Collects any message box the dialog would show; none may appear here.
            apptest::FakeMessageBoxes messages;
            // The third, fourth and fifth arguments take the language, message boxes and file
            // dialogs, as the other tests pass them.
            dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                               &messages, nullptr);
            for (const auto& s : settings()) {
                QVERIFY2(box(dialog, s.box).isChecked() == start, s.box);
                box(dialog, s.box).setChecked(!start);
            }
            // Calls the Ok handler directly instead of clicking the button.
            dialog.cmdOk_Click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            for (const auto& s : settings()) {
                QVERIFY2(s.read() == !start, s.box);
            }
            // Opened again, the dialog shows what was stored.
            dlgOptionen again(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                              &messages, nullptr);
            for (const auto& s : settings()) {
                QVERIFY2(box(again, s.box).isChecked() == !start, s.box);
            }
            QVERIFY(messages.shown.empty());
        }
    }

    // Both stored paths start from "/old/place/" so that the change is visible. Surrounding spaces
    // and the tab are trimmed, and a "/" is appended, so "  <folder> \t" is stored as "<folder>/".
    void theTrimmedDatabaseFolderIsStored() {
        objectstest::TestProgram program;
        const auto folder = QString::fromStdString(program.databaseFolder().string());
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad("/old/place/");
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).FilterDbPath("/old/place/");
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           nullptr, nullptr);
        path(dialog).setText(QStringLiteral("  ") + folder + QStringLiteral(" \t"));
        dialog.cmdOk_Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(
            QString::fromStdString(ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad()),
            folder + QLatin1Char('/'));
        QCOMPARE(
            QString::fromStdString(ProgrammSettings(ProgrammSettings::LastStartedProgram()).FilterDbPath()),
            folder + QLatin1Char('/'));
        QVERIFY(dialog.DatabasePathChanged());
    }

    // Each row copies the `present` files into a new folder. The single message shown must name
    // every missing file and none of the present ones.
    void aFolderWithoutDatabaseIsRefusedNamingTheMissingFiles_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("missing");
        QTest::addRow("empty folder") << QStringList{} << QStringList{"Graukant.MDB", "Filter.mdb"};
        QTest::addRow("no filter") << QStringList{"Graukant.MDB"} << QStringList{"Filter.mdb"};
        QTest::addRow("no main") << QStringList{"Filter.mdb"} << QStringList{"Graukant.MDB"};
    }
    void aFolderWithoutDatabaseIsRefusedNamingTheMissingFiles() {
        QFETCH(QStringList, present);
        QFETCH(QStringList, missing);
        objectstest::TestProgram program;
        const auto folder = program.file("elsewhere");
        std::filesystem::create_directories(folder);
        for (const auto& file : present) {
            // The files are copied from the test program's database folder.
            std::filesystem::copy_file(program.databaseFolder() / file.toStdString(),
                                       folder / file.toStdString());
        }
        const auto before = ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad();
        apptest::FakeMessageBoxes messages;
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           &messages, nullptr);
        path(dialog).setText(QString::fromStdString(folder.string()));
        dialog.cmdOk_Click();
        QCOMPARE(messages.shown.size(), std::size_t{1});
        for (const auto& file : missing) {
            QVERIFY2(messages.shown.front().text.contains(file), qPrintable(messages.shown.front().text));
        }
        for (const auto& file : present) {
            QVERIFY2(!messages.shown.front().text.contains(file), qPrintable(messages.shown.front().text));
        }
        // The dialog stays unaccepted and the stored database folder is unchanged.
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad(), before);
    }

    void anEmptyFolderFieldKeepsTheStoredOne() {
        objectstest::TestProgram program;
        const auto before = ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad();
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           nullptr, nullptr);
        // A field holding only spaces is empty once trimmed, so Ok is still accepted, the stored
        // folder is kept, and no change is reported.
        path(dialog).setText(QStringLiteral("   "));
        dialog.cmdOk_Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad(), before);
        QVERIFY(!dialog.DatabasePathChanged());
    }

    void theChosenFolderReplacesTheField() {
        objectstest::TestProgram program;
        apptest::FakeFileDialogs files;
        // The chosen folder is trimmed before it replaces the field. An empty answer on the second
        // call leaves the field as it was.
        files.answer = QStringLiteral(" /chosen/folder ");
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           nullptr, &files);
        dialog.cmdDBSuchen_Click();
        QCOMPARE(path(dialog).text(), QStringLiteral("/chosen/folder"));
        files.answer.clear();
        dialog.cmdDBSuchen_Click();
        QCOMPARE(path(dialog).text(), QStringLiteral("/chosen/folder"));
    }

    // Both settings start off. A dialog that changes nothing emits no ElementInputVariantChanged
    // and reports no suppress change. Checking both boxes gives exactly one signal and a reported
    // change.
    void onlyAChangedElementEntryIsAnnounced() {
        objectstest::TestProgram program;
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).DirectElementInput(false);
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).SuppressNationalEnDesignations(false);
        {
            // This dialog lives in its own block, so it is destroyed before the second dialog is
            // opened.
            dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                               nullptr, nullptr);
            QSignalSpy changed(&dialog, &dlgOptionen::ElementInputVariantChanged);
            dialog.cmdOk_Click();
            QCOMPARE(changed.count(), 0);
            QVERIFY(!dialog.HasEnSuppressChanged());
        }
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           nullptr, nullptr);
        QSignalSpy changed(&dialog, &dlgOptionen::ElementInputVariantChanged);
        box(dialog, "chkElementDirekt").setChecked(true);
        box(dialog, "chkSuppressNationalEnDesignations").setChecked(true);
        dialog.cmdOk_Click();
        QCOMPARE(changed.count(), 1);
        QVERIFY(dialog.HasEnSuppressChanged());
    }

    // Clicks the real cmdAbbrechen button after changing a box and the folder field. The dialog
    // must be rejected, and neither setting may be stored.
    void cancelWritesNothing() {
        objectstest::TestProgram program;
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).AdjustFormSize(false);
        const auto before = ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad();
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, nullptr,
                           nullptr, nullptr);
        box(dialog, "chkMaskenAnpassen").setChecked(true);
        path(dialog).setText(QString::fromStdString(program.databaseFolder().string()) +
                             QStringLiteral("/x"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!ProgrammSettings(ProgrammSettings::LastStartedProgram()).AdjustFormSize());
        QCOMPARE(ProgrammSettings(ProgrammSettings::LastStartedProgram()).Datenbankpfad(), before);
    }

    // The language is switched to 2 before the dialog is built, and the captions must then match
    // the texts expected for that language.
    void captionsComeFromTheTextDatabase() {
        objectstest::TestProgram program;
        const auto app = objectstest::connectedApplication();
        shell::contract::DialogLanguage language;
        language.setLanguageClass(app->LanguageObject());
        app->Language().change(2);
        dlgOptionen dialog(ProgrammSettings(ProgrammSettings::LastStartedProgram()), nullptr, &language,
                           nullptr, nullptr);
        QCOMPARE(box(dialog, "chkElementDirekt").text(), QStringLiteral("Direct entry"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdDBSuchen"))->text(),
                 QStringLiteral("Browse"));
    }
};

} // namespace

QTEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"
