/*
 * Builds the print settings dialog: check boxes for the data sheet's sections, range buttons
 * beside the property boxes, a product-shape list, a font and size choice, and buttons for
 * preview, print and close. Box states, font and size are restored from the "PrintSettings"
 * section and stored again before each print and on every close. chkPrintoptions_Click keeps the
 * boxes consistent with each other, and updateStates enables what the current choice allows. A
 * print fills a PrintSteel from the boxes and chosen lists, writes a fresh print database, builds
 * the report, then previews or prints it.
 */
#include "frmPrintSettings.h"

#include "DataSheetOutput.h"
#include "DialogSupport.h"
#include "common/Enums.h"
#include "frmPrintPreview.h"
#include "frmPropertyPrintRange.h"
#include "objects/Application.h"
#include "objects/Material.h"
#include "objects/PrintSteel.h"
#include "objects/ProductShapes.h"
#include "objects/Report.h"
#include "platform/CallError.h"
#include "shell/contract/DialogLanguage.h"
#include "shell/contract/ErrorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::dialogs {

namespace {

// The settings section that holds the box states, the font, its size and the last PDF folder.
constexpr auto Section = "PrintSettings";
constexpr auto Module = "frmPrintSettings";

// The boxes top to bottom with their captions; the second column indents the sub-sections.
struct BoxLayout {
    int index;
    const char* caption;
    bool indented;
};
// The rows are listed in screen order, not index order. The index picks the slot in m_boxes and
// the character in the stored section string, so reordering rows keeps stored choices.
constexpr BoxLayout Boxes[] = {{0, "Alle Angaben", false},
                               {1, "Normen", false},
                               {2, "Stahlgruppe", false},
                               {3, "Verwendungszweck", false},
                               {4, "Chemische Analyse", false},
                               {14, "Eigenschaften", false},
                               {6, "Wärmebehandlung", true},
                               {5, "Mechanische Eigenschaften", true},
                               {7, "Physikalische Eigenschaften", true},
                               {8, "Normenvergleich", false},
                               {13, "Info", false},
                               {9, "Lieferfirmen", false},
                               {10, "Anschrift", true},
                               {11, "Lieferform", true},
                               {12, "Firmenbezeichnung", true}};

// The "..." buttons beside the boxes "Eigenschaften", "Wärmebehandlung", "Mechanische" and
// "Physikalische Eigenschaften".
constexpr int RangeBeside[] = {14, 6, 5, 7};

// Characters the product-shape field shows of the chosen shape.
constexpr int ShapeFieldLength = 16;

// Restores the pointer on every way out.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace

frmPrintSettings::frmPrintSettings(const contract::DialogContext& context, std::string programFolder)
    : QDialog(context.parent), m_context(context), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("frmPrintSettings"));
    setWindowTitle(QStringLiteral("Druckeinstellungen"));
    // Without a printer from the caller, the dialog makes and owns a high-resolution one. The
    // copied context then points at it, so preview and print always have a printer.
    if (m_context.printer == nullptr) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_context.printer = m_ownPrinter.get();
    }
    auto* layout = new QVBoxLayout(this);
    auto* sections = new QGroupBox(QStringLiteral("Ausdruck"), this);
    nameControl(*sections, "fraAusdruck");
    auto* grid = new QGridLayout(sections);
    int row = 0;
    for (const auto& box : Boxes) {
        auto* check = new QCheckBox(QString::fromUtf8(box.caption), sections);
        nameControl(*check, "chkPrintoptions", box.index);
        m_boxes[static_cast<std::size_t>(box.index)] = check;
        // Indented rows sit in column 1 and span one column, while the others span columns 0 and
        // 1. This leaves column 2 for a range button or the shape list.
        grid->addWidget(check, row, box.indented ? 1 : 0, 1, box.indented ? 1 : 2);
        for (int i = 0; i < 4; ++i) {
            if (RangeBeside[i] == box.index) {
                auto* button = new QPushButton(QStringLiteral("..."), sections);
                nameControl(*button, "cmdPropertyPrintRange", i);
                button->setMaximumWidth(40);
                m_ranges[static_cast<std::size_t>(i)] = button;
                grid->addWidget(button, row, 2);
                // The button index is captured, so each button opens the range of its own list
                // slot.
                connect(button, &QPushButton::clicked, this, [this, i] { cmdPropertyPrintRange_Click(i); });
            }
        }
        if (box.index == Shapes) {
            m_shapes = new QComboBox(sections);
            nameControl(*m_shapes, "cboProductShape");
            // The steel's shapes must not decide the window's width: the field keeps one width and
            // its open list widens to the longest shape.
            m_shapes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            m_shapes->setMinimumContentsLength(ShapeFieldLength);
            grid->addWidget(m_shapes, row, 2);
        }
        const int index = box.index;
        // Every state change runs the handler, whether it comes from the user or from setChecked
        // in restore and chkPrintoptions_Click.
        connect(check, &QCheckBox::toggled, this, [this, index] { chkPrintoptions_Click(index); });
        ++row;
    }
    layout->addWidget(sections);

    auto* fontFrame = new QGroupBox(this);
    nameControl(*fontFrame, "fraSchrift");
    auto* fontGrid = new QGridLayout(fontFrame);
    auto* fontLabel = new QLabel(QStringLiteral("Schriftart"), fontFrame);
    nameControl(*fontLabel, "lblSchriftart");
    m_fonts = new QFontComboBox(fontFrame);
    nameControl(*m_fonts, "cboFonts");
    auto* sizeLabel = new QLabel(QStringLiteral("Schriftgröße"), fontFrame);
    nameControl(*sizeLabel, "lblSchriftgroesse");
    m_sizes = new QComboBox(fontFrame);
    nameControl(*m_sizes, "cboFontSize");
    m_sizes->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")});
    fontGrid->addWidget(fontLabel, 0, 0);
    fontGrid->addWidget(m_fonts, 0, 1);
    fontGrid->addWidget(sizeLabel, 1, 0);
    fontGrid->addWidget(m_sizes, 1, 1);
    layout->addWidget(fontFrame);

    auto* buttons = new QHBoxLayout;
    const char* const prints[] = {"&Seitenansicht", "&Drucken"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(prints[i]), this);
        nameControl(*button, "cmdPrint", i);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    }
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    nameControl(*close, "cmdCancel");
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    adjustCaptions(m_context.language, *this);
    // The first entry carries shape id 0 and stands for all shapes. The steel's shapes follow with
    // their own ids, which fillPrintSteel reads back as ProductShapeId.
    m_shapes->addItem(textOf(m_context.language, orvik::common::TextID::alle, QStringLiteral("alle")), 0);
    if (m_context.material) {
        if (const auto shapes = m_context.material->ProductShapes()) {
            for (const auto& shape : *shapes) {
                m_shapes->addItem(QString::fromStdString(shape->Shape), shape->ShapeID);
            }
        }
    }
    m_shapes->setCurrentIndex(0);
    // Restoring comes last, once every box, button and list exists, because the box handlers it
    // fires reach all of them.
    restore();
}

frmPrintSettings::~frmPrintSettings() = default;

bool frmPrintSettings::on(Box box) const {
    return m_boxes[box]->isChecked();
}

QFont frmPrintSettings::chosenFont() const {
    QFont font = m_fonts->currentFont();
    // The point size is parsed from the list's text, which is one of 8, 10 or 12.
    font.setPointSize(m_sizes->currentText().toInt());
    return font;
}

void frmPrintSettings::restore() {
    // The stored string holds one character per box in index order, with '1' for ticked. Any box
    // that a missing or short string does not reach stays unticked.
    const auto boxes = storedSetting(Section, "Sections", QString());
    const auto stored = [&boxes](int i) {
        return i < boxes.size() && boxes[i] == QLatin1Char('1');
    };
    // "Eigenschaften" first: checking it checks its three kinds, which then take their own states.
    m_boxes[Properties]->setChecked(stored(Properties));
    for (int i = 1; i < Properties; ++i) {
        m_boxes[static_cast<std::size_t>(i)]->setChecked(stored(i));
    }
    // All is set last and is ticked when nothing is stored yet. For example, a stored "0110" ticks
    // only boxes 1 and 2 and leaves All unticked. An empty string ticks All, which disables every
    // other box.
    m_boxes[All]->setChecked(boxes.isEmpty() || boxes[0] == QLatin1Char('1'));
    m_fonts->setCurrentFont(QFont(storedSetting(Section, "Font", QStringLiteral("Arial"))));
    const auto size = m_sizes->findText(storedSetting(Section, "FontSize", QStringLiteral("10")));
    // A stored size that is not in the list falls back to the second entry, 10.
    m_sizes->setCurrentIndex(size >= 0 ? size : 1);
    // This runs even when no box changed state, so the range buttons and the shape list always
    // match what was restored.
    updateStates();
}

void frmPrintSettings::store() const {
    QString boxes;
    for (const auto* box : m_boxes) {
        // The string is written in m_boxes order, so each index keeps its place in the string that
        // restore reads.
        boxes += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    }
    storeSetting(m_context.settingsReport, Section, "Sections", boxes);
    storeSetting(m_context.settingsReport, Section, "Font", m_fonts->currentFont().family());
    storeSetting(m_context.settingsReport, Section, "FontSize", m_sizes->currentText());
}

void frmPrintSettings::done(int result) {
    // done runs for accept, for reject and for closing the window, so the choices are stored
    // however the dialog ends.
    store();
    QDialog::done(result);
}

void frmPrintSettings::chkPrintoptions_Click(int index) {
    const bool checked = m_boxes[static_cast<std::size_t>(index)]->isChecked();
    switch (index) {
    case All:
        // All only enables or disables the other boxes. Their ticks stay, so they come back
        // unchanged when All is cleared.
        for (int i = 1; i < BoxCount; ++i) {
            m_boxes[static_cast<std::size_t>(i)]->setEnabled(!checked);
        }
        break;
    case Suppliers:
        // Clearing Lieferfirmen clears its three sub-boxes. Each setChecked re-enters this
        // handler, which stops there because an unticked sub-box changes nothing else.
        if (!checked) {
            for (const auto box : {Address, Shapes, Tradename}) {
                m_boxes[box]->setChecked(false);
            }
        }
        break;
    case Address:
    case Shapes:
    case Tradename:
        // Ticking a sub-box ticks Lieferfirmen. Its handler does nothing when ticked, so the
        // recursion ends there.
        if (checked) {
            m_boxes[Suppliers]->setChecked(true);
        }
        break;
    case Properties:
        // The three kinds follow the Properties box in both directions.
        for (const auto box : {Mechanical, Physical, HeatTreatment}) {
            m_boxes[box]->setChecked(checked);
        }
        break;
    default:
        break;
    }
    updateStates();
}

void frmPrintSettings::updateStates() {
    const bool all = on(All);
    // With All ticked, the three kinds keep the disabled state the All branch gave them. Otherwise
    // they are usable only while Properties is ticked.
    if (!all) {
        for (const auto box : {Mechanical, Physical, HeatTreatment}) {
            m_boxes[box]->setEnabled(on(Properties));
        }
    }
    // The slots follow RangeBeside: 0 Properties, 1 heat treatment, 2 mechanical, 3 physical. With
    // All ticked, every range button stays usable.
    m_ranges[0]->setEnabled(on(Properties) || all);
    m_ranges[2]->setEnabled(on(Mechanical) || all);
    m_ranges[3]->setEnabled(on(Physical) || all);
    m_ranges[1]->setEnabled(on(HeatTreatment) || all);
    m_shapes->setEnabled(on(Shapes) || all);
}

void frmPrintSettings::cmdPropertyPrintRange_Click(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The range dialog gets this slot's current entries and its print-all flag. Afterwards only
    // the print-all flag is read back here.
    frmPropertyPrintRange range(this, m_context.language, m_context.services.messageBoxes, m_context.material,
                                index, m_items[i], m_all[i]);
    // When showRange is set, it runs the dialog in place of a modal exec.
    if (showRange) {
        showRange(range);
    } else {
        range.exec();
    }
    m_all[i] = range.PrintAll();
}

// The keys of a list as the print writer reads them: the chosen entries, or all of the steel's.
std::shared_ptr<platform::Dictionary<>> frmPrintSettings::chosenList(int list, std::int32_t group) {
    const auto i = static_cast<std::size_t>(list);
    std::shared_ptr<const Items> source;
    // For example, with m_all[0] false the chosen entries of slot 0 are copied. With it true and a
    // steel present, list 0 takes the steel's standard list and any other list takes the property
    // list of `group`. With neither, the result is empty.
    if (!m_all[i]) {
        source = std::make_shared<Items>(m_items[i]);
    } else if (m_context.material) {
        source = list == 0 ? m_context.material->GetPropertyStandardList()
                           : m_context.material->GetPropertyList(group);
    }
    auto keys = std::make_shared<platform::Dictionary<>>();
    if (source) {
        for (const auto& entry : *source) {
            // Each key is stored as both key and value.
            keys->setItem(entry.key, entry.key);
        }
    }
    return keys;
}

void frmPrintSettings::fillPrintSteel(orvik::objects::PrintSteel& print) {
    print.Material(m_context.material);
    if (m_context.application) {
        print.LanguageClass(m_context.application->LanguageObject());
    }
    const bool all = on(All);
    // All overrides every section. Otherwise a sub-section prints only when its parent box is
    // ticked too; for example, Anschrift also needs Lieferfirmen.
    print.PrintSuppliers = all || on(Suppliers);
    print.PrintAddress = all || (on(Suppliers) && on(Address));
    print.PrintShapes = all || (on(Suppliers) && on(Shapes));
    print.PrintTradename = all || (on(Suppliers) && on(Tradename));
    print.PrintMechanicalProperties = all || (on(Properties) && on(Mechanical));
    print.PrintHeatTreatment = all || (on(Properties) && on(HeatTreatment));
    print.PrintPhysicalProperties = all || (on(Properties) && on(Physical));
    print.PrintComposition = all || on(Composition);
    print.PrintStandardsComparsion = all || on(Comparison);
    print.PrintRangeOfApplication = all || on(RangeOfApplication);
    print.PrintStandards = all || on(Standards);
    print.PrintSteelgroup = all || on(Steelgroup);
    print.PrintInfo = all || on(Info);
    // The first entry's id 0 asks for all shapes.
    print.ProductShapeId = m_shapes->currentData().toInt();
    print.PropertyStandardList(chosenList(0, 0));
    // Mechanical, physical and heat treatment, each of its group when printed.
    auto properties = std::make_shared<platform::Dictionary<>>();
    // Each pair is a range slot and its property group: slot 2 mechanical with group 1, slot 3
    // physical with group 2, slot 1 heat treatment with group 3. The printed flags below follow
    // the same order.
    const std::pair<int, std::int32_t> groups[] = {{2, 1}, {3, 2}, {1, 3}};
    const bool printed[] = {all || on(Mechanical), all || on(Physical), all || on(HeatTreatment)};
    for (std::size_t g = 0; g < 3; ++g) {
        if (!printed[g]) {
            continue;
        }
        const auto chosen = chosenList(groups[g].first, groups[g].second);
        for (const auto& entry : *chosen) {
            // The keys of every printed group are merged into one dictionary for PrintSteel.
            properties->setItem(entry.key, entry.key);
        }
    }
    print.PropertyList(properties);
}

void frmPrintSettings::showError(const QString& modul, const QString& procedure, std::int32_t number,
                                 const QString& text) {
    // The error window puts the normal pointer back itself.
    if (m_context.services.errorWindow != nullptr) {
        m_context.services.errorWindow->ShowErrorForm(this, modul, procedure, number, text);
    }
}

print::DataSheetOutput::Services frmPrintSettings::outputServices() const {
    auto services = printServices;
    // Services set by the caller take precedence; only missing message boxes and file dialogs are
    // taken from the context.
    services.messages = services.messages ? services.messages : m_context.services.messageBoxes;
    services.files = services.files ? services.files : m_context.services.fileDialogs;
    // A PDF file is offered in the folder the last one was saved in, also in a later run.
    if (!services.pdfSaved) {
        // The folder and the save callback are filled only when the caller gave no callback, so a
        // caller's callback keeps its own folder handling.
        services.pdfFolder = storedSetting(Section, "PdfFolder", QString());
        services.pdfSaved = [report = m_context.settingsReport](const QString& folder) {
            storeSetting(report, Section, "PdfFolder", folder);
        };
    }
    return services;
}

void frmPrintSettings::cmdPrint_Click(int index) {
    // The choices are stored first, so they survive even when the print fails or nothing is
    // printed.
    store();
    // Without a language object, language 0 is used for the data, the date and the output.
    const auto language = m_context.language != nullptr ? m_context.language->Language() : 0;
    std::shared_ptr<orvik::objects::Report> report;
    try {
        // The hourglass lives to the end of the try block, so the wait cursor is gone before the
        // preview opens or the catch shows an error.
        const Hourglass busy;
        orvik::objects::PrintSteel print;
        // The subscription is held to the end of the try block. It passes errors that PrintSteel
        // raises while writing its data to the error window.
        const auto subscription = print.Error.subscribe([this](const orvik::objects::ErrorPtr& error) {
            showError(QString::fromStdString(error->Modul()), QString::fromStdString(error->Procedure()),
                      error->Number(), QString::fromStdString(error->Description()));
        });
        // Each preview and print starts from the empty template.
        const auto folder = orvik::objects::PrintSteel::PreparePrintDatabase(m_programFolder);
        fillPrintSteel(print);
        print.writeData(folder, static_cast<orvik::common::Language>(language));
        if (!print.DataComplete()) {
            return; // the error window told why; a partial data sheet is never shown
        }
        // The report is built over the freshly written data. Its template path joins the program
        // folder and "Reports/Report.rpt" directly, without adding a separator.
        report = print.CreateReport(m_programFolder + "Reports/Report.rpt", folder);
    } catch (const platform::CallError& e) {
        showError(QString::fromLatin1(Module), QStringLiteral("cmdPrint_Click"), e.number(),
                  QString::fromStdString(e.description()));
        return;
    }
    // Button 0 is Seitenansicht: the preview builds its document itself and leaves this dialog
    // open afterwards. Button 1 prints straight away.
    if (index == 0) {
        frmPrintPreview preview(this, *m_context.printer, report, chosenFont(),
                                m_context.services.errorWindow, language);
        preview.printServices = outputServices();
        // When showPreview is set, it runs the preview in place of a modal exec.
        if (showPreview) {
            showPreview(preview);
        } else {
            preview.exec();
        }
        return;
    }
    try {
        const auto document = report->Document(print::printDate(language));
        const auto result = print::DataSheetOutput(document, chosenFont())
                                .print(this, *m_context.printer, outputServices(), language);
        // Printed and SavedAsPdf close the dialog through accept, which stores the choices again
        // in done. Any other result leaves it open.
        if (result == print::DataSheetOutput::Result::Printed ||
            result == print::DataSheetOutput::Result::SavedAsPdf) {
            accept();
        }
    } catch (const platform::CallError& e) {
        showError(QString::fromLatin1(Module), QStringLiteral("cmdPrint_Click"), e.number(),
                  QString::fromStdString(e.description()));
    }
}

} // namespace shell::dialogs
