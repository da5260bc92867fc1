/*
 * Builds the property tables of one steel. For each standard the steel is listed under, and for
 * each kind of property table, the manager's matrix text is turned into a bag by the XML builder,
 * and bags with at least one property are collected. Failures are never thrown to the caller: they
 * go to the report callback, and every path returns the initialised collection, possibly empty or
 * partial. Manager failures arrive through the ManagerException subscription, which sets a flag so
 * the same failure is not reported a second time. A matrix the builder cannot read is kept as a
 * header-only bag with its error, for the caller to tell.
 */
#include "PropertyBagLoader.h"

#include "PropertyBagHeader.h"
#include "Rows.h"
#include "common/Enums.h"
#include "common/Helper.h"
#include "dataservice/PropertyManager.h"
#include "objects/Connection.h"
#include "objects/PropertyBags.h"
#include "objects/XmlPropertyBagBuilder.h"
#include "platform/CallError.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <exception>

namespace orvik::objects {
namespace {

/// The kind of a table as a message names it: one matrix holds a table of each kind.
std::string kindName(std::int32_t kind) {
    switch (static_cast<common::PropertyTypes>(kind)) {
    case common::PropertyTypes::Mechanical:
        return "mechanical properties";
    case common::PropertyTypes::Physical:
        return "physical properties";
    case common::PropertyTypes::HeatTreatment:
        return "heat treatment";
    case common::PropertyTypes::Notes:
        return "notes";
    case common::PropertyTypes::Welding:
        return "welding";
    }
    // Any value the switch does not list is named by its number instead.
    return "table of kind " + std::to_string(kind);
}

} // namespace

std::shared_ptr<PropertyBags> loadPropertyBags(const std::shared_ptr<Connection>& connection,
                                               std::string_view steel, std::int32_t country,
                                               const std::string& xmlFilter, const std::string& modul,
                                               const std::string& procedure,
                                               const std::function<void(const ErrorPtr&)>& report) {
    auto bags = std::make_shared<PropertyBags>();
    bags->Init(connection);
    // fail only reports, so each use is followed by a return.
    const auto fail = [&](std::int32_t number, const std::string& description) {
        report(std::make_shared<const Error>(number, modul, procedure, description));
    };
    // Bags already has its connection from Init, so even this early return hands back a usable
    // empty collection.
    if (!connection || !connection->Database()) {
        fail(platform::err::ObjectNotSet, "There is no open connection to read property tables from");
        return bags;
    }
    dataservice::PropertyManager manager;
    bool reported = false;
    // The handler captures reported and report by reference, and relay holds the subscription
    // until return; it may fire inside any of the manager calls below.
    const auto relay = manager.ManagerException.subscribe([&](const dataservice::ExceptionPtr& ex) {
        reported = true;
        report(std::make_shared<const Error>(ex->Number(), ex->Modul(), ex->Procedure(), ex->Description()));
    });
    try {
        const auto& db = connection->Database();
        const auto languageNumber = connection->Language();
        const auto language = static_cast<common::Language>(languageNumber);
        const auto kinds = manager.GetPropertyTypeList(db, languageNumber);
        const auto standards = manager.GetPropertyStandardBySteelId(db, steel, country, languageNumber);
        // A null recordset means the query failed, whether or not the manager reported it.
        if (!kinds || !standards) {
            // The manager told why; a second report would tell the same failure twice.
            if (!reported) {
                fail(platform::err::InvalidProcedureCall,
                     "The property tables of steel " + std::string(steel) + " cannot be read");
            }
            return bags;
        }
        // A steel with no standard, or no kinds at all, gives an empty collection and no report.
        if (standards->eof() || (kinds->bof() && kinds->eof())) {
            return bags;
        }
        const XmlPropertyBagBuilder builder;
        // Columns found once, values read in place: every kind of every standard is asked for.
        const auto matrixColumn = standards->fieldPosition("Matrix");
        const auto kindColumn = kinds->fieldPosition("id");
        for (; !standards->eof(); standards->moveNext()) {
            const auto matrix = rows::trimmedAt(*standards, matrixColumn);
            // The kinds are rewound for each standard, because the inner loop leaves them at eof.
            for (kinds->moveFirst(); !kinds->eof(); kinds->moveNext()) {
                const auto kind = rows::clngAt(*kinds, kindColumn);
                const auto text = manager.GetPropertiesForMatrixAndType(db, matrix, kind, languageNumber);
                if (reported) {
                    // The manager told why; the next standards and kinds would fail the same way.
                    return bags;
                }
                try {
                    // The builder reads the current rows of both recordsets, so it must run before
                    // either cursor moves.
                    auto bag = builder.CreatePropertyBag(language, *kinds, *standards, text, xmlFilter);
                    // A table that keeps no property after xmlFilter is dropped without a message.
                    if (bag && bag->Properties->Count() > 0) {
                        bags->Add(std::move(bag));
                    }
                } catch (const platform::CallError& e) {
                    // One unreadable matrix costs only its own table; it stays unreadable, so it is
                    // the caller's to tell once, with where it lies.
                    auto header = std::make_shared<PropertyBag>();
                    // The header is read from the same current rows, with the short name, so the
                    // caller can say which table failed.
                    fillPropertyBagHeader(*header, *kinds, *standards, true);
                    bags->AddUnreadable(
                        std::move(header),
                        std::make_shared<const Error>(
                            e.number(), modul, procedure,
                            e.description() + " (steel " + std::string(steel) + ", " + kindName(kind) +
                                ", table tabEigenschaftsMatrix of the database '" + db->name() + "')"));
                }
            }
        }
    } catch (const platform::CallError& e) {
        // A CallError after the manager's own report is the same failure and is not told again.
        if (!reported) {
            fail(e.number(), e.description());
        }
    } catch (const std::exception& e) {
        // Any other exception is reported as an invalid procedure call carrying its message.
        fail(platform::err::InvalidProcedureCall, e.what());
    }
    return bags;
}

} // namespace orvik::objects
