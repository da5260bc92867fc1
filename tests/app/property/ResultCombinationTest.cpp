// The combination window over the results of a designation search, a composition search and a
// property search on the sample data: the builder's state as shown, the intersection, and the
// steel opened from it.

#include "Grid.h"
#include "PropertySearchPanelTest.h"
#include "common/CompositionSearchItems.h"
#include "frmErgebniskombination.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/CombinationResultItem.h"
#include "objects/CombinationResultList.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "platform/db/Dao.h"
#include "uctlPropertySearch.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <vector>

namespace propertytest {

class ResultCombinationTest : public QObject {
    Q_OBJECT

private slots:
    void intersectsTheThreeSearchesAndOpensASteel();
    void readsTheRowsAndTheirNumbersAsTheyAreShown();
    void rowsReadWhileTheDatabaseIsBusyAreReadAgain();
};

namespace {

QCheckBox* box(const property::frmErgebniskombination& window, int index) {
    for (auto* b : window.findChildren<QCheckBox*>(QStringLiteral("chkResult"))) {
        if (b->property("index").toInt() == index) {
            return b;
        }
    }
    return nullptr;
}

/// The window wired as the main window wires it, to the fixture's program and builder.
void wire(property::frmErgebniskombination& window, PanelFixture& f) {
    window.setServices(f.program.services());
    window.setApplication(f.program.application());
    window.setCombinationResultBuilder(f.builder);
    window.setDialogLanguage(&f.program.language());
}

/// Every row of the grid as designation|material number|key|order, with the two empty columns.
QStringList gridRows(const controls::Grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        rows << QStringList{grid.TextMatrix(r, 0), grid.TextMatrix(r, 1), grid.TextMatrix(r, 4),
                            grid.TextMatrix(r, 5), grid.TextMatrix(r, 2), grid.TextMatrix(r, 3)}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Rows that come into sight while a long search's statement holds the database (its progress window
// handles events, the combination window paints): their material numbers cannot be looked up then.
// Read afterwards, the rows and the others of their lookup show their numbers, none kept empty.
void ResultCombinationTest::rowsReadWhileTheDatabaseIsBusyAreReadAgain() {
    PanelFixture f;
    const auto& app = f.program.application();
    property::frmErgebniskombination window;
    wire(window, f);
    f.builder->SetDesignationResultSet(app->List()->Materials(-1, -1, -1, -1, -1, true, true, true, ""),
                                       true);
    auto carbon = std::make_shared<orvik::common::CompositionSearchItems>();
    carbon->Add("C", "", "2", "", "", "", orvik::common::CompositionSearchMethod::Outside, "1");
    f.builder->SetCompositionResultSet(app->CompositionSearch(0, carbon), true);
    box(window, 0)->setChecked(true);
    box(window, 1)->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("cmdCombine"))->click();
    auto& grid = *window.findChild<controls::Grid*>(QStringLiteral("grdResult"));
    QVERIFY(grid.Rows() > 20);
    QStringList numbers;
    const auto list = f.builder->Build();
    for (int position = 1; position <= 20; ++position) {
        list->Move(position);
        numbers << QString::fromStdString(
            app->GetTop1MaterialNumber(list->Current()->idSteel, list->Current()->IdCountry));
    }
    QVERIFY(numbers.count(QString()) < 10);

    const auto database = app->Connection()->Database();
    bool asked = false;
    QString during = QStringLiteral("not read");
    {
        const platform::db::ProgressWatch search(database, [&] {
            if (!asked) {
                asked = true;
                during = grid.TextMatrix(0, 1);
            }
            return true;
        });
        (void)database->openRecordset("SELECT Count(*) AS n FROM tabStahlbez AS a, tabStahlbez AS b",
                                      platform::db::RecordsetType::Snapshot);
    }
    QVERIFY(asked);
    QCOMPARE(during, QString());
    QStringList shown;
    for (int row = 0; row < 20; ++row) {
        shown << grid.TextMatrix(row, 1);
    }
    QCOMPARE(shown, numbers);
    QCOMPARE(f.program.errors.texts(), QStringList());
}

void ResultCombinationTest::readsTheRowsAndTheirNumbersAsTheyAreShown() {
    // The whole designation list with a broad analysis result: hundreds of rows, of which the window
    // reads the material numbers of those in sight, yet every row reads as when all were read at once.
    PanelFixture f;
    const auto& app = f.program.application();
    property::frmErgebniskombination window;
    wire(window, f);
    std::size_t numbersRead = 0;
    window.setMaterialNumberSource([&numbersRead, app](const auto& pairs) {
        numbersRead += pairs.size();
        return app->GetTop1MaterialNumbers(pairs);
    });
    f.builder->SetDesignationResultSet(app->List()->Materials(-1, -1, -1, -1, -1, true, true, true, ""),
                                       true);
    auto carbon = std::make_shared<orvik::common::CompositionSearchItems>();
    carbon->Add("C", "", "2", "", "", "", orvik::common::CompositionSearchMethod::Outside, "1");
    auto composition = app->CompositionSearch(0, carbon);
    f.builder->SetCompositionResultSet(composition, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box(window, 0)->setChecked(true);
    box(window, 1)->setChecked(true);
    auto& grid = *window.findChild<controls::Grid*>(QStringLiteral("grdResult"));
    auto* combine = window.findChild<QPushButton*>(QStringLiteral("cmdCombine"));
    combine->click();
    QCoreApplication::processEvents();
    const int rows = grid.Rows();
    QVERIFY2(rows > 300, qPrintable(QString::number(rows)));
    QVERIFY2(numbersRead > 0 && numbersRead < 200, qPrintable(QString::number(numbersRead)));

    // What every row shows, each number read on its own.
    const auto list = f.builder->Build();
    QCOMPARE(list->Count(), rows);
    struct Expected {
        QString row;
        int order;
    };
    std::vector<Expected> expected;
    for (int position = 1; position <= list->Count(); ++position) {
        list->Move(position);
        const auto item = list->Current();
        const auto number = app->GetTop1MaterialNumber(item->idSteel, item->IdCountry);
        expected.push_back(
            {QStringList{QString::fromStdString(item->Designation), QString::fromStdString(number),
                         QString::fromStdString(item->IdDesigCountry), QString::number(item->Order),
                         QString(), QString()}
                 .join(QLatin1Char('|')),
             item->Order});
    }
    QStringList unsorted;
    for (const auto& e : expected) {
        unsorted << e.row;
    }
    // Scrolled to the end and halfway back, then read whole.
    grid.setTopRow(rows - 1);
    QCoreApplication::processEvents();
    grid.setTopRow(rows / 2);
    QCoreApplication::processEvents();
    QCOMPARE(gridRows(grid), unsorted);
    QVERIFY(std::any_of(expected.begin(), expected.end(),
                        [](const Expected& e) { return !e.row.split(QLatin1Char('|'))[1].isEmpty(); }));

    // Combined afresh and sorted by the order before any row was read.
    combine->click();
    grid.Sort(controls::SortOrder::Custom);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.order < b.order; });
    QStringList sorted;
    for (const auto& e : expected) {
        sorted << e.row;
    }
    QCOMPARE(gridRows(grid), sorted);
    // And by the designation's text, which moves the rows.
    combine->click();
    grid.Sort(controls::SortOrder::StringAscending, 0);
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return QString::compare(a.row.section(QLatin1Char('|'), 0, 0), b.row.section(QLatin1Char('|'), 0, 0),
                                Qt::CaseInsensitive) < 0;
    });
    QStringList byText;
    for (const auto& e : expected) {
        byText << e.row;
    }
    QVERIFY(byText != sorted);
    QCOMPARE(gridRows(grid), byText);

    // A row chosen late in the sorted grid opens the steel of its key, as the first item of the list
    // with that key names it.
    QSignalSpy opened(&window, &property::frmErgebniskombination::MaterialSelected);
    for (const int row : {rows - 1, rows / 3}) {
        const QString key = grid.TextMatrix(row, 4);
        std::shared_ptr<orvik::objects::CombinationResultItem> first;
        for (int position = 1; position <= list->Count() && !first; ++position) {
            list->Move(position);
            if (QString::fromStdString(list->Current()->IdDesigCountry) == key) {
                first = list->Current();
            }
        }
        QVERIFY(first);
        grid.setRow(row);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
        const auto chosen = opened.takeFirst().first().value<shell::contract::ActivatedMaterial>();
        QCOMPARE(chosen.DesignationCountryId, key);
        QCOMPARE(chosen.SteelId, QString::fromStdString(first->idSteel));
        QCOMPARE(chosen.DesignationId, QString::fromStdString(first->IdDesignation));
        QCOMPARE(chosen.Designation, grid.TextMatrix(row, 0));
    }

    // A new result empties the window, which then keeps nothing of the rows it showed.
    const std::weak_ptr<platform::db::Recordset> shownRows = composition;
    composition.reset();
    f.builder->SetCompositionResultSet(app->CompositionSearch(0, carbon), true);
    QCOMPARE(grid.Rows(), 0);
    QVERIFY(shownRows.expired());
    QCOMPARE(f.program.errors.texts(), QStringList());
}

void ResultCombinationTest::intersectsTheThreeSearchesAndOpensASteel() {
    PanelFixture f;
    const auto& app = f.program.application();
    property::frmErgebniskombination window;
    wire(window, f);
    int lookups = 0;
    std::size_t numbersRead = 0;
    window.setMaterialNumberSource([&lookups, &numbersRead, app](const auto& pairs) {
        ++lookups;
        numbersRead += pairs.size();
        return app->GetTop1MaterialNumbers(pairs);
    });

    // Nothing searched yet: every box disabled, combining impossible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!box(window, i)->isEnabled());
    }
    auto& grid = *window.findChild<controls::Grid*>(QStringLiteral("grdResult"));
    QCOMPARE(grid.Rows(), 0);
    window.hide();

    // Worked out from the sample rows: the symbols S355J* are S355JR, S355J0, S355J2 in Europe
    // (occurrences 53, 60, 68) and the United Kingdom (55, 62, 70); a carbon maximum of at most
    // 0.20 % holds in Europe for S355J0, S355J2 and S355K2 (60, 68, 76); the property search for an
    // upper yield strength of at least 340 and a tensile strength of 450 to 600 MPa finds S355JR,
    // S355J0, S355J2 and S355K2 (53, 60, 68, 76). All three meet in S355J0 and S355J2.
    const auto designations =
        app->List()->Materials(-1, -1, -1, -1, -1, true, true, true, "SuchBezeichnung Like 'S355J*'");
    QVERIFY(designations != nullptr);
    f.builder->SetDesignationResultSet(designations, true);
    auto carbon = std::make_shared<orvik::common::CompositionSearchItems>();
    carbon->Add("C", "", "0.2", "", "", "", orvik::common::CompositionSearchMethod::Outside, "1");
    const auto compositions = app->CompositionSearch(34, carbon);
    QVERIFY(compositions != nullptr);
    f.builder->SetCompositionResultSet(compositions, true);
    QVERIFY(f.choose(2, 1, 2));
    QVERIFY(f.type(2, 2, QStringLiteral("340")));
    f.nextRow();
    QVERIFY(f.choose(3, 1, 1));
    QVERIFY(f.type(3, 2, QStringLiteral("450")));
    QVERIFY(f.type(3, 3, QStringLiteral("600")));
    f.panel->Search();
    QCOMPARE(f.hits().Rows(), 4);

    // Shown again, the window reads what the searches left in the builder.
    window.show();
    QVERIFY(box(window, 0)->isEnabled());
    QVERIFY(box(window, 1)->isEnabled());
    QVERIFY(!box(window, 2)->isEnabled());
    QVERIFY(box(window, 3)->isEnabled());
    auto* combine = window.findChild<QPushButton*>(QStringLiteral("cmdCombine"));
    box(window, 0)->setChecked(true);
    QVERIFY(!combine->isEnabled());
    box(window, 1)->setChecked(true);
    QVERIFY(combine->isEnabled());
    box(window, 3)->setChecked(true);
    // Cancelled at its start, the combination lists nothing; asked again, it combines in full.
    int told = 0;
    window.setProgress([&told](std::int64_t, std::int64_t) { return ++told > 1; });
    combine->click();
    QCOMPARE(told, 1);
    QCOMPARE(grid.Rows(), 0);
    combine->click();
    QVERIFY(told > 1);

    QStringList combined;
    for (int r = 0; r < grid.Rows(); ++r) {
        combined << grid.TextMatrix(r, 0) + QLatin1Char(' ') + grid.TextMatrix(r, 1) + QLatin1Char(' ') +
                        grid.TextMatrix(r, 4);
    }
    combined.sort();
    QCOMPARE(combined, (QStringList{QStringLiteral("S355J0 1.0553 60"), QStringLiteral("S355J2 1.0577 68")}));
    // The material numbers are read once for the combination, all in one lookup, not again on each
    // showing.
    QCOMPARE(lookups, 1);
    QCOMPARE(numbersRead, std::size_t{2});
    for (int showing = 0; showing < 2; ++showing) {
        window.hide();
        window.show();
    }
    QCOMPARE(grid.Rows(), 2);
    QVERIFY(!grid.TextMatrix(0, 1).isEmpty() && !grid.TextMatrix(1, 1).isEmpty());
    QCOMPARE(lookups, 1);
    QCOMPARE(numbersRead, std::size_t{2});
    savePicture(window, QStringLiteral("result-combination.png"));

    QSignalSpy opened(&window, &property::frmErgebniskombination::MaterialSelected);
    const int row = grid.TextMatrix(0, 4) == QStringLiteral("68") ? 0 : 1;
    grid.setRow(row);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(opened.count(), 1);
    const auto chosen = opened.first().first().value<shell::contract::ActivatedMaterial>();
    QCOMPARE(chosen.SteelId, QStringLiteral("9"));
    QCOMPARE(chosen.DesignationCountryId, QStringLiteral("68"));
    QCOMPARE(chosen.Designation, QStringLiteral("S355J2"));
    QVERIFY(chosen.isSteel());

    // The page of the property search finds the chosen hit; a reset of the builder empties the list.
    f.panel->SelectDesignation(chosen.DesignationCountryId);
    QCOMPARE(f.hits().TextMatrix(f.hits().Row(), 0), QStringLiteral("S355J2"));
    f.builder->Reset();
    QCOMPARE(grid.Rows(), 0);
    QVERIFY(!box(window, 3)->isEnabled());
    QCOMPARE(f.program.errors.texts(), QStringList());
}

} // namespace propertytest

#include "ResultCombinationTest.moc"

int runResultCombinationTest(int argc, char** argv) {
    propertytest::ResultCombinationTest test;
    return QTest::qExec(&test, argc, argv);
}
