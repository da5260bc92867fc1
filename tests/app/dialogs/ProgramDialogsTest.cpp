// What the main window gets from its dialogs: each opens modally with the context handed in, and the
// options report the changes the main window follows.

#include "ProgramDialogs.h"

#include "ObjectsTestSupport.h"
#include "SampleSteel.h"
#include "WindowFakes.h"
#include "common/ProgrammSettings.h"
#include "common/SettingsReport.h"
#include "platform/UserNotifier.h"
#include "platform/UserSettings.h"
#include "test_support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using shell::dialogs::ProgramDialogs;

// Once the modal dialog of that name is up, `act` works it like a user would.
void whenShown(const QString& name, std::function<void(QWidget&)> act) {
    // A zero delay runs this once the event loop turns, by which time the caller has entered the
    // modal dialog's loop. Until the named dialog is the active modal window, it looks again every
    // 10 ms with no limit.
    QTimer::singleShot(0, [name, act = std::move(act)] {
        auto* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->objectName() != name) {
            QTimer::singleShot(10, [name, act] { whenShown(name, act); });
            return;
        }
        act(*dialog);
    });
}

void click(QWidget& dialog, const char* button) {
    // The button is found by its object name, as the dialog names it.
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
}

class ProgramDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row toggles one options box and says which change flags the outcome must raise. The
    // last row expects neither flag.
    void optionsReportWhatChanged_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("elementInput");
        QTest::addColumn<bool>("enSuppress");
        QTest::addRow("element entry") << "chkElementDirekt" << true << false;
        QTest::addRow("national EN designations") << "chkSuppressNationalEnDesignations" << false << true;
        QTest::addRow("nothing the main window follows") << "chkMaskenAnpassen" << false << false;
    }
    void optionsReportWhatChanged() {
        QFETCH(QString, box);
        QFETCH(bool, elementInput);
        QFETCH(bool, enSuppress);
        objectstest::TestProgram program;
        apptest::FakeMessageBoxes messages;
        shell::contract::DialogContext context;
        context.services.messageBoxes = &messages;
        // The dialogs are built on the settings location of the last started program.
        ProgramDialogs dialogs({5, 1, 0}, orvik::common::ProgrammSettings::LastStartedProgram());
        whenShown(QStringLiteral("dlgOptionen"), [box](QWidget& dialog) {
            auto* check = dialog.findChild<QCheckBox*>(box);
            // The box is inverted rather than set, so it changes whatever state was stored before.
            check->setChecked(!check->isChecked());
            click(dialog, "cmdOk");
        });
        // showOptions blocks in the modal dialog, and the whenShown callback clicks inside it.
        const auto outcome = dialogs.showOptions(context);
        QCOMPARE(outcome.elementInputVariantChanged, elementInput);
        QCOMPARE(outcome.enSuppressChanged, enSuppress);
        // No row touches the path, so no row reports a database change.
        QVERIFY(!outcome.databasePathChanged);
    }

    // The stored path is first set to /old/, so entering the test program's database folder counts
    // as a change.
    void aNewDatabaseFolderIsReported() {
        objectstest::TestProgram program;
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .Datenbankpfad("/old/");
        const auto folder = QString::fromStdString(program.databaseFolder().string());
        shell::contract::DialogContext context;
        ProgramDialogs dialogs({5, 1, 0}, orvik::common::ProgrammSettings::LastStartedProgram());
        whenShown(QStringLiteral("dlgOptionen"), [folder](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPfade"))->setText(folder);
            click(dialog, "cmdOk");
        });
        QVERIFY(dialogs.showOptions(context).databasePathChanged);
    }

    void theSupplierExportWritesTheFileTheMainWindowChose() {
        apptest::SampleSteel steel;
        QTemporaryDir dir;
        const auto file = dir.filePath(QStringLiteral("firmen.csv"));
        shell::contract::DialogContext context;
        context.material = steel.material();
        ProgramDialogs dialogs({5, 1, 0}, orvik::common::ProgrammSettings::LastStartedProgram());
        whenShown(QStringLiteral("dlgSteuerdatei"), [](QWidget& dialog) { click(dialog, "cmdOk"); });
        // The export writes exactly the file handed in, once the dialog is confirmed.
        dialogs.showSupplierExport(context, file);
        QVERIFY(QFile::exists(file));
    }

    // Both dialogs keep choices in the per-user store, one saving on OK and the other on Cancel.
    void choicesThePerUserStoreCannotTakeAreToldThroughTheSettingsReport_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addRow("the supplier export") << "dlgSteuerdatei"
                                             << "cmdOk";
        QTest::addRow("the print settings") << "frmPrintSettings"
                                            << "cmdCancel";
    }
    void choicesThePerUserStoreCannotTakeAreToldThroughTheSettingsReport() {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        apptest::SampleSteel steel;
        QTemporaryDir dir;
        const auto store = platform::userSettingsFile("Graukant2007");
        QVERIFY(store.has_value());
        std::filesystem::create_directories(store->parent_path());
        const test_support::ScopedReadOnlyFolder readOnly(store->parent_path());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        // Anything that still went past the report, the old way, is caught here.
        struct Recorder final : platform::UserNotifier {
            void show(const platform::UserMessage& message) override { texts.push_back(message.text); }
            std::vector<std::string> texts;
        };
        const auto bypass = std::make_shared<Recorder>();
        const platform::ScopedUserNotifier notifier(bypass);
        std::vector<platform::UserMessage> told;
        const auto report = std::make_shared<orvik::common::SettingsReport>(
            [&told](const platform::UserMessage& message) { told.push_back(message); });
        // The text lookup gives a template with two placeholders for the not-saved message and
        // "reason" plus the number for every other id, so the check can see which reason was
        // chosen.
        report->setTexts([](orvik::common::TextID id) {
            return id == orvik::common::TextID::Einstellung_nicht_gespeichert
                       ? std::string("FR %1: %2")
                       : "reason " + std::to_string(int(id));
        });
        shell::contract::DialogContext context;
        context.material = steel.material();
        context.application = steel.application();
        // The dialogs get a location in the temporary folder together with this report, so
        // failures go to the report.
        ProgramDialogs dialogs({5, 1, 0}, orvik::common::SettingsLocation(dir.path().toStdString(), report));
        // The dialog is opened twice so repeated failures can be checked.
        for (int opening = 0; opening < 2; ++opening) {
            whenShown(dialog, [button](QWidget& shown) { click(shown, qPrintable(button)); });
            if (dialog == QStringLiteral("dlgSteuerdatei")) {
                dialogs.showSupplierExport(context, dir.filePath(QStringLiteral("firmen.csv")));
            } else {
                dialogs.showPrintSettings(context);
            }
        }
        // The bypass must stay empty. Its first text shows on failure.
        QVERIFY2(bypass->texts.empty(), bypass->texts.empty() ? "" : bypass->texts.front().c_str());
        // Told once, however many choices and openings failed the same way.
        QCOMPARE(told.size(), std::size_t{1});
        // The store's read-only folder refuses this user: the reason told is that one.
        QCOMPARE(QString::fromStdString(told[0].text),
                 QStringLiteral("FR %1: reason 132").arg(QString::fromStdString(store->string())));
        // The report shows it as a warning.
        QCOMPARE(told[0].icon, platform::MessageIcon::Exclamation);
    }

    // With a steel the print settings open. Without one, showPrintSettings must return without
    // opening any window.
    void thePrintSettingsOpenForTheCurrentSteel() {
        apptest::SampleSteel steel;
        shell::contract::DialogContext context;
        context.material = steel.material();
        context.application = steel.application();
        ProgramDialogs dialogs({5, 1, 0}, orvik::common::ProgrammSettings::LastStartedProgram());
        bool shown = false;
        whenShown(QStringLiteral("frmPrintSettings"), [&shown](QWidget& dialog) {
            shown = true;
            click(dialog, "cmdCancel");
        });
        dialogs.showPrintSettings(context);
        QVERIFY(shown);
        // Without a steel there is nothing to print, and nothing opens: a dialog that did would be
        // found here and closed.
        context.material = nullptr;
        bool opened = false;
        QTimer watch;
        watch.setSingleShot(true);
        // If a modal window is up when the zero-delay timer fires, it is marked and closed, so the
        // test cannot hang.
        connect(&watch, &QTimer::timeout, [&opened] {
            if (auto* dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        watch.start(0);
        // If nothing opens, the call returns before the timer fires and opened stays false.
        dialogs.showPrintSettings(context);
        QVERIFY(!opened);
    }
};

} // namespace

QTEST_MAIN(ProgramDialogsTest)
#include "ProgramDialogsTest.moc"
