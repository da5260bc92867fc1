/*
 * Exercises GridModel, a Qt item model of text cells with fixed heading rows, per-cell formats,
 * merge spans, sorting and rows read lazily from a source. Most tests wrap the model in Checked,
 * so Qt's model tester checks every signal it sends. The tests with a hundred thousand rows or
 * more leave the tester out, or let it watch only changes of shape, because it walks every cell.
 * The helpers fill and rowsOf turn "key|text|text" strings into rows below the fixed rows and
 * back, so expectations compare as string lists. Each data-driven test gets its rows from the
 * _data slot of the same name through QFETCH.
 */
#include "GridModel.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

using controls::CellAlign;
using controls::GridModel;
using controls::MergeMode;
using controls::SortOrder;

// Lets a std::function be stored in a QTest data column; aFormatWrittenAgainIsNoChange_data needs
// this for its write column.
Q_DECLARE_METATYPE(std::function<void(GridModel&, int)>)

namespace {

/// A model under Qt's model tester for the whole of a test.
struct Checked {
    // Declared before the tester, so the model is built first and destroyed last; the tester never
    // outlives the model it watches.
    GridModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

/// Rows of a three-column grid: the key (hidden by the window) and two shown texts.
void fill(GridModel& model, const QStringList& rows) {
    // Always three columns; any part past the third lands outside the grid, and the model ignores
    // writes there.
    model.setCols(3);
    // Set fixedRows before calling fill: the data rows go below the fixed rows, so the row count
    // is data rows plus fixed rows.
    model.setRows(static_cast<int>(rows.size()) + model.fixedRows());
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c) {
            // Offset by fixedRows, so a heading row keeps whatever the test writes into it.
            model.setText(r + model.fixedRows(), c, cells[c]);
        }
    }
}

// Reads through text(), so it sees rows served by a row source just as written ones; an empty cell
// leaves nothing between its bars, as in "12|X5CrNi18-10|".
QStringList rowsOf(const GridModel& model) {
    QStringList rows;
    for (int r = model.fixedRows(); r < model.rows(); ++r) {
        rows << model.text(r, 0) + "|" + model.text(r, 1) + "|" + model.text(r, 2);
    }
    return rows;
}

int sortNumber(const GridModel& model, int row) {
    bool ok = false;
    // An empty key counts as 99999, so rows without a number sort after numbered ones. A key that
    // is not a number, such as "x3", makes toInt fail and answers 0.
    const int number = (model.text(row, 0).isEmpty() ? QString("99999") : model.text(row, 0)).toInt(&ok);
    return ok ? number : 0;
}

// Column filter for mergedSpans that treats every column as shown.
bool allShown(int) {
    return true;
}

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data supplies the rows for the
// test of the same name.
class GridModelTest : public QObject {
    Q_OBJECT

private slots:
    void hundredThousandRowsStayEmptyUntilWritten() {
        // The model tester walks every cell on each signal, so it watches the changes of shape only;
        // the writes in between go unwatched.
        GridModel model;
        {
            // The tester lives only inside this block, so it watches the column, fixed-row and row
            // changes but is gone before the sixty rows of writes below.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setCols(6);
            model.setFixedRows(1);
            // One fixed row plus 100000 data rows.
            model.setRows(100001);
        }
        QCOMPARE(model.rowCount(), 100001);
        QCOMPARE(model.columnCount(), 6);
        // Writes rows 1 to 60 only; row 60 gets "1.4060" in column 0 and 60 * 7 = 420 in column 4.
        for (int r = 1; r < 61; ++r) {
            model.setText(r, 0, QString("1.%1").arg(4000 + r));
            model.setText(r, 4, QString::number(r * 7));
        }
        QCOMPARE(model.text(60, 0), QString("1.4060"));
        QCOMPARE(model.text(60, 4), QString("420"));
        // A row never written reads empty, both through text() and through the display role.
        QCOMPARE(model.text(61, 0), QString());
        QCOMPARE(model.text(100000, 5), QString());
        QCOMPARE(model.index(100000, 5).data().toString(), QString());
        // The fixed row 0 is neither selectable nor reported as non-fixed; a data row is
        // selectable.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable));
        QVERIFY(model.flags(model.index(100000, 0)) & Qt::ItemIsSelectable);
        QVERIFY(model.index(0, 3).data(GridModel::FixedRole).toBool());
        QVERIFY(!model.index(1, 3).data(GridModel::FixedRole).toBool());
        // A new tester watches the shrinking, which must keep the texts of the rows that remain,
        // such as "1.4049" in row 49.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(50);
        QCOMPARE(model.rowCount(), 50);
        QCOMPARE(model.text(49, 0), QString("1.4049"));
        // Cutting to two columns keeps column 0; column 4 is now outside the grid and reads empty.
        model.setCols(2);
        QCOMPARE(model.text(10, 0), QString("1.4010"));
        QCOMPARE(model.text(10, 4), QString());
    }

    void cellsOutsideTheGridAreEmptyAndIgnoreWrites() {
        Checked c;
        c.model.setCols(2);
        c.model.setRows(2);
        // Each of these writes is outside the 2 x 2 grid: row 5, column -1, and cell (9, 9). None
        // of them may grow the grid.
        c.model.setText(5, 0, "x");
        c.model.setText(0, -1, "x");
        c.model.setCellBold(9, 9, true);
        QCOMPARE(c.model.text(5, 0), QString());
        QCOMPARE(c.model.text(-1, 0), QString());
        QCOMPARE(c.model.rows(), 2);
        QVERIFY(!c.model.cellBold(9, 9));
    }

    void theCountsChangeAtAnyTimeAfterCellsHoldTexts() {
        // The owners set the column count again after rows got texts: new cells start empty and
        // take texts and formats, merging reads them, shrinking and growing again drops the cut ones.
        Checked c;
        c.model.setRows(2);
        c.model.setCols(2);
        c.model.setText(1, 0, "a");
        c.model.setCellBold(0, 1, true);
        c.model.setCols(5);
        QCOMPARE(c.model.text(1, 4), QString());
        c.model.setText(1, 4, "b");
        c.model.setText(1, 3, "b");
        c.model.setCellBold(0, 4, true);
        QCOMPARE(c.model.text(1, 0), QString("a"));
        QCOMPARE(c.model.text(1, 4), QString("b"));
        QVERIFY(c.model.cellBold(0, 1) && c.model.cellBold(0, 4));
        c.model.setMergeCells(MergeMode::Free);
        c.model.setMergeRow(1, true);
        // Row 1 holds "a", "", "", "b", "b". The empty cells form no run, so the only span is row
        // 1 from column 3, two columns wide.
        QCOMPARE(c.model.mergedSpans(allShown), (std::vector<GridModel::Span>{{1, 3, 2}}));
        // Cutting to three columns drops both "b" cells, so row 1 no longer merges; row 3, written
        // next, is not yet marked.
        c.model.setCols(3);
        c.model.setRows(4);
        c.model.setText(3, 2, "c");
        QVERIFY(c.model.mergedSpans(allShown).empty());
        // Growing back to six columns brings empty, unformatted cells: the text and bold cut off
        // earlier do not return.
        c.model.setCols(6);
        QCOMPARE(c.model.text(1, 4), QString());
        QVERIFY(!c.model.cellBold(0, 4));
        c.model.setText(3, 5, "d");
        c.model.setMergeRow(3, true);
        c.model.setText(3, 4, "d");
        // Row 3 now reads "", "", "c", "", "d", "d". The single "c" does not merge, so one span
        // remains: row 3 from column 4, width 2.
        QCOMPARE(c.model.mergedSpans(allShown), (std::vector<GridModel::Span>{{3, 4, 2}}));
        // Adds a sixth-column row just before the grid is cut to one row and then to no columns.
        // After growing to two columns, column 0 must read empty.
        c.model.addItem("x\ty\tz\tw\tv\tu");
        c.model.setRows(1);
        c.model.setCols(0);
        c.model.setCols(2);
        c.model.setText(0, 1, "e");
        QCOMPARE(c.model.text(0, 1), QString("e"));
        QCOMPARE(c.model.text(0, 0), QString());
    }

    void addItemSplitsTabsAndRemoveItemShifts() {
        Checked c;
        c.model.setCols(3);
        c.model.addItem("4711\t1.4301\t2");
        c.model.addItem("12\tX5CrNi18-10");   // fewer parts than columns
        c.model.addItem("1\ta\tb\textra", 0); // more parts than columns, placed first
        QCOMPARE(rowsOf(c.model), (QStringList{"1|a|b", "4711|1.4301|2", "12|X5CrNi18-10|"}));
        c.model.removeItem(1);
        QCOMPARE(rowsOf(c.model), (QStringList{"1|a|b", "12|X5CrNi18-10|"}));
        c.model.removeItem(7);
        QCOMPARE(c.model.rows(), 2);
    }

    void clearEmptiesTextsAndFormatsButKeepsRows() {
        Checked c;
        fill(c.model, {"1|a|b"});
        c.model.setCellBold(0, 1, true);
        c.model.setCellBackColor(0, 1, Qt::yellow);
        c.model.clear();
        QCOMPARE(c.model.rows(), 1);
        QCOMPARE(c.model.text(0, 1), QString());
        QVERIFY(!c.model.cellBold(0, 1));
        QVERIFY(!c.model.cellBackColor(0, 1).isValid());
    }

    void fillCellsReportsOneChangeOfWhatItTouched_data() {
        // Writes as "row,col,text" ("row,col,*" makes the cell bold); the row marked for merging is 4.
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QList<int>>("changed"); // top, left, bottom, right; empty: no change
        // How many times spansChanged must be sent.
        QTest::addColumn<int>("spans");
        QTest::newRow("scattered texts")
            << QStringList{"2,1,a", "6,3,b", "3,0,c"} << QList<int>{2, 0, 6, 3} << 0;
        QTest::newRow("one cell") << QStringList{"1,2,x"} << QList<int>{1, 2, 1, 2} << 0;
        // Both writes repeat texts that start() already set ("k0" at (0,0), "o7" at (7,3)), so no
        // signal is sent.
        QTest::newRow("the texts already there") << QStringList{"0,0,k0", "7,3,o7"} << QList<int>{} << 0;
        // A format change alone counts as a change of that cell.
        QTest::newRow("a format only") << QStringList{"5,1,*"} << QList<int>{5, 1, 5, 1} << 0;
        // Row 4 is marked for merging, so writing two equal texts there changes its spans once,
        // besides the one dataChanged.
        QTest::newRow("a row marked for merging")
            << QStringList{"4,1,m", "4,2,m"} << QList<int>{4, 1, 4, 2} << 1;
        // The nested fill writes "inner" at (8,2) and must not report on its own. The later
        // "8,2,q" overwrites it, and the outer fill reports rows 1 to 8, columns 1 to 2, once.
        QTest::newRow("a fill inside the fill")
            << QStringList{"1,1,p", "fill", "8,2,q"} << QList<int>{1, 1, 8, 2} << 0;
    }
    void fillCellsReportsOneChangeOfWhatItTouched() {
        QFETCH(QStringList, writes);
        QFETCH(QList<int>, changed);
        QFETCH(int, spans);
        // Sets up a 9 x 4 grid with "k<row>" in column 0 and "o<row>" in column 3. It marks row 4
        // for merging after these texts, so setup itself is not counted by the spies made later.
        const auto start = [](GridModel& model) {
            model.setCols(4);
            model.setRows(9);
            for (int r = 0; r < 9; ++r) {
                model.setText(r, 0, QString("k%1").arg(r));
                model.setText(r, 3, QString("o%1").arg(r));
            }
            model.setMergeCells(MergeMode::Free);
            model.setMergeRow(4, true);
        };
        // Applies the writes of one data row. "fill" runs a nested fillCells, and a third part of
        // "*" sets bold instead of text.
        const auto write = [&writes](GridModel& model) {
            for (const QString& w : writes) {
                if (w == "fill") {
                    model.fillCells([&model] { model.setText(8, 2, QStringLiteral("inner")); });
                    continue;
                }
                const QStringList parts = w.split(QLatin1Char(','));
                if (parts[2] == "*") {
                    model.setCellBold(parts[0].toInt(), parts[1].toInt(), true);
                } else {
                    model.setText(parts[0].toInt(), parts[1].toInt(), parts[2]);
                }
            }
        };
        // A reference model gets the same writes outside fillCells and no tester, so the final
        // cells can be compared.
        GridModel oneByOne;
        start(oneByOne);
        write(oneByOne);
        Checked c;
        start(c.model);
        QSignalSpy data(&c.model, &GridModel::dataChanged);
        QSignalSpy merged(&c.model, &GridModel::spansChanged);
        // All writes happen inside one fillCells call, which must collect them into at most one
        // dataChanged.
        c.model.fillCells([&] { write(c.model); });

        QCOMPARE(data.count(), changed.isEmpty() ? 0 : 1);
        if (!changed.isEmpty()) {
            const auto topLeft = data.first().at(0).toModelIndex();
            const auto bottomRight = data.first().at(1).toModelIndex();
            QCOMPARE((QList<int>{topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column()}),
                     changed);
        }
        QCOMPARE(merged.count(), spans);
        // Batching may change what is reported but never what the cells hold afterwards.
        for (int r = 0; r < 9; ++r) {
            for (int col = 0; col < 4; ++col) {
                QCOMPARE(c.model.text(r, col), oneByOne.text(r, col));
                QCOMPARE(c.model.cellBold(r, col), oneByOne.cellBold(r, col));
            }
        }
        // After the fill, a write reports itself at once again.
        c.model.setText(0, 1, QStringLiteral("after"));
        QCOMPARE(data.count(), changed.isEmpty() ? 1 : 2);
    }

    // The listed codes fit horizontal = code / 3 and vertical = code % 3; for example, 7 gives 2
    // and 1, which is right and vertical centre.
    void alignmentCodesMapToQt_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 left-top") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("1 left-centre") << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("4 centre-centre") << 4 << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("6 right-top") << 6 << int(Qt::AlignRight | Qt::AlignTop);
        QTest::newRow("7 right-centre") << 7 << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("8 right-bottom") << 8 << int(Qt::AlignRight | Qt::AlignBottom);
    }
    void alignmentCodesMapToQt() {
        QFETCH(int, code);
        QFETCH(int, expected);
        // The int from the data column is cast back to CellAlign before mapping.
        QCOMPARE(int(controls::toQtAlignment(static_cast<CellAlign>(code))), expected);
    }

    void cellFormatOverridesItsColumn() {
        Checked c;
        fill(c.model, {"1|a|12,5", "2|b|c"});
        c.model.setColAlignment(1, CellAlign::RightTop);
        // Cell (0,1) has no alignment of its own and takes the column's RightTop; cell (1,1) keeps
        // its own LeftCenter.
        c.model.setCellAlignment(1, 1, CellAlign::LeftCenter);
        QCOMPARE(c.model.cellAlignment(0, 1), CellAlign::RightTop);
        QCOMPARE(c.model.cellAlignment(1, 1), CellAlign::LeftCenter);
        QCOMPARE(c.model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignTop);
        c.model.setCellForeColor(1, 2, Qt::white);
        c.model.setCellBackColor(1, 2, QColor(224, 224, 224));
        c.model.setCellBold(1, 2, true);
        QCOMPARE(c.model.index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(c.model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 224, 224));
        QVERIFY(c.model.index(1, 2).data(Qt::FontRole).value<QFont>().bold());
        // A cell that was never made bold gives no font at all, not a font with bold off.
        QVERIFY(!c.model.index(0, 2).data(Qt::FontRole).isValid());
    }

    // A format written again as it stands is no change: the view is not told, and repaints nothing
    // for it; written otherwise, the cell reports itself once.
    void aFormatWrittenAgainIsNoChange_data() {
        QTest::addColumn<std::function<void(GridModel&, int)>>("write");
        using Write = std::function<void(GridModel&, int)>;
        // Built once, then captured by value into the picture lambda, so every call passes an
        // equal pixmap.
        QPixmap picture(4, 4);
        picture.fill(Qt::red);
        // Each writer takes n: 0 selects one value and 1 another, so the test can write a value,
        // repeat it and switch it.
        QTest::newRow("alignment") << Write([](GridModel& m, int n) {
            m.setCellAlignment(1, 1, n == 0 ? CellAlign::RightTop : CellAlign::LeftCenter);
        });
        QTest::newRow("bold") << Write([](GridModel& m, int n) { m.setCellBold(1, 1, n == 0); });
        QTest::newRow("fore colour") << Write([](GridModel& m, int n) {
            m.setCellForeColor(1, 1, n == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        });
        QTest::newRow("back colour") << Write(
            [](GridModel& m, int n) { m.setCellBackColor(1, 1, n == 0 ? QColor(224, 224, 224) : QColor()); });
        QTest::newRow("picture") << Write(
            [picture](GridModel& m, int n) { m.setCellPicture(1, 1, n == 0 ? picture : QPixmap()); });
        QTest::newRow("picture alignment") << Write([](GridModel& m, int n) {
            m.setCellPictureAlignment(1, 1, n == 0 ? CellAlign::LeftTop : CellAlign::CenterCenter);
        });
    }
    // (The picture is passed as a copy each time: a copy is the same picture.)
    void aFormatWrittenAgainIsNoChange() {
        // Expected dataChanged counts: 1 after the first change; still 1 after two repeats; 2
        // after switching to the other value; 2 after repeating it; 3 after switching back.
        QFETCH(std::function<void(GridModel&, int)>, write);
        Checked c;
        fill(c.model, {"1|a|b", "2|c|d"});
        QSignalSpy data(&c.model, &GridModel::dataChanged);
        write(c.model, 0);
        QCOMPARE(data.count(), 1);
        write(c.model, 0);
        write(c.model, 0);
        QCOMPARE(data.count(), 1);
        write(c.model, 1);
        QCOMPARE(data.count(), 2);
        write(c.model, 1);
        QCOMPARE(data.count(), 2);
        write(c.model, 0);
        QCOMPARE(data.count(), 3);
    }

    void multiLineTextShowsAsLines() {
        Checked c;
        fill(c.model, {"1|a\r\nb|"});
        QCOMPARE(c.model.text(0, 1), QString("a\r\nb"));
        // The stored text keeps "\r\n", while the display role shows a plain "\n" line break.
        QCOMPARE(c.model.index(0, 1).data().toString(), QString("a\nb"));
    }

    void mergingJoinsEqualNeighboursOfMarkedRows_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QList<int>>("expected"); // start column and width of each span
        // Four equal texts give one span from column 0, four columns wide.
        QTest::newRow("whole row") << QStringList{"T", "T", "T", "T"} << QList<int>{} << QList<int>{0, 4};
        QTest::newRow("two runs") << QStringList{"a", "a", "b", "b"} << QList<int>{}
                                  << QList<int>{0, 2, 2, 2};
        QTest::newRow("single cells do not merge")
            << QStringList{"a", "b", "a", "b"} << QList<int>{} << QList<int>{};
        // The two empty cells start no run; only the "a" pair in columns 2 and 3 merges.
        QTest::newRow("empty cells do not merge")
            << QStringList{"", "", "a", "a"} << QList<int>{} << QList<int>{2, 2};
        // Column 1 is hidden, so its "17" is skipped. The "Zug" cells in columns 0, 2 and 3 join
        // into one span that also covers the hidden column, from 0 with width 4.
        QTest::newRow("a hidden key column neither breaks nor starts a run")
            << QStringList{"Zug", "17", "Zug", "Zug"} << QList<int>{1} << QList<int>{0, 4};
        // Column 2 is hidden, so its "x" is skipped; the "h" cells in columns 0, 1 and 3 give one
        // span from 0 with width 4.
        QTest::newRow("a run ends at a different shown text")
            << QStringList{"h", "h", "x", "h"} << QList<int>{2} << QList<int>{0, 4};
    }
    void mergingJoinsEqualNeighboursOfMarkedRows() {
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, hidden);
        QFETCH(QList<int>, expected);
        Checked c;
        c.model.setCols(static_cast<int>(cells.size()));
        c.model.setRows(2);
        for (int col = 0; col < cells.size(); ++col) {
            c.model.setText(0, col, cells[col]);
            c.model.setText(1, col, cells[col]); // the same texts in a row not marked
        }
        c.model.setMergeCells(MergeMode::Free);
        c.model.setMergeRow(0, true);
        // A column counts as shown unless the data row lists it as hidden.
        const auto spans = c.model.mergedSpans([&](int col) { return !hidden.contains(col); });
        QList<int> got;
        for (const auto& span : spans) {
            // Only the marked row 0 may produce spans, though row 1 holds the same texts.
            QCOMPARE(span.row, 0);
            got << span.col << span.cols;
        }
        QCOMPARE(got, expected);
    }

    void mergingNeedsAMergeMode() {
        Checked c;
        fill(c.model, {"T|T|T"});
        c.model.setMergeRow(0, true);
        // A row marked for merging gives no spans while no merge mode is set; WithinRows then
        // gives one, and unmarking the row removes it again.
        QVERIFY(c.model.mergedSpans(allShown).empty());
        c.model.setMergeCells(MergeMode::WithinRows);
        QCOMPARE(c.model.mergedSpans(allShown).size(), std::size_t(1));
        c.model.setMergeRow(0, false);
        QVERIFY(c.model.mergedSpans(allShown).empty());
    }

    void sortKeepsHiddenKeysWithTheirRows_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("expected");
        // Rows: hidden id | designation | order number.
        QTest::newRow("numeric ascending by order")
            << int(SortOrder::NumericAscending) << 2
            << QStringList{"30|EN 10088-2|1", "10|EN 10027|2", "40|DIN 17440|10", "20|ASTM A240|10"};
        QTest::newRow("numeric descending by order")
            << int(SortOrder::NumericDescending) << 2
            << QStringList{"40|DIN 17440|10", "20|ASTM A240|10", "10|EN 10027|2", "30|EN 10088-2|1"};
        // Text order on column 1 gives ASTM, DIN, EN 10027, EN 10088-2.
        QTest::newRow("text ascending by designation, case ignored")
            << int(SortOrder::StringAscending) << 1
            << QStringList{"20|ASTM A240|10", "40|DIN 17440|10", "10|EN 10027|2", "30|EN 10088-2|1"};
        // Column 0 holds whole numbers, which generic order compares by value: 10, 20, 30, 40.
        QTest::newRow("generic: numbers as numbers")
            << int(SortOrder::GenericAscending) << 0
            << QStringList{"10|EN 10027|2", "20|ASTM A240|10", "30|EN 10088-2|1", "40|DIN 17440|10"};
    }
    void sortKeepsHiddenKeysWithTheirRows() {
        QFETCH(int, order);
        QFETCH(int, col);
        QFETCH(QStringList, expected);
        Checked c;
        c.model.setFixedRows(1);
        // Fixed rows are set first, so the four data rows go to rows 1 to 4 and row 0 stays the
        // heading.
        fill(c.model, {"40|DIN 17440|10", "10|EN 10027|2", "20|ASTM A240|10", "30|EN 10088-2|1"});
        c.model.setText(0, 1, "Norm");   // the heading stays where it is
        // Row 2 is the "10|EN 10027|2" row; its bold must follow it through the sort.
        c.model.setCellBold(2, 1, true); // formats move with their row
        // A persistent index on the same row must be moved by the sort to the row's new place.
        QPersistentModelIndex followed = c.model.index(2, 1);
        c.model.sort(static_cast<SortOrder>(order), col);
        QCOMPARE(rowsOf(c.model), expected);
        QCOMPARE(c.model.text(0, 1), QString("Norm"));
        // The row's position in the expected list plus one for the heading row; under numeric
        // ascending it is at index 1, so row 2.
        const int row = static_cast<int>(expected.indexOf("10|EN 10027|2")) + 1;
        QVERIFY(c.model.cellBold(row, 1));
        QCOMPARE(followed.row(), row);
    }

    void customSortPutsRowsWithoutNumberLast() {
        Checked c;
        fill(c.model, {"30|Mo|", "|leer|", "5|C|", "20|Cr|", "|leer2|"});
        // The composition grid's rule: a row without a sort number counts as 99999; numbers compare as
        // whole numbers; anything else answers 0.
        c.model.sortCustom([&](int a, int b) { return sortNumber(c.model, a) - sortNumber(c.model, b); });
        QCOMPARE(rowsOf(c.model), (QStringList{"5|C|", "20|Cr|", "30|Mo|", "|leer|", "|leer2|"}));
    }

    void customSortSurvivesAnInconsistentComparison() {
        Checked c;
        QStringList rows;
        for (int r = 0; r < 200; ++r) {
            // Every third row gets a non-numeric key "x<r>". The others get (r * 37) % 101, so
            // several rows share a key.
            rows << (r % 3 == 0 ? QString("x%1||").arg(r) : QString("%1||").arg((r * 37) % 101));
        }
        fill(c.model, rows);
        // Pairs with a text the comparison cannot judge answer 0, so the answers contradict each other.
        c.model.sortCustom([&](int a, int b) {
            bool okA = false;
            bool okB = false;
            const int na = c.model.text(a, 0).toInt(&okA);
            const int nb = c.model.text(b, 0).toInt(&okB);
            // Any pair with a non-numeric key answers 0. The comparison is therefore no consistent
            // ordering, and the test only asks that no row is lost or doubled.
            return okA && okB ? na - nb : 0;
        });
        QStringList sorted = rowsOf(c.model);
        QCOMPARE(sorted.size(), rows.size());
        // Sorting both lists makes the comparison ignore order and check that each row appears as
        // often as before.
        sorted.sort();
        rows.sort();
        QCOMPARE(sorted, rows); // every row is still there once
    }

    void sortOfHundredThousandRows() {
        GridModel model; // the tester walks every cell on each signal: here only the order matters
        model.setCols(2);
        model.setRows(100000);
        for (int r = 0; r < 100000; ++r) {
            // 7919 shares no factor with 100000, so r * 7919 % 100000 takes each value from 0 to
            // 99999 exactly once. After the sort, row r must hold key r.
            model.setText(r, 0, QString::number((r * 7919) % 100000));
            model.setText(r, 1, QString::number(r));
        }
        model.sort(SortOrder::NumericAscending, 0);
        for (int r = 0; r < 100000; r += 997) {
            QCOMPARE(model.text(r, 0), QString::number(r));
            // Column 1 holds each row's original position, which must map back through the same
            // formula to the row's new key.
            QCOMPARE((model.text(r, 1).toInt() * 7919) % 100000, r);
        }
    }

    void findRowByColumnText() {
        Checked c;
        c.model.setFixedRows(1);
        fill(c.model, {"4711|a|", "12|B|", "4711|c|"});
        c.model.setText(0, 1, "b"); // the heading is not searched by default
        // The search finds "B" in row 2 and skips the heading's "b" in row 0.
        QCOMPARE(c.model.findRow("b", -1, 1), 2);
        // With the fourth argument true, the search finds nothing: neither the heading nor "B"
        // counts.
        QCOMPARE(c.model.findRow("b", -1, 1, true), -1);
        // The search starts after row 2, so it finds the second "4711" in row 3. The -1 used above
        // starts from the first row.
        QCOMPARE(c.model.findRow("4711", 2, 0), 3);
        // The whole text must match; "47" finds nothing.
        QCOMPARE(c.model.findRow("47", -1, 0), -1);
        // A column outside the grid finds nothing.
        QCOMPARE(c.model.findRow("4711", -1, 9), -1);
    }

    void rowsFromASourceReadAsRowsWrittenAtOnce() {
        // The same rows written at once and given by a source, after what the owners do to a grid:
        // every cell reads the same, whatever sorted, moved or wrote them first.
        QStringList rows;
        for (int i = 0; i < 40; ++i) {
            rows << QString("%1|Name %2|%3").arg((i * 17) % 23).arg(QChar('a' + (i * 7) % 26)).arg(i % 5);
        }
        rows[9] = "|no key|"; // a row without a number sorts as the comparisons say
        // The source gets model rows 1 to 40, so row - 1 indexes rows. It fills no more cells than
        // the vector holds or the row has parts.
        const auto source = [&rows](int row, std::vector<QString>& cells) {
            const QStringList parts = rows[row - 1].split(QLatin1Char('|'));
            for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(parts.size()); ++c) {
                cells[c] = parts[static_cast<int>(c)];
            }
        };
        // One action that both the written grid and the grid with a source undergo before they are
        // compared.
        struct Case {
            const char* name;
            std::function<void(GridModel&)> act;
        };
        const Case cases[] = {
            {"nothing",
             [](GridModel&) {
             }},
            {"read from the end",
             [](GridModel& m) {
                 // Reads the last row before any other, so the source is asked out of order.
                 static_cast<void>(m.index(40, 2).data());
             }},
            {"generic sort",
             [](GridModel& m) {
                 m.sort(SortOrder::GenericAscending, 0);
             }},
            {"text sort down",
             [](GridModel& m) {
                 m.sort(SortOrder::StringDescending, 1);
             }},
            {"custom sort",
             [](GridModel& m) {
                 m.sortCustom([&m](int a, int b) { return sortNumber(m, a) - sortNumber(m, b); });
             }},
            {"rows added and removed",
             [](GridModel& m) {
                 // "x|y|z" has no tab, so it all goes into the first column of both grids alike.
                 m.addItem("x|y|z", 5);
                 m.removeItem(2);
                 m.addItem("last");
             }},
            {"a cell written",
             [](GridModel& m) {
                 m.setText(7, 1, "written");
             }},
            {"written, then sorted",
             [](GridModel& m) {
                 m.setText(30, 2, "9");
                 m.sort(SortOrder::NumericDescending, 2);
             }},
            {"columns cut",
             [](GridModel& m) {
                 m.setCols(2);
             }},
            {"merged",
             [](GridModel& m) {
                 m.setMergeCells(MergeMode::Free);
                 m.setMergeRow(3, true);
                 // The spans are only computed; the test checks that computing them leaves the
                 // texts unchanged.
                 static_cast<void>(m.mergedSpans(allShown));
             }},
            {"cleared",
             [](GridModel& m) {
                 m.clear();
             }},
        };
        for (const Case& test : cases) {
            // Fresh grids for each case. The written grid gets its rows through fill, the other
            // through the source from row 1; both share the heading text.
            GridModel written;
            written.setFixedRows(1);
            fill(written, rows);
            written.setText(0, 1, "heading");
            Checked given;
            given.model.setFixedRows(1);
            given.model.setCols(3);
            given.model.setRows(41);
            given.model.setText(0, 1, "heading");
            given.model.setRowSource(1, source);
            test.act(written);
            test.act(given.model);
            // The names are passed to QVERIFY2, so a failure shows which action made the two grids
            // differ.
            QVERIFY2(rowsOf(given.model) == rowsOf(written), test.name);
            QVERIFY2(given.model.text(0, 1) == written.text(0, 1), test.name);
            QVERIFY2(given.model.findRow("Name c", -1, 1) == written.findRow("Name c", -1, 1), test.name);
        }
    }

    void aSourceReadsOnlyTheRowsAsked() {
        // The combination window gives half a million rows this way: only those read cost anything.
        GridModel model;
        model.setCols(3);
        model.setRows(500000);
        std::vector<int> asked;
        // Serves every row from 0 and records each request. Row 13 throws after setting its cell,
        // and the model must show that row empty.
        model.setRowSource(0, [&asked](int row, std::vector<QString>& cells) {
            asked.push_back(row);
            cells[0] = QString::number(row);
            if (row == 13) {
                throw std::runtime_error("unreadable");
            }
        });
        // Setting the source reads nothing by itself.
        QVERIFY(asked.empty());
        for (int r = 0; r < 20; ++r) {
            // A failing row shows empty.
            QCOMPARE(model.index(r, 0).data().toString(), r == 13 ? QString() : QString::number(r));
            QCOMPARE(model.text(r, 1), QString());
        }
        QCOMPARE(model.index(250000, 0).data().toString(), QString("250000"));
        // The failing row was asked at each of its two reads, not kept as an empty row.
        QCOMPARE(asked.size(), std::size_t{22});
        QCOMPARE(model.text(13, 0), QString());
        // Another read of row 13 asks the source again: 23.
        QCOMPARE(asked.size(), std::size_t{23});
        // Rows keep their source numbers when others go before them.
        model.removeItem(0);
        model.addItem("new|row", 0);
        model.addItem("new|row", 0);
        QCOMPARE(model.text(400001, 0), QString("400000"));
        QCOMPARE(model.text(2, 0), QString("1"));
        // Source row 1 was read in the loop above, so only row 400000 is new: 24.
        QCOMPARE(asked.size(), std::size_t{24});
        // Cleared, the rows not read yet are empty and the source is not asked.
        model.clear();
        // After clear, row 300000, never read, reads empty without asking the source.
        QCOMPARE(model.text(300000, 0), QString());
        QCOMPARE(asked.size(), std::size_t{24});
    }

    // A source that cannot read while its database is busy (a long search's statement runs, and its
    // progress window handles events): the row shows empty meanwhile and is read again, never kept
    // empty. The rows that failed are read once more when the program next waits for events, and the
    // view is told; a row that fails then as well is left to the next read, not asked round after round.
    void aRowThatCannotBeReadYetIsReadAgain() {
        GridModel model;
        QAbstractItemModelTester tester(&model);
        model.setCols(2);
        model.setRows(100);
        bool busy = false;
        std::vector<int> asked;
        // Every row fails while busy is set, and row 9 fails every time.
        model.setRowSource(0, [&busy, &asked](int row, std::vector<QString>& cells) {
            asked.push_back(row);
            if (busy || row == 9) {
                throw std::runtime_error("busy");
            }
            cells[0] = QString::number(row);
        });
        // A zero-time timer quits a fresh event loop at once, after the events waiting before it
        // have been handled.
        const auto idle = [] {
            QEventLoop loop; // waits for events, as the program does when nothing runs
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        };
        busy = true;
        asked.clear();
        // All three reads fail while busy and show empty.
        QCOMPARE(model.index(5, 0).data().toString(), QString());
        QCOMPARE(model.index(7, 0).data().toString(), QString());
        QCOMPARE(model.index(9, 0).data().toString(), QString());
        busy = false;
        // Reading row 5 directly now succeeds, so idle() has no reason to ask for it again.
        QCOMPARE(model.text(5, 0), QString("5"));
        QSignalSpy changed(&model, &GridModel::dataChanged);
        asked.clear();
        idle();
        // Waiting for events retries the rows that failed and were not read since, 7 and 9, once
        // each.
        QCOMPARE(asked, (std::vector<int>{7, 9}));
        // Row 5, read meanwhile by code, may still be painted empty: it is reported with row 7.
        QCOMPARE(changed.count(), 1);
        // Row 9 failed again and is left out; the single dataChanged runs from row 5 to row 7.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 5);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 7);
        QCOMPARE(model.text(7, 0), QString("7"));
        idle();
        // A second wait asks nothing: row 9 is not retried round after round.
        QCOMPARE(asked, (std::vector<int>{7, 9}));
        QCOMPARE(model.text(9, 0), QString());
        // A direct read asks row 9 again, and it still shows empty.
        QCOMPARE(asked, (std::vector<int>{7, 9, 9}));
    }
};

// Generates main(), which creates the application object that QPixmap and the event loop need and
// runs every test slot.
QTEST_MAIN(GridModelTest)
#include "GridModelTest.moc"
