// The composition search pages as the user waits on them: from the click on the search button to the
// hits on screen and the window idle (the hit list filled and laid out, the first hit's analysis
// beside the criteria, the status text set), each on a fresh panel. "_first" cases open the database
// anew before their search (a new connection, its caches empty, the files in the page cache), as the
// first search after start-up; the others repeat the search on the same connection.
// The floor of each is the same search in the object model plus a plain Qt item model filled with
// the hit rows the list shows.

#include "AnalysisFile.h"
#include "BenchSupport.h"
#include "CompositionRanges.h"
#include "CompositionRows.h"
#include "CompositionSql.h"
#include "CompositionSweep.h"
#include "DlgFuzzyPara.h"
#include "WindowBench.h"
#include "common/CompositionSearchItems.h"
#include "common/Enums.h"
#include "common/Helper.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "platform/db/Dao.h"
#include "shell/contract/DialogLanguage.h"
#include "sql/JetSql.h"
#include "uctlCompositionGrid.h"
#include "uctlCompositionSearch.h"
#include "uctlMaterialList.h"

#include <QApplication>
#include <QStandardItemModel>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace bench {
namespace {

using composition::AnalysisRow;
using composition::uctlCompositionSearch;
using orvik::common::CompositionSearchMethod;

struct Shape {
    const char* name;
    bool advanced;
    std::size_t count;
    CompositionSearchMethod method;
    bool fuzzy;
    std::int64_t rows;
};

constexpr int kFuzzyWanted = 20;
constexpr int kFuzzyMaxTolerance = 50;

/// The rows as the user types them into the grid.
std::vector<AnalysisRow> gridRows(const Shape& shape) {
    std::vector<AnalysisRow> rows;
    const bool inside = shape.method == CompositionSearchMethod::Inside;
    for (std::size_t i = 0; i < shape.count; ++i) {
        const Range& r = kRanges[i];
        rows.push_back({r.element, inside ? r.low : r.wideLow, inside ? r.high : r.wideHigh, "", "", "",
                        inside ? "inside" : "outside"});
    }
    return rows;
}

/// The same criteria as the object model takes them.
std::shared_ptr<orvik::common::CompositionSearchItems> searchItems(const Shape& shape) {
    auto set = std::make_shared<orvik::common::CompositionSearchItems>();
    const bool inside = shape.method == CompositionSearchMethod::Inside;
    for (std::size_t i = 0; i < shape.count; ++i) {
        const Range& r = kRanges[i];
        set->Add(r.element, inside ? r.low : r.wideLow, inside ? r.high : r.wideHigh, "", "", "",
                 shape.method, "");
    }
    return set;
}

/// The panel's size on screen, and its floor's table's.
constexpr int kPageWidth = 1100;
constexpr int kPageHeight = 760;

/// What the fuzzy dialog is confirmed with.
struct FuzzyParameters {
    int wanted = kFuzzyWanted;
    int maxTolerance = kFuzzyMaxTolerance;
};

/// One panel as the main window sets it up, shown, with the criteria typed in.
class Page {
public:
    Page(const std::shared_ptr<orvik::objects::Application>& app, const Shape& shape)
        : Page(app, shape.advanced, gridRows(shape),
               shape.fuzzy ? std::optional<FuzzyParameters>(FuzzyParameters{}) : std::nullopt) {}

    Page(const std::shared_ptr<orvik::objects::Application>& app, bool advanced,
         std::vector<AnalysisRow> rows, std::optional<FuzzyParameters> fuzzy)
        : m_panel(advanced ? QStringLiteral("uctlAdvancedCompositionSearch")
                           : QStringLiteral("uctlCompositionSearch")) {
        m_language.setLanguageClass(app->LanguageObject());
        m_language.setLanguage(orvik::common::cls_Language::German);
        m_panel.setDialogLanguage(&m_language);
        m_panel.setIsAdvanced(advanced);
        m_panel.setApplication(app);
        m_panel.setList(app->List());
        m_language.ExecAfterLanguageChange();
        m_panel.resize(kPageWidth, kPageHeight);
        m_panel.show();
        composition::Analysis analysis;
        analysis.Rows = std::move(rows);
        m_panel.compositionGrid().LoadRows(analysis);
        m_fuzzy = fuzzy.has_value();
        if (fuzzy) {
            m_panel.setDialogRunner([fuzzy](composition::DlgFuzzyPara& dialog) {
                dialog.setCountText(QString::number(fuzzy->wanted));
                dialog.setMaxToleranceText(QString::number(fuzzy->maxTolerance));
                dialog.Confirmed = true;
            });
        }
        settleWindow();
    }

    /// The criteria as the search button hands them to the object model (the rows completed).
    [[nodiscard]] std::shared_ptr<orvik::common::CompositionSearchItems> criteria() {
        return m_panel.compositionGrid().isValid() ? m_panel.compositionGrid().GetCompositionSearchItems()
                                                   : nullptr;
    }

    /// The click on the button and what the window does until it waits for the user again.
    void search(bool fuzzy) {
        if (fuzzy) {
            m_panel.FuzzySearch();
        } else {
            m_panel.Search();
        }
        settleWindow();
    }

    [[nodiscard]] bool fuzzy() const { return m_fuzzy; }
    [[nodiscard]] std::int64_t hits() const { return m_panel.materialList().Count(); }
    /// The number the status text gives: the hits as the panel counted them.
    [[nodiscard]] std::int64_t counted() const {
        return m_panel.statusBarText().section(QLatin1Char(' '), 0, 0).toLongLong();
    }

private:
    shell::contract::DialogLanguage m_language;
    uctlCompositionSearch m_panel;
    bool m_fuzzy = false;
};

void windowSearch(benchmark::State& state, const Shape& shape, bool first) {
    timeOnFreshWindow(
        state, first,
        [&shape](const std::shared_ptr<orvik::objects::Application>& app) {
            return std::make_unique<Page>(app, shape);
        },
        [&shape](Page& page) {
            page.search(shape.fuzzy);
            return page.hits();
        },
        [](const Page& page, std::int64_t rows) {
            return page.counted() == rows ? std::string()
                                          : "the status text counts " + std::to_string(page.counted()) +
                                                " hits, the list " + std::to_string(rows);
        });
}

/// The object-model search, its rows read into a plain item model as the list shows them.
/// The first hit's analysis read, as the window reads it to compare it with the criteria.
void readFirstHit(orvik::objects::Application& app, const std::string& idAnalysis) {
    if (!idAnalysis.empty()) {
        benchmark::DoNotOptimize(app.ChemicalComposition(idAnalysis));
    }
}

/// The object-model search and a table of the window's size.
struct WindowFloor {
    explicit WindowFloor(std::shared_ptr<orvik::objects::Application> a) : app(std::move(a)) {}
    std::shared_ptr<orvik::objects::Application> app;
    HitTable table{kPageWidth, kPageHeight};
};

/// The object-model search, its rows read into a plain item model as the list shows them and painted
/// in a plain table, and the first hit's analysis read.
void windowSearchFloor(benchmark::State& state, const Shape& shape, bool first) {
    const auto criteria = searchItems(shape);
    timeOnFreshWindow(
        state, first,
        [](std::shared_ptr<orvik::objects::Application> app) {
            return std::make_unique<WindowFloor>(std::move(app));
        },
        [&shape, &criteria](WindowFloor& floor) -> std::int64_t {
            auto& app = *floor.app;
            const auto rs = shape.fuzzy
                                ? app.CompositionFuzzySearch(0, criteria, kFuzzyWanted, kFuzzyMaxTolerance)
                                : app.CompositionSearch(0, criteria);
            auto model = std::make_unique<QStandardItemModel>();
            for (; rs && !rs->eof(); rs->moveNext()) {
                QList<QStandardItem*> cells;
                for (const char* field :
                     {"Bezeichnung", "Id_Stahl", "Id_Stahlbez", "Id_StahlbezVorkommen", "Kennung"}) {
                    cells.append(new QStandardItem(
                        QString::fromStdString(orvik::common::Helper::CVarStr(rs->field(field)))));
                }
                model->appendRow(cells);
            }
            if (rs && !(rs->bof() && rs->eof())) {
                rs->moveFirst();
                readFirstHit(app, orvik::common::Helper::CVarStr(rs->field("ID_Analyse")));
            }
            return floor.table.show(std::move(model));
        });
}

// The sweeps: the analyses of steels drawn at random, each taken over into the simple panel as the
// user takes it over, searched with its first three elements and with all of them, exactly and
// fuzzily; and the three broad ranges of each kind of the window cases.

constexpr std::size_t kSweepSteels = 60;
constexpr unsigned kSweepSeed = 43;

struct SweepInput {
    std::string label;
    std::vector<AnalysisRow> rows;
    std::optional<FuzzyParameters> fuzzy;
};

/// The first analysis of each of `count` steels drawn at random, as the take-over puts it into the grid.
std::vector<std::pair<std::string, std::vector<AnalysisRow>>>
drawnAnalyses(benchmark::State& state, orvik::objects::Application& app, std::size_t count) {
    NativeDatabase db(state, "Graukant.MDB");
    std::vector<std::pair<std::string, std::vector<AnalysisRow>>> analyses;
    sqlite3_stmt* steels = db ? db.prepare("SELECT ID_Stahl FROM tabStahl ORDER BY ID_Stahl") : nullptr;
    sqlite3_stmt* first =
        db ? db.prepare("SELECT z.Id_Analyse FROM zuoStahlbez_Analyse AS z JOIN tabStahlbez AS b ON "
                        "z.Id_Stahlbez = b.Id_Stahlbez WHERE b.ID_Stahl = ?1 ORDER BY b.Prioritaet, "
                        "z.Id_Analyse LIMIT 1")
           : nullptr;
    if (steels == nullptr || first == nullptr) {
        return analyses;
    }
    std::vector<std::string> ids;
    while (sqlite3_step(steels) == SQLITE_ROW) {
        ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(steels, 0)));
    }
    std::mt19937 random(kSweepSeed);
    std::shuffle(ids.begin(), ids.end(), random);
    for (const auto& steel : ids) {
        if (analyses.size() == count) {
            break;
        }
        sqlite3_bind_text(first, 1, steel.c_str(), -1, SQLITE_TRANSIENT);
        std::string analysis;
        if (sqlite3_step(first) == SQLITE_ROW) {
            analysis = reinterpret_cast<const char*>(sqlite3_column_text(first, 0));
        }
        sqlite3_reset(first);
        const auto composition = analysis.empty() ? nullptr : app.ChemicalComposition(analysis);
        if (!composition) {
            continue;
        }
        composition::CompositionRows rows;
        rows.ShowComposition(*composition);
        auto taken = rows.FileRows();
        if (taken.size() >= 3) {
            analyses.emplace_back("steel " + steel, std::move(taken));
        }
    }
    return analyses;
}

/// The inputs of the exact (`fuzzy` false) or the fuzzy sweep, drawn once per run.
const std::vector<SweepInput>& sweepInputs(benchmark::State& state, bool fuzzy) {
    static std::optional<std::vector<SweepInput>> made[2];
    return madeOnce(
        made[fuzzy ? 1 : 0], state,
        [&](const std::shared_ptr<orvik::objects::Application>& app, std::vector<SweepInput>& inputs) {
            const auto analyses = drawnAnalyses(state, *app, kSweepSteels);
            const auto firstThree = [](const std::vector<AnalysisRow>& rows) {
                return std::vector<AnalysisRow>(rows.begin(), rows.begin() + 3);
            };
            for (std::size_t i = 0; i < analyses.size(); ++i) {
                const auto& [steel, rows] = analyses[i];
                if (!fuzzy) {
                    inputs.push_back({steel + ", 3 elements", firstThree(rows), std::nullopt});
                    inputs.push_back(
                        {steel + ", all " + std::to_string(rows.size()) + " elements", rows, std::nullopt});
                    continue;
                }
                // Each steel takes one of the twelve shapes in turn: 3 or all elements, wanted 1, 20 or 100,
                // tolerance 10 or 50.
                const bool all = i % 2 == 1;
                const int wanted = std::array{1, 20, 100}[(i / 2) % 3];
                const int tolerance = std::array{10, 50}[(i / 6) % 2];
                inputs.push_back({steel + ", " +
                                      (all ? "all " + std::to_string(rows.size()) : std::string("3")) +
                                      " elements, " + std::to_string(wanted) + " wanted, tolerance " +
                                      std::to_string(tolerance),
                                  all ? rows : firstThree(rows), FuzzyParameters{wanted, tolerance}});
            }
            // The broad ranges: they find hundreds of thousands of analyses.
            for (const std::size_t from : {std::size_t{0}, std::size_t{3}}) {
                std::vector<AnalysisRow> rows;
                std::string names;
                for (std::size_t i = from; i < from + 3; ++i) {
                    const Range& r = kRanges[i];
                    rows.push_back({r.element, r.wideLow, r.wideHigh, "", "", "", "outside"});
                    names += std::string(names.empty() ? "" : ", ") + r.element + " " + r.wideLow + "-" +
                             r.wideHigh;
                }
                for (const int wanted : {20, 100}) {
                    inputs.push_back(
                        {"broad " + names + (fuzzy ? ", " + std::to_string(wanted) + " wanted" : ""), rows,
                         fuzzy ? std::optional(FuzzyParameters{wanted, kFuzzyMaxTolerance}) : std::nullopt});
                    if (!fuzzy) {
                        break;
                    }
                }
            }
        });
}

void compositionSweep(benchmark::State& state, bool fuzzy) {
    const auto& inputs = sweepInputs(state, fuzzy);
    timeSweep(
        state, inputs,
        [](const std::shared_ptr<orvik::objects::Application>& app, const SweepInput& input) {
            return std::make_unique<Page>(app, false, input.rows, input.fuzzy);
        },
        [](Page& page) {
            page.search(page.fuzzy());
            return page.hits();
        },
        [](const SweepInput& input) { return input.label; });
}

/// The criteria with `tolerance` where none was typed, as each fuzzy round widens them.
std::shared_ptr<orvik::common::CompositionSearchItems>
withTolerance(const orvik::common::CompositionSearchItems& criteria, int tolerance) {
    auto copy = criteria.Copy();
    for (std::int32_t p = 1; p <= copy->Count(); ++p) {
        const auto item = copy->item(p);
        if (item->ToleranceMin().empty()) {
            item->ToleranceMin(std::to_string(tolerance));
        }
        if (item->ToleranceMax().empty()) {
            item->ToleranceMax(std::to_string(tolerance));
        }
    }
    return copy;
}

/// The tolerance whose count of rows comes closest to `wanted`, narrowed as the search does: halved
/// while there are too many, widened halfway back while there are too few.
template <typename CountAt> int narrowedTolerance(int wanted, int maxTolerance, CountAt countAt) {
    const auto half = [](double x) {
        return static_cast<int>(std::nearbyint(x));
    };
    int tolerance = maxTolerance;
    int upper = maxTolerance;
    int last = 0;
    int best = 0;
    int counted = 0;
    std::int64_t bestDiff = -1;
    std::int64_t rows = 0;
    for (;;) {
        counted = tolerance;
        rows = countAt(tolerance);
        if (rows > 0) {
            const std::int64_t diff = std::llabs(wanted - rows);
            if (bestDiff < 0 || diff < bestDiff) {
                bestDiff = diff;
                best = tolerance;
            }
            if (rows == wanted) {
                bestDiff = 0;
                break;
            }
            if (rows > wanted) {
                upper = tolerance;
                tolerance -= half(tolerance / 2.0);
            } else if (tolerance == maxTolerance) {
                break;
            } else {
                tolerance += half((upper - tolerance) / 2.0);
            }
        } else {
            if (tolerance == maxTolerance) {
                break;
            }
            tolerance += half((upper - tolerance) / 2.0);
        }
        if (tolerance == last) {
            break;
        }
        last = tolerance;
        if (tolerance >= maxTolerance) {
            break;
        }
    }
    return std::llabs(wanted - rows) >= bestDiff || rows == 0 ? best : counted;
}

/// The floor's objects: the criteria the panel hands over and the fuzzy parameters.
struct SweepFloor {
    std::shared_ptr<orvik::objects::Application> app;
    std::shared_ptr<orvik::common::CompositionSearchItems> criteria;
    std::optional<FuzzyParameters> fuzzy;
    benchmark::State* state = nullptr;
    std::unique_ptr<HitTable> table = std::make_unique<HitTable>(kPageWidth, kPageHeight);
};

/// The search by hand on SQLite: each fuzzy round counted by the engine, the chosen statement read
/// into a plain item model with the columns the hit list shows, painted in a plain table, and the
/// first hit's analysis read.
std::int64_t searchByHand(SweepFloor& floor) {
    NativeDatabase db(*floor.state, "Graukant.MDB");
    const auto prepared = [&db](const std::string& sql) {
        return db.prepare(platform::db::translateStatement(sql));
    };
    auto criteria = floor.criteria;
    if (floor.fuzzy) {
        const int tolerance =
            narrowedTolerance(floor.fuzzy->wanted, floor.fuzzy->maxTolerance, [&](int t) -> std::int64_t {
                sqlite3_stmt* count = prepared(searchSql(db, withTolerance(*floor.criteria, t), true));
                const std::int64_t rows = count != nullptr && sqlite3_step(count) == SQLITE_ROW
                                              ? sqlite3_column_int64(count, 0)
                                              : 0;
                return rows;
            });
        criteria = withTolerance(*floor.criteria, tolerance);
    }
    sqlite3_stmt* stmt = prepared(searchSql(db, criteria, false));
    if (stmt == nullptr) {
        return 0;
    }
    const int columns = sqlite3_column_count(stmt);
    std::vector<int> shown;
    for (const char* field : {"Bezeichnung", "Id_Stahl", "Id_Stahlbez", "Id_StahlbezVorkommen", "Kennung"}) {
        for (int c = 0; c < columns; ++c) {
            if (std::string_view(sqlite3_column_name(stmt, c)) == field) {
                shown.push_back(c);
            }
        }
    }
    auto model = std::make_unique<QStandardItemModel>();
    std::string firstHit;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (firstHit.empty()) {
            firstHit = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)); // Id_Analyse
        }
        QList<QStandardItem*> cells;
        for (const int c : shown) {
            cells.append(new QStandardItem(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)))));
        }
        model->appendRow(cells);
    }
    readFirstHit(*floor.app, firstHit);
    return floor.table->show(std::move(model));
}

void compositionSweepFloor(benchmark::State& state, bool fuzzy) {
    const auto& inputs = sweepInputs(state, fuzzy);
    timeSweep(
        state, inputs,
        [&state](const std::shared_ptr<orvik::objects::Application>& app, const SweepInput& input) {
            Page page(app, false, input.rows, input.fuzzy);
            return std::make_unique<SweepFloor>(SweepFloor{app, page.criteria(), input.fuzzy, &state});
        },
        [](SweepFloor& floor) { return floor.criteria ? searchByHand(floor) : 0; },
        [](const SweepInput& input) { return input.label; });
}

} // namespace

const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>&
compositionSweepCriteria(benchmark::State& state) {
    static std::optional<std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>> made;
    return madeOnce(made, state,
                    [&](const std::shared_ptr<orvik::objects::Application>& app,
                        std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& inputs) {
                        for (const auto& input : sweepInputs(state, false)) {
                            Page page(app, false, input.rows, std::nullopt);
                            if (auto criteria = page.criteria()) {
                                inputs.push_back(std::move(criteria));
                            }
                        }
                    });
}

void addSearchWindowCases() {
    static const Shape shapes[] = {
        {"window_composition_3_outside", false, 3, CompositionSearchMethod::Outside, false, 5632},
        {"window_composition_3_inside", true, 3, CompositionSearchMethod::Inside, false, 17},
        {"window_composition_8_outside", true, 8, CompositionSearchMethod::Outside, false, 4342},
        {"window_composition_fuzzy_20_hits", true, 3, CompositionSearchMethod::Inside, true, 22}};
    for (const Shape& shape : shapes) {
        const double target = shape.fuzzy ? 500 : 150;
        for (const bool first : {false, true}) {
            const std::string name = std::string(shape.name) + (first ? "_first" : "");
            addCase(
                name, [&shape, first](benchmark::State& s) { windowSearch(s, shape, first); },
                Target{first ? std::max(target, 300.0) : target, std::nullopt, true, 10}, shape.rows);
            addCase(
                name + "_floor", [&shape, first](benchmark::State& s) { windowSearchFloor(s, shape, first); },
                std::nullopt, shape.rows, 10);
        }
    }
    for (const bool fuzzy : {false, true}) {
        const std::string name = fuzzy ? "sweep_fuzzy" : "sweep_exact";
        addSweep(
            name, [fuzzy](benchmark::State& s) { compositionSweep(s, fuzzy); }, fuzzy ? 500 : 300);
        addSweep(name + "_floor", [fuzzy](benchmark::State& s) { compositionSweepFloor(s, fuzzy); });
    }
}

} // namespace bench
