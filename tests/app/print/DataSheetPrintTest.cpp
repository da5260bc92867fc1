// The data sheet on pages: every text of the report on its page in the PDF, head and foot with
// "page x of y" on every page, table heads and group lines repeated after a page break, wide tables
// going on in column groups, captions, headings and titles kept with their first rows, a supplier
// named again where its lines go on, the chosen font, printing without a printer offering the PDF
// file instead, printing on the paper the user chose, and a failed print saying why.

#include "DataSheetOutput.h"
#include "DataSheetPages.h"
#include "DataSheetPainter.h"
#include "PrinterSetupDialog.h"
#include "SampleSteel.h"
#include "WindowFakes.h"
#include "objects/ReportDocument.h"
#include "platform/CallError.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

using orvik::objects::DocumentBlock;
using orvik::objects::DocumentRow;
using orvik::objects::DocumentSection;
using orvik::objects::ReportDocument;
using shell::print::DataSheetOutput;
using shell::print::DataSheetPages;

// Whitespace collapsed, and the Latin ligatures a font shapes (ff, fi, fl ...) read as their letters,
// as a reader's search in the PDF finds them.
QString normalized(QString text) {
    // Code points U+FB00 to U+FB06 are the Unicode block of Latin ligatures. Compatibility
    // normalization (NFKC) splits each one into its letters, so a single "ﬁ" character in the
    // extracted text compares equal to the "fi" of the report text.
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) {
        const QChar character(ligature);
        // Only the seven ligature characters are replaced, each wherever it stands, by its own
        // NFKC form; for example U+FB01 becomes f followed by i. The rest of the string is not
        // normalized.
        text.replace(character, QString(character).normalized(QString::NormalizationForm_KC));
    }
    // Every run of whitespace, line breaks and form feeds included, becomes one space, and the
    // ends are trimmed. A text split over two extracted lines therefore reads as one line with a
    // single space, so contains() checks do not depend on where the layout broke a line.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The text of each page of a PDF file, normalized.
QStringList pdfPages(const QString& file) {
    QStringList pages;
    // The loop has no bound of its own. Each pass extracts one page, with -f and -l set to the
    // same number. The first run that does not finish within 60 seconds, or exits with a non-zero
    // code, ends the loop. The list then holds the pages before that one, and it is empty when
    // pdftotext cannot be run at all.
    for (int page = 1;; ++page) {
        QProcess run;
        // The output file "-" sends the text to standard output, which is read below. -enc UTF-8
        // matches the QString::fromUtf8 decoding, so umlauts such as ü survive.
        run.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            break;
        }
        // Entry i of the list is page i + 1 of the file. The "Seite x von y" checks in the tests
        // rely on this.
        pages.push_back(normalized(QString::fromUtf8(run.readAllStandardOutput())));
    }
    return pages;
}

// The size of the first page of a PDF file in points, as a reader shows it.
QSize pdfPageSize(const QString& file) {
    // pdfinfo without a page range reports the size of the first page only, so a file whose later
    // pages differ in size is judged by its first page.
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {file});
    // On a failed or timed-out run the result is a default QSize, which is invalid and unequal to
    // any expected size. A missing tool therefore shows up as a failed comparison, not as a crash.
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        return {};
    }
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                           .match(QString::fromUtf8(run.readAllStandardOutput()));
    // Both sides are rounded to whole points. A4, reported as 595.276 x 841.89 pts, gives 595 x
    // 842; A5, at 419.528 x 595.276, gives 420 x 595. These are the values the print test expects.
    return match.hasMatch()
               ? QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()))
               : QSize();
}

// The pieces of the plain-text rendering that must stand in the PDF: every line, every cell of a
// table line, without the rules and marks of the plain rendering and without its one-page foot.
QStringList textPieces(const std::string& text) {
    QStringList pieces;
    // Splitting at every newline leaves an empty last entry when the text ends with one; the
    // empty-line check below drops it.
    const auto lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    for (auto line : lines) {
        // Lines skipped: empty lines, rule lines made of = or - only, and the line with
        // "Druckdatum:". The callers check the date in every page foot themselves, so it is not
        // looked for as a body piece.
        if (line.isEmpty() || QRegularExpression(QStringLiteral("^[=-]+$")).match(line).hasMatch() ||
            line.contains(QStringLiteral("Druckdatum:"))) {
            continue;
        }
        // A leading "* " mark is dropped, so the text after the mark must appear in the PDF
        // without it.
        if (line.startsWith(QStringLiteral("* "))) {
            line = line.mid(2);
        }
        // A cell ends at " |" followed by a space or by the end of the line. "Abmessung | Wert |"
        // splits into "Abmessung", "Wert" and an empty piece, and the check below drops the empty
        // piece. A bar with no space before it stays part of its cell.
        for (const auto& cell : line.split(QRegularExpression(QStringLiteral(" \\|( |$)")))) {
            const auto piece = normalized(cell);
            // Pieces that are empty after normalizing, such as cells of spaces only, are left out,
            // since an empty string would be found on any page.
            if (!piece.isEmpty()) {
                pieces.push_back(piece);
            }
        }
    }
    return pieces;
}

// Wraps the given sections in a report with a fixed page head and foot. Tests that build their own
// sections therefore share one head and foot; one test later replaces the head's material with its
// own designation.
ReportDocument documentWith(std::vector<DocumentSection> sections) {
    ReportDocument document;
    document.head = {"Werkstoffdatenblatt", "Werkstoff", "1.0038", "Land", "Europa (EN)"};
    document.foot = {"Seite", "von", "Druckdatum", "10.12.2026"};
    document.sections = std::move(sections);
    return document;
}

// The table's mark flags keep their default. Tests that need a column of footnote marks set
// block.table.marks on the returned block afterwards.
DocumentBlock tableBlock(std::vector<std::string> heads, std::vector<DocumentRow> rows) {
    DocumentBlock block;
    block.kind = DocumentBlock::Kind::Table;
    block.table.heads = std::move(heads);
    block.table.rows = std::move(rows);
    return block;
}

// A property table long enough for several pages, each value row unique, with group lines.
DocumentSection longPropertySection(int rows) {
    std::vector<DocumentRow> table;
    for (int i = 1; i <= rows; ++i) {
        // A group line opens each run of twenty rows, placed before rows 1, 21, 41 and so on. For
        // i = 21, i / 20 + 1 gives "Gruppe 2". The second field true with level 0 is the form
        // every group line in this file uses; the nested ones use levels 1 and 2.
        if (i % 20 == 1) {
            table.push_back({{"Gruppe " + std::to_string(i / 20 + 1)}, true, 0});
        }
        // The number is padded to three digits, so no name from Zeile001 to Zeile999 is a
        // substring of another. This lets the long-sheet test count each row once in the joined
        // PDF text. At 1000 and above the padding no longer keeps them apart.
        char number[16];
        std::snprintf(number, sizeof number, "Zeile%03d", i);
        // The value column carries 200 + i, so each row differs in two cells. The last cell is
        // empty, leaving the footnote column blank.
        table.push_back(
            {{number, ">=" + std::to_string(200 + i) + " MPa", "längs", ">=20 °C", "Normwert", ""}});
    }
    DocumentSection section{"eigenschaften.rpt", "Eigenschaften", {}};
    section.blocks.push_back(tableBlock(
        {"Abmessung", "Wert", "Probenlage", "bei Temperatur", "Klassifizierung", "Fußnote"}, table));
    // The footnote block follows the table in the same section, so its single line must print
    // after the table's last row.
    section.blocks.push_back(
        {DocumentBlock::Kind::Footnotes, {"1 Anfangsmesslänge L0 = 5,65 · √S0."}, false, {}});
    return section;
}

// The device must be a QPdfWriter, as it is at every call here. The paint rectangle is the page
// minus its margins, in device pixels at the writer's current resolution. That is the unit in
// which the tests compare item rectangles with the area.
QSizeF a4Area(QPaintDevice& device) {
    QPdfWriter& writer = static_cast<QPdfWriter&>(device);
    return QSizeF(writer.pageLayout().paintRectPixels(writer.resolution()).size());
}

// A text item found in a layout. page is its index in pages(), or -1 when nothing matched; rect is
// the item's box in the layout's units.
struct Located {
    int page = -1;
    QRectF rect;
};

// Returns the first item whose whole text equals the given text, searching pages in order and
// items in list order within a page. A text split across several items is not found, which gives
// page -1.
Located locate(const DataSheetPages& pages, const QString& text) {
    for (std::size_t p = 0; p < pages.pages().size(); ++p) {
        for (const auto& item : pages.pages()[p].items) {
            if (item.kind == shell::print::PageItem::Kind::Text && item.text == text) {
                return {static_cast<int>(p), item.rect};
            }
        }
    }
    return {};
}

// Every place where the text stands, in page order.
std::vector<Located> locateAll(const DataSheetPages& pages, const QString& text) {
    // Unlike locate, this keeps every match. The tests use it to count how often heads, group
    // lines and headings are repeated across pages.
    std::vector<Located> found;
    for (std::size_t p = 0; p < pages.pages().size(); ++p) {
        for (const auto& item : pages.pages()[p].items) {
            if (item.kind == shell::print::PageItem::Kind::Text && item.text == text) {
                found.push_back({static_cast<int>(p), item.rect});
            }
        }
    }
    return found;
}

// Whether the text stands on that page above `below`.
bool standsAbove(const DataSheetPages& pages, const QString& text, const Located& below) {
    // Any occurrence counts, so a heading repeated on a later page covers the rows there. The 0.5
    // margin allows for a box above that ends exactly where the one below begins. When below was
    // not found its page is -1, which no occurrence has, so the answer is false.
    const auto all = locateAll(pages, text);
    return std::any_of(all.begin(), all.end(), [&below](const Located& at) {
        return at.page == below.page && at.rect.bottom() <= below.rect.top() + 0.5;
    });
}

// The text lowest on a page's body.
QString lastText(const DataSheetPages& pages, int page) {
    // Of the text items, the one with the largest top wins. On equal tops the item listed later
    // wins because of >=, so of several cells in the bottom line the last one in the page's list
    // is returned. A page without text gives an empty string.
    const shell::print::PageItem* last = nullptr;
    for (const auto& item : pages.pages()[static_cast<std::size_t>(page)].items) {
        if (item.kind == shell::print::PageItem::Kind::Text &&
            (last == nullptr || item.rect.top() >= last->rect.top())) {
            last = &item;
        }
    }
    return last == nullptr ? QString() : last->text;
}

// The page of each non-empty line of each footnote block, found in the order of the document among
// the lines in the footnotes' smaller font.
std::vector<std::vector<int>> footnotePages(const DataSheetPages& pages, const ReportDocument& document,
                                            const QFont& body) {
    // First, the texts in a font smaller than the body are collected in page order, so texts at or
    // above the body size drop out. Empty texts are left out too, because an empty piece would be
    // a prefix of every footnote line.
    std::vector<std::pair<int, QString>> flow;
    for (std::size_t p = 0; p < pages.pages().size(); ++p) {
        for (const auto& item : pages.pages()[p].items) {
            if (item.kind == shell::print::PageItem::Kind::Text && !item.text.isEmpty() &&
                item.font.pointSizeF() < body.pointSizeF()) {
                flow.emplace_back(static_cast<int>(p), item.text);
            }
        }
    }
    std::vector<std::vector<int>> found;
    // The cursor only moves forward, across all footnote blocks. Each line is therefore searched
    // for at or after the piece that matched the line before it. A line that is not found moves
    // the cursor to the end, and that line and every later one get page -1.
    std::size_t cursor = 0;
    for (const auto& section : document.sections) {
        for (const auto& block : section.blocks) {
            if (block.kind != DocumentBlock::Kind::Footnotes) {
                continue;
            }
            found.emplace_back();
            for (const auto& line : block.lines) {
                if (line.empty()) {
                    continue;
                }
                // A long footnote wraps: its first piece starts the line.
                const auto text = QString::fromStdString(line);
                // A line printed as one piece matches that piece in full. A wrapped line matches
                // on its first piece, and the search for the next line steps past the line's
                // remaining pieces because they do not begin it.
                while (cursor < flow.size() && !text.startsWith(flow[cursor].second)) {
                    ++cursor;
                }
                // Each block's list holds one page index per non-empty line, in the order of its
                // lines.
                found.back().push_back(cursor < flow.size() ? flow[cursor].first : -1);
            }
        }
    }
    return found;
}

// The places of the first line of a table head: its bold pieces that begin the head's text.
std::vector<Located> headPlaces(const DataSheetPages& pages, const QString& head) {
    std::vector<Located> found;
    for (std::size_t p = 0; p < pages.pages().size(); ++p) {
        for (const auto& item : pages.pages()[p].items) {
            // Only bold, non-empty texts count, and the head must begin with the item's text. For
            // a head "bei Temperatur" wrapped into "bei" and "Temperatur", only "bei" is found.
            // Any other bold text that is a prefix of the head is found as well, such as "Wert"
            // for a head "Wert1".
            if (item.kind == shell::print::PageItem::Kind::Text && item.font.bold() && !item.text.isEmpty() &&
                head.startsWith(item.text)) {
                found.push_back({static_cast<int>(p), item.rect});
            }
        }
    }
    return found;
}

// Faults of a table printed whole: the head of its last column stands in one row with the head of
// its second column wherever it stands, and no text of a page runs beyond its box into the next.
QStringList tableFaults(const DataSheetPages& pages, const ReportDocument& document, QPaintDevice& device) {
    QStringList faults;
    // The heads of a last column and the second-column heads of the tables that end in it: the same
    // last head may close several tables.
    std::map<std::string, std::set<std::string>> companions;
    for (const auto& section : document.sections) {
        for (const auto& block : section.blocks) {
            const auto& heads = block.table.heads;
            // Only tables with three or more columns are recorded. With two columns the last head
            // is the second head itself, and the check would compare a head with itself.
            if (block.kind == DocumentBlock::Kind::Table && heads.size() >= 3) {
                companions[heads.back()].insert(heads[1]);
            }
        }
    }
    // Every place of a last head must share its top, within 0.5, with a place of one of its second
    // heads on the same page. Where none does, the last column was laid out apart from the table's
    // second column, in another row of heads or on another page.
    for (const auto& [last, seconds] : companions) {
        std::vector<Located> beside;
        for (const auto& second : seconds) {
            const auto found = headPlaces(pages, QString::fromStdString(second));
            beside.insert(beside.end(), found.begin(), found.end());
        }
        for (const auto& at : headPlaces(pages, QString::fromStdString(last))) {
            const bool together = std::any_of(beside.begin(), beside.end(), [&at](const Located& other) {
                return other.page == at.page && qAbs(other.rect.top() - at.rect.top()) < 0.5;
            });
            if (!together) {
                faults.push_back(QStringLiteral("\"%1\" apart from its table's second column on page %2")
                                     .arg(QString::fromStdString(last))
                                     .arg(at.page + 1));
            }
        }
    }
    for (std::size_t p = 0; p < pages.pages().size(); ++p) {
        for (const auto& item : pages.pages()[p].items) {
            // The text's width is measured with the device's font metrics, so device must be the
            // one the layout was made on; otherwise widths in different units would be compared. A
            // 0.5 slack absorbs rounding.
            if (item.kind == shell::print::PageItem::Kind::Text &&
                QFontMetricsF(item.font, &device).horizontalAdvance(item.text) > item.rect.width() + 0.5) {
                faults.push_back(
                    QStringLiteral("\"%1\" beyond its box on page %2").arg(item.text).arg(p + 1));
            }
        }
    }
    return faults;
}

// A single text block of "Fülltext 1" to "Fülltext n", placed before a section under test.
// Stepping n through a range moves that section's start down the page one line at a time.
DocumentSection fillerSection(int lines) {
    DocumentSection section{"Info", "Info", {}};
    std::vector<std::string> texts;
    for (int i = 1; i <= lines; ++i) {
        texts.push_back("Fülltext " + std::to_string(i));
    }
    section.blocks.push_back({DocumentBlock::Kind::Text, texts, false, {}});
    return section;
}

// Data sheets laid out on the A4 page of the PDF file.
struct A4Pages {
    // Arial at 10 points is the default, the font most tests lay out with.
    explicit A4Pages(const ReportDocument& document, const QFont& font = QFont(QStringLiteral("Arial"), 10))
        : writer(QStringLiteral("/dev/null")) {
        // The resolution must be set before the page and area are read, because a4Area converts at
        // the writer's resolution at that moment. Tests that build their own writer without this
        // line lay out at QPdfWriter's default resolution instead.
        writer.setResolution(600);
        // The area read on the next line comes from the page layout this call sets, so the two
        // calls must stay in this order.
        shell::print::setDataSheetPage(writer);
        // The layout is built in place only after the writer is set up. pages is optional so that
        // DataSheetPages can be constructed from the finished writer, not default-constructed
        // beforehand.
        pages.emplace(document, font, writer, a4Area(writer));
    }
    // Declared before pages, so pages is destroyed first, while the writer it was laid out on
    // still exists.
    QPdfWriter writer;
    std::optional<DataSheetPages> pages;
};

// Each private slot is a test run by QTest. A slot named X_data fills the rows that X reads with
// QFETCH, and X then runs once per row.
class DataSheetPrintTest : public QObject {
    Q_OBJECT

private slots:
    // Stops the run at the start when pdftotext is missing. Otherwise pdfPages would return no
    // pages, and the PDF checks would fail with less telling messages.
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed: scripts/deps.sh installs it");
    }

    void sampleDataSheetPdfHoldsTheReportTextPageByPage() {
        apptest::SampleSteel steel;
        // The date passed here is the one each page foot must show as "Druckdatum: 10.12.2026".
        const auto document = steel.dataSheet("10.12.2026");
        const QString pdf = QStringLiteral(GK_TEST_OUTPUT_DIR "/datasheet-sample.pdf");
        // GK_TEST_OUTPUT_DIR is a string literal joined to the file name at compile time. The file
        // is removed first so that a PDF left by an earlier run cannot be read in place of this
        // one.
        QFile::remove(pdf);
        const DataSheetOutput output(document, QFont(QStringLiteral("Arial"), 10));
        QVERIFY(output.savePdf(pdf));

        const auto pages = pdfPages(pdf);
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            const auto& page = pages[i];
            QVERIFY2(page.contains(QStringLiteral("Werkstoffdatenblatt")), qPrintable(page));
            // Named by the page head alone, the first page too.
            QVERIFY2(page.count(QStringLiteral("Werkstoff: 1.0038")) == 1, qPrintable(page));
            QVERIFY2(page.count(QStringLiteral("Land: Europa")) == 1, qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("Druckdatum: 10.12.2026")), qPrintable(page));
            // Pages count from 1, and the total is the number of pages pdftotext extracted; the
            // second of three pages must show "Seite 2 von 3".
            QVERIFY2(page.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages.size())),
                     qPrintable(page));
        }
        // Every piece in the order of the report: on the page of the piece before it or a later one.
        int page = 0;
        for (const auto& piece : textPieces(document.Text())) {
            while (page < pages.size() && !pages[page].contains(piece)) {
                ++page;
            }
            // Reaching the end means no page from there on holds the piece: it is either missing
            // or printed before its predecessor.
            QVERIFY2(page < pages.size(), qPrintable(QStringLiteral("missing or out of order: ") + piece));
        }

        // The painter renders page index 0 into an image. It is saved beside the PDFs for a person
        // to look at, and only its being non-null and saved is checked.
        const auto image =
            shell::print::DataSheetPainter(document, QFont(QStringLiteral("Arial"), 10)).pageImage(0, 110);
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QStringLiteral(GK_TEST_OUTPUT_DIR "/datasheet-sample-page1.png")));
    }

    // The long sheets of the sample, left as PDF files beside the test for a person to look at: no
    // page begins with rows whose heading stands on the page before.
    void longSampleSheetsBreakWhereAReaderExpects_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("steel");
        // The int chooses the sample steel, as the test shows: 0 is X5CrNi18_10, named 1.4301, and
        // 1 is C42CrMo4, named 1.7225.
        QTest::addRow("1.4301") << QStringLiteral("1.4301") << 0;
        QTest::addRow("1.7225") << QStringLiteral("1.7225") << 1;
    }
    void longSampleSheetsBreakWhereAReaderExpects() {
        QFETCH(QString, name);
        QFETCH(int, steel);
        apptest::SampleSteel sample(steel == 0 ? apptest::X5CrNi18_10 : apptest::C42CrMo4);
        const auto document = sample.dataSheet("10.12.2026");
        const QString pdf = QStringLiteral(GK_TEST_OUTPUT_DIR "/datasheet-%1.pdf").arg(name);
        QFile::remove(pdf);
        const QFont font(QStringLiteral("Arial"), 10);
        QVERIFY(DataSheetOutput(document, font).savePdf(pdf));
        // The saved file is only for looking at. The checks below run on a second layout of the
        // same document at 600 dpi, held in memory.
        const A4Pages laid(document, font);
        const auto& pages = *laid.pages;
        // At least three pages, so that more than one page break is checked.
        QVERIFY(pages.pageCount() >= 3);
        // What leads into what follows: captions, headings, a part's caption, a table's title.
        QStringList leading;
        for (const auto& section : document.sections) {
            leading.push_back(QString::fromStdString(section.caption));
            for (std::size_t b = 0; b < section.blocks.size(); ++b) {
                const auto& block = section.blocks[b];
                // A block counts as a title when the next block in its section is a table and it
                // has lines. All its lines then lead, as does every line of a heading. A text
                // block of more than one line adds only its first line, which is its caption.
                const bool beforeTable =
                    b + 1 < section.blocks.size() && section.blocks[b + 1].kind == DocumentBlock::Kind::Table;
                if (block.kind == DocumentBlock::Kind::Heading || (beforeTable && !block.lines.empty())) {
                    for (const auto& line : block.lines) {
                        leading.push_back(QString::fromStdString(line));
                    }
                } else if (block.kind == DocumentBlock::Kind::Text && block.lines.size() > 1) {
                    leading.push_back(QString::fromStdString(block.lines.front()));
                }
            }
        }
        // Only pages with a page after them are checked.
        for (int p = 0; p + 1 < pages.pageCount(); ++p) {
            const auto last = lastText(pages, p);
            // If the lowest text on such a page were a leading text, it would stand at the foot of
            // the page while what it leads into began on the next.
            QVERIFY2(!leading.contains(last),
                     qPrintable(QStringLiteral("page %1 ends with %2").arg(p + 1).arg(last)));
        }
        // The footnotes of a table stand together on one page.
        for (const auto& notes : footnotePages(pages, document, font)) {
            // page -1 means the block's first line was not found, and an empty list means a block
            // without non-empty lines; both fail.
            QVERIFY(!notes.empty() && notes.front() >= 0);
            for (const int page : notes) {
                QCOMPARE(page, notes.front());
            }
        }
    }

    // However much comes before, a table's footnotes stand together on the page of its last row.
    void footnotesStayTogetherWithTheEndOfTheirTable_data() {
        QTest::addColumn<int>("lines");
        // 51 rows, one for each filler length from 30 to 80 lines, so the table's end falls at
        // many heights of the page.
        for (int lines = 30; lines <= 80; ++lines) {
            QTest::addRow("%d lines before", lines) << lines;
        }
    }
    void footnotesStayTogetherWithTheEndOfTheirTable() {
        QFETCH(int, lines);
        DocumentSection properties{"eigenschaften.rpt", "Eigenschaften", {}};
        properties.blocks.push_back({DocumentBlock::Kind::Heading, {"Mechanische Eigenschaften"}, true, {}});
        std::vector<DocumentRow> rows;
        for (int i = 1; i <= 12; ++i) {
            rows.push_back({{"<=16 mm", "Wert " + std::to_string(i), "längs"}});
        }
        properties.blocks.push_back(tableBlock({"Abmessung", "Wert", "Probenlage"}, rows));
        // The empty strings between the notes are spacing lines. footnotePages skips them, and
        // only the five notes are looked for below.
        properties.blocks.push_back({DocumentBlock::Kind::Footnotes,
                                     {"1 Erste Fußnote.", "", "2 Zweite Fußnote.", "", "3 Dritte Fußnote.",
                                      "", "4 Vierte Fußnote.", "", "5 Fünfte Fußnote."},
                                     false,
                                     {}});
        const A4Pages laid(documentWith({fillerSection(lines), properties}));
        const auto& pages = *laid.pages;
        // "Wert 12" is the last of the twelve rows, so its page is the page where the table ends.
        const auto last = locate(pages, QStringLiteral("Wert 12"));
        QVERIFY(last.page >= 0);
        for (const auto* note : {"1 Erste Fußnote.", "2 Zweite Fußnote.", "3 Dritte Fußnote.",
                                 "4 Vierte Fußnote.", "5 Fünfte Fußnote."}) {
            // Each note is matched whole, so a note split over several text items would fail here
            // as not found (page -1).
            QCOMPARE(locate(pages, QString::fromUtf8(note)).page, last.page);
        }
    }

    // A text that a heading without lines put under no heading (a standard without a name after a
    // named one) is not continued under the heading before it.
    void aTextUnderNoHeadingIsNotContinuedUnderTheHeadingBefore_data() {
        QTest::addColumn<int>("lines");
        // Eleven rows, from 30 to 80 filler lines in steps of 5.
        for (int lines = 30; lines <= 80; lines += 5) {
            QTest::addRow("%d lines before", lines) << lines;
        }
    }
    void aTextUnderNoHeadingIsNotContinuedUnderTheHeadingBefore() {
        QFETCH(int, lines);
        DocumentSection standards{"Normen", "Normen", {}};
        standards.blocks.push_back(
            {DocumentBlock::Kind::Heading, {"Norm EN 10088-2 (2014) gültig"}, true, {}});
        standards.blocks.push_back({DocumentBlock::Kind::Text, {"Nichtrostende Stähle – Teil 2"}, false, {}});
        // A heading block with no lines ends the named heading before it, leaving the 80 lines
        // after it under no heading.
        standards.blocks.push_back({DocumentBlock::Kind::Heading, {}, true, {}});
        std::vector<std::string> unnamed;
        for (int i = 1; i <= 80; ++i) {
            unnamed.push_back("Ohne Namen " + std::to_string(i));
        }
        standards.blocks.push_back({DocumentBlock::Kind::Text, unnamed, false, {}});
        const A4Pages laid(documentWith({fillerSection(lines), standards}));
        const auto& pages = *laid.pages;
        // The 80 lines must run onto a later page; otherwise there would be no continuation page
        // to check.
        QVERIFY(locate(pages, QStringLiteral("Ohne Namen 80")).page >
                locate(pages, QStringLiteral("Ohne Namen 1")).page);
        // The named heading stands once only, so it was not repeated above the unnamed lines on
        // the page where they go on.
        QCOMPARE(locateAll(pages, QStringLiteral("Norm EN 10088-2 (2014) gültig")).size(), std::size_t{1});
    }

    void longDataSheetRepeatsItsTableHeadsOnEveryPage() {
        // 220 value rows plus eleven group lines, enough for at least three pages at 10 points.
        const auto document = documentWith({longPropertySection(220)});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(DataSheetOutput(document, QFont(QStringLiteral("Arial"), 10)).savePdf(pdf));
        const auto pages = pdfPages(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (int i = 0; i < pages.size(); ++i) {
            // Only four of the six heads are checked on each page. A page that lost its repeated
            // table head fails here, with the page number in the message.
            for (const auto* head : {"Abmessung", "Probenlage", "bei Temperatur", "Klassifizierung"}) {
                QVERIFY2(pages[i].contains(QString::fromUtf8(head)),
                         qPrintable(QStringLiteral("page %1: ").arg(i + 1) + head));
            }
            QVERIFY(pages[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages.size())));
        }
        // Every row once, none lost at a break, and the footnote after the last row.
        const auto all = pages.join(QLatin1Char(' '));
        for (int i = 1; i <= 220; ++i) {
            // arg with width 3, base 10 and fill '0' gives the same form as %03d; for example i =
            // 7 gives "Zeile007".
            const auto row = QStringLiteral("Zeile%1").arg(i, 3, 10, QLatin1Char('0'));
            // A row lost at a break gives 0 here, and a row printed again on the next page gives
            // 2.
            QCOMPARE(all.count(row), 1);
        }
        QVERIFY(pages.back().contains(QStringLiteral("Anfangsmesslänge")));
        // indexOf compares positions in the joined text, so in reading order the footnote must
        // come after the last row.
        QVERIFY(all.indexOf(QStringLiteral("Zeile220")) < all.indexOf(QStringLiteral("Anfangsmesslänge")));
    }

    void wideElementListGoesOnInColumnGroupsWithinThePage() {
        std::vector<std::string> heads{"Element"};
        std::vector<std::string> values{"Wert"};
        // 28 element columns plus the first column "Element", each value holding the same
        // 17-character text, so no row of heads fits the page width at once.
        for (const auto* element :
             {"C", "Si", "Mn", "P",  "S",  "Cr", "Mo", "Ni", "Al", "Cu", "N",  "Nb", "Ti", "V",
              "B", "Co", "W",  "Pb", "Sn", "As", "Sb", "Ca", "Zr", "Ta", "Se", "Te", "Bi", "Mg"}) {
            heads.push_back(element);
            values.push_back("0,100 - 0,250 12)");
        }
        DocumentSection section{"Analyse", "Chemische Analyse", {}};
        section.blocks.push_back(tableBlock(heads, {{values}}));
        section.blocks.push_back(
            {DocumentBlock::Kind::Footnotes, {"12) Fußnote unter der Tabelle"}, false, {}});
        const auto document = documentWith({section});
        // No resolution is set here. The writer's default applies to both the area and the layout,
        // so the two agree.
        QPdfWriter writer(QStringLiteral("/dev/null"));
        shell::print::setDataSheetPage(writer);
        const QSizeF area = a4Area(writer);
        const DataSheetPages pages(document, QFont(QStringLiteral("Arial"), 10), writer, area);
        int labels = 0;
        for (const auto& page : pages.pages()) {
            for (const auto& item : page.items) {
                // Every item must end within the page's width, with 0.5 slack for rounding.
                QVERIFY2(item.rect.right() <= area.width() + 0.5, qPrintable(item.text));
                labels += item.text == QStringLiteral("Element") ? 1 : 0;
            }
        }
        // Counting "Element" is how the test sees the column groups: each group is expected to
        // begin with the first column again.
        QVERIFY2(labels >= 2, "a wide element list goes on under its repeated first column");
        for (const auto& head : heads) {
            // Every element head must stand as a text of its own somewhere, so no column was
            // dropped between groups.
            QVERIFY2(locate(pages, QString::fromStdString(head)).page >= 0, head.c_str());
        }
        // The footnotes stand under the last group of the table.
        const auto note = locate(pages, QStringLiteral("12) Fußnote unter der Tabelle"));
        const auto last = locate(pages, QStringLiteral("Mg"));
        // "Mg" is the last element, so the note must stand on a later page or lower on the same
        // page than that last group's head.
        QVERIFY(note.page > last.page || (note.page == last.page && note.rect.top() > last.rect.top()));
    }

    // A table that fits the page's width once its heads wrap is printed whole, at every font size
    // the print settings offer and in every language: 1.7225's property tables keep their column of
    // footnote marks beside the values, and the standards comparison keeps its material number.
    void sampleTablesArePrintedWholeWhenTheirWrappedHeadsFit_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("size");
        // language 0 is German, 1 French and 2 English, as the file names built below show.
        QTest::addRow("English at 12") << 2 << 12;
        QTest::addRow("French at 12") << 1 << 12;
        QTest::addRow("German at 12") << 0 << 12;
        QTest::addRow("French at 10") << 1 << 10;
    }
    void sampleTablesArePrintedWholeWhenTheirWrappedHeadsFit() {
        QFETCH(int, language);
        QFETCH(int, size);
        apptest::SampleSteel sample(apptest::C42CrMo4);
        const auto document = sample.dataSheet("10.12.2026", language);
        const QFont font(QStringLiteral("Arial"), size);
        // Left beside the test for a person to look at.
        const QString pdf = QStringLiteral(GK_TEST_OUTPUT_DIR "/datasheet-1.7225-%1-%2pt.pdf")
                                .arg(QStringList{"de", "fr", "en"}.value(language))
                                .arg(size);
        QFile::remove(pdf);
        QVERIFY(DataSheetOutput(document, font).savePdf(pdf));
        // Not const: tableFaults takes the writer as a non-const QPaintDevice for its font
        // metrics.
        A4Pages laid(document, font);
        const auto faults = tableFaults(*laid.pages, document, laid.writer);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A table too wide for the page even with its heads wrapped goes on in column groups, and a
    // column of footnote marks goes with the column whose values it marks, wherever the break falls.
    void aColumnOfMarksStaysWithTheValuesItMarks_data() {
        QTest::addColumn<int>("length");
        // 41 rows, with values from 20 to 60 characters long, so the break between column groups
        // falls in many places.
        for (int length = 20; length <= 60; ++length) {
            QTest::addRow("values of %d characters", length) << length;
        }
    }
    void aColumnOfMarksStaysWithTheValuesItMarks() {
        QFETCH(int, length);
        std::vector<std::string> heads{"Abmessung"};
        std::vector<std::string> cells{"<=16 mm"};
        std::vector<bool> marks{false};
        for (int c = 1; c <= 6; ++c) {
            heads.push_back("Wert" + std::to_string(c));
            // Column c holds its digit repeated length times; for c = 3 and length 20 that is
            // twenty "3"s. This keeps the columns' values distinct.
            cells.push_back(std::string(static_cast<std::size_t>(length), static_cast<char>('0' + c)));
            marks.push_back(false);
        }
        heads.push_back("Fußnote");
        cells.push_back("1 2");
        // Only the last column is flagged as holding marks.
        marks.push_back(true);
        auto block = tableBlock(heads, {{cells}});
        // The flags are set after tableBlock, one per head, in the same order.
        block.table.marks = marks;
        DocumentSection section{"eigenschaften.rpt", "Eigenschaften", {}};
        section.blocks.push_back(block);
        const auto document = documentWith({section});
        A4Pages laid(document);
        const auto& pages = *laid.pages;
        const auto mark = locate(pages, QStringLiteral("Fußnote"));
        // heads[size - 2] is "Wert6", the column just before the marks.
        const auto marked = locate(pages, QString::fromStdString(heads[heads.size() - 2]));
        QVERIFY(mark.page >= 0 && marked.page >= 0);
        QCOMPARE(mark.page, marked.page);
        // The same top puts the mark head in the same row of heads as "Wert6", so both went into
        // one column group.
        QCOMPARE(mark.rect.top(), marked.rect.top());
        // The mark column stands to the right of the column it marks.
        QVERIFY(mark.rect.left() > marked.rect.left());
        const auto area = a4Area(laid.writer);
        for (const auto& page : pages.pages()) {
            for (const auto& item : page.items) {
                QVERIFY2(item.rect.right() <= area.width() + 0.5, qPrintable(item.text));
            }
        }
    }

    // Long heads wrap at their spaces rather than send a column of a table that then fits to a
    // second column group.
    void longHeadsWrapBeforeATableIsSplit() {
        const std::vector<std::string> heads{"Dimension",
                                             "Valeur",
                                             "Position de l'éprouvette",
                                             "à température",
                                             "Classification selon la norme",
                                             "Note"};
        DocumentSection section{"eigenschaften.rpt", "Propriétés", {}};
        auto block =
            tableBlock(heads, {{{"<=16 mm", ">=900 MPa", "longitudinal", "20 °C", "valeur minimale", "1"}}});
        // The last column, "Note", is flagged as a column of marks.
        block.table.marks = {false, false, false, false, false, true};
        section.blocks.push_back(block);
        const auto document = documentWith({section});
        // 12 points, the larger of the two sizes in the other tests, makes the heads widest.
        A4Pages laid(document, QFont(QStringLiteral("Arial"), 12));
        // A second column group would repeat the first column, as "Element" is repeated in the
        // wide element list, so "Dimension" must stand only once.
        QCOMPARE(locateAll(*laid.pages, QStringLiteral("Dimension")).size(), std::size_t{1});
        const auto faults = tableFaults(*laid.pages, document, laid.writer);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void captionStaysWithTheFirstRowsOfItsSection_data() {
        QTest::addColumn<int>("lines");
        // 21 rows, from 40 to 80 text lines in steps of 2.
        for (int lines = 40; lines <= 80; lines += 2) {
            QTest::addRow("%d lines before", lines) << lines;
        }
    }
    void captionStaysWithTheFirstRowsOfItsSection() {
        QFETCH(int, lines);
        DocumentSection first{"Info", "Info", {}};
        // Each line is the same word "Text"; only their number matters.
        first.blocks.push_back({DocumentBlock::Kind::Text,
                                std::vector<std::string>(static_cast<std::size_t>(lines), "Text"),
                                false,
                                {}});
        DocumentSection second{"Normenvergleich", "Normenvergleich", {}};
        second.blocks.push_back(
            tableBlock({"Land", "Kurzname"}, {{{"China", "Q235B"}}, {{"Italien", "Fe360B"}}}));
        const auto document = documentWith({first, second});
        QPdfWriter writer(QStringLiteral("/dev/null"));
        shell::print::setDataSheetPage(writer);
        const DataSheetPages pages(document, QFont(QStringLiteral("Arial"), 10), writer, a4Area(writer));
        const auto caption = locate(pages, QStringLiteral("Normenvergleich"));
        QVERIFY(caption.page >= 0);
        // The column head "Land" and the first row "China" must stand on the caption's page. The
        // second row may go on to the next page.
        QCOMPARE(locate(pages, QStringLiteral("Land")).page, caption.page);
        QCOMPARE(locate(pages, QStringLiteral("China")).page, caption.page);
    }

    // However much comes before, a property table's heading and its standard's title stand on the
    // page where the table begins.
    void headingAndTitleStayWithTheFirstRowsOfTheirTable_data() {
        QTest::addColumn<int>("lines");
        for (int lines = 30; lines <= 80; ++lines) {
            QTest::addRow("%d lines before", lines) << lines;
        }
    }
    void headingAndTitleStayWithTheFirstRowsOfTheirTable() {
        QFETCH(int, lines);
        const std::vector<std::string> heads{"Abmessung", "Wert", "bei Temperatur"};
        DocumentSection properties{"eigenschaften.rpt", "Eigenschaften", {}};
        // Two runs of heading, two-line title text and table, so the second run starts wherever
        // the first one ended.
        for (const auto* kind : {"Physikalische Eigenschaften", "Wärmebehandlung"}) {
            const std::string name = kind;
            properties.blocks.push_back({DocumentBlock::Kind::Heading, {name}, true, {}});
            // Both title lines carry the heading's name, so each is found once exactly. Being
            // right before a table, they must stay with it.
            properties.blocks.push_back({DocumentBlock::Kind::Text,
                                         {"Norm EN 10088-2 (2014) gültig (" + name + ")",
                                          "Nichtrostende Stähle – Teil 2 (" + name + ")"},
                                         false,
                                         {}});
            // The table opens with a group line at level 0 and then six value rows.
            std::vector<DocumentRow> rows{{{"Blech (" + name + ")"}, true, 0}};
            for (int i = 1; i <= 6; ++i) {
                rows.push_back({{"<=8 mm", name + " " + std::to_string(i), "20 °C"}});
            }
            properties.blocks.push_back(tableBlock(heads, rows));
        }
        const A4Pages laid(documentWith({fillerSection(lines), properties}));
        const auto& pages = *laid.pages;
        for (const auto* kind : {"Physikalische Eigenschaften", "Wärmebehandlung"}) {
            const auto name = QString::fromUtf8(kind);
            const auto heading = locate(pages, name);
            QVERIFY(heading.page >= 0);
            const auto title = locate(pages, QStringLiteral("Nichtrostende Stähle – Teil 2 (%1)").arg(name));
            const auto first = locate(pages, name + QStringLiteral(" 1"));
            const auto second = locate(pages, name + QStringLiteral(" 2"));
            QCOMPARE(locate(pages, QStringLiteral("Norm EN 10088-2 (2014) gültig (%1)").arg(name)).page,
                     heading.page);
            QCOMPARE(title.page, heading.page);
            QCOMPARE(first.page, heading.page);
            // The column head "Wert" must stand above the first value row on that row's page.
            QVERIFY(standsAbove(pages, QStringLiteral("Wert"), first));
            // The second row may go on to a later page, but not to an earlier one.
            QVERIFY(second.page >= first.page);
        }
    }

    // A supplier whose lines go on on a new page is named again above them there, and no page ends
    // with a supplier's name or the caption of one of its parts.
    void supplierGoesOnUnderItsName_data() {
        QTest::addColumn<int>("lines");
        for (int lines = 30; lines <= 80; ++lines) {
            QTest::addRow("%d lines before", lines) << lines;
        }
    }
    void supplierGoesOnUnderItsName() {
        QFETCH(int, lines);
        const std::vector<std::string> firms{"Exempel Stahl AB", "Muster Edelstahl GmbH"};
        DocumentSection suppliers{"Lieferfirmen", "Lieferfirmen", {}};
        std::vector<QString> all;
        for (const auto& firm : firms) {
            suppliers.blocks.push_back({DocumentBlock::Kind::Heading, {firm}, true, {}});
            // Blocks of 3, 2 and 30 lines, each opened by its caption: 35 lines per firm and 70 in
            // all.
            for (const auto& [caption, count] :
                 {std::pair{"Anschrift:", 3}, std::pair{"Firmenbezeichnung:", 2},
                  std::pair{"Lieferform:", 30}}) {
                std::vector<std::string> texts{caption};
                for (int i = 1; i <= count; ++i) {
                    // Each line begins with the firm's name and a comma, for example "Exempel
                    // Stahl AB, Anschrift: 1". The name is cut back out at the first comma below.
                    texts.push_back(firm + ", " + caption + " " + std::to_string(i));
                    all.push_back(QString::fromStdString(texts.back()));
                }
                suppliers.blocks.push_back({DocumentBlock::Kind::Text, texts, false, {}});
            }
        }
        const A4Pages laid(documentWith({fillerSection(lines), suppliers}));
        const auto& pages = *laid.pages;
        QVERIFY(pages.pageCount() >= 2);
        for (const auto& line : all) {
            const auto at = locateAll(pages, line);
            // Each line stands once, so no line was lost or repeated at a break.
            QCOMPARE(at.size(), std::size_t{1});
            const auto firm = line.left(line.indexOf(QLatin1Char(',')));
            // The firm's name must stand above the line on the line's own page.
            QVERIFY2(standsAbove(pages, firm, at.front()), qPrintable(line));
        }
        // A firm's name stands once on each page of its lines, and not over another firm's lines.
        for (const auto& firm : firms) {
            const auto name = QString::fromStdString(firm);
            std::vector<int> named;
            // The pages where the firm's name stands, in page order.
            for (const auto& at : locateAll(pages, name)) {
                named.push_back(at.page);
            }
            std::vector<int> shown;
            for (const auto& line : all) {
                const auto at = locate(pages, line);
                // The distinct pages of the firm's lines, in the order of its lines.
                if (line.startsWith(name) && std::find(shown.begin(), shown.end(), at.page) == shown.end()) {
                    shown.push_back(at.page);
                }
            }
            // Equal lists mean the name stands once on each page of its lines and on no other
            // page.
            QCOMPARE(named, shown);
        }
        for (int p = 0; p + 1 < pages.pageCount(); ++p) {
            const auto last = lastText(pages, p);
            // The captions end with ':', so this check catches a page ending with a caption as
            // well as one ending with a firm's name.
            QVERIFY2(!last.endsWith(QLatin1Char(':')) &&
                         std::find(firms.begin(), firms.end(), last.toStdString()) == firms.end(),
                     qPrintable(QStringLiteral("page %1 ends with %2").arg(p + 1).arg(last)));
        }
    }

    // A property table that goes on on a new page shows there, under its column heads, the form,
    // state and property that its first rows stand under.
    void propertyTableGoesOnUnderItsFormAndState() {
        std::vector<DocumentRow> rows;
        std::vector<std::pair<QString, QStringList>> expected;
        // n numbers the value rows from 1 to 144: 3 forms × 2 states × 2 properties × 12 values.
        int n = 0;
        for (int form = 1; form <= 3; ++form) {
            const auto formLine = "Form " + std::to_string(form);
            // Form lines are level 0, state lines level 1 and property lines level 2, so each
            // value row stands under three nested group lines.
            rows.push_back({{formLine}, true, 0});
            for (int state = 1; state <= 2; ++state) {
                const auto stateLine = "Zustand " + std::to_string(form) + "." + std::to_string(state);
                rows.push_back({{stateLine}, true, 1});
                for (int property = 1; property <= 2; ++property) {
                    const auto nameLine = "Eigenschaft " + std::to_string(form) + "." +
                                          std::to_string(state) + "." + std::to_string(property);
                    rows.push_back({{nameLine}, true, 2});
                    for (int i = 0; i < 12; ++i) {
                        const auto value = "Wert " + std::to_string(++n);
                        rows.push_back({{"<=16 mm", value, "längs"}});
                        // For each value, the form, state and property lines that must stand above
                        // it on its page.
                        expected.push_back(
                            {QString::fromStdString(value),
                             {QString::fromStdString(formLine), QString::fromStdString(stateLine),
                              QString::fromStdString(nameLine)}});
                    }
                }
            }
        }
        DocumentSection section{"eigenschaften.rpt", "Eigenschaften", {}};
        section.blocks.push_back({DocumentBlock::Kind::Heading, {"Mechanische Eigenschaften"}, true, {}});
        section.blocks.push_back(tableBlock({"Abmessung", "Wert", "Probenlage"}, rows));
        const A4Pages laid(documentWith({section}));
        const auto& pages = *laid.pages;
        // At least three pages, so that group lines must be repeated at more than one break.
        QVERIFY2(pages.pageCount() >= 3, qPrintable(QString::number(pages.pageCount())));
        for (const auto& [value, groups] : expected) {
            const auto at = locateAll(pages, value);
            QCOMPARE(at.size(), std::size_t{1});
            // The column head must stand above every value on that value's own page.
            QVERIFY2(standsAbove(pages, QStringLiteral("Abmessung"), at.front()), qPrintable(value));
            for (const auto& group : groups) {
                QVERIFY2(standsAbove(pages, group, at.front()),
                         qPrintable(value + QStringLiteral(": ") + group));
            }
        }
        // A group line is repeated only where its rows go on: the second form is not over the first's.
        QCOMPARE(locate(pages, QStringLiteral("Form 2")).page, locate(pages, QStringLiteral("Wert 49")).page);
        // "Form 2" must not stand above "Wert 48" on that value's page, where it would sit over
        // rows of Form 1.
        QVERIFY(!standsAbove(pages, QStringLiteral("Form 2"), locate(pages, QStringLiteral("Wert 48"))));
    }

    // Sheets made up at random, laid out on A4: every line and row once, in the order of the sheet,
    // within the page's body; every row under its column heads and the group lines it stands under,
    // every line of a text under a heading under that heading, on its own page.
    void generatedSheetsKeepEveryRowUnderWhatItBelongsTo() {
        // A fixed seed builds the same 40 sheets on every run, so a failure can be repeated.
        std::mt19937 random(20261211);
        // Both bounds are inclusive: between(0, 1) gives 0 or 1 with equal chance.
        const auto between = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int round = 0; round < 40; ++round) {
            // serial restarts each round, and unique appends it to a word, for example "Zeile 7".
            // Every text in one sheet therefore differs from all the others.
            int serial = 0;
            const auto unique = [&serial](const std::string& what) {
                return what + " " + std::to_string(++serial);
            };
            std::vector<QString> order;
            // Per value row or text line: what must stand above it on its page.
            std::vector<std::pair<QString, QStringList>> under;
            std::vector<DocumentSection> sections;
            for (int s = between(1, 5); s > 0; --s) {
                DocumentSection section{"Abschnitt", unique("Abschnitt"), {}};
                order.push_back(QString::fromStdString(section.caption));
                for (int b = between(1, 6); b > 0; --b) {
                    const auto heading = unique("Überschrift");
                    section.blocks.push_back({DocumentBlock::Kind::Heading, {heading}, true, {}});
                    order.push_back(QString::fromStdString(heading));
                    // Half the headings on average are followed by 1 to 30 text lines; the others
                    // are followed by a table.
                    if (between(0, 1) == 0) {
                        std::vector<std::string> lines;
                        for (int l = between(1, 30); l > 0; --l) {
                            lines.push_back(unique("Zeile"));
                            order.push_back(QString::fromStdString(lines.back()));
                            under.push_back({order.back(), {QString::fromStdString(heading)}});
                        }
                        section.blocks.push_back({DocumentBlock::Kind::Text, lines, false, {}});
                        continue;
                    }
                    const auto head = unique("Kopf");
                    std::vector<DocumentRow> rows;
                    std::vector<std::string> groups;
                    for (int r = between(1, 60); r > 0; --r) {
                        // About one value row in five is preceded by a new group line.
                        if (between(0, 4) == 0) {
                            // The level is drawn from 0 up to the current depth, but at most 2.
                            // With groups ["Gruppe 3"], level 0 replaces that group and level 1
                            // nests a new one under it. Groups are thus at most three deep.
                            const int level = between(0, std::min<int>(2, static_cast<int>(groups.size())));
                            groups.resize(static_cast<std::size_t>(level));
                            groups.push_back(unique("Gruppe"));
                            rows.push_back({{groups.back()}, true, level});
                            order.push_back(QString::fromStdString(groups.back()));
                        }
                        rows.push_back({{unique("Wert"), "längs"}});
                        order.push_back(QString::fromStdString(rows.back().cells.front()));
                        // A value row must stand under its table's head and every group line open
                        // at that point.
                        QStringList above{QString::fromStdString(head)};
                        for (const auto& group : groups) {
                            above.push_back(QString::fromStdString(group));
                        }
                        under.push_back({order.back(), above});
                    }
                    section.blocks.push_back(tableBlock({head, "Probenlage"}, rows));
                    // About half the tables are followed by a one-line footnote block.
                    if (between(0, 1) == 0) {
                        section.blocks.push_back(
                            {DocumentBlock::Kind::Footnotes, {unique("Fußnote")}, false, {}});
                        order.push_back(QString::fromStdString(section.blocks.back().lines.front()));
                    }
                }
                sections.push_back(std::move(section));
            }
            const A4Pages laid(documentWith(sections));
            const auto& pages = *laid.pages;
            // The body lies between the bottom of the head's last item and the top of the first
            // foot item. The foot of page 0 is taken as the bound for every page.
            const double top = pages.head().back().rect.bottom();
            const double bottom = pages.foot(0).front().rect.top();
            for (const auto& page : pages.pages()) {
                for (const auto& item : page.items) {
                    QVERIFY2(item.rect.top() >= top && item.rect.bottom() <= bottom + 0.5,
                             qPrintable(item.text));
                }
            }
            // Once each, in order (what a page repeats is no value row and no text line).
            Located previous{0, {}};
            for (const auto& text : order) {
                const auto all = locateAll(pages, text);
                // Headings and group lines may be repeated on later pages; captions, text lines,
                // value rows and footnotes must stand once.
                const bool repeatable = text.startsWith(QStringLiteral("Überschrift")) ||
                                        text.startsWith(QStringLiteral("Gruppe"));
                QVERIFY2(!all.empty() && (repeatable || all.size() == 1), qPrintable(text));
                // The order is checked on each text's first occurrence.
                const auto& at = all.front();
                QVERIFY2(at.page > previous.page ||
                             (at.page == previous.page && at.rect.top() >= previous.rect.top()),
                         qPrintable(text));
                previous = at;
            }
            for (const auto& [text, above] : under) {
                const auto at = locate(pages, text);
                // Each text line must have its heading above it, and each value row its column
                // head and group lines, on the row's own page.
                for (const auto& over : above) {
                    QVERIFY2(standsAbove(pages, over, at),
                             qPrintable(text + QStringLiteral(" under ") + over));
                }
            }
        }
    }

    void theChosenFontIsTheFontOfTheSheet() {
        const auto document = documentWith({longPropertySection(120)});
        QPdfWriter writer(QStringLiteral("/dev/null"));
        shell::print::setDataSheetPage(writer);
        const QFont chosen(QStringLiteral("DejaVu Serif"), 12);
        // DejaVu Serif at 12 points, a family and size different from the Arial 10 used elsewhere.
        const DataSheetPages large(document, chosen, writer, a4Area(writer));
        // The first row of the table is looked for on the first page. It must carry both the
        // chosen family and the chosen size.
        const auto row =
            std::find_if(large.pages().front().items.begin(), large.pages().front().items.end(),
                         [](const auto& item) { return item.text == QStringLiteral("Zeile001"); });
        QVERIFY(row != large.pages().front().items.end());
        QCOMPARE(row->font.family(), chosen.family());
        QCOMPARE(row->font.pointSizeF(), 12.0);
        const DataSheetPages small(document, QFont(QStringLiteral("DejaVu Serif"), 8), writer,
                                   a4Area(writer));
        // The same document at 8 points must need strictly fewer pages.
        QVERIFY(small.pageCount() < large.pageCount());
    }

    void withoutPrinterTheUserIsOfferedThePdfFile_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("written");
        // Answering yes to the offer writes the PDF; answering no writes nothing and cancels.
        QTest::addRow("yes saves") << true << true;
        QTest::addRow("no saves nothing") << false << false;
    }
    void withoutPrinterTheUserIsOfferedThePdfFile() {
        QFETCH(bool, accept);
        QFETCH(bool, written);
        const auto document = documentWith({longPropertySection(5)});
        QTemporaryDir dir;
        apptest::FakeMessageBoxes messages;
        // The single queued answer serves the one message the test expects.
        messages.answers.push_back(accept ? platform::qt::MessageBoxes::Answer::Yes
                                          : platform::qt::MessageBoxes::Answer::No);
        apptest::FakeFileDialogs files;
        files.answer = dir.filePath(QStringLiteral("sheet.pdf"));
        // The third service answers false, and the fourth fails the test if it is called at all,
        // so in this case print must not reach a printer dialog.
        DataSheetOutput::Services services{&messages,
                                           &files,
                                           [] { return false; },
                                           [](QPrinter&, QWidget*) {
                                               QTest::qFail("no printer dialog without a printer", __FILE__,
                                                            __LINE__);
                                               return false;
                                           },
                                           {},
                                           {}};
        QPrinter printer;
        const auto result = DataSheetOutput(document, QFont(QStringLiteral("Arial"), 10))
                                .print(nullptr, printer, services, 0);
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QVERIFY(messages.shown.front().text.contains(QStringLiteral("kein Drucker")));
        // Yes gives SavedAsPdf and No gives Cancelled, and only Yes leaves a file at the dialog's
        // answer.
        QCOMPARE(result, written ? DataSheetOutput::Result::SavedAsPdf : DataSheetOutput::Result::Cancelled);
        QCOMPARE(QFile::exists(files.answer), written);
        if (written) {
            // Five rows fit on one page.
            QCOMPARE(pdfPages(files.answer).size(), 1);
        }
    }

    // The file dialog offers the steel's designation as the file's name, in the folder the last PDF
    // file went to while it is there, else in the user's documents folder; the folder chosen is told
    // for the next time.
    void aPdfFileIsOfferedUnderTheSteelsDesignation_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("lastFolder"); // 0 none, 1 there, 2 gone
        QTest::addColumn<QString>("name");
        // "1.0038; 1.0116" keeps only the part before ';'.
        QTest::addRow("a material number") << "1.4301" << 0 << "1.4301.pdf";
        QTest::addRow("the first of several") << "1.0038; 1.0116" << 0 << "1.0038.pdf";
        QTest::addRow("a designation with a slash") << "X5CrNi18/10" << 0 << "X5CrNi18_10.pdf";
        QTest::addRow("characters no file name holds") << "A:B*C?\"D<E>F|G\\H" << 0 << "A_B_C__D_E_F_G_H.pdf";
        QTest::addRow("in the folder last used") << "1.7225" << 1 << "1.7225.pdf";
        QTest::addRow("the folder last used is gone") << "1.7225" << 2 << "1.7225.pdf";
    }
    void aPdfFileIsOfferedUnderTheSteelsDesignation() {
        QFETCH(QString, designation);
        QFETCH(int, lastFolder);
        QFETCH(QString, name);
        auto document = documentWith({longPropertySection(5)});
        // The designation becomes the head's material, from which the offered file name is made.
        document.head.material = designation.toStdString();
        QTemporaryDir last;
        QTemporaryDir chosen;
        apptest::FakeMessageBoxes messages;
        messages.answers.push_back(platform::qt::MessageBoxes::Answer::Yes);
        apptest::FakeFileDialogs files;
        files.answer = chosen.filePath(QStringLiteral("sheet.pdf"));
        QStringList told;
        DataSheetOutput::Services services{&messages, &files, [] { return false; }, {}, {}, {}};
        // Row value 2 names a folder "weg" inside the temporary directory that is never created,
        // so the last folder given does not exist.
        services.pdfFolder = lastFolder == 0   ? QString()
                             : lastFolder == 1 ? last.path()
                                               : last.filePath(QStringLiteral("weg"));
        // Collects every folder print reports after saving.
        services.pdfSaved = [&told](const QString& folder) {
            told << folder;
        };
        QPrinter printer;
        QCOMPARE(DataSheetOutput(document, QFont(QStringLiteral("Arial"), 10))
                     .print(nullptr, printer, services, 0),
                 DataSheetOutput::Result::SavedAsPdf);
        QCOMPARE(files.asked.size(), std::size_t{1});
        const auto documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The fallback is the documents location when it is a directory, else the home directory,
        // worked out here the same way for rows 0 and 2.
        const auto fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        const auto folder = lastFolder == 1 ? last.path() : fallback;
        // The dialog's suggested path is the expected folder joined with the expected file name.
        QCOMPARE(files.asked.front().folder, QDir(folder).filePath(name));
        // The folder reported is the one holding the file the dialog answered with, not the one
        // suggested, and it is reported once.
        QCOMPARE(told, QStringList{chosen.path()});
    }

    // The printer setup only chooses the printer: its button says OK each time it is shown, and
    // accepting it prints nothing, also where the printer writes into a file.
    void thePrinterSetupSaysOkAndPrintsNothing() {
        QTemporaryDir dir;
        const auto file = dir.filePath(QStringLiteral("eingerichtet.pdf"));
        QPrinter printer;
        // With an output file set, any printing through this printer would create that file, which
        // the last check looks for.
        printer.setOutputFileName(file);
        shell::print::PrinterSetupDialog setup(printer, nullptr, QStringLiteral("Drucker einrichten..."));
        QCOMPARE(setup.windowTitle(), QStringLiteral("Drucker einrichten..."));
        // The dialog is shown twice with a hide in between, so the OK text is checked again on the
        // second showing.
        for (int shown = 0; shown < 2; ++shown) {
            setup.show();
            auto* buttons = setup.findChild<QDialogButtonBox*>();
            QVERIFY(buttons != nullptr && buttons->button(QDialogButtonBox::Ok) != nullptr);
            QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
            if (shown == 0) {
                setup.hide();
            }
        }
        setup.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Clicking OK must leave the dialog accepted.
        QCOMPARE(setup.result(), int(QDialog::Accepted));
        // Events queued by accepting are processed before the file is checked, so printing started
        // that way would already have created it.
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(file));
    }

    void printingGoesToThePrinterTheUserConfirmedOnThePaperChosen_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QSize>("points");
        // Expected sizes in points: A4 is 595 x 842 and A5 420 x 595, and Letter, at 8.5 by 11
        // inches, is 612 x 792. Landscape swaps width and height.
        QTest::addRow("as offered") << false << QPageSize::A4 << QPageLayout::Portrait << QSize(595, 842);
        QTest::addRow("letter landscape")
            << true << QPageSize::Letter << QPageLayout::Landscape << QSize(792, 612);
        QTest::addRow("A5 portrait") << true << QPageSize::A5 << QPageLayout::Portrait << QSize(420, 595);
        QTest::addRow("A4 landscape") << true << QPageSize::A4 << QPageLayout::Landscape << QSize(842, 595);
    }
    void printingGoesToThePrinterTheUserConfirmedOnThePaperChosen() {
        QFETCH(bool, changed);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QSize, points);
        const auto document = documentWith({longPropertySection(60)});
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("printed.pdf"));
        apptest::FakeMessageBoxes messages;
        int asked = 0;
        QPageLayout offered;
        // No file dialogs are given. The third service answers true, so print goes to the printer
        // dialog.
        DataSheetOutput::Services services{&messages,
                                           nullptr,
                                           [] { return true; },
                                           [&](QPrinter& printer, QWidget*) {
                                               ++asked;
                                               // The layout is recorded before any change, so it
                                               // shows what the dialog was offered.
                                               offered = printer.pageLayout();
                                               // The output goes to a PDF file so that pdfinfo and
                                               // pdftotext can read what was printed.
                                               printer.setOutputFileName(target);
                                               // For changed rows the lambda sets paper and
                                               // orientation, as a user would in the dialog.
                                               if (changed) {
                                                   printer.setPageSize(QPageSize(paper));
                                                   printer.setPageOrientation(orientation);
                                               }
                                               return true;
                                           },
                                           {},
                                           {}};
        QPrinter printer;
        // Language 2, English.
        QCOMPARE(DataSheetOutput(document, QFont(QStringLiteral("Arial"), 10))
                     .print(nullptr, printer, services, 2),
                 DataSheetOutput::Result::Printed);
        QCOMPARE(asked, 1);
        QVERIFY(messages.shown.empty());
        // The dialog offered the data sheet's page; the pages came out as the user chose.
        QCOMPARE(offered.pageSize().id(), QPageSize::A4);
        QCOMPARE(offered.orientation(), QPageLayout::Portrait);
        QCOMPARE(printer.pageLayout().pageSize().id(), paper);
        QCOMPARE(printer.pageLayout().orientation(), orientation);
        // The file's first page must have the chosen paper's size in points.
        QCOMPARE(pdfPageSize(target), points);
        const auto all = pdfPages(target).join(QLatin1Char(' '));
        // The first and last rows both came out, so the printed pages ran through the whole table.
        QVERIFY(all.contains(QStringLiteral("Zeile001")) && all.contains(QStringLiteral("Zeile060")));
    }

    void aPrinterThatTakesNothingSaysWhy_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("intoFile");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("said");
        // Both file rows share this error number; the printer row expects PrinterError.
        const int file = platform::err::PathFileAccessError;
        QTest::addRow("German, a file")
            << 0 << true << file << "Das Datenblatt wurde nicht gedruckt. Die Datei konnte nicht";
        QTest::addRow("French, a file")
            << 1 << true << file << "La fiche technique n'a pas été imprimée. Le fichier n'a pas pu";
        QTest::addRow("English, a file")
            << 2 << true << file << "The data sheet was not printed. The file could not be written";
        QTest::addRow("German, a printer") << 0 << false << platform::err::PrinterError
                                           << "Das Datenblatt wurde nicht gedruckt. Der Drucker";
    }
    void aPrinterThatTakesNothingSaysWhy() {
        QFETCH(int, language);
        QFETCH(bool, intoFile);
        QFETCH(int, number);
        QFETCH(QString, said);
        const auto document = documentWith({longPropertySection(5)});
        QTemporaryDir dir;
        // "no such folder" is never created, so the file cannot be written. For the printer row
        // the target stays empty, and the printer is left with only its name set below.
        const QString target =
            intoFile ? dir.filePath(QStringLiteral("no such folder/printed.pdf")) : QString();
        // No message boxes and no file dialogs are given: the failure has to be reported as an
        // exception.
        DataSheetOutput::Services services{nullptr,
                                           nullptr,
                                           [] { return true; },
                                           [&target](QPrinter& printer, QWidget*) {
                                               printer.setOutputFileName(target);
                                               printer.setPrinterName(QStringLiteral("Büro 2"));
                                               return true;
                                           },
                                           {},
                                           {}};
        QPrinter printer;
        // print is expected to throw CallError; if it returns normally, QFAIL ends the test.
        try {
            (void)DataSheetOutput(document, QFont(QStringLiteral("Arial"), 10))
                .print(nullptr, printer, services, language);
            QFAIL("a print that went nowhere passed for printed");
        } catch (const platform::CallError& e) {
            QCOMPARE(e.number(), number);
            const auto description = QString::fromStdString(e.description());
            // The description must begin with the row's sentence in the chosen language.
            QVERIFY2(description.startsWith(said), qPrintable(description));
            // For a file the description ends with the file's path. For a printer it ends with
            // "nicht angenommen.", the ending of the German row.
            QVERIFY2(description.endsWith(intoFile ? target : QStringLiteral("nicht angenommen.")),
                     qPrintable(description));
        }
    }
};

} // namespace

// QTEST_MAIN provides main(), which creates the application object the dialog, fonts and painting
// need and runs the slots. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(DataSheetPrintTest)
#include "DataSheetPrintTest.moc"
