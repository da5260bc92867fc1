/*
 * Opens extra read-only connections to a file already open, but only after proving by device and
 * inode that the path still names the same file. It also reads whether that file keeps a
 * write-ahead log.
 */
#include "ConnectionApart.h"

#include "MappedVfs.h"
#include "sql/SqliteExtensions.h"

#include <sys/stat.h>

namespace platform::db {
namespace {

std::optional<FileId> fileAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileId{info.st_dev, info.st_ino};
}

} // namespace

std::optional<FileId> openFileAt(sqlite3* db, const std::string& path) {
    const std::optional<FileId> before = fileAt(path);
    // Starts as "moved", so the file only counts as in place when SQLite explicitly reports 0.
    int moved = 1;
    if (!before || sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
        moved != 0) {
        return std::nullopt;
    }
    // Checking the path both before and after the file-control call catches a file renamed over
    // the path in between.
    return fileAt(path) == before ? before : std::nullopt;
}

bool keepsWriteAheadLog(sqlite3* db) {
    const StatementPtr stmt = prepareBound(db, "PRAGMA main.journal_mode", {});
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) {
        return true; // not known: read on the first connection
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return mode == nullptr || equalsNoCase(mode, "wal");
}

ConnectionPtr openApart(const std::string& path, const FileId& file, bool mapped) noexcept {
    try {
        setUpEngine();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, connectionOpenFlags(true), connectionVfs());
        ConnectionPtr db(raw);
        // Wrapping the raw handle first means that a handle SQLite returns on failure is still
        // closed when it is refused here.
        if (rc != SQLITE_OK || openFileAt(db.get(), path) != file) {
            return nullptr;
        }
        registerJetExtensions(db.get());
        if (mapped) {
            applyConnectionSettings(db.get(), true);
        } else {
            // An unmapped reader waits up to 5000 ms on a locked file before giving up.
            sqlite3_busy_timeout(db.get(), 5000);
        }
        return db;
    } catch (...) {
        return nullptr;
    }
}

} // namespace platform::db
