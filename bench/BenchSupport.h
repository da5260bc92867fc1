#pragma once

// What every benchmark case shares: the generated databases, a native connection for the floors,
// the cases' targets and the table that compares each case with its floor.

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {
class Database;
}

namespace bench {

/// The folder of the generated databases: GK_BENCH_DB_DIR, or the build's bench-data.
[[nodiscard]] std::filesystem::path databaseDir();

/// Opens a generated database read-only through the database layer, as the program does; skips the
/// case with a message when the file is missing.
[[nodiscard]] std::shared_ptr<platform::db::Database> openGenerated(benchmark::State& state,
                                                                    const std::string& fileName);

/// Reads a generated file to its end, so that every page of it is in memory when a case's clock
/// starts. The machine pages out file pages that no process has mapped for a minute: a case reading
/// rows nobody read before would otherwise time the disk, and more so on whichever side, the case or
/// its floor, runs first and brings back the pages both share.
/// False (the case skipped) when the file cannot be read.
[[nodiscard]] bool readThrough(benchmark::State& state, const std::string& fileName);

/// readThrough of both generated files, the materials database and the filter database: what runs
/// next is timed on files in memory, as a running program has them, not on the disk (this machine
/// pages out file pages left idle for a minute, and a cold case drops them on purpose).
[[nodiscard]] bool readBothThrough(benchmark::State& state);

/// openGenerated once per file for the whole run, as the program keeps its database open while the
/// user reads one list after the other (and as the floors keep their connection).
[[nodiscard]] std::shared_ptr<platform::db::Database> generatedOfRun(benchmark::State& state,
                                                                     const std::string& fileName);

/// The run's read-only SQLite connection to a generated file, with the layer's collation and
/// functions, for the floors; the statements it prepares end with it, the connection with the run.
class NativeDatabase {
public:
    NativeDatabase(benchmark::State& state, const std::string& fileName);
    ~NativeDatabase();
    NativeDatabase(const NativeDatabase&) = delete;
    NativeDatabase& operator=(const NativeDatabase&) = delete;

    [[nodiscard]] explicit operator bool() const { return m_db != nullptr; }
    /// Prepares `sql` once; skips the case on failure (nullptr).
    [[nodiscard]] sqlite3_stmt* prepare(const std::string& sql);
    /// Steps `stmt` to its end, reading every column of every row as the layer does; returns the rows.
    std::int64_t readAll(sqlite3_stmt* stmt);
    /// readAll, calling `atRow` at each row once its columns are read (a statement whose rows feed
    /// the next one); returns the rows.
    std::int64_t readEach(sqlite3_stmt* stmt, const std::function<void()>& atRow);
    /// The floor loop of a statement without parameters: readAll at every iteration, the rows counted.
    void run(benchmark::State& state, sqlite3_stmt* stmt);

    /// A value read and kept, as the object model keeps what it reads.
    using Kept = std::variant<std::monostate, std::int64_t, double, std::string>;
    /// From now on readAll and readEach copy every value into `values` (nullptr: read them only), for
    /// a floor whose case keeps every value it reads in its objects.
    void keepInto(std::vector<Kept>* values) noexcept { m_kept = values; }

private:
    benchmark::State& m_state;
    sqlite3* m_db = nullptr;
    std::vector<Kept>* m_kept = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

/// Heap memory in use by this process, in MB.
[[nodiscard]] double heapMegabytes();
/// Resident memory of this process (the pages it has in RAM, mapped files included), in MB.
[[nodiscard]] double residentMegabytes();
/// Resident memory of this process that no file backs (heap, the database pages it copied), in MB:
/// what it holds of its own, beside the pages of the database files it reads in place.
[[nodiscard]] double anonymousMegabytes();

/// One line of another process's status ("VmHWM:", the most it held resident; "VmRSS:"), in MB;
/// nothing once the process has ended (or freed its memory as a zombie).
[[nodiscard]] std::optional<double> processStatusMegabytes(int pid, std::string_view field);

/// What a case must reach: a median time, and a memory bound where the issue names one.
struct Target {
    double milliseconds = 0;
    std::optional<double> megabytes;
    /// The case must also stand within `floorRatio` times its floor; without, the floor is shown for
    /// comparison only (a step of a few milliseconds whose target is the time itself).
    bool nearFloor = true;
    /// Runs of the case per repetition, when each needs an untimed setup far longer than the step
    /// it times; otherwise as many as Google Benchmark's minimum time asks.
    std::optional<int> iterations;
    /// How many times its floor the case may take, where it must stand near it.
    double floorRatio = 1.3;

    Target(double ms, std::optional<double> mb = std::nullopt, bool nearItsFloor = true,
           std::optional<int> runs = std::nullopt, double timesFloor = 1.3)
        : milliseconds(ms), megabytes(mb), nearFloor(nearItsFloor), iterations(runs), floorRatio(timesFloor) {
    }
};

/// Adds a case with its target, or a floor (named `<case>_floor`) without one. With `rows`, the
/// case fails unless its `rows` counter holds exactly that many; a case that counts no rows fails too.
/// `runs` fixes the runs per repetition of a floor whose case fixes its own (Target's `runs`).
void addCase(const std::string& name, std::function<void(benchmark::State&)> run,
             std::optional<Target> target = std::nullopt, std::optional<std::int64_t> rows = std::nullopt,
             std::optional<int> runs = std::nullopt);

/// Adds a sweep, a case timed once per input over many inputs (see timeSweep in WindowBench.h):
/// one run of it, whatever the repetitions asked, for its inputs are its repetitions. With `p95`, its
/// target: the 95th percentile of its inputs at most `p95` ms, the slowest at most kSweepSlowest ms,
/// and the time of all its inputs within 1.3 times its floor's (named `<sweep>_floor`, without one).
void addSweep(const std::string& name, std::function<void(benchmark::State&)> run,
              std::optional<double> p95 = std::nullopt);
inline constexpr double kSweepSlowest = 1000;

/// Registers every case and sweep added, in the order added. A case with a floor takes turns with it,
/// one repetition each, `repetitions` times (see TableReporter): a slow moment of the machine, which
/// lasts seconds, then slows both sides of a ratio and not one side's every repetition. A case whose
/// target bounds its memory runs its repetitions in one go, as does every case when one is asked.
void registerCases(int repetitions);
/// The value of --benchmark_repetitions in `argv` (1 without one), read before the library reads it,
/// as registerCases needs it.
[[nodiscard]] int repetitionsAsked(int argc, char** argv);

/// Console output as usual, then one line per case: ours, floor, ratio, target, met (the median of a
/// case's turns, as of its repetitions); then one line per sweep: its median, 95th percentile and
/// slowest input, the same of its floor, the ratio of their times over all inputs, the target and
/// whether it was met.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Result {
        std::string name;
        double milliseconds;
        std::optional<double> megabytes;
        std::string error;
        /// A sweep's p50_ms, p95_ms and max_ms.
        std::optional<std::array<double, 3>> sweep;
        std::string label;
    };
    void printSweeps() const;
    /// One result per name: the median time of the turns a case took with its floor.
    void mergeTurns();
    std::vector<Result> m_results;
};

/// Every case of the program; each file adds its own.
void addColdSearchCases();
void addCombinationCases();
void addDesignationSearchCases();
void addListWindowCases();
void addMaterialCases();
void addPrintCases();
void addPropertyWindowCases();
void addRecordsetCases();
void addSearchCases();
void addSearchWindowCases();
void addStartUpCases();
void addTextCases();

} // namespace bench
