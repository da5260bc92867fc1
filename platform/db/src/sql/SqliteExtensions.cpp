#include "SqliteExtensions.h"

#include "JetFunctions.h"
#include "JetTextCollation.h"
#include "platform/CallError.h"
#include "platform/db/JetErrors.h"

#include <memory>
#include <sqlite3.h>
#include <string>

namespace platform::db {
namespace {

int compareJetText(void* context, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* collation = static_cast<const sql::JetTextCollation*>(context);
    return collation->compare(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

void destroyCollation(void* context) {
    delete static_cast<sql::JetTextCollation*>(context);
}

} // namespace

void registerJetExtensions(sqlite3* connection) {
    auto collation = std::make_unique<sql::JetTextCollation>();
    const int rc = sqlite3_create_collation_v2(connection, "JETTEXT", SQLITE_UTF8, collation.get(),
                                               &compareJetText, &destroyCollation);
    if (rc != SQLITE_OK) {
        throw CallError(jet::ReservedError, "platform.db",
                        std::string("Cannot register collation: ") + sqlite3_errstr(rc));
    }
    collation.release(); // owned by the connection now
    sql::registerJetFunctions(connection);
}

int connectionOpenFlags(bool readOnly) {
    return (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_EXRESCODE |
           SQLITE_OPEN_NOMUTEX;
}

void applyConnectionSettings(sqlite3* connection, bool readOnly) {
    sqlite3_busy_timeout(connection, 5000);
    if (readOnly) {
        // Without it (an error) reads still work. The whole file, as far as SQLite maps at all (its
        // build caps the size): a page beyond the mapped part is read with a system call and copied,
        // which cost a broad search over a database of 1.8 GB a seventh of its time.
        sqlite3_exec(connection, "PRAGMA mmap_size = 1099511627776", nullptr, nullptr, nullptr);
    }
}

// SQLite's own extended codes of SQLITE_ERROR are small; ours start far above them.
constexpr int kFunctionErrorBase = 0x10000;
constexpr int kFunctionErrorLimit = 0x7fffff - kFunctionErrorBase; // keeps the code a positive int

int jetFunctionErrorCode(std::int32_t number) {
    if (number <= 0 || number > kFunctionErrorLimit) {
        return SQLITE_ERROR;
    }
    return SQLITE_ERROR | ((kFunctionErrorBase + number) << 8);
}

std::int32_t jetFunctionErrorNumber(int extendedResultCode) {
    if ((extendedResultCode & 0xff) != SQLITE_ERROR) {
        return 0;
    }
    const int number = (extendedResultCode >> 8) - kFunctionErrorBase;
    return number > 0 && number <= kFunctionErrorLimit ? number : 0;
}

} // namespace platform::db
