// The print settings: the dependencies of the section boxes, the switches and lists they give the
// print writer, the choices kept for the next opening, the preview of the sample steel's data sheet
// in the chosen font, failures that show the error window and preview or print nothing, and printing
// without a printer into a PDF file.

#include "DataSheetReport.h"
#include "SampleSteel.h"
#include "WindowFakes.h"
#include "common/Enums.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "frmPrintPreview.h"
#include "frmPrintSettings.h"
#include "frmPropertyPrintRange.h"
#include "objects/Material.h"
#include "objects/PrintSteel.h"
#include "objects/Report.h"
#include "platform/UserNotifier.h"
#include "platform/UserSettings.h"
#include "shell/contract/DialogLanguage.h"
#include "test_support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <filesystem>

namespace {

using shell::dialogs::frmPrintPreview;
using shell::dialogs::frmPrintSettings;
using shell::dialogs::frmPropertyPrintRange;
using Box = frmPrintSettings::Box;

// Bundles the sample steel (S235JR unless another is named) with fake message boxes, file dialogs
// and error window, so every dialog a test builds reports to fakes the test can then inspect.
struct Fixture {
    explicit Fixture(apptest::SeenAs seen = apptest::S235JR) : steel(seen) {}

    apptest::SampleSteel steel;
    apptest::FakeMessageBoxes messages;
    apptest::FakeFileDialogs files;
    apptest::FakeErrorWindow errors;

    // The context holds plain pointers to this fixture's fakes, so it must not be used after the
    // Fixture that made it is gone.
    [[nodiscard]] shell::contract::DialogContext context() {
        shell::contract::DialogContext context;
        context.services.messageBoxes = &messages;
        context.services.fileDialogs = &files;
        context.services.errorWindow = &errors;
        context.application = steel.application();
        context.material = steel.material();
        return context;
    }
};

/// The messages the libraries would show the user.
class RecordingNotifier final : public platform::UserNotifier {
public:
    // Keeps each message text in the order it came instead of showing it, so a test can check what
    // the user would have been told.
    void show(const platform::UserMessage& message) override { texts.push_back(message.text); }
    std::vector<std::string> texts;
};

// These three helpers reach a section box by its Box value through chkPrintoptions, so the tests
// read as the user's clicks.
void set(frmPrintSettings& dialog, Box box, bool on) {
    dialog.chkPrintoptions(box).setChecked(on);
}
bool checked(const frmPrintSettings& dialog, Box box) {
    return dialog.chkPrintoptions(box).isChecked();
}
bool enabled(const frmPrintSettings& dialog, Box box) {
    return dialog.chkPrintoptions(box).isEnabled();
}

class PrintSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // With All checked, every box from index 1 upward is disabled but the shape list stays usable.
    // Clearing All frees the top-level boxes, while the property children and range buttons wait
    // for Properties.
    void theBoxesDependOnEachOther() {
        Fixture f;
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        QVERIFY(checked(dialog, Box::All));
        // The loop starts at index 1, so the box at index 0 is not checked here.
        for (int i = 1; i < Box::BoxCount; ++i) {
            QVERIFY(!dialog.chkPrintoptions(i).isEnabled());
        }
        QVERIFY(dialog.cboProductShape().isEnabled());
        set(dialog, Box::All, false);
        QVERIFY(enabled(dialog, Box::Suppliers));
        QVERIFY(!enabled(dialog, Box::Mechanical));
        QVERIFY(!dialog.cmdPropertyPrintRange(0).isEnabled());

        set(dialog, Box::Properties, true);
        // Checking Properties checks and enables its three children at once, not one by one.
        for (const auto box : {Box::Mechanical, Box::Physical, Box::HeatTreatment}) {
            QVERIFY(checked(dialog, box));
            QVERIFY(enabled(dialog, box));
        }
        // Once Properties is checked, range buttons 0 to 3 are all enabled.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(dialog.cmdPropertyPrintRange(i).isEnabled());
        }
        set(dialog, Box::Physical, false);
        // Clearing Physical disables range button 3 only, so that button follows the Physical box.
        QVERIFY(!dialog.cmdPropertyPrintRange(3).isEnabled());
        set(dialog, Box::Properties, false);
        // Clearing the parent unchecks its children and disables them again.
        QVERIFY(!checked(dialog, Box::Mechanical) && !enabled(dialog, Box::Mechanical));

        set(dialog, Box::Shapes, true);
        // Checking Shapes also checks its parent Suppliers and enables the shape list, so the
        // chosen shape has a section to go into.
        QVERIFY(checked(dialog, Box::Suppliers));
        QVERIFY(dialog.cboProductShape().isEnabled());
        set(dialog, Box::Address, true);
        set(dialog, Box::Suppliers, false);
        // Clearing Suppliers clears its three children, even Address, which was checked just
        // before.
        for (const auto box : {Box::Address, Box::Shapes, Box::Tradename}) {
            QVERIFY(!checked(dialog, box));
        }
        QVERIFY(!dialog.cboProductShape().isEnabled());
    }

    // fillPrintSteel turns the boxes into the writer's flags. In the default state all thirteen
    // are on. In the partial case, Tradename brings Suppliers along but not its siblings, and
    // Properties brings the property flags except HeatTreatment, which is cleared last.
    void theBoxesGiveThePrintWriterItsSwitches() {
        Fixture f;
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        orvik::objects::PrintSteel all;
        dialog.fillPrintSteel(all);
        for (const bool on :
             {all.PrintStandards, all.PrintSteelgroup, all.PrintRangeOfApplication, all.PrintSuppliers,
              all.PrintAddress, all.PrintShapes, all.PrintTradename, all.PrintComposition,
              all.PrintMechanicalProperties, all.PrintPhysicalProperties, all.PrintHeatTreatment,
              all.PrintStandardsComparsion, all.PrintInfo}) {
            QVERIFY(on);
        }
        set(dialog, Box::All, false);
        set(dialog, Box::Composition, true);
        set(dialog, Box::Tradename, true);
        set(dialog, Box::Properties, true);
        set(dialog, Box::HeatTreatment, false);
        orvik::objects::PrintSteel some;
        dialog.fillPrintSteel(some);
        // Suppliers is on only because Tradename was checked and checking a child checks its
        // parent.
        QVERIFY(some.PrintComposition && some.PrintSuppliers && some.PrintTradename);
        QVERIFY(!some.PrintAddress && !some.PrintShapes);
        QVERIFY(some.PrintMechanicalProperties && some.PrintPhysicalProperties && !some.PrintHeatTreatment);
        // Nothing that was cleared with All and left alone reaches the writer.
        QVERIFY(!some.PrintStandards && !some.PrintSteelgroup && !some.PrintRangeOfApplication &&
                !some.PrintInfo && !some.PrintStandardsComparsion);
    }

    // Even closed with Cancel, the dialog keeps its boxes, font and size, and a new dialog on the
    // same fixture starts from them.
    void theChoicesAreKeptForTheNextOpening() {
        Fixture f;
        {
            // The block ends the first dialog before the second one reads the kept choices.
            frmPrintSettings dialog(f.context(), f.steel.programFolder());
            set(dialog, Box::All, false);
            set(dialog, Box::Info, true);
            set(dialog, Box::Comparison, true);
            set(dialog, Box::Properties, true);
            set(dialog, Box::HeatTreatment, false);
            set(dialog, Box::Tradename, true);
            dialog.cboFonts().setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            dialog.cboFontSize().setCurrentText(QStringLiteral("12"));
            // The Cancel button is clicked, not rejected directly, so the kept choices come from
            // the button's own path.
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
        frmPrintSettings again(f.context(), f.steel.programFolder());
        QVERIFY(!checked(again, Box::All));
        QVERIFY(checked(again, Box::Info) && checked(again, Box::Comparison));
        QVERIFY(!checked(again, Box::Composition));
        // Mechanical and Physical come back checked although only Properties and HeatTreatment
        // were touched, which matches the parent rule above.
        QVERIFY(checked(again, Box::Properties) && checked(again, Box::Mechanical) &&
                checked(again, Box::Physical));
        QVERIFY(!checked(again, Box::HeatTreatment));
        QVERIFY(checked(again, Box::Suppliers) && checked(again, Box::Tradename) &&
                !checked(again, Box::Address));
        // The family is compared with the one QFont resolves for the name, so the check still
        // holds where the installed family is spelled differently.
        QCOMPARE(again.chosenFont().family(), QFont(QStringLiteral("DejaVu Serif")).family());
        QCOMPARE(again.chosenFont().pointSize(), 12);
    }

    // The window opens at one width whatever the steel's product shapes and the font chosen last,
    // and wide enough that every caption and each shape of the sample steels show whole.
    void theWindowHasOneWidthForEverySteel() {
        // One width per steel and font, six in all, compared at the end.
        QList<int> widths;
        for (const auto& seen : {apptest::S235JR, apptest::X5CrNi18_10, apptest::C42CrMo4}) {
            for (const auto* font : {"DejaVu Sans", "DejaVu Sans Mono"}) {
                Fixture f(seen);
                {
                    // This first dialog exists only to store the font as the last choice. It is
                    // destroyed at the block's end, before the measured dialog opens.
                    frmPrintSettings chosen(f.context(), f.steel.programFolder());
                    chosen.cboFonts().setCurrentFont(QFont(QString::fromLatin1(font)));
                    chosen.reject();
                }
                frmPrintSettings dialog(f.context(), f.steel.programFolder());
                dialog.show();
                // Waiting until the window is exposed makes sure the layout has given the widgets
                // their real widths.
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                widths << dialog.width();
                for (const auto* box : dialog.findChildren<QCheckBox*>()) {
                    // A box narrower than its size hint would cut its caption. The caption names
                    // the box in the failure.
                    QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
                }
                // The field shows each of the sample steels' shapes whole.
                auto& shapes = *dialog.findChild<QComboBox*>(QStringLiteral("cboProductShape"));
                // The option is set up as the combo box paints itself, frame included, so
                // subControlRect returns the text area left inside the frame and arrow.
                QStyleOptionComboBox option;
                option.initFrom(&shapes);
                option.frame = true;
                const int field =
                    shapes.style()
                        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &shapes)
                        .width();
                for (int i = 0; i < shapes.count(); ++i) {
                    const auto text = shapes.itemText(i);
                    // Each item's text, measured in the field's own font, must fit into that area.
                    QVERIFY2(field >= shapes.fontMetrics().horizontalAdvance(text), qPrintable(text));
                }
            }
        }
        // All widths are put into one text for the failure message.
        QStringList texts;
        for (const int width : widths) {
            texts << QString::number(width);
        }
        // All widths are equal exactly when the first value occurs as often as the list is long.
        QVERIFY2(widths.count(widths.first()) == widths.size(), qPrintable(texts.join(QStringLiteral(", "))));
    }

    // The per-user settings folder is made read-only. Opening and cancelling the dialog then tries
    // to save, and each failure must be told naming the store file.
    void choicesTheStoreCannotTakeAreToldNamingItsFile() {
        Fixture f;
        const auto store = platform::userSettingsFile("Graukant2007");
        QVERIFY(store.has_value());
        std::filesystem::create_directories(store->parent_path());
        const test_support::ScopedReadOnlyFolder readOnly(store->parent_path());
        // Where the folder stays writable, the test cannot provoke the failure and is skipped.
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        const auto told = std::make_shared<RecordingNotifier>();
        // For this scope the recording notifier takes the messages the libraries would show.
        const platform::ScopedUserNotifier notifier(told);
        {
            frmPrintSettings dialog(f.context(), f.steel.programFolder());
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
        QVERIFY(!told->texts.empty());
        for (const std::string& text : told->texts) {
            QCOMPARE(QString::fromStdString(text),
                     u"Fehler beim Schreiben der Datei: "_qs + QString::fromStdString(store->string()));
        }
    }

    // Previews twice with different fonts and sizes. Each preview's pages are painted to a PDF
    // whose fonts pdffonts lists, so the font really used is checked. At 12 pt the sheet must take
    // more pages than at 8 pt.
    void previewShowsTheSampleDataSheetInTheChosenFont() {
        Fixture f;
        QTemporaryDir dir;
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        // The sample steel must offer at least two product shapes in the list.
        QVERIFY(dialog.cboProductShape().count() >= 2);
        struct Shown {
            QString fonts; // the fonts of the pages as pdffonts lists them
            int pages = 0;
        };
        std::vector<Shown> shown;
        // The dialog calls this hook with the preview it built, in place of showing it, so the
        // test can inspect and then close it.
        dialog.showPreview = [&](frmPrintPreview& preview) {
            QVERIFY(preview.loaded());
            const auto text = preview.document().Text();
            // With all sections chosen, every one of these captions must appear on a line of its
            // own.
            for (const auto* section : {"Normen\n", "Chemische Analyse\n", "Eigenschaften\n",
                                        "Normenvergleich\n", "Info\n", "Lieferfirmen\n"}) {
                QVERIFY2(text.find(section) != std::string::npos, section);
            }
            preview.show();
            // This keeps polling until the shown preview has laid out at least two pages.
            QTRY_VERIFY(preview.pageCount() >= 2);
            // The pages the preview shows, painted into a file to read their fonts.
            const auto file = dir.filePath(QStringLiteral("preview%1.pdf").arg(shown.size()));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // Emitting paintRequested has the preview's pages painted onto the PDF printer.
            emit preview.paintRequested(&printer);
            QProcess fonts;
            fonts.start(QStringLiteral("pdffonts"), {file});
            // This allows pdffonts up to 60 seconds to finish.
            QVERIFY(fonts.waitForFinished(60000));
            shown.push_back({QString::fromUtf8(fonts.readAllStandardOutput()), preview.pageCount()});
            preview.close();
        };
        dialog.cboFonts().setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        dialog.cboFontSize().setCurrentText(QStringLiteral("8"));
        // Argument 0 previews, while argument 1, used further below, prints.
        dialog.cmdPrint_Click(0);
        QCOMPARE(shown.size(), std::size_t{1});
        // The first preview must not have reported an error.
        QVERIFY(f.errors.shown.empty());
        // The dialog stays open for another preview, written anew in the font chosen then.
        dialog.cboFonts().setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        dialog.cboFontSize().setCurrentText(QStringLiteral("12"));
        // The same dialog is used again, so the second sheet must be written anew and not reuse
        // the first.
        dialog.cmdPrint_Click(0);
        QCOMPARE(shown.size(), std::size_t{2});
        QVERIFY2(shown[0].fonts.contains(QStringLiteral("DejaVuSerif")), qPrintable(shown[0].fonts));
        QVERIFY2(shown[1].fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(shown[1].fonts));
        // The second sheet must not still carry the first font.
        QVERIFY2(!shown[1].fonts.contains(QStringLiteral("DejaVuSerif")), qPrintable(shown[1].fonts));
        QVERIFY2(
            shown[0].pages < shown[1].pages,
            qPrintable(
                QStringLiteral("%1 pages at 8 pt, %2 at 12 pt").arg(shown[0].pages).arg(shown[1].pages)));
    }

    // The range dialog keeps only the notched bar impact energy among the mechanical properties.
    // The data sheet must then contain it and leave out tensile strength.
    void aRestrictedPropertyListReachesTheDataSheet() {
        Fixture f;
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        // Mechanical properties: only the notched bar impact energy.
        dialog.showRange = [](frmPropertyPrintRange& range) {
            range.optRange(1).setChecked(true);
            for (int row = 0; row < range.grdItems(0).count(); ++row) {
                auto* item = range.grdItems(0).item(row);
                item->setSelected(item->text().startsWith(QStringLiteral("Kerbschlagarbeit")));
            }
            range.cmdMove(0).click();
            range.cmdOk_Click();
        };
        // Range button 2 opens the mechanical property range, which is then read back through
        // PrintAll and PrintItems with index 2.
        dialog.cmdPropertyPrintRange_Click(2);
        QVERIFY(!dialog.PrintAll(2));
        // Only one row started with the chosen name, so exactly one item is left.
        QCOMPARE(dialog.PrintItems(2).count(), 1);
        std::string text;
        dialog.showPreview = [&text](frmPrintPreview& preview) {
            text = preview.document().Text();
        };
        dialog.cmdPrint_Click(0);
        QVERIFY(text.find("Kerbschlagarbeit") != std::string::npos);
        QVERIFY(text.find("Zugfestigkeit") == std::string::npos);
    }

    // The preview, designed 900 × 1000, opens within the screen's available area, whatever the
    // screen: the page's foot and the end of the scroll bar stay on screen.
    void thePreviewOpensWithinTheScreen() {
        Fixture f;
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        QRect shown;
        QRect area;
        dialog.showPreview = [&](frmPrintPreview& preview) {
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            // frameGeometry includes the title bar and borders, so the whole window must fit, not
            // just its client area.
            shown = preview.frameGeometry();
            area = preview.screen()->availableGeometry();
            preview.close();
        };
        dialog.cmdPrint_Click(0);
        QVERIFY(!shown.isEmpty());
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                                      .arg(shown.width())
                                                      .arg(shown.height())
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(area.width())
                                                      .arg(area.height())));
    }

    // Two ways writing fails: the print template file is missing, or one of its tables has been
    // dropped.
    void aFailedWritingShowsTheErrorWindowAndPreviewsNothing_data() {
        QTest::addColumn<bool>("withoutTemplate");
        QTest::addRow("no print template") << true;
        QTest::addRow("a print table refuses its rows") << false;
    }
    void aFailedWritingShowsTheErrorWindowAndPreviewsNothing() {
        QFETCH(bool, withoutTemplate);
        Fixture f;
        // The template sits in the Daten folder of the sample program folder.
        const auto templateFile = std::filesystem::path(f.steel.programFolder()) / "Daten" / "print_org.mdb";
        if (withoutTemplate) {
            std::filesystem::remove(templateFile);
        } else {
            objectstest::changeDatabase(templateFile, {"DROP TABLE tabNormvergleich"});
        }
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        int shown = 0;
        // The counter must stay at zero, because no preview may be shown after a failed writing.
        dialog.showPreview = [&shown](frmPrintPreview&) {
            ++shown;
        };
        dialog.cmdPrint_Click(0);
        QCOMPARE(shown, 0);
        QVERIFY(!f.errors.shown.empty());
        QVERIFY(!f.errors.shown.front().description.isEmpty());
        // Only the missing-template case pins the procedure, cmdPrint_Click.
        if (withoutTemplate) {
            QCOMPARE(f.errors.shown.front().procedure, QStringLiteral("cmdPrint_Click"));
        }
    }

    // With every section chosen the dialog reads the steel's property lists four times and the writer
    // reads its tables once more: a query that fails among them reaches the user once, from the steel
    // (as the main window shows the steel's errors), and every click still shows the sheet, which
    // says that the property tables could not be read.
    void aFailedPropertyQueryIsToldOnceAndEveryPreviewSaysSo() {
        // The property identification table is dropped from the steel's database, so every
        // property query fails.
        Fixture f;
        objectstest::changeDatabase(f.steel.program().databaseFolder() / "Graukant.MDB",
                                    {"DROP TABLE tabEigenschaftskennung"});
        QStringList told;
        const auto subscription =
            f.steel.material()->Error.subscribe([&told](const orvik::objects::ErrorPtr& error) {
                told << QString::fromStdString(error->Description());
            });
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        QVERIFY(checked(dialog, Box::All));
        std::vector<std::string> shown;
        dialog.showPreview = [&shown](frmPrintPreview& preview) {
            shown.push_back(preview.document().Text());
        };
        // There are two clicks, so the single report must cover repeated failures too.
        dialog.cmdPrint_Click(0);
        dialog.cmdPrint_Click(0);
        QCOMPARE(shown.size(), std::size_t{2});
        for (const auto& text : shown) {
            // The Properties section keeps its caption and underline and says instead that the
            // tables could not be read. The other sections, such as the analysis, still appear.
            QVERIFY2(text.find("Eigenschaften\n=============\nDie Eigenschaftstabellen konnten nicht "
                               "gelesen werden.\n") != std::string::npos,
                     text.c_str());
            QVERIFY2(text.find("Chemische Analyse\n") != std::string::npos, text.c_str());
        }
        // The error window stays empty, because the failure goes through the material's error
        // event only.
        QVERIFY2(f.errors.shown.empty(),
                 qPrintable(f.errors.shown.empty() ? QString() : f.errors.shown.front().description));
        // There is one report, naming the dropped table.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains(u"tabEigenschaftskennung"_qs), qPrintable(told.front()));
    }

    // The sheet is written in the language the windows show, also where the settings could not keep
    // it (a program folder installed read-only): captions, texts and the rows of its tables.
    void theSheetIsInTheLanguageTheWindowsShow() {
        // The program folder is read-only, so the language cannot be saved. The quiet notifier
        // swallows the messages that causes.
        Fixture f;
        const test_support::ScopedReadOnlyFolder readOnly(f.steel.program().programFolder());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        const platform::ScopedUserNotifier quiet(std::make_shared<RecordingNotifier>());
        // The stored language is set to German while the windows below switch to language 1. The
        // sheet must follow the windows, not the settings.
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .CurrentLanguage(orvik::common::Language::German);
        // The relay gives the dialog language 1 and the application's language object, and the
        // application itself switches to 1 as well.
        shell::contract::DialogLanguage language;
        language.setLanguageClass(f.steel.application()->LanguageObject());
        language.setLanguage(1);
        f.steel.application()->Language().change(1);
        auto context = f.context();
        context.language = &language;
        frmPrintSettings dialog(context, f.steel.programFolder());
        std::string text;
        dialog.showPreview = [&text](frmPrintPreview& preview) {
            text = preview.document().Text();
        };
        dialog.cmdPrint_Click(0);
        QVERIFY(f.errors.shown.empty());
        // Language 1 here yields the French data sheet title as the first line.
        QVERIFY2(text.starts_with("Fiche technique du matériau\n"), text.c_str());
        for (const char* caption : {"Normes\n", "Analyse chimique\n"}) {
            QVERIFY2(text.find(caption) != std::string::npos, caption);
        }
        // None of the German title, caption or table words may be left.
        for (const char* german : {"Werkstoffdatenblatt", "Normen\n", "Abmessung", "Fußnote"}) {
            QVERIFY2(text.find(german) == std::string::npos, german);
        }
    }

    void aPreviewThatCannotLoadShowsTheErrorWindowAndCloses() {
        // The report is opened against an empty temporary folder, so the print database it needs
        // is missing. The callback leaves each table as it is.
        Fixture f;
        QTemporaryDir empty;
        // The report points at a folder without print database.
        const auto report = orvik::objects::openDataSheetReport(
            f.steel.programFolder() + "Reports/Report.rpt", empty.path().toStdString() + "/",
            [](orvik::objects::ReportTable&) {});
        QPrinter printer;
        // The preview gets no parent and the fake error window. Its loading fails while it is
        // being built, before it is shown.
        frmPrintPreview preview(nullptr, printer, report, QFont(), &f.errors, 0);
        QVERIFY(!preview.loaded());
        // There is exactly one error, from the preview's own module.
        QCOMPARE(f.errors.shown.size(), std::size_t{1});
        QCOMPARE(f.errors.shown.front().modul, QStringLiteral("frmPrintPreview"));
        // exec returns Rejected without the window staying up, so a failed preview never blocks.
        QCOMPARE(preview.exec(), int(QDialog::Rejected));
        QVERIFY(!preview.isVisible());
    }

    // There is no printer. The one question is answered Yes and the file dialog answers with a PDF
    // path, so printing writes that file and accepts the dialog.
    void printingWithoutPrinterSavesThePdfFile() {
        Fixture f;
        QTemporaryDir dir;
        f.files.answer = dir.filePath(QStringLiteral("datenblatt.pdf"));
        f.messages.answers.push_back(platform::qt::MessageBoxes::Answer::Yes);
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        // This hook replaces the printer check, so the test does not depend on the machine's
        // printers.
        dialog.printServices.printerInstalled = [] {
            return false;
        };
        dialog.cmdPrint_Click(1);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QVERIFY(QFile::exists(f.files.answer));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(f.errors.shown.empty());
    }

    // The data sheet saved as PDF is offered under the steel's designation, and the next time, also
    // from a print settings window opened anew, in the folder chosen then.
    void aPdfFileIsOfferedAgainInTheFolderChosenLast() {
        Fixture f;
        QTemporaryDir dir;
        f.files.answer = dir.filePath(QStringLiteral("gewählt.pdf"));
        for (int round = 0; round < 2; ++round) {
            f.messages.answers.push_back(platform::qt::MessageBoxes::Answer::Yes);
            frmPrintSettings dialog(f.context(), f.steel.programFolder());
            dialog.printServices.printerInstalled = [] {
                return false;
            };
            dialog.cmdPrint_Click(1);
            QVERIFY(QFile::exists(f.files.answer));
        }
        QCOMPARE(f.files.asked.size(), std::size_t{2});
        // The first offer is named after the steel's designation in some default folder.
        QVERIFY2(f.files.asked[0].folder.endsWith(QStringLiteral("/1.0038.pdf")),
                 qPrintable(f.files.asked[0].folder));
        // The second offer uses the folder of the file chosen before, with the designation and not
        // the name chosen then.
        QCOMPARE(f.files.asked[1].folder, dir.filePath(QStringLiteral("1.0038.pdf")));
        QVERIFY(f.errors.shown.empty());
    }

    // The language index selects which text the no-printer question must start with.
    void thePreviewsPrinterButtonOffersThePdfFileWithoutPrinter_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::addRow("German") << 0 << QStringLiteral("Es ist kein Drucker eingerichtet.");
        QTest::addRow("French") << 1 << QStringLiteral("Aucune imprimante n'est installée.");
        QTest::addRow("English") << 2 << QStringLiteral("No printer is installed.");
    }
    void thePreviewsPrinterButtonOffersThePdfFileWithoutPrinter() {
        QFETCH(int, language);
        QFETCH(QString, question);
        Fixture f;
        QTemporaryDir dir;
        f.files.answer = dir.filePath(QStringLiteral("datenblatt.pdf"));
        f.messages.answers.push_back(platform::qt::MessageBoxes::Answer::Yes);
        // The relay hands the dialog the language under test.
        shell::contract::DialogLanguage relay;
        relay.setLanguage(language);
        auto context = f.context();
        context.language = &relay;
        frmPrintSettings dialog(context, f.steel.programFolder());
        dialog.printServices.printerInstalled = [] {
            return false;
        };
        int result = -1;
        dialog.showPreview = [&result](frmPrintPreview& preview) {
            // Qt's own printing would open a modal window of its own here; it may not stay.
            QTimer::singleShot(5000, [] {
                if (auto* modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            });
            // The printer button is the last tool of the preview.
            auto* tools = preview.findChild<QToolBar*>();
            QVERIFY(tools != nullptr && !tools->actions().isEmpty());
            // Triggering the last toolbar action prints from the preview. Without a printer, it
            // must ask the question and write the PDF.
            tools->actions().last()->trigger();
            // The preview is accepted once it has printed.
            result = preview.result();
        };
        dialog.cmdPrint_Click(0);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QVERIFY2(f.messages.shown.front().text.startsWith(question),
                 qPrintable(f.messages.shown.front().text));
        QVERIFY(QFile::exists(f.files.answer));
        QCOMPARE(result, int(QDialog::Accepted));
        // The print settings stay open for another preview or print.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.errors.shown.empty());
    }

    // One row prints into the temporary folder. The other names a subfolder that does not exist,
    // so the printer cannot write there.
    void thePreviewsPrinterButtonPrintsOnTheChosenPrinter_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("printed");
        QTest::addRow("printed") << QStringLiteral("vorschau.pdf") << true;
        QTest::addRow("refused") << QStringLiteral("no such folder/vorschau.pdf") << false;
    }
    void thePreviewsPrinterButtonPrintsOnTheChosenPrinter() {
        QFETCH(QString, file);
        QFETCH(bool, printed);
        Fixture f;
        QTemporaryDir dir;
        const auto target = dir.filePath(file);
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        dialog.printServices.printerInstalled = [] {
            return true;
        };
        int asked = 0;
        bool fromPreview = false;
        // The hook counts the calls, records whether the preview asked, and points the printer at
        // the target file in place of a printer dialog.
        dialog.printServices.choosePrinter = [&](QPrinter& printer, QWidget* parent) {
            ++asked;
            fromPreview = qobject_cast<frmPrintPreview*>(parent) != nullptr;
            printer.setOutputFileName(target);
            return true;
        };
        int result = -1;
        dialog.showPreview = [&result](frmPrintPreview& preview) {
            preview.findChild<QToolBar*>()->actions().last()->trigger();
            result = preview.result();
        };
        dialog.cmdPrint_Click(0);
        QCOMPARE(asked, 1);
        // The printer is chosen from the preview, not from the settings dialog.
        QVERIFY(fromPreview);
        QCOMPARE(QFile::exists(target), printed);
        QCOMPARE(result, printed ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Only a refused print shows an error. It comes from the preview and names the file.
        QCOMPARE(f.errors.shown.size(), std::size_t{printed ? 0U : 1U});
        if (!printed) {
            QCOMPARE(f.errors.shown.front().modul, QStringLiteral("frmPrintPreview"));
            QVERIFY2(f.errors.shown.front().description.contains(target),
                     qPrintable(f.errors.shown.front().description));
        }
        // With a printer installed, no question about a missing printer is asked.
        QVERIFY(f.messages.shown.empty());
    }

    // Printing directly, with argument 1, into a missing folder must be reported once by the
    // settings dialog, with the path.
    void aPrintThatFailsSaysWhyAndTheDialogStaysOpen() {
        Fixture f;
        QTemporaryDir dir;
        const auto target = dir.filePath(QStringLiteral("no such folder/datenblatt.pdf"));
        frmPrintSettings dialog(f.context(), f.steel.programFolder());
        dialog.printServices.printerInstalled = [] {
            return true;
        };
        dialog.printServices.choosePrinter = [&target](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(target);
            return true;
        };
        dialog.cmdPrint_Click(1);
        QCOMPARE(f.errors.shown.size(), std::size_t{1});
        const auto& shown = f.errors.shown.front();
        QCOMPARE(shown.modul, QStringLiteral("frmPrintSettings"));
        QCOMPARE(shown.procedure, QStringLiteral("cmdPrint_Click"));
        QVERIFY2(shown.description.contains(QStringLiteral("nicht gedruckt")) &&
                     shown.description.contains(target),
                 qPrintable(shown.description));
        QVERIFY(f.messages.shown.empty());
        // The dialog is not accepted, so it stays open for another try.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // No busy cursor is left set after the failure.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

} // namespace

// Builds the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(PrintSettingsTest)
#include "PrintSettingsTest.moc"
