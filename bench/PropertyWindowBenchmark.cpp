// The property search page and the result combination window as the user waits on them, from the
// click on the button to the hits on screen and the window idle, each on a fresh window. The
// property page's hits are its hit table and the tables of properties of its first hit, checked to
// hold a searched property; the
// combination window lists every designation the four results share, with its material number.
// "_first" cases open the database anew before their search, as the first search after start-up.
// The floor of each window case is the same work in the object model plus a plain Qt item model
// filled with the rows the window lists; the floors of the sweeps do the work by hand on SQLite. The
// combination window makes its rows and reads their material numbers as they come into sight, so its
// floors, too, read the numbers of a screen of rows and paint every row in a plain table of the
// window's size through a plain Qt model that makes a cell when the table asks for it: the user sees
// the same before scrolling either way.

#include "BenchSupport.h"
#include "CombinationResults.h"
#include "CompositionSweep.h"
#include "FilterCreator.h"
#include "Grid.h"
#include "MaterialListSqlBuilder.h"
#include "NumEntry.h"
#include "WindowBench.h"
#include "common/Helper.h"
#include "common/cls_Language.h"
#include "frmErgebniskombination.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/CombinationResultItem.h"
#include "objects/CombinationResultList.h"
#include "objects/List.h"
#include "objects/MaterialItems.h"
#include "objects/PropertyMaskInit.h"
#include "objects/PropertySearch.h"
#include "platform/db/Dao.h"
#include "shell/contract/DialogLanguage.h"
#include "sql/JetSql.h"
#include "uctlPropertySearch.h"
#include "uctlPropertyViewGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bench {
namespace {

constexpr std::int64_t kPropertyHits = 12897;

// Upper yield strength (property 2) of at least 355 MPa and property 7 of at least 500 MPa, typed
// into the criteria grid; property_search_two_criteria's second property is not offered for search.
struct Criterion {
    int property;
    std::string min;
};
const std::vector<Criterion> kCriteria = {{2, "355"}, {7, "500"}};

// The filters the page builds of them, in its order, as the object model takes them.
struct Filter {
    const char* sql;
    const char* xml;
};
constexpr Filter kFilters[] = {
    {"(tabEigenschaftswerte.SID_Eigenschaft=102) and (tabEigenschaftswerte.Eigenschaft_min>=355)",
     "(@SE=102) and (@n>=355)"},
    {"(tabEigenschaftswerte.SID_Eigenschaft=107) and (tabEigenschaftswerte.Eigenschaft_min>=500)",
     "(@SE=107) and (@n>=500)"}};

/// The property page as the main window sets it up, shown, with the criteria typed in.
class PropertyPage {
public:
    explicit PropertyPage(const std::shared_ptr<orvik::objects::Application>& app,
                          const std::vector<Criterion>& criteria = kCriteria) {
        m_language.setLanguageClass(app->LanguageObject());
        m_language.setLanguage(orvik::common::cls_Language::German);
        m_panel.setDialogLanguage(&m_language);
        m_panel.setApplication(app);
        m_panel.setCombinationResultBuilder(std::make_shared<orvik::objects::CombinationResultBuilder>());
        const auto list = app->List();
        m_panel.setList(list);
        m_panel.resize(1100, 720);
        m_panel.show();
        settleWindow();
        m_panel.InitGrids();
        m_panel.Init();
        (void)list->PropertyCountries();
        m_panel.InitFields();
        m_language.ExecAfterLanguageChange();
        int row = 2;
        for (const Criterion& c : criteria) {
            m_typed = choose(row, 1, c.property) && type(row, 2, QString::fromStdString(c.min)) && m_typed;
            nextRow();
            ++row;
        }
        settleWindow();
    }

    [[nodiscard]] bool typed() const { return m_typed; }

    /// The keys of the properties the criteria grid offers.
    [[nodiscard]] std::vector<int> offeredProperties() const {
        enter(2, 1);
        std::vector<int> keys;
        if (auto* combo = qobject_cast<QComboBox*>(editor())) {
            for (int i = 0; i < combo->count(); ++i) {
                if (const int key = combo->itemData(i).toInt(); key > 0) {
                    keys.push_back(key);
                }
            }
        }
        return keys;
    }

    void search() {
        m_panel.Search();
        settleWindow();
    }

    [[nodiscard]] std::int64_t hits() const { return grid("grdMechTrefferliste").Rows(); }

    /// Why the first hit's tables beside the list are wrong: none shown, or none of the values that
    /// made it a hit. Empty when they are right.
    [[nodiscard]] std::string wrongDetails() const {
        const auto& details =
            m_panel.findChild<display::uctlPropertyViewGrid*>(QStringLiteral("grdResultDetails"))->grid();
        if (details.Rows() == 0) {
            return "the first hit shows no property tables";
        }
        for (int r = 0; r < details.Rows(); ++r) {
            for (const Criterion& c : kCriteria) {
                if (details.TextMatrix(r, 0) == QStringLiteral("Eigenschaft %1").arg(c.property)) {
                    return {};
                }
            }
        }
        return "the first hit's tables hold none of the searched properties";
    }

private:
    [[nodiscard]] controls::Grid& grid(const char* name) const {
        return *m_panel.findChild<controls::Grid*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QWidget* editor() const {
        for (auto* w : grid("grdMechSuchen").findChildren<QWidget*>()) {
            if ((qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<controls::NumEntry*>(w) != nullptr) &&
                w->isVisible() && w->property("index").isValid()) {
                return w;
            }
        }
        return nullptr;
    }
    void enter(int row, int col) const {
        auto& criteria = grid("grdMechSuchen");
        criteria.setRow(row);
        criteria.setCol(col == 1 ? 2 : 1);
        criteria.setCol(col);
    }
    [[nodiscard]] bool choose(int row, int col, int key) const {
        enter(row, col);
        auto* combo = qobject_cast<QComboBox*>(editor());
        if (combo == nullptr || combo->findData(key) < 0) {
            return false;
        }
        combo->setCurrentIndex(combo->findData(key));
        return true;
    }
    /// Enter in the number editor: the row below, appended when needed.
    void nextRow() const {
        if (auto* entry = qobject_cast<controls::NumEntry*>(editor())) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(entry, &press);
            QApplication::sendEvent(entry, &release);
        }
    }
    [[nodiscard]] bool type(int row, int col, const QString& text) const {
        enter(row, col);
        auto* entry = qobject_cast<controls::NumEntry*>(editor());
        if (entry == nullptr) {
            return false;
        }
        entry->setEntryText(text);
        return true;
    }

    shell::contract::DialogLanguage m_language;
    property::uctlPropertySearch m_panel;
    bool m_typed = true;
};

void propertyWindow(benchmark::State& state, bool first) {
    timeOnFreshWindow(
        state, first,
        [&state](const std::shared_ptr<orvik::objects::Application>& app) {
            auto page = std::make_unique<PropertyPage>(app);
            if (!page->typed()) {
                state.SkipWithError("the criteria could not be typed into the grid");
                page.reset();
            }
            return page;
        },
        [](PropertyPage& page) {
            page.search();
            return page.hits();
        },
        [](const PropertyPage& page, std::int64_t) { return page.wrongDetails(); });
}

/// A plain item model with the rows a hit list shows.
template <typename Items> std::int64_t fillModel(const Items& items) {
    QStandardItemModel model;
    for (const auto& item : items) {
        model.appendRow({new QStandardItem(QString::fromStdString(item->Designation)),
                         new QStandardItem(QString::fromStdString(item->MaterialNo)),
                         new QStandardItem(QString::number(item->Order)),
                         new QStandardItem(QString::fromStdString(item->IdDesigCountry))});
    }
    return model.rowCount();
}

void propertyWindowFloor(benchmark::State& state, bool first) {
    timeOnFreshWindow(
        state, first, [](std::shared_ptr<orvik::objects::Application> app) { return app; },
        [](orvik::objects::Application& app) -> std::int64_t {
            const auto search = app.PropertySearch();
            for (const Filter& filter : kFilters) {
                search->addFilter(filter.sql);
                search->AddXmlFilter(filter.xml);
            }
            const auto items = search->MaterialItems(0);
            if (!items || items->Count() == 0) {
                return 0;
            }
            // The tables of the hit listed first, as the page shows them beside the list.
            const auto listedFirst =
                std::min_element(items->begin(), items->end(),
                                 [](const auto& a, const auto& b) { return a->Order < b->Order; });
            benchmark::DoNotOptimize(
                search->PropertyBags((*listedFirst)->ID_Steel, (*listedFirst)->IdCountry));
            return fillModel(*items);
        });
}

/// The rows of a screen of the combination window and more (it shows about a dozen).
constexpr int kCombinationScreen = 40;
/// The combination window's size on screen, and its floors' tables'.
constexpr int kCombinationWidth = 420;
constexpr int kCombinationHeight = 480;

/// A plain Qt model of many rows whose cells are made when a view asks for them.
class RowsOnDemandModel : public QAbstractTableModel {
public:
    using Cell = std::function<QString(int row, int col)>;
    RowsOnDemandModel(int rows, int cols, Cell cell) : m_rows(rows), m_cols(cols), m_cell(std::move(cell)) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_cols;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || role != Qt::DisplayRole) {
            return {};
        }
        return m_cell(index.row(), index.column());
    }

private:
    int m_rows;
    int m_cols;
    Cell m_cell;
};

/// The combination window with the four results in its builder, all four ticked, shown.
class CombinationPage {
public:
    CombinationPage(const std::shared_ptr<orvik::objects::Application>& app,
                    const std::shared_ptr<orvik::objects::CombinationResultBuilder>& builder) {
        m_language.setLanguageClass(app->LanguageObject());
        m_language.setLanguage(orvik::common::cls_Language::German);
        m_window.setDialogLanguage(&m_language);
        m_window.setApplication(app);
        m_window.setCombinationResultBuilder(builder);
        m_window.show();
        settleWindow();
        for (auto* box : m_window.findChildren<QCheckBox*>()) {
            box->setChecked(true);
        }
        settleWindow();
    }

    void combine() {
        m_window.findChild<QPushButton*>(QStringLiteral("cmdCombine"))->click();
        settleWindow();
    }

    [[nodiscard]] std::int64_t rows() const {
        return m_window.findChild<controls::Grid*>(QStringLiteral("grdResult"))->Rows();
    }

private:
    shell::contract::DialogLanguage m_language;
    property::frmErgebniskombination m_window;
};

/// The four results, set into a builder as the searches leave them, none included yet.
std::shared_ptr<orvik::objects::CombinationResultBuilder> fourResults(platform::db::Database& db) {
    auto builder = std::make_shared<orvik::objects::CombinationResultBuilder>();
    builder->SetDesignationResultSet(result(db, 1), true);
    builder->SetCompositionResultSet(result(db, 1 + kShift), true);
    builder->SetExtendedCompositionResultSet(result(db, 1 + 2 * kShift), true);
    builder->SetPropertyResult(propertyResult(*result(db, 1 + 3 * kShift)), true);
    return builder;
}

void combinationWindow(benchmark::State& state, bool first) {
    const auto db = openGenerated(state, "Filter.mdb");
    if (!db) {
        return;
    }
    timeOnFreshWindow(
        state, first,
        [&db](const std::shared_ptr<orvik::objects::Application>& app) {
            return std::make_unique<CombinationPage>(app, fourResults(*db));
        },
        [](CombinationPage& page) {
            page.combine();
            return page.rows();
        });
}

/// The rows the combination window lists in a plain model, with the material numbers of the first
/// screen read at once, painted in the table.
std::int64_t showCombination(orvik::objects::Application& app,
                             const orvik::objects::CombinationResultList& list, HitTable& table) {
    const auto items = list.items();
    std::vector<orvik::dataservice::SteelInCountry> pairs;
    for (std::size_t i = 0; i < items->size() && i < static_cast<std::size_t>(kCombinationScreen); ++i) {
        pairs.push_back({(*items)[i]->idSteel, (*items)[i]->IdCountry});
    }
    auto numbers = app.GetTop1MaterialNumbers(pairs);
    auto model = std::make_unique<RowsOnDemandModel>(
        static_cast<int>(items->size()), 4, [items, numbers = std::move(numbers)](int row, int col) {
            const auto shown = (*items)[static_cast<std::size_t>(row)];
            if (!shown) {
                return QString();
            }
            const auto& item = *shown;
            switch (col) {
            case 0:
                return QString::fromStdString(item.Designation);
            case 1:
                return static_cast<std::size_t>(row) < numbers.size()
                           ? QString::fromStdString(numbers[static_cast<std::size_t>(row)])
                           : QString();
            case 2:
                return QString::number(item.Order);
            default:
                return QString::fromStdString(item.IdDesigCountry);
            }
        });
    return table.show(std::move(model));
}

/// The floor's objects: as for the window, what was built goes untimed.
struct CombinationFloor {
    std::shared_ptr<orvik::objects::Application> app;
    std::shared_ptr<orvik::objects::CombinationResultBuilder> builder;
    std::shared_ptr<orvik::objects::CombinationResultList> list;
    HitTable table{kCombinationWidth, kCombinationHeight};
};

void combinationWindowFloor(benchmark::State& state, bool first) {
    const auto db = openGenerated(state, "Filter.mdb");
    if (!db) {
        return;
    }
    timeOnFreshWindow(
        state, first,
        [&db](const std::shared_ptr<orvik::objects::Application>& app) {
            auto floor = std::make_unique<CombinationFloor>();
            floor->app = app;
            floor->builder = fourResults(*db);
            return floor;
        },
        [](CombinationFloor& floor) -> std::int64_t {
            auto& builder = *floor.builder;
            builder.IncludeDesignation(true);
            builder.IncludeComposition(true);
            builder.IncludeExtComposition(true);
            builder.IncludeProperty(true);
            floor.list = builder.Build();
            return showCombination(*floor.app, *floor.list, floor.table);
        });
}

// The sweeps. Property searches: pairs of the offered properties drawn at random (fixed seed), each
// with a lower bound at a quantile of its values drawn as well, so that the hits go from a handful to
// tens of thousands. Combinations: the largest results of the composition and property inputs, with
// the whole designation list, three and two at a time.

constexpr std::size_t kPropertyPairs = 60;
constexpr unsigned kSweepSeed = 43;

struct PropertyInput {
    std::string label;
    std::vector<Criterion> criteria;
    std::vector<std::pair<std::string, std::string>> filters; // SQL and XML, as the page builds them
};

/// The property's values' lower bounds in order, read by hand.
std::vector<double> valuesOf(NativeDatabase& db, std::int32_t searchId) {
    sqlite3_stmt* stmt =
        db.prepare("SELECT Eigenschaft_min FROM tabEigenschaftswerte WHERE SID_Eigenschaft = " +
                   std::to_string(searchId) + " AND Eigenschaft_min IS NOT NULL ORDER BY Eigenschaft_min");
    std::vector<double> values;
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        values.push_back(sqlite3_column_double(stmt, 0));
    }
    return values;
}

const std::vector<PropertyInput>& propertyInputs(benchmark::State& state) {
    static std::optional<std::vector<PropertyInput>> made;
    return madeOnce(
        made, state,
        [&](const std::shared_ptr<orvik::objects::Application>& app, std::vector<PropertyInput>& inputs) {
            NativeDatabase db(state, "Graukant.MDB");
            if (!db) {
                return;
            }
            const auto keys = PropertyPage(app, {}).offeredProperties();
            const auto mask = app->PropertyMaskInit();
            std::map<int, std::pair<std::int32_t, std::vector<double>>> values;
            for (const int key : keys) {
                const auto searchId = mask->GetSearchId("Eigenschaft", key);
                auto found = valuesOf(db, searchId);
                if (!found.empty()) {
                    values.emplace(key, std::make_pair(searchId, std::move(found)));
                }
            }
            std::vector<int> searchable;
            for (const auto& [key, v] : values) {
                searchable.push_back(key);
            }
            if (searchable.size() < 2) {
                return;
            }
            std::mt19937 random(kSweepSeed);
            constexpr double kQuantiles[] = {0, 0.5, 0.9, 0.99};
            std::uniform_int_distribution<std::size_t> pick(0, searchable.size() - 1);
            std::uniform_int_distribution<std::size_t> quantile(0, std::size(kQuantiles) - 1);
            while (inputs.size() < kPropertyPairs) {
                const int first = searchable[pick(random)];
                const int second = searchable[pick(random)];
                if (first == second) {
                    continue;
                }
                PropertyInput input;
                for (const int key : {first, second}) {
                    const auto& [searchId, sorted] = values.at(key);
                    const double q = kQuantiles[quantile(random)];
                    const auto at = std::min(
                        sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())));
                    const std::string min = std::to_string(static_cast<long long>(std::floor(sorted[at])));
                    const std::string sid = std::to_string(searchId);
                    input.criteria.push_back({key, min});
                    input.filters.emplace_back("(tabEigenschaftswerte.SID_Eigenschaft=" + sid +
                                                   ") and (tabEigenschaftswerte.Eigenschaft_min>=" + min +
                                                   ")",
                                               "(E=" + sid + ") and (n>=" + min + ")");
                    input.label += std::string(input.label.empty() ? "" : ", ") + "property " +
                                   std::to_string(key) + " >= " + min;
                }
                inputs.push_back(std::move(input));
            }
        });
}

void propertySweep(benchmark::State& state) {
    timeSweep(
        state, propertyInputs(state),
        [&state](const std::shared_ptr<orvik::objects::Application>& app, const PropertyInput& input) {
            auto page = std::make_unique<PropertyPage>(app, input.criteria);
            if (!page->typed()) {
                state.SkipWithError(("the criteria could not be typed: " + input.label).c_str());
                page.reset();
            }
            return page;
        },
        [](PropertyPage& page) {
            page.search();
            return page.hits();
        },
        [](const PropertyInput& input) { return input.label; });
}

/// The object model's search for the input's filters.
std::shared_ptr<orvik::objects::MaterialItems> propertyItems(orvik::objects::Application& app,
                                                             const PropertyInput& input) {
    const auto search = app.PropertySearch();
    for (const auto& [sql, xml] : input.filters) {
        search->addFilter(sql);
        search->AddXmlFilter(xml);
    }
    return search->MaterialItems(0);
}

/// One hit as the page lists it.
struct HandHit {
    std::string designation;
    std::string materialNo;
    std::int64_t order = 0;
    std::string key;
    std::string steel;
    std::int32_t country = 0;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                           : std::string();
}

/// The property search by hand on SQLite, with the statements the search runs: the matrices of each
/// condition, those in all of them in the smallest set's order, the occurrences of those matrices.
/// (A matrix id that is no whole number, which the search also takes, is not in the generated data.)
std::vector<HandHit> propertyHitsByHand(NativeDatabase& db, const PropertyInput& input) {
    std::vector<std::vector<std::int64_t>> sets;
    std::string hitSql =
        "SELECT zuoStahl_Eigenschaftsmatrix.ID_Eigenschaftswertmatrix, "
        "zuoStahl_Eigenschaftsmatrix.ID_Stahl, zuoStahl_Eigenschaftsmatrix.Id_StahlbezVorkommen, "
        "zuoStahl_Eigenschaftsmatrix.Id_Land, zuoStahl_Eigenschaftsmatrix.Bezeichnung, "
        "zuoStahl_Eigenschaftsmatrix.Werkstoffnummer, tabStahlbez.Id_Stahlbez, "
        "tabStahlbezVorkommen.IndexSort, tabStahlbez.Kennung "
        "FROM tabStahlbez INNER JOIN (zuoStahl_Eigenschaftsmatrix INNER JOIN tabStahlbezVorkommen ON "
        "zuoStahl_Eigenschaftsmatrix.Id_StahlbezVorkommen = tabStahlbezVorkommen.Id_StahlbezVorkommen) ON "
        "tabStahlbez.Id_Stahlbez = tabStahlbezVorkommen.Id_Stahlbez WHERE ";
    std::string joiner;
    for (const auto& [sql, xml] : input.filters) {
        sqlite3_stmt* stmt = db.prepare(platform::db::translateStatement(
            "SELECT DISTINCT tabEigenschaftswerte.ID_Eigenschaftswertmatrix AS Id FROM tabEigenschaftswerte "
            "WHERE " +
            sql + ";"));
        if (stmt == nullptr) {
            return {};
        }
        auto& set = sets.emplace_back();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            set.push_back(sqlite3_column_int64(stmt, 0));
        }
        hitSql += joiner +
                  "(zuoStahl_Eigenschaftsmatrix.ID_Eigenschaftswertmatrix IN (SELECT "
                  "tabEigenschaftswerte.ID_Eigenschaftswertmatrix FROM tabEigenschaftswerte WHERE " +
                  sql + "))";
        joiner = " AND ";
    }
    const auto drive = std::min_element(sets.begin(), sets.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
    if (drive == sets.end() || drive->empty()) {
        return {};
    }
    std::unordered_map<std::int64_t, std::size_t> places;
    for (const auto& id : *drive) {
        places.emplace(id, places.size());
    }
    std::vector<std::pair<std::size_t, HandHit>> found;
    sqlite3_stmt* stmt = db.prepare(platform::db::translateStatement(hitSql + ";"));
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto place = places.find(sqlite3_column_int64(stmt, 0));
        if (place == places.end()) {
            continue;
        }
        found.emplace_back(place->second,
                           HandHit{columnText(stmt, 4), columnText(stmt, 5), sqlite3_column_int64(stmt, 7),
                                   columnText(stmt, 2), columnText(stmt, 1), sqlite3_column_int(stmt, 3)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HandHit> hits;
    hits.reserve(found.size());
    for (auto& entry : found) {
        hits.push_back(std::move(entry.second));
    }
    return hits;
}

struct PropertyFloor {
    std::shared_ptr<orvik::objects::Application> app;
    const PropertyInput* input;
    std::unique_ptr<NativeDatabase> db;
};

void propertySweepFloor(benchmark::State& state) {
    timeSweep(
        state, propertyInputs(state),
        [&state](const std::shared_ptr<orvik::objects::Application>& app, const PropertyInput& input) {
            return std::make_unique<PropertyFloor>(
                PropertyFloor{app, &input, std::make_unique<NativeDatabase>(state, "Graukant.MDB")});
        },
        [](PropertyFloor& floor) -> std::int64_t {
            auto hits = propertyHitsByHand(*floor.db, *floor.input);
            if (hits.empty()) {
                return 0;
            }
            // Listed by their order, as the page lists them.
            std::stable_sort(hits.begin(), hits.end(),
                             [](const HandHit& a, const HandHit& b) { return a.order < b.order; });
            // The tables of the hit listed first, through the object model as the page reads them.
            const auto search = floor.app->PropertySearch();
            for (const auto& [sql, xml] : floor.input->filters) {
                search->addFilter(sql);
                search->AddXmlFilter(xml);
            }
            benchmark::DoNotOptimize(search->PropertyBags(hits.front().steel, hits.front().country));
            QStandardItemModel model;
            for (std::size_t i = 0; i < hits.size(); ++i) {
                model.appendRow({new QStandardItem(QString::fromStdString(hits[i].designation)),
                                 new QStandardItem(QString::fromStdString(hits[i].materialNo)),
                                 new QStandardItem(QString::number(i + 1)),
                                 new QStandardItem(QString::number(hits[i].order)),
                                 new QStandardItem(QString::fromStdString(hits[i].key))});
            }
            return model.rowCount();
        },
        [](const PropertyInput& input) { return input.label; });
}

/// One combination the user asks for: which results, of which search input.
struct CombinationInput {
    std::string label;
    bool designations = false;
    std::shared_ptr<const orvik::common::CompositionSearchItems> composition;
    const PropertyInput* property = nullptr;
};

constexpr std::size_t kLargest = 4;

/// The indices of the `count` largest of `sizes`, the largest first.
std::vector<std::size_t> largest(const std::vector<std::int64_t>& sizes, std::size_t count) {
    std::vector<std::size_t> order(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    order.resize(std::min(count, order.size()));
    return order;
}

const std::vector<CombinationInput>& combinationInputs(benchmark::State& state) {
    static std::optional<std::vector<CombinationInput>> made;
    return madeOnce(
        made, state,
        [&](const std::shared_ptr<orvik::objects::Application>& app, std::vector<CombinationInput>& inputs) {
            std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>> compositions;
            std::vector<std::int64_t> compositionSizes;
            for (const auto& criteria : compositionSweepCriteria(state)) {
                const auto rs = app->CompositionSearch(0, criteria);
                std::int64_t rows = 0;
                if (rs && !rs->eof()) {
                    rs->moveLast();
                    rows = rs->recordCount();
                }
                compositions.push_back(criteria);
                compositionSizes.push_back(rows);
            }
            const auto& properties = propertyInputs(state);
            std::vector<std::int64_t> propertySizes;
            for (const auto& input : properties) {
                const auto items = propertyItems(*app, input);
                propertySizes.push_back(items ? items->Count() : 0);
            }
            const auto bigComposition = largest(compositionSizes, kLargest);
            const auto bigProperty = largest(propertySizes, kLargest);
            for (std::size_t i = 0; i < std::min(bigComposition.size(), bigProperty.size()); ++i) {
                const auto& composition = compositions[bigComposition[i]];
                const PropertyInput* property = &properties[bigProperty[i]];
                const std::string c =
                    "analysis result of " + std::to_string(compositionSizes[bigComposition[i]]);
                const std::string p = "property result of " + std::to_string(propertySizes[bigProperty[i]]);
                inputs.push_back({"designation list, " + c + ", " + p, true, composition, property});
                inputs.push_back({c + ", " + p, false, composition, property});
                inputs.push_back({"designation list, " + c, true, composition, nullptr});
                inputs.push_back({"designation list, " + p, true, nullptr, property});
            }
        });
}

/// The input's results, fresh, as the searches leave them in the builder: the designation list as the
/// selection page shows it (its rows counted), the analysis result counted for the status text.
struct SearchResults {
    std::shared_ptr<platform::db::Recordset> designations;
    orvik::objects::CombinationResultBuilder::Members members;
    std::shared_ptr<platform::db::Recordset> composition;
    std::shared_ptr<orvik::objects::MaterialItems> property;
};

SearchResults searchResultsOf(orvik::objects::Application& app, const CombinationInput& input) {
    SearchResults results;
    if (input.designations) {
        const auto list = app.List();
        results.designations = list->Materials(-1, -1, -1, -1, -1, true, true, true, "");
        if (results.designations && !results.designations->eof()) {
            results.designations->moveLast();
            results.designations->moveFirst();
        }
        results.members = list->MembersOf(results.designations);
    }
    if (input.composition) {
        results.composition = app.CompositionSearch(0, input.composition);
        if (results.composition && !results.composition->eof()) {
            results.composition->moveLast();
            results.composition->moveFirst();
        }
    }
    if (input.property != nullptr) {
        results.property = propertyItems(app, *input.property);
    }
    return results;
}

std::shared_ptr<orvik::objects::CombinationResultBuilder> resultsOf(orvik::objects::Application& app,
                                                                    const CombinationInput& input) {
    auto results = searchResultsOf(app, input);
    auto builder = std::make_shared<orvik::objects::CombinationResultBuilder>();
    if (results.designations) {
        builder->SetDesignationResultSet(results.designations, true, results.members);
    }
    if (results.composition) {
        builder->SetCompositionResultSet(results.composition, true);
    }
    if (results.property) {
        builder->SetPropertyResult(results.property, true);
    }
    return builder;
}

void combinationSweep(benchmark::State& state) {
    timeSweep(
        state, combinationInputs(state),
        [](const std::shared_ptr<orvik::objects::Application>& app, const CombinationInput& input) {
            return std::make_unique<CombinationPage>(app, resultsOf(*app, input));
        },
        [](CombinationPage& page) {
            page.combine();
            return page.rows();
        },
        [](const CombinationInput& input) { return input.label; });
}

/// One row of a result as the combination reads it.
struct ResultRow {
    std::int64_t occurrence = 0;
    std::int64_t steel = 0;
    std::string designation;
    std::int64_t order = 0;
    std::int32_t country = 0;
};

std::vector<ResultRow> rowsOf(platform::db::Recordset& rs) {
    std::vector<ResultRow> rows;
    if (rs.bof() && rs.eof()) {
        return rows;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.push_back({rs.field("Id_StahlbezVorkommen").asInteger(), rs.field("Id_Stahl").asInteger(),
                        orvik::common::Helper::CVarStr(rs.field("Bezeichnung")),
                        rs.field("IndexSort").asInteger(),
                        static_cast<std::int32_t>(rs.field("Id_Land").asInteger())});
    }
    return rows;
}

std::vector<ResultRow> rowsOf(const orvik::objects::MaterialItems& items) {
    std::vector<ResultRow> rows;
    for (const auto& item : items) {
        rows.push_back({std::stoll(item->IdDesigCountry), std::stoll(item->ID_Steel), item->Designation,
                        item->Order, item->IdCountry});
    }
    return rows;
}

/// The floor of a combination: the results' rows as the searches left them, in memory; the
/// combination by hand on them and on SQLite.
struct HandCombination {
    std::vector<std::vector<ResultRow>> results; // the property result, when there is one, first
    bool byProperty = false;
    std::unique_ptr<NativeDatabase> db;
    // The whole designation list, last of the results, when it is one: its statement's builder and
    // setting, to ask the filter database which of a few occurrences it holds.
    std::optional<orvik::dataservice::MaterialListSqlBuilder> list;
    bool suppress = false;
    std::unique_ptr<NativeDatabase> filter;
    // Made before the click, as the window is; the combined rows it shows point into `results`.
    HitTable table{kCombinationWidth, kCombinationHeight};
};

/// Those of `occurrences` the whole designation list holds, asked of the filter database with the
/// statement the list's own question runs, 2,000 at a time.
std::unordered_set<std::int64_t> listMembersByHand(HandCombination& floor,
                                                   const std::vector<std::int64_t>& occurrences) {
    std::unordered_set<std::int64_t> held;
    for (std::size_t from = 0; from < occurrences.size(); from += 2000) {
        const std::vector<std::int64_t> some(
            occurrences.begin() + static_cast<std::ptrdiff_t>(from),
            occurrences.begin() + static_cast<std::ptrdiff_t>(std::min(occurrences.size(), from + 2000)));
        sqlite3_stmt* stmt = floor.filter->prepare(platform::db::translateStatement(
            floor.list->BuildMembersSql(true, true, true, "", floor.suppress, some)));
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            held.insert(sqlite3_column_int64(stmt, 0));
        }
    }
    return held;
}

/// The first material number of each steel and country, with the statement the program reads them
/// with, 500 steels at a time.
std::map<std::pair<std::int64_t, std::int32_t>, std::string>
materialNumbersByHand(NativeDatabase& db, const std::vector<const ResultRow*>& rows) {
    std::map<std::pair<std::int64_t, std::int32_t>, std::string> numbers;
    std::vector<std::int64_t> steels;
    for (const ResultRow* row : rows) {
        steels.push_back(row->steel);
    }
    std::sort(steels.begin(), steels.end());
    steels.erase(std::unique(steels.begin(), steels.end()), steels.end());
    for (std::size_t first = 0; first < steels.size(); first += 500) {
        std::string ids;
        for (std::size_t i = first; i < std::min(steels.size(), first + 500); ++i) {
            ids += (ids.empty() ? "" : ",") + std::to_string(steels[i]);
        }
        sqlite3_stmt* stmt = db.prepare(platform::db::translateStatement(
            "SELECT tabStahlbez.ID_Stahl, tabStahlbezVorkommen.Id_Land, tabStahlbez.Bezeichnung "
            "FROM tabStahlbez INNER JOIN tabStahlbezVorkommen ON tabStahlbez.Id_Stahlbez = "
            "tabStahlbezVorkommen.Id_Stahlbez "
            "WHERE (tabStahlbez.Kennung='W') AND (tabStahlbez.ID_Stahl IN (" +
            ids + ")) ORDER BY tabStahlbez.ID_Stahl, tabStahlbez.Prioritaet, tabStahlbez.Id_Stahlbez;"));
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            numbers.try_emplace({sqlite3_column_int64(stmt, 0), sqlite3_column_int(stmt, 1)},
                                columnText(stmt, 2));
        }
    }
    return numbers;
}

std::int64_t combineByHand(HandCombination& floor) {
    auto& results = floor.results;
    if (results.size() < 2) {
        return 0;
    }
    // The property result drives when it is one of them, else the smallest.
    std::size_t driving = 0;
    for (std::size_t i = 1; i < results.size() && !floor.byProperty; ++i) {
        if (results[i].size() < results[driving].size()) {
            driving = i;
        }
    }
    std::vector<std::unordered_set<std::int64_t>> others;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i != driving && floor.list && i + 1 == results.size() &&
            results[driving].size() * 4 < results[i].size()) {
            std::vector<std::int64_t> asked;
            for (const auto& row : results[driving]) {
                asked.push_back(row.occurrence);
            }
            others.push_back(listMembersByHand(floor, asked));
        } else if (i != driving) {
            auto& held = others.emplace_back();
            held.reserve(results[i].size());
            for (const auto& row : results[i]) {
                held.insert(row.occurrence);
            }
        }
    }
    std::vector<const ResultRow*> combined;
    for (const auto& row : results[driving]) {
        if (std::all_of(others.begin(), others.end(),
                        [&](const auto& set) { return set.contains(row.occurrence); })) {
            combined.push_back(&row);
        }
    }
    const std::vector<const ResultRow*> screen(
        combined.begin(),
        combined.begin() + static_cast<std::ptrdiff_t>(
                               std::min(combined.size(), static_cast<std::size_t>(kCombinationScreen))));
    const auto rows = static_cast<int>(combined.size());
    auto model = std::make_unique<RowsOnDemandModel>(
        rows, 4,
        [combined = std::move(combined), numbers = materialNumbersByHand(*floor.db, screen)](int r, int col) {
            const ResultRow& row = *combined[static_cast<std::size_t>(r)];
            switch (col) {
            case 0:
                return QString::number(row.occurrence);
            case 1:
                return QString::fromStdString(row.designation);
            case 2: {
                const auto number = numbers.find({row.steel, row.country});
                return number != numbers.end() ? QString::fromStdString(number->second) : QString();
            }
            default:
                return QString::number(row.order);
            }
        });
    return floor.table.show(std::move(model));
}

void combinationSweepFloor(benchmark::State& state) {
    timeSweep(
        state, combinationInputs(state),
        [&state](const std::shared_ptr<orvik::objects::Application>& app, const CombinationInput& input) {
            const auto results = searchResultsOf(*app, input);
            auto floor = std::make_unique<HandCombination>();
            floor->db = std::make_unique<NativeDatabase>(state, "Graukant.MDB");
            if (results.property) {
                floor->results.push_back(rowsOf(*results.property));
                floor->byProperty = true;
            }
            for (const auto& set : {results.composition, results.designations}) {
                if (set) {
                    floor->results.push_back(rowsOf(*set));
                }
            }
            if (results.designations) {
                floor->list.emplace();
                floor->suppress = orvik::dataservice::FilterCreator::SuppressionApplies(-1, -1) &&
                                  app->Settings().SuppressNationalEnDesignations();
                floor->filter = std::make_unique<NativeDatabase>(state, "Filter.mdb");
            }
            return floor;
        },
        [](HandCombination& floor) { return combineByHand(floor); },
        [](const CombinationInput& input) { return input.label; });
}

} // namespace

void addPropertyWindowCases() {
    for (const bool first : {false, true}) {
        const std::string suffix = first ? "_first" : "";
        const double target = first ? 300 : 150;
        addCase(
            "window_property_search_two_criteria" + suffix,
            [first](benchmark::State& s) { propertyWindow(s, first); },
            Target{target, std::nullopt, true, 10}, kPropertyHits);
        addCase(
            "window_property_search_two_criteria" + suffix + "_floor",
            [first](benchmark::State& s) { propertyWindowFloor(s, first); }, std::nullopt, kPropertyHits, 10);
        addCase(
            "window_combination_four_results" + suffix,
            [first](benchmark::State& s) { combinationWindow(s, first); },
            Target{target, std::nullopt, true, 10}, kCombined);
        addCase(
            "window_combination_four_results" + suffix + "_floor",
            [first](benchmark::State& s) { combinationWindowFloor(s, first); }, std::nullopt, kCombined, 10);
    }
    addSweep("sweep_property", propertySweep, 300);
    addSweep("sweep_property_floor", propertySweepFloor);
    addSweep("sweep_combination", combinationSweep, 300);
    addSweep("sweep_combination_floor", combinationSweepFloor);
}

} // namespace bench
