/*
 * Every statement of the data service is opened through here, so a missing database or a record
 * set the engine did not return becomes a CallError with ObjectNotSet inside the caller's trap. It
 * does not surface later as a null dereference. Each overload first passes db through given(), and
 * the record set overloads pass the result through opened().
 */
#include "SqlHelper.h"

#include "platform/CallError.h"

namespace orvik::dataservice::SqlHelper {

using platform::err::ObjectNotSet;

namespace {

// Returns the same reference, so the check and the call can be chained in one expression.
const DatabasePtr& given(const DatabasePtr& db) {
    if (!db) {
        throw platform::CallError(ObjectNotSet, "OrvikServiceVers5", "No open database was given");
    }
    return db;
}

RecordsetPtr opened(RecordsetPtr rs) {
    if (!rs) {
        throw platform::CallError(ObjectNotSet, "OrvikServiceVers5", "The database returned no record set");
    }
    return rs;
}

} // namespace

RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql, platform::db::RecordsetType type) {
    return opened(given(db)->openRecordset(sql, type));
}

RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql,
                           std::span<const platform::Variant> parameters, platform::db::RecordsetType type) {
    return opened(given(db)->openRecordset(sql, parameters, type));
}

RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql,
                           std::initializer_list<platform::Variant> parameters,
                           platform::db::RecordsetType type) {
    // Views the list's elements as a span; the list lives until the end of the full call, so the
    // span stays valid while the statement is opened.
    return OpenRecordset(db, sql, std::span(parameters.begin(), parameters.size()), type);
}

std::optional<platform::Variant> FirstValue(const DatabasePtr& db, std::string_view sql,
                                            std::initializer_list<platform::Variant> parameters) {
    return given(db)->firstValue(sql, std::span(parameters.begin(), parameters.size()));
}

bool hasRows(const platform::db::Recordset& rs) {
    // An empty set has bof and eof true together; a set with rows, positioned on its first row,
    // has bof false.
    return !(rs.bof() && rs.eof());
}

} // namespace orvik::dataservice::SqlHelper
