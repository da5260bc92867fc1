// The first analysis search after the database files left the page cache (after a reboot, or when
// other work pushed them out): the program runs, its connections are open, and the search finds
// nothing of the files in memory. Its floor reads the whole search table with plain SQLite on a cold
// file as well. These cases run before every other: a page that a connection of this process still
// maps stays in memory however the file is dropped.

#include "BenchSupport.h"
#include "ObjectModelBench.h"
#include "common/CompositionSearchItems.h"
#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "platform/db/Dao.h"

#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

/// More than this much of the files in memory after dropping them, and the case times no cold search.
constexpr double kMostCachedMegabytes = 16;

/// Drops `file` from the page cache, as far as no process maps its pages; returns how many MB of it
/// are still in memory, nothing when the file cannot be read.
std::optional<double> dropFromCache(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<double> cached;
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        std::vector<unsigned char> resident((size + page - 1) / page);
        if (map != MAP_FAILED && ::mincore(map, size, resident.data()) == 0) {
            std::size_t pages = 0;
            for (const unsigned char r : resident) {
                pages += r & 1U;
            }
            cached = static_cast<double>(pages * page) / (1024.0 * 1024.0);
        }
        if (map != MAP_FAILED) {
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return cached;
}

/// Drops both database files; false (the case skipped) when they stay in memory.
bool dropBothFiles(benchmark::State& state, double& mostCached) {
    double cached = 0;
    for (const char* name : {"Graukant.MDB", "Filter.mdb"}) {
        const std::optional<double> left = dropFromCache(databaseDir() / name);
        if (!left) {
            state.SkipWithError((std::string("cannot drop ") + name + " from the page cache").c_str());
            return false;
        }
        cached += *left;
    }
    mostCached = std::max(mostCached, cached);
    if (cached > kMostCachedMegabytes) {
        state.SkipWithError("the files stay in memory: another connection of the process maps them");
        return false;
    }
    return true;
}

/// What this process has had read from disk so far (its page faults' reads included), in MB.
double readFromDiskMegabytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    double bytes = 0;
    while (io >> key && key != "read_bytes:") {
        io.ignore(256, '\n');
    }
    io >> bytes;
    return bytes / (1024.0 * 1024.0);
}

/// A plain analysis search of three elements: a few thousand hits among 100,000 steels.
std::shared_ptr<orvik::common::CompositionSearchItems> plainCriteria() {
    auto set = std::make_shared<orvik::common::CompositionSearchItems>();
    const auto outside = orvik::common::CompositionSearchMethod::Outside;
    set->Add("C", "0.1", "0.2", "", "", "", outside, "");
    set->Add("Si", "0", "0.4", "", "", "", outside, "");
    set->Add("Mn", "0.5", "1.5", "", "", "", outside, "");
    return set;
}

void coldSearch(benchmark::State& state) {
    (void)programFolder(); // the run's program folder, made before the clock
    const auto criteria = plainCriteria();
    std::int64_t rows = 0;
    double cached = 0;
    double read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A connection of its own, opened before the files are dropped: the program's is open.
        auto app = orvik::objects::Application::create(orvik::common::SettingsLocation(programFolder()));
        app->OpenConnection();
        if (!app->LoggedIn()) {
            state.SkipWithError("the application could not open the generated databases");
            return;
        }
        if (!dropBothFiles(state, cached)) {
            return;
        }
        const double before = readFromDiskMegabytes();
        state.ResumeTiming();
        const auto rs = app->CompositionSearch(0, criteria);
        rows = 0;
        for (; rs && !rs->eof(); rs->moveNext()) {
            benchmark::DoNotOptimize(rs->field(4));
            ++rows;
        }
        state.PauseTiming();
        read += readFromDiskMegabytes() - before;
        app.reset();
        state.ResumeTiming();
    }
    // Back into memory for the cases after: the first of them would otherwise pay the disk where its
    // floor, timed after it, would not.
    if (!readBothThrough(state)) {
        return;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["cached_MB"] = cached;
    state.counters["read_MB"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}

/// Plain SQLite, as any program would read the table: its own file layer, no map, its default cache.
void coldSearchFloor(benchmark::State& state) {
    const std::string path = (databaseDir() / "Graukant.MDB").string();
    std::int64_t rows = 0;
    double cached = 0;
    double read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT * FROM tabAnalyseSuchen", -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        if (!dropBothFiles(state, cached)) {
            sqlite3_finalize(stmt);
            sqlite3_close(db);
            return;
        }
        const double before = readFromDiskMegabytes();
        state.ResumeTiming();
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
        }
        state.PauseTiming();
        read += readFromDiskMegabytes() - before;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    // Back into memory for the cases after: the first of them would otherwise pay the disk where its
    // floor, timed after it, would not.
    if (!readBothThrough(state)) {
        return;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["cached_MB"] = cached;
    state.counters["read_MB"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}

} // namespace

void addColdSearchCases() {
    // Twice its floor, the first search may take: it reads the pages it needs where the floor reads
    // one table from end to end.
    addCase("composition_first_search_cold", coldSearch, Target{2000, std::nullopt, true, 3, 2.0});
    addCase("composition_first_search_cold_floor", coldSearchFloor, std::nullopt, std::nullopt, 3);
}

} // namespace bench
