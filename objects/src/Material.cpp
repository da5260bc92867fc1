/*
 * Material loads one steel's short texts and its lazily cached collections from the database,
 * using the Connection it takes from the Application. Init binds the ids and, once logged in,
 * fills the short texts through setMaterialValues. Each collection getter goes through load, which
 * checks the connection, serves the cache, or builds a fresh part with its loader. Manager
 * failures reach the Error event through relay, and thrown ones through trapped. Both count in
 * m_failures, which load compares before and after a build so that it caches only a part built
 * without any reported failure. ChemicalCompositions also raises ChemicalCompositionsAvailable
 * when it builds its collection.
 */
#include "objects/Material.h"

#include "BoundManager.h"
#include "Rows.h"
#include "dataservice/CountryManager.h"
#include "dataservice/DesignationManager.h"
#include "dataservice/FootnoteManager.h"
#include "dataservice/SteelgroupManager.h"
#include "dataservice/SupplierManager.h"
#include "objects/Application.h"
#include "objects/ChemicalCompostions.h"
#include "objects/Connection.h"
#include "objects/Designations.h"
#include "objects/ProductShapes.h"
#include "objects/StandardComparisons.h"
#include "objects/Standards.h"
#include "objects/Suppliers.h"
#include "platform/CallError.h"

#include <exception>

namespace orvik::objects {
namespace {

using orvik::dataservice::CountryManager;
using orvik::dataservice::DesignationManager;
using orvik::dataservice::FootnoteManager;
using orvik::dataservice::SteelgroupManager;
using orvik::dataservice::SupplierManager;

/// Countries whose steels are shown in the country of the designation occurrence instead: 30
/// always, 16 when the occurrence's country belongs to the EU.
constexpr std::int32_t AlwaysOccurrenceCountry = 30;
constexpr std::int32_t EuOccurrenceCountry = 16;

} // namespace

// Every caller in these files reads this inside trapped, directly or through a loader run by load,
// so a failing Language() is reported rather than thrown out.
std::int32_t Material::language() const {
    // An unbound material answers nothing from the tables; German is the language's own default.
    return m_connection ? m_connection->Language() : 0;
}

// Builds the error handler given to each BoundManager. It counts the failure in m_failures, so
// load leaves the part uncached, and it raises a copy of the manager's exception on Error. The
// lambda holds this, so it must not be used after the Material is gone.
std::function<void(const std::shared_ptr<const orvik::common::Exception>&)> Material::relay() {
    return [this](const std::shared_ptr<const orvik::common::Exception>& ex) {
        ++m_failures;
        Error.raise(std::make_shared<const objects::Error>(copyOf(*ex)));
    };
}

// Counts the failure like relay does, so load also sees failures reported here, and raises a new
// Error under the class name "Material".
void Material::RaiseError(std::int32_t number, const std::string& procedure, const std::string& description) {
    ++m_failures;
    Error.raise(std::make_shared<const objects::Error>(number, "Material", procedure, description));
}

// True only for a bound connection that is logged in. Otherwise it reports NoConnection under the
// caller's procedure, so a getter that checks first reports once and returns its empty value.
bool Material::connected(const std::string& procedure) {
    if (m_connection && m_connection->LoggedIn()) {
        return true;
    }
    RaiseError(NoConnection, procedure, NoConnectionText);
    return false;
}

// Runs body and turns a CallError (with its own number) or any other std::exception (as
// InvalidProcedureCall with its message) into one reported error. It returns whether body
// finished. Exceptions not derived from std::exception pass through.
bool Material::trapped(const std::string& procedure, const std::function<void()>& body) {
    std::int32_t number = 0;
    std::string description;
    try {
        body();
        return true;
    } catch (const platform::CallError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = platform::err::InvalidProcedureCall;
        description = e.what();
    }
    // Raised outside the handlers: a listener that throws is not reported a second time.
    RaiseError(number, procedure, description);
    return false;
}

// Shared getter of the cached parts. When disconnected, only OnFailure::Nothing gives null, so
// Empty and Partial callers still get a new empty part. For example, a disconnected
// StandardComparisons returns an empty collection.
template <class T>
std::shared_ptr<T> Material::load(std::optional<std::shared_ptr<T>>& cache, const std::string& procedure,
                                  OnFailure onFailure, const std::function<void(T&)>& fill) {
    if (!connected(procedure)) {
        return onFailure == OnFailure::Nothing ? nullptr : std::make_shared<T>();
    }
    // The cache is served only after the connection check, so a logged-out material reports and
    // does not hand out the parts it has already read.
    if (cache) {
        return *cache;
    }
    // A manager may report through relay without throwing. That raises m_failures while fill still
    // returns normally, and the comparison below catches it.
    const auto failuresBefore = m_failures;
    auto part = std::make_shared<T>();
    if (!trapped(procedure, [&] { fill(*part); })) {
        // A thrown failure: Nothing gives null, Empty a new empty part, and Partial the rows added
        // before the throw. None of them is cached.
        switch (onFailure) {
        case OnFailure::Nothing:
            return nullptr;
        case OnFailure::Empty:
            return std::make_shared<T>();
        case OnFailure::Partial:
            return part;
        }
    }
    // A part built while a query failed lacks that query's rows: the next call tries again.
    if (m_failures == failuresBefore) {
        cache = part;
    }
    return part;
}

// A Null or Empty country Variant becomes an empty id, which SetCountry reads as no occurrence.
// Values are read only when the connection is already logged in.
void Material::Init(std::string_view idSteel, std::string_view IdDesignation,
                    const platform::Variant& idDesignationCountry, const std::shared_ptr<Application>& app) {
    m_steelId = std::string(idSteel);
    m_designationId = std::string(IdDesignation);
    m_designationCountryId = idDesignationCountry.isNull() || idDesignationCountry.isEmpty()
                                 ? std::string()
                                 : platform::CStr(idDesignationCountry);
    m_designationType.clear();
    m_app = app;
    m_connection = app ? app->Connection() : nullptr;
    if (m_connection && m_connection->LoggedIn()) {
        setMaterialValues();
    }
}

// Each value on its own: one that cannot be read leaves the others loaded.
void Material::setMaterialValues() {
    // Cleared first so that each of these reads as empty, rather than keeping a value from an
    // earlier Init, when its query fails or finds no row.
    m_country.clear();
    m_steelgroup.clear();
    m_steelgroupDetail.clear();
    m_designationType.clear();
    m_materialNo.clear();
    m_supplier.clear();
    m_steelgroupId = 0;
    const auto& db = m_connection->Database();
    const std::string procedure = "setMaterialValues";
    // One reading of the settings for all the short texts.
    std::int32_t shownIn = 0;
    // If the read fails, shownIn stays 0 and the queries below run with that value.
    trapped(procedure, [&] { shownIn = language(); });
    trapped(procedure, [&] {
        BoundManager<DesignationManager> manager(relay());
        m_designationType = manager->GetDesignationTypeById(db, m_designationId);
    });
    // m_steelgroupId is what LoadProductShapes queries by, and it stays 0 when the steel has no
    // group row.
    trapped(procedure, [&] {
        BoundManager<SteelgroupManager> manager(relay());
        const auto rs = manager->GetForSteel(db, m_steelId, shownIn);
        if (rows::hasRows(rs)) {
            m_steelgroup = rows::text(*rs, "Gruppe");
            m_steelgroupDetail = rows::text(*rs, "Detail");
            m_steelgroupId = rows::number(*rs, "ID_Stahlgruppe");
            rs->close();
        }
    });
    // The country is set before the material numbers because MaterialNumbers, through
    // loadDesignations, filters by m_countryId. SetCountry traps its own failure.
    SetCountry(shownIn);
    trapped(procedure, [&] {
        BoundManager<SupplierManager> manager(relay());
        const auto rs = manager->GetForDesignation(db, m_designationId);
        if (rows::hasRows(rs)) {
            m_supplier = rows::text(*rs, "Adresse");
            rs->close();
        }
    });
    trapped(procedure, [&] {
        BoundManager<FootnoteManager> manager(relay());
        const auto rs = manager->GetForDesignation(db, m_designationId, shownIn);
        if (rows::hasRows(rs)) {
            m_footnote = rows::text(*rs, "Info");
        }
    });
    // The country's material numbers are joined with "; ": two numbers A and B give "A; B". When
    // there are none, or the load failed and gave null, all the steel's numbers are used instead.
    // This call also fills the MaterialNumbers cache.
    trapped(procedure, [&] {
        const auto numbers = MaterialNumbers();
        if (numbers && numbers->Count() > 0) {
            for (const auto& number : *numbers) {
                m_materialNo += (m_materialNo.empty() ? "" : "; ") + number->Designation;
            }
            return;
        }
        SetMaterialNoFromAllNumbers();
    });
}

// Picks the country row. It uses the steel's own row when it has one, else the occurrence's row.
// With both rows, the occurrence wins when the steel's ID_Land is AlwaysOccurrenceCountry, or is
// EuOccurrenceCountry and the occurrence's EuLand flag is set. So a steel with 16 keeps its own
// country when the occurrence is not flagged.
void Material::SetCountry(std::int32_t shownIn) {
    trapped("SetCountry", [&] {
        BoundManager<CountryManager> manager(relay());
        const auto& db = m_connection->Database();
        const auto steel = manager->GetForSteel(db, m_steelId, shownIn);
        // An occurrence id that is not known (an old favourite) leaves the steel's own country.
        const auto occurrence = m_designationCountryId.empty()
                                    ? nullptr
                                    : manager->GetForDesignationCountry(db, m_designationCountryId, shownIn);
        const bool steelKnown = rows::hasRows(steel);
        const bool occurrenceKnown = rows::hasRows(occurrence);
        // With no steel row, from is the occurrence, which may itself be null or empty. The
        // hasRows check below then leaves m_countryId and m_country unchanged.
        const platform::db::Recordset* from = steelKnown ? steel.get() : occurrence.get();
        if (steelKnown && occurrenceKnown) {
            const auto own = rows::number(*steel, "ID_Land");
            if (own == AlwaysOccurrenceCountry ||
                (own == EuOccurrenceCountry && rows::flag(*occurrence, "EuLand"))) {
                from = occurrence.get();
            }
        }
        if (rows::hasRows(from)) {
            m_countryId = rows::number(*from, "ID_Land");
            m_country = rows::text(*from, "Land");
        }
    });
}

// Joins the Bezeichnung of every material number row of the steel, whatever its country, skipping
// Null values after the first. It has no trapping of its own; its caller in setMaterialValues runs
// it inside trapped.
void Material::SetMaterialNoFromAllNumbers() {
    BoundManager<DesignationManager> manager(relay());
    const auto rs = manager->GetMaterialNumbersForSteel(m_connection->Database(), m_steelId);
    if (!rows::hasRows(rs)) {
        return; // a steel without a material number is a normal steel
    }
    m_materialNo = rows::text(*rs, "Bezeichnung");
    // moveNext comes first because the first row was already taken above.
    for (rs->moveNext(); !rs->eof(); rs->moveNext()) {
        const auto value = rs->field("Bezeichnung");
        if (!value.isNull()) {
            m_materialNo += "; " + orvik::common::Helper::CVarStr(value);
        }
    }
    rs->close();
}

// Nothing on failure: null tells the caller the symbols could not be read, as distinct from an
// empty collection.
std::shared_ptr<objects::Designations> Material::Symbols() {
    return load<objects::Designations>(
        m_symbols, "Symbols", OnFailure::Nothing,
        [this](objects::Designations& part) { loadDesignations(part, false); });
}

std::shared_ptr<objects::Designations> Material::MaterialNumbers() {
    return load<objects::Designations>(m_materialNumbers, "MaterialNumbers", OnFailure::Nothing,
                                       [this](objects::Designations& part) { loadDesignations(part, true); });
}

// Cached per supplier number, so 0 (the designation's own supplier) and each company id are kept
// apart. With Empty, a failure gives an empty list and never null.
std::shared_ptr<objects::Designations> Material::Tradenames(std::int32_t lSupplier) {
    return load<objects::Designations>(
        m_tradenames[lSupplier], "Tradenames", OnFailure::Empty,
        [this, lSupplier](objects::Designations& part) { LoadTradenames(part, lSupplier); });
}

std::shared_ptr<objects::Suppliers> Material::Suppliers() {
    return load<objects::Suppliers>(m_suppliers, "Suppliers", OnFailure::Nothing,
                                    [this](objects::Suppliers& part) { LoadSuppliers(part); });
}

std::shared_ptr<objects::Standards> Material::Standards() {
    return load<objects::Standards>(m_standards, "Standards", OnFailure::Empty,
                                    [this](objects::Standards& part) { LoadStandards(part); });
}

// A nonzero analysis id is not loaded: when connected, it only raises
// ChemicalCompositionsAvailable with null. loads is read before load fills the cache, so the event
// carries the collection only for the call that built it, and a call served from the cache raises
// nothing.
std::shared_ptr<objects::ChemicalCompostions> Material::ChemicalCompositions(std::int32_t lAnalyseID) {
    if (lAnalyseID != 0) {
        if (connected("ChemicalCompositions")) {
            ChemicalCompositionsAvailable.raise(nullptr);
        }
        return nullptr;
    }
    const bool loads = !m_compositions.has_value();
    auto result = load<objects::ChemicalCompostions>(
        m_compositions, "ChemicalCompositions", OnFailure::Nothing,
        [this](objects::ChemicalCompostions& part) { LoadChemicalCompositions(part); });
    if (loads && result) {
        ChemicalCompositionsAvailable.raise(result);
    }
    return result;
}

std::shared_ptr<objects::ProductShapes> Material::ProductShapes() {
    return load<objects::ProductShapes>(m_productShapes, "ProductShapes", OnFailure::Nothing,
                                        [this](objects::ProductShapes& part) { LoadProductShapes(part); });
}

// Partial: after a thrown failure, the comparisons read before it are returned, and they are not
// cached.
std::shared_ptr<objects::StandardComparisons> Material::StandardComparisons() {
    return load<objects::StandardComparisons>(
        m_comparisons, "StandardComparisons", OnFailure::Partial,
        [this](objects::StandardComparisons& part) { LoadStandardComparisons(part); });
}

} // namespace orvik::objects
