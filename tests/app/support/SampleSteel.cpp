/*
 * Sets up a program folder with a sample print database and report file, opens the application's
 * connection there and looks up one sample material, so tests can render that material's data
 * sheet. The header declares `m_program` and `m_separator` before `m_app`, and members are built
 * in that order, so the comma separator is already set when the application is created.
 * `dataSheet` switches the running language, fills a `PrintSteel` writer with the material, every
 * section and the keys of its property lists, writes the print database and lays out the report.
 */
#include "SampleSteel.h"

#include "common/Enums.h"
#include "objects/Application.h"
#include "objects/Material.h"
#include "objects/PrintSteel.h"
#include "objects/Report.h"

#include <filesystem>
#include <stdexcept>

namespace apptest {

namespace {

using platform::Variant;

// Merges the keys of several property lists into one dictionary that maps each key to itself; the
// `exists` check adds a key found in more than one list only once, so lists {A, B} and {B, C} give
// A, B and C.
std::shared_ptr<platform::Dictionary<>>
keysOf(std::initializer_list<std::shared_ptr<orvik::objects::Material::ListItems_t>> lists) {
    auto keys = std::make_shared<platform::Dictionary<>>();
    for (const auto& list : lists) {
        for (const auto& entry : *list) {
            if (!keys->exists(entry.key)) {
                keys->add(entry.key, entry.key);
            }
        }
    }
    return keys;
}

} // namespace

SampleSteel::SampleSteel(SeenAs seen) {
    namespace fs = std::filesystem;
    fs::copy_file(GK_SAMPLE_PRINT_ORG_MDB, m_program.programFolder() / "Daten" / "print_org.mdb");
    fs::create_directories(m_program.programFolder() / "Reports");
    fs::copy_file(GK_REPORT_FILE, m_program.programFolder() / "Reports" / "Report.rpt");
    // Created only after the copies, so the connection opened next finds the databases in the
    // program folder.
    m_app = orvik::objects::Application::create(orvik::common::SettingsLocation(m_program.programFolder()));
    m_app->OpenConnection();
    // Stops the fixture at once when the databases could not be opened.
    if (!m_app->LoggedIn()) {
        throw std::runtime_error("the sample databases did not open");
    }
    m_material = m_app->Material(seen.steel, seen.designation, Variant(seen.occurrence));
}

SampleSteel::~SampleSteel() {
    // Closes the connection the constructor opened.
    m_app->CloseConnection();
}

std::string SampleSteel::programFolder() const {
    // Appending an empty path adds the trailing separator, so "/tmp/p" becomes "/tmp/p/".
    return (m_program.programFolder() / "").string();
}

void switchEverySectionOn(orvik::objects::PrintSteel& print) {
    // Takes the address of each of the thirteen switches, so one loop sets them all.
    for (bool* on :
         {&print.PrintStandards, &print.PrintSteelgroup, &print.PrintRangeOfApplication,
          &print.PrintSuppliers, &print.PrintAddress, &print.PrintShapes, &print.PrintTradename,
          &print.PrintComposition, &print.PrintMechanicalProperties, &print.PrintPhysicalProperties,
          &print.PrintHeatTreatment, &print.PrintStandardsComparsion, &print.PrintInfo}) {
        *on = true;
    }
}

orvik::objects::ReportDocument SampleSteel::dataSheet(const std::string& date, std::int32_t language) const {
    // The steel's texts (property names, footnotes) follow the running language, as in the program.
    m_app->Language().change(language);
    orvik::objects::PrintSteel print;
    switchEverySectionOn(print);
    print.Material(m_material);
    print.LanguageClass(m_app->LanguageObject());
    // Passes every key of the standards list and of property lists 1 to 3 (merged), so the sheet
    // shows every property table.
    print.PropertyStandardList(keysOf({m_material->GetPropertyStandardList()}));
    print.PropertyList(keysOf(
        {m_material->GetPropertyList(1), m_material->GetPropertyList(2), m_material->GetPropertyList(3)}));
    // The folder comes from the program folder with its trailing separator; `writeData` and
    // `CreateReport` both use it.
    const auto folder = orvik::objects::PrintSteel::PreparePrintDatabase(programFolder());
    print.writeData(folder, static_cast<orvik::common::Language>(language));
    // Fails loudly when the writer reports incomplete data, rather than rendering a partial sheet.
    if (!print.DataComplete()) {
        throw std::runtime_error("the data sheet was not written");
    }
    return print.CreateReport(GK_REPORT_FILE, folder)->Document(date);
}

} // namespace apptest
