#pragma once

// The file layer under the connections that read their pages in place (memory-mapped): SQLite's own,
// except for the map. Private to the database layer.

namespace platform::db {

/// The name of the file layer (VFS) the layer opens its connections with, registered on the first ask.
/// It is SQLite's own ("unix"), except that a connection asked to read in place (PRAGMA mmap_size)
/// reads the whole file so, however large: the build of SQLite the system has maps at most 2 GB of a
/// file and reads every page beyond with a system call into the cache of the connection, which a search
/// opening connections of its own starts empty each time. All connections to one file share one map,
/// so its pages count once in the process's memory and stay mapped from one search to the next.
/// Scattered pages are read alone from disk, a run of ascending ones ahead, as the statement reads
/// them. Nothing (SQLite's default) when the layer cannot be registered.
[[nodiscard]] const char* connectionVfs() noexcept;

} // namespace platform::db
