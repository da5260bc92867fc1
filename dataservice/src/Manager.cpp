/*
 * Runs the query bodies of the data managers under one trap. runTrapped calls the body and turns a
 * caught platform CallError, an allocation failure or any other std::exception into a number and a
 * description. It hands these to RaiseManagerException, which builds the exception object from the
 * manager's class name and the procedure name and raises it through ManagerException. A database
 * cancel is reported only as false.
 */
#include "dataservice/Manager.h"

#include "common/Helper.h"
#include "platform/CallError.h"
#include "platform/db/JetErrors.h"

#include <exception>
#include <new>
#include <optional>

namespace orvik::dataservice {

namespace {

struct Failure {
    std::int32_t number;
    std::string description;
};

} // namespace

Manager::Manager(std::string_view className) : m_className(className) {}

Manager::~Manager() = default;

RecordsetPtr Manager::trapRecordset(std::string_view procedure, const std::function<RecordsetPtr()>& query) {
    // Record-set queries go through the trapScalar template, with nullptr as its second argument.
    return trapScalar<RecordsetPtr>(procedure, nullptr, query);
}

bool Manager::runTrapped(std::string_view procedure, const std::function<void()>& body) {
    std::optional<Failure> failure;
    try {
        body();
    } catch (const platform::CallError& e) {
        failure = Failure{e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        failure =
            Failure{platform::err::OutOfMemory, std::string(platform::err::text(platform::err::OutOfMemory))};
    } catch (const std::exception& e) {
        failure = Failure{platform::err::InvalidProcedureCall, e.what()};
    }
    if (!failure) {
        return true;
    }
    if (failure->number == platform::db::jet::Cancelled) {
        return false; // the user stopped it through the database's watch: no failure to tell
    }
    // Raised outside the catch blocks: a handler that throws must not be reported a second time.
    RaiseManagerException(failure->number, failure->description, procedure);
    return false;
}

void Manager::RaiseManagerException(std::int32_t number, const std::string& description,
                                    std::string_view procedure) {
    const auto ex = orvik::common::Helper::CreateExceptionObject(number, std::string(m_className),
                                                                 description, std::string(procedure));
    ManagerException.raise(ex);
}

} // namespace orvik::dataservice
