#pragma once

// Connections of their own to a file another connection has open, for reading it in other threads:
// the same file (not one renamed over its path since) and, with a rollback journal, the same rows
// while the first connection holds a read open.

#include "Sqlite.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::db {

/// Which file is open: device and inode.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

/// The file `db` has open, when `path` still names it: the file there before and after SQLite says
/// its file has not moved away from the path.
[[nodiscard]] std::optional<FileId> openFileAt(sqlite3* db, const std::string& path);

/// Whether the database keeps a write-ahead log: then a reader's open statement keeps no writer out, and
/// another connection reads the rows as they are now, not those the statement reads.
[[nodiscard]] bool keepsWriteAheadLog(sqlite3* db);

/// A read-only connection to `path` with the layer's functions, when that is still the file `file`;
/// `mapped`: its pages read in place, as the layer reads a read-only file. Nothing on any failure.
[[nodiscard]] ConnectionPtr openApart(const std::string& path, const FileId& file, bool mapped) noexcept;

} // namespace platform::db
