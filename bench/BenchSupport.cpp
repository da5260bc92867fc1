/*
 * Benchmark cases and sweeps are collected here, registered with Google Benchmark in a set order,
 * and reported as a table that compares each one with its floor. addCase and addSweep fill three
 * function-local registries: targets by name, sweeps by name, and the added list. registerCases
 * consumes the added list, so every case must be added before it is called, and repetitionsAsked
 * must run before it to supply the count. TableReporter keeps only median or single-run results,
 * merges the turns that share a name, and reads targets and sweeps at Finalize to judge each line.
 * Connections are opened once per file and cached for the whole run; NativeDatabase only borrows
 * its connection and finalizes the statements it prepared.
 */
#include "BenchSupport.h"

#include "dao/MappedVfs.h"
#include "platform/db/Dao.h"
#include "sql/SqliteExtensions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string_view>

namespace bench {
namespace {

// Filled by addCase before the run starts, read by the reporter at its end.
std::map<std::string, Target>& targets() {
    // A function-local static is built on first use, so addCase calls made from other files during
    // start-up find it ready.
    static std::map<std::string, Target> map;
    return map;
}

// The sweeps with their target, by name; their floors are in as well, without one.
std::map<std::string, std::optional<double>>& sweeps() {
    // The value is the sweep's p95 target, or nullopt for a sweep without one. Membership alone is
    // what makes the reporter treat a name as a sweep: Finalize skips it and printSweeps prints
    // it.
    static std::map<std::string, std::optional<double>> map;
    return map;
}

// Only sweeps use this ratio; a case compares against its own Target::floorRatio instead.
constexpr double kFloorRatio = 1.3;
constexpr std::string_view kFloorSuffix = "_floor";

// Only the function name is used, so every turn registered under one name maps to the same key,
// which is what mergeTurns groups by.
std::string caseName(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.function_name;
    return name;
}

} // namespace

std::filesystem::path databaseDir() {
    // The environment variable takes precedence; otherwise the path compiled into the build is
    // used.
    const char* dir = std::getenv("GK_BENCH_DB_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(GK_BENCH_DEFAULT_DB_DIR);
}

std::shared_ptr<platform::db::Database> openGenerated(benchmark::State& state, const std::string& fileName) {
    const std::filesystem::path path = databaseDir() / fileName;
    // A missing file skips the case with its path rather than failing inside the database layer.
    if (!std::filesystem::is_regular_file(path)) {
        state.SkipWithError(("no generated database at " + path.string()).c_str());
        return nullptr;
    }
    const platform::db::DBEngine engine;
    return engine.createWorkspace("Bench", "Admin", "")->openDatabase(path.string(), false, true);
}

bool readThrough(benchmark::State& state, const std::string& fileName) {
    const std::filesystem::path path = databaseDir() / fileName;
    // The fclose deleter closes the file on every return path.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        state.SkipWithError(("cannot read " + path.string()).c_str());
        return false;
    }
    // A 1 MiB buffer is reused for each read. The loop stops at the first short read, which is
    // either the end of the file or an error; for a 2.5 MiB file that means reads of 1, 1 and then
    // 0.5 MiB.
    std::vector<char> buffer(std::size_t{1} << 20);
    while (std::fread(buffer.data(), 1, buffer.size(), file.get()) == buffer.size()) {
    }
    // ferror tells an error apart from the end of file after that short read.
    if (std::ferror(file.get()) != 0) {
        state.SkipWithError(("cannot read " + path.string()).c_str());
        return false;
    }
    return true;
}

bool readBothThrough(benchmark::State& state) {
    // Evaluation short-circuits: when the first file fails, the second is not read and only one
    // skip message is set.
    return readThrough(state, "Graukant.MDB") && readThrough(state, "Filter.mdb");
}

std::shared_ptr<platform::db::Database> generatedOfRun(benchmark::State& state, const std::string& fileName) {
    // Left open at exit, as the floors' connections are: nothing is to be written.
    static auto* const open = new std::map<std::string, std::shared_ptr<platform::db::Database>>();
    // A cached database is returned as the same shared_ptr to every later caller.
    if (const auto known = open->find(fileName); known != open->end()) {
        return known->second;
    }
    auto db = openGenerated(state, fileName);
    // A failed open is not cached, so each later case that asks for the file tries again and skips
    // with its own message.
    if (db) {
        open->emplace(fileName, db);
    }
    return db;
}

namespace {

// One connection per file for the whole run, as the program keeps its own open: a floor that opened
// a new one at each repetition would pay the filling of SQLite's page cache that ours paid once.
sqlite3* connectionOfRun(benchmark::State& state, const std::string& fileName) {
    // The connections are never closed and stay open until the process exits.
    static std::map<std::string, sqlite3*> open;
    if (const auto known = open.find(fileName); known != open.end()) {
        return known->second;
    }
    const std::filesystem::path path = databaseDir() / fileName;
    if (!std::filesystem::is_regular_file(path)) {
        state.SkipWithError(("no generated database at " + path.string()).c_str());
        return nullptr;
    }
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when the open fails, which is why errmsg is read
    // from it before it is closed.
    if (sqlite3_open_v2(path.c_str(), &db, platform::db::connectionOpenFlags(true),
                        platform::db::connectionVfs()) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    // The extensions and settings are applied before the connection is cached, so every floor that
    // uses this file gets the same configured connection.
    platform::db::registerJetExtensions(db);
    platform::db::applyConnectionSettings(db, true);
    open.emplace(fileName, db);
    return db;
}

} // namespace

namespace {

// Each column is kept as the variant alternative matching its SQLite storage class. The default
// branch covers TEXT and BLOB alike: both are copied with their byte length, so embedded NUL bytes
// survive. The text pointer is fetched before the byte count.
void keepRow(sqlite3_stmt* stmt, int columns, std::vector<NativeDatabase::Kept>& kept) {
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            kept.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)));
            break;
        case SQLITE_FLOAT:
            kept.emplace_back(sqlite3_column_double(stmt, c));
            break;
        case SQLITE_NULL:
            kept.emplace_back();
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            kept.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
            break;
        }
        }
    }
}

} // namespace

// m_db is nullptr when connectionOfRun failed and has already skipped the case; callers test this
// through operator bool.
NativeDatabase::NativeDatabase(benchmark::State& state, const std::string& fileName)
    : m_state(state), m_db(connectionOfRun(state, fileName)) {}

// Only the statements are finalized; the connection belongs to connectionOfRun and outlives this
// object.
NativeDatabase::~NativeDatabase() {
    for (sqlite3_stmt* stmt : m_statements) {
        sqlite3_finalize(stmt);
    }
}

// On failure nothing is added to m_statements and nullptr is returned, so the caller must check
// the result before stepping.
sqlite3_stmt* NativeDatabase::prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        m_state.SkipWithError(sqlite3_errmsg(m_db));
        return nullptr;
    }
    m_statements.push_back(stmt);
    return stmt;
}

std::int64_t NativeDatabase::readAll(sqlite3_stmt* stmt) {
    // An empty std::function tests false in readEach, so no per-row callback runs.
    return readEach(stmt, {});
}

std::int64_t NativeDatabase::readEach(sqlite3_stmt* stmt, const std::function<void()>& atRow) {
    std::int64_t rows = 0;
    // The column count is read once, before the first step, and reused for every row.
    const int columns = sqlite3_column_count(stmt);
    // Stepping ends at the first result that is not a row. The row count reached so far is
    // returned either way.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (m_kept != nullptr) {
            keepRow(stmt, columns, *m_kept);
        }
        // When values are being kept, keepRow has already read every column, so this loop is
        // skipped. Otherwise TEXT columns are fetched as text and every other type as int64;
        // DoNotOptimize stops the compiler from discarding those reads.
        for (int c = 0; m_kept == nullptr && c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
            }
        }
        if (atRow) {
            atRow();
        }
        ++rows;
    }
    // The reset lets the statement, prepared once, be stepped again from the start in the next
    // iteration.
    sqlite3_reset(stmt);
    return rows;
}

void NativeDatabase::run(benchmark::State& state, sqlite3_stmt* stmt) {
    std::int64_t rows = 0;
    for (auto _ : state) {
        rows = readAll(stmt);
    }
    // The count comes from the last iteration only, and checkRows compares it against the expected
    // number.
    state.counters["rows"] = static_cast<double>(rows);
}

double heapMegabytes() {
    // Heap in use rather than resident pages: freed blocks that the allocator keeps would hide
    // what a later repetition allocates. Large allocations are mapped on their own and counted apart.
    const struct mallinfo2 info = mallinfo2();
    // uordblks and hblkhd are summed; for example 200 MiB in the arenas plus 56 MiB mapped on
    // their own gives 256.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

namespace {

// One line of a process's status file ("VmRSS:", "RssAnon:"), in MB; nothing when it is missing.
std::optional<double> statusMegabytes(const std::string& statusFile, std::string_view field) {
    // The line buffer holds 256 characters, and only the first line that starts with the field is
    // used. atof skips the spaces after the field and stops at the unit, so "VmRSS:   2048 kB"
    // gives 2048 / 1024 = 2 MB.
    std::FILE* file = std::fopen(statusFile.c_str(), "r");
    if (file == nullptr) {
        return std::nullopt;
    }
    char line[256];
    std::optional<double> kilobytes;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::string_view(line).starts_with(field)) {
            kilobytes = std::atof(line + field.size());
            break;
        }
    }
    std::fclose(file);
    if (!kilobytes) {
        return std::nullopt;
    }
    return *kilobytes / 1024.0;
}

double ownStatusMegabytes(std::string_view field) {
    // For this process, an unreadable file or a missing field reads as 0.
    return statusMegabytes("/proc/self/status", field).value_or(0);
}

} // namespace

std::optional<double> processStatusMegabytes(int pid, std::string_view field) {
    // For another process, the file is gone once that process has been reaped, and the result is
    // then nullopt.
    return statusMegabytes("/proc/" + std::to_string(pid) + "/status", field);
}

double residentMegabytes() {
    return ownStatusMegabytes("VmRSS:");
}

double anonymousMegabytes() {
    return ownStatusMegabytes("RssAnon:");
}

namespace {

// A case that returns no rows, or other rows than it should, measures nothing worth a figure.
void checkRows(benchmark::State& state, std::optional<std::int64_t> expected) {
    // A case that has already been skipped keeps its first message.
    if (state.error_occurred()) {
        return;
    }
    const auto counter = state.counters.find("rows");
    // Without a rows counter, the case fails only when an exact count was expected.
    if (counter == state.counters.end()) {
        if (expected) {
            state.SkipWithError("the case counts no rows");
        }
        return;
    }
    const auto rows = static_cast<std::int64_t>(counter->second.value);
    // Zero rows always fails. Otherwise a mismatch with an expected count fails, for example 4,999
    // rows returned where 5,000 were expected.
    if (rows == 0 || (expected && rows != *expected)) {
        const std::string message = "returned " + std::to_string(rows) + " rows, expected " +
                                    (expected ? std::to_string(*expected) : std::string("some"));
        state.SkipWithError(message.c_str());
    }
}

/// A case or sweep as added, registered in the order added by registerCases.
struct Added {
    std::string name;
    std::function<void(benchmark::State&)> run; // with the check of its rows
    // A target's iterations take precedence over the runs passed to addCase.
    std::optional<int> iterations;              // per repetition, when fixed
    bool sweep = false;
};

std::vector<Added>& added() {
    static std::vector<Added> list;
    return list;
}

/// The floor that takes turns with `entry`: that of a case (not a sweep, not a floor) whose target
/// bounds no memory, which is read from the whole process and would count the floor's between its
/// runs. nullptr for any other.
const Added* pairedFloor(const Added& entry) {
    // Sweeps and floors never have a paired floor.
    if (entry.sweep || entry.name.ends_with(kFloorSuffix)) {
        return nullptr;
    }
    // A case with a memory bound runs its repetitions back to back, because its memory is read
    // from the whole process and would include the floor's.
    if (const auto t = targets().find(entry.name); t != targets().end() && t->second.megabytes) {
        return nullptr;
    }
    const std::string floorName = entry.name + std::string(kFloorSuffix);
    // The floor may have been added before or after its case. The returned pointer points into
    // added() and stays valid only until that vector changes, which registerCases does just once,
    // at its end.
    const auto floor = std::find_if(added().begin(), added().end(),
                                    [&](const Added& a) { return a.name == floorName && !a.sweep; });
    return floor == added().end() ? nullptr : &*floor;
}

void registerAdded(const Added& entry, std::optional<int> repetitions) {
    // Each registration reports in milliseconds of wall-clock time.
    auto* registered = benchmark::RegisterBenchmark(entry.name.c_str(), entry.run)
                           ->Unit(benchmark::kMillisecond)
                           ->UseRealTime();
    if (entry.iterations) {
        registered->Iterations(*entry.iterations);
    }
    // Without a value, the --benchmark_repetitions flag decides the number of repetitions.
    if (repetitions) {
        registered->Repetitions(*repetitions);
    }
}

} // namespace

void addCase(const std::string& name, std::function<void(benchmark::State&)> run,
             std::optional<Target> target, std::optional<std::int64_t> rows, std::optional<int> runs) {
    if (target) {
        // Adding a case again under the same name replaces its target.
        targets().insert_or_assign(name, *target);
    }
    // The wrapper runs checkRows after the case itself, so a wrong row count skips the case even
    // when it ran to completion.
    added().push_back({name,
                       [run = std::move(run), rows](benchmark::State& state) {
                           run(state);
                           checkRows(state, rows);
                       },
                       target && target->iterations ? target->iterations : runs, false});
}

void addSweep(const std::string& name, std::function<void(benchmark::State&)> run,
              std::optional<double> p95) {
    sweeps().insert_or_assign(name, p95);
    added().push_back({name,
                       [run = std::move(run)](benchmark::State& state) {
                           run(state);
                           checkRows(state, std::nullopt);
                       },
                       1, true});
}

int repetitionsAsked(int argc, char** argv) {
    constexpr std::string_view flag = "--benchmark_repetitions=";
    int repetitions = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(flag)) {
            // As the library reads it: the last one counts; one it cannot read pairs nothing.
            repetitions = std::max(1, std::atoi(std::string(arg.substr(flag.size())).c_str()));
        }
    }
    return repetitions;
}

// The first pass collects the floors that will alternate with their cases, so the second pass can
// skip registering them on their own. With 3 repetitions, case A and A_floor are registered as A,
// A_floor, A, A_floor, A, A_floor, each with one repetition.
void registerCases(int repetitions) {
    std::set<std::string> pairedFloors;
    for (const Added& entry : added()) {
        if (const Added* floor = pairedFloor(entry); floor != nullptr && repetitions > 1) {
            pairedFloors.insert(floor->name);
        }
    }
    for (const Added& entry : added()) {
        if (pairedFloors.contains(entry.name)) {
            continue; // taking turns with its case
        }
        const Added* floor = pairedFloor(entry);
        if (floor == nullptr || repetitions <= 1) {
            // Unpaired sweeps are forced to a single repetition; other entries leave the count to
            // the command line.
            registerAdded(entry, entry.sweep ? std::optional<int>(1) : std::nullopt);
            continue;
        }
        for (int turn = 0; turn < repetitions; ++turn) {
            registerAdded(entry, 1);
            registerAdded(*floor, 1);
        }
    }
    // Once the list is cleared, calling this again registers nothing.
    added().clear();
}

void TableReporter::ReportRuns(const std::vector<Run>& reports) {
    // The console output is printed unchanged before the results are collected.
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // With repetitions the median stands for the case; a single run stands for itself.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Each alternating turn registers one repetition, so every turn comes through as an
        // iteration run. A case that runs its repetitions in one go contributes only its median.
        if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
            continue;
        }
        // The fields, in order, are name, time, megabytes, error, the sweep triple and the label.
        // Because the unit is milliseconds, the adjusted real time is already in ms.
        Result result{caseName(run), run.GetAdjustedRealTime(), std::nullopt, run.error_message,
                      std::nullopt,  run.report_label};
        if (const auto mb = run.counters.find("MB"); mb != run.counters.end()) {
            result.megabytes = mb->second.value;
        }
        const auto p50 = run.counters.find("p50_ms");
        const auto p95 = run.counters.find("p95_ms");
        const auto max = run.counters.find("max_ms");
        // The sweep triple is filled only when all three counters are present.
        if (p50 != run.counters.end() && p95 != run.counters.end() && max != run.counters.end()) {
            result.sweep = std::array<double, 3>{p50->second.value, p95->second.value, max->second.value};
        }
        m_results.push_back(std::move(result));
    }
}

void TableReporter::mergeTurns() {
    std::vector<Result> merged;
    std::map<std::string, std::vector<Result>> byName;
    for (Result& r : m_results) {
        auto& runs = byName[r.name];
        if (runs.empty()) {
            // The result is copied into merged before it is moved into runs; reversing these two
            // steps would leave a moved-from name in merged.
            merged.push_back(r); // in the place of its first run
        }
        runs.push_back(std::move(r));
    }
    for (Result& r : merged) {
        std::vector<Result>& runs = byName[r.name];
        std::vector<double> times;
        for (const Result& run : runs) {
            // Only turns that finished without an error contribute a time.
            if (run.error.empty()) {
                times.push_back(run.milliseconds);
            }
        }
        if (runs.size() < 2 || times.empty()) {
            continue; // a single run, or every turn failed: the first stands for the case
        }
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        // For an even count the two middle times are averaged: 10, 12, 14 and 20 ms give (12 + 14)
        // / 2 = 13.
        r.milliseconds = times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
        // When at least one turn succeeded, the merged result counts as successful even if other
        // turns failed.
        r.error.clear();
    }
    m_results = std::move(merged);
}

void TableReporter::Finalize() {
    // The console finishes first, then the turns are merged, and only then is the table printed
    // from the merged results.
    ConsoleReporter::Finalize();
    mergeTurns();
    const auto find = [this](const std::string& name) -> const Result* {
        const auto it = std::find_if(m_results.begin(), m_results.end(),
                                     [&](const Result& r) { return r.name == name && r.error.empty(); });
        return it == m_results.end() ? nullptr : &*it;
    };
    // Floors also count here, so a run containing only floors still prints the header.
    const bool cases = std::any_of(m_results.begin(), m_results.end(),
                                   [](const Result& r) { return !sweeps().contains(r.name); });
    if (cases) {
        std::printf("\n%-44s %14s %12s %7s %16s %5s\n", "case", "ours", "floor", "ratio", "target", "met");
    }
    for (const Result& r : m_results) {
        const std::string& name = r.name;
        // The length check keeps a name that is exactly "_floor" on the table.
        if (name.size() > kFloorSuffix.size() && name.ends_with(kFloorSuffix)) {
            continue;
        }
        if (sweeps().contains(name)) {
            continue;
        }
        if (!r.error.empty()) {
            std::printf("%-44s skipped: %s\n", name.c_str(), r.error.c_str());
            continue;
        }
        char ours[64];
        if (r.megabytes) {
            std::snprintf(ours, sizeof ours, "%.2f ms %.0f MB", r.milliseconds, *r.megabytes);
        } else {
            std::snprintf(ours, sizeof ours, "%.3f ms", r.milliseconds);
        }
        const Result* floor = find(name + std::string(kFloorSuffix));
        char floorText[32] = "-";
        char ratioText[16] = "-";
        double ratio = 0;
        if (floor != nullptr) {
            // For example, 2.6 ms against a floor of 2.0 ms gives 1.30, which meets the default
            // ratio of 1.3.
            ratio = r.milliseconds / floor->milliseconds;
            std::snprintf(floorText, sizeof floorText, "%.3f ms", floor->milliseconds);
            std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
        }
        char targetText[40] = "-";
        std::string met = "-";
        if (const auto t = targets().find(name); t != targets().end()) {
            const Target& target = t->second;
            if (target.megabytes) {
                std::snprintf(targetText, sizeof targetText, "%.0f ms %.0f MB", target.milliseconds,
                              *target.megabytes);
            } else {
                std::snprintf(targetText, sizeof targetText, "%.1f ms", target.milliseconds);
            }
            const bool inTime = r.milliseconds <= target.milliseconds;
            // A memory target is met only when the case reported an MB counter.
            const bool inMemory = !target.megabytes || (r.megabytes && *r.megabytes <= *target.megabytes);
            // Without a floor, or when nearFloor is false, the ratio does not affect the result.
            const bool nearFloor = !target.nearFloor || floor == nullptr || ratio <= target.floorRatio;
            met = inTime && inMemory && nearFloor ? "yes" : "no";
        }
        std::printf("%-44s %14s %12s %7s %16s %5s\n", name.c_str(), ours, floorText, ratioText, targetText,
                    met.c_str());
    }
    printSweeps();
}

void TableReporter::printSweeps() const {
    const auto find = [this](const std::string& name) -> const Result* {
        const auto it = std::find_if(m_results.begin(), m_results.end(), [&](const Result& r) {
            return r.name == name && r.error.empty() && r.sweep;
        });
        return it == m_results.end() ? nullptr : &*it;
    };
    bool header = false;
    for (const Result& r : m_results) {
        const auto sweep = sweeps().find(r.name);
        // Floors of sweeps are also present in sweeps(), so they are skipped by their suffix.
        if (sweep == sweeps().end() || r.name.ends_with(kFloorSuffix)) {
            continue;
        }
        if (!header) {
            std::printf("\n%-20s %24s %24s %7s %22s %5s\n", "sweep (ms)", "p50 / p95 / slowest",
                        "floor p50 / p95 / slowest", "ratio", "target p95 / slowest", "met");
            header = true;
        }
        // A sweep that lacks the three counters is printed as skipped, even when its error message
        // is empty.
        if (!r.error.empty() || !r.sweep) {
            std::printf("%-20s skipped: %s\n", r.name.c_str(), r.error.c_str());
            continue;
        }
        const auto triple = [](const std::array<double, 3>& t) {
            char text[40];
            std::snprintf(text, sizeof text, "%.0f / %.0f / %.0f", t[0], t[1], t[2]);
            return std::string(text);
        };
        const Result* floor = find(r.name + std::string(kFloorSuffix));
        char ratioText[16] = "-";
        double ratio = 0;
        // The ratio compares the times summed over all inputs, and it is guarded against a zero
        // floor time.
        if (floor != nullptr && floor->milliseconds > 0) {
            ratio = r.milliseconds / floor->milliseconds;
            std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
        }
        char targetText[32] = "-";
        std::string met = "-";
        if (const auto& p95 = sweep->second) {
            std::snprintf(targetText, sizeof targetText, "%.0f / %.0f", *p95, kSweepSlowest);
            // Index 1 holds the p95 and index 2 the slowest input; each is checked against its own
            // limit.
            const bool fast = (*r.sweep)[1] <= *p95 && (*r.sweep)[2] <= kSweepSlowest;
            met = fast && (floor == nullptr || ratio <= kFloorRatio) ? "yes" : "no";
        }
        std::printf("%-20s %24s %24s %7s %22s %5s\n", r.name.c_str(), triple(*r.sweep).c_str(),
                    floor != nullptr ? triple(*floor->sweep).c_str() : "-", ratioText, targetText,
                    met.c_str());
        // The label line is printed under every reported sweep, even when its label is empty.
        std::printf("%-20s slowest input: %s\n", "", r.label.c_str());
    }
}

} // namespace bench
