/*
 * Fills a grid with a PropertyBag as a table: headlines for the property type and standard, a row
 * of column headings, then per property merged heading rows for form, status and name where these
 * change, one value row, and the footnotes at the bottom. Rows are appended one at a time by
 * addRow; ShowProperties keeps c equal to the grid's row count, so it always writes to the newest,
 * still empty row c - 1. FitColumnWidths hides the columns no value row fills, sizes the rest,
 * gives the Filler column the width left over and fits the merged rows to it. Grid sizes are in
 * twips, 15 to the pixel; errors thrown while filling go to m_errors when one is set.
 */
#include "uctlPropertyViewGrid.h"

#include "DisplayTexts.h"
#include "Grid.h"
#include "ValueRangeText.h"
#include "objects/PropertyBag.h"
#include "platform/CallError.h"
#include "shell/contract/ErrorWindow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <cmath>
#include <exception>

namespace display {

namespace {

using controls::CellAlign;
using orvik::common::TextID;
using orvik::objects::Property;
using orvik::objects::PropertyBag;

// Grid row heights and column widths are in twips: 20 px is 300 twips.
constexpr int TwipsPerPixel = 15;
const QColor LightGrey(224, 224, 224);

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

/// Lines joined by CR LF in the object model, one line break in the grid.
QString cellLines(const std::string& text) {
    return DisplayTexts::lines(text);
}

// A range counts as present when either bound is, so a bare minimum or a bare maximum is enough.
bool present(const platform::Variant& a, const platform::Variant& b) {
    return !ValueRangeText::absent(a) || !ValueRangeText::absent(b);
}

} // namespace

uctlPropertyViewGrid::uctlPropertyViewGrid(QWidget* parent)
    : QWidget(parent), m_grid(new controls::Grid(this)) {
    setObjectName(QStringLiteral("uctlPropertyViewGrid"));
    m_grid->setObjectName(QStringLiteral("grdProperties"));
    m_grid->setSelection(controls::GridSelection::Free);
    m_grid->setHighLight(controls::HighLight::Never);
    // Mouse moves over the grid are passed on as this control's MouseMove.
    connect(m_grid, &controls::Grid::MouseMove, this, &uctlPropertyViewGrid::MouseMove);
    Init();
}

uctlPropertyViewGrid::~uctlPropertyViewGrid() = default;

void uctlPropertyViewGrid::Init() {
    // One row and every column, emptied; ShowProperties then starts writing at row 0.
    m_grid->setRows(1);
    m_grid->setCols(ColumnCount);
    m_grid->Clear();
    m_grid->setScrollBars(controls::ScrollBars::Vertical);
    m_grid->setMergeCells(controls::MergeMode::Free);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(0);
    m_grid->setWordWrap(true);
    // Emptied after a table, the grid would keep that table's columns as a strip of empty stubs.
    FitColumnWidths();
}

void uctlPropertyViewGrid::ShowProperties(const PropertyBag& bag) {
    try {
        m_grid->setMergeCells(controls::MergeMode::Free);
        // Starts on the grid's last row, so a second bag is appended below the first.
        int row = m_grid->Rows() - 1;
        row = ShowStandardHeadlines(row, bag);
        // c equals the row count here, and c - 1 is the empty row ShowColumnHeadlines left below
        // the headings.
        int c = ShowColumnHeadlines(bag, row);
        std::string previousForm;
        std::string previousStatus;
        std::string previousName;
        const QColor buttonFace = palette().color(QPalette::Button);
        for (const auto& p : *bag.Properties) {
            if (!p->FORM.empty() && p->FORM != previousForm) {
                // A form heading takes the current last row while c is 3 or less; above that a new
                // row is added first.
                if (c > 3) {
                    c = addRow();
                }
                ShowValueInMergedRow(qs(p->FORM), c - 1, true, Qt::black, buttonFace);
                // Without a status the next name or value row goes below the form heading; with
                // one, the status branch adds the row.
                if (p->Status.empty()) {
                    c = addRow();
                }
                // A new form forgets the last status and name, so both are shown again under it
                // even when they repeat.
                previousForm = p->FORM;
                previousStatus.clear();
                previousName.clear();
            } else if (p->FORM.empty()) {
                previousForm.clear();
            }
            if (!p->Status.empty()) {
                std::string status = p->Status;
                // The temperature range is part of the status text, so the same status at another
                // temperature gets its own heading.
                if (present(p->StatusTemp_min, p->StatusTemp_max)) {
                    status += " " + text(static_cast<int>(TextID::Bei)).toStdString() + " " +
                              ValueRangeText::FormatValueRange(p->StatusTemp_min, p->StatusTemp_max, "°C");
                }
                if (status != previousStatus) {
                    // As for the form, but with 4 as the limit.
                    if (c > 4) {
                        c = addRow();
                    }
                    ShowValueInMergedRow(qs(status), c - 1, true, Qt::black, buttonFace);
                    c = addRow();
                    previousStatus = status;
                    previousName.clear();
                }
            } else {
                previousStatus.clear();
            }
            if (!p->Name.empty() && p->Name != previousName) {
                // Name headings are bold on light grey, below form and status headings on the
                // button colour.
                ShowValueInMergedRow(qs(p->Name), c - 1, true, Qt::black, LightGrey);
                c = addRow();
                previousName = p->Name;
            } else if (p->Name.empty()) {
                previousName.clear();
            }
            // Fills the newest row; the addRow after it leaves the next empty row for the
            // following property.
            writeValueRow(*p, c - 1);
            c = addRow();
        }
        // Sizes the columns to the value rows before any footnote row is appended.
        m_grid->AutoSize(Dimension, Footnotes);
        for (const auto& footnote : *bag.Footnotes) {
            AddFootnoteAtBottom(qs(footnote->Symbol), qs(footnote->Footnote));
        }
        addRow();
        addRow();
    } catch (const platform::CallError& error) {
        if (m_errors != nullptr) {
            m_errors->ShowErrorForm(this, QStringLiteral("uctlPropertyViewGrid"),
                                    QStringLiteral("ShowProperties"), error.number(),
                                    qs(error.description()));
        }
    } catch (const std::exception& error) {
        if (m_errors != nullptr) {
            m_errors->ShowErrorForm(this, QStringLiteral("uctlPropertyViewGrid"),
                                    QStringLiteral("ShowProperties"), 0, QString::fromUtf8(error.what()));
        }
    }
}

void uctlPropertyViewGrid::writeValueRow(const Property& p, int row) {
    // Ranges are written with their units: dimensions in mm, temperatures in °C, durations bare,
    // with their unit in a column of its own.
    SetCellText(qs(ValueRangeText::FormatValueRange(p.Metrics_min, p.Metrics_max, "mm")), CellAlign::RightTop,
                row, Dimension);
    ShowValueRange(p, row);
    SetCellText(qs(p.Specimen), CellAlign::RightTop, row, Specimen);
    SetCellText(qs(ValueRangeText::FormatValueRange(p.Temp_min, p.Temp_max, "°C")), CellAlign::LeftTop, row,
                Temperature);
    SetCellText(qs(p.Cooling), CellAlign::LeftTop, row, Cooling);
    SetCellText(qs(ValueRangeText::FormatValueRange(p.Duration_min, p.Duration_max, "")), CellAlign::RightTop,
                row, Duration);
    SetCellText(qs(p.DurationUnit), CellAlign::RightTop, row, DurationUnit);
    SetCellText(qs(p.Classification), CellAlign::RightTop, row, Classification);

    const QFontMetrics metrics(m_grid->font());
    QString marks;
    // Several references go one per line; each line after the first adds its symbol's pixel
    // height, in twips, to the row: 255 twips plus one 13 px line gives 450.
    if (p.FootnoteReferences->Count() > 0) {
        int height = m_grid->RowHeight(row);
        for (const auto& reference : *p.FootnoteReferences) {
            if (!marks.isEmpty()) {
                marks += QLatin1Char('\n');
                height += metrics.boundingRect(qs(reference->Symbol)).height() * TwipsPerPixel;
            }
            marks += qs(reference->Symbol);
        }
        m_grid->setRowHeight(row, height);
    } else if (!p.Footnote_Symbol.empty()) {
        // Converted to line breaks first, so counting them gives the lines: two breaks triple the
        // row height.
        marks = cellLines(p.Footnote_Symbol);
        m_grid->setRowHeight(row,
                             m_grid->RowHeight(row) * static_cast<int>(marks.count(QLatin1Char('\n')) + 1));
    }
    SetCellText(marks, CellAlign::LeftTop, row, Footnotes);
}

// Writes the type name on the caller's row, then each of standard name and title present on a row
// of its own below, and returns the index of the empty row appended last, which is the grid's last
// row.
int uctlPropertyViewGrid::ShowStandardHeadlines(int row, const PropertyBag& bag) {
    const QColor highlight = palette().color(QPalette::Highlight);
    ShowValueInMergedRow(qs(bag.PropertyTypeName), row, true, Qt::black, Qt::white);
    if (!bag.StandardName.empty()) {
        addRow();
        ShowValueInMergedRow(qs(bag.StandardName), ++row, true, Qt::white, highlight);
        if (!bag.StandardTitle.empty()) {
            addRow();
            ShowValueInMergedRow(qs(bag.StandardTitle), ++row, true, Qt::white, highlight);
        }
    } else if (!bag.StandardTitle.empty()) {
        addRow();
        ShowValueInMergedRow(qs(bag.StandardTitle), ++row, true, Qt::white, highlight);
    }
    addRow();
    return ++row;
}

int uctlPropertyViewGrid::ShowColumnHeadlines(const PropertyBag& bag, int row) {
    addRow();
    // The row just added holds the headings; the table is fixed and built once, on the first call.
    const int heading = row + 1;
    struct Heading {
        Column column;
        TextID id;
        CellAlign align;
        bool (*applies)(const Property&);
    };
    static const Heading headings[] = {
        {Dimension, TextID::Abmessung, CellAlign::RightTop,
         [](const Property& p) {
             return present(p.Metrics_min, p.Metrics_max);
         }},
        {Value, TextID::Wert, CellAlign::LeftTop,
         [](const Property& p) {
             return present(p.Value_min, p.Value_max);
         }},
        {Specimen, TextID::Probenlage, CellAlign::RightTop,
         [](const Property& p) {
             return !p.Specimen.empty();
         }},
        {Temperature, TextID::bei_Temperatur, CellAlign::LeftTop,
         [](const Property& p) {
             return present(p.Temp_min, p.Temp_max);
         }},
        {Cooling, TextID::Abkuehlung, CellAlign::LeftTop,
         [](const Property& p) {
             return !p.Cooling.empty();
         }},
        {Duration, TextID::Dauer, CellAlign::RightTop,
         [](const Property& p) {
             return present(p.Duration_min, p.Duration_max);
         }},
    };
    // A heading is written when any property has a value for its column; the same text is written
    // again for every further such property.
    for (const auto& p : *bag.Properties) {
        for (const auto& h : headings) {
            if (h.applies(*p)) {
                SetCellText(text(static_cast<int>(h.id)), h.align, heading, h.column);
            }
        }
    }
    // Leaves an empty row below the headings and returns the row count, the first value row plus
    // one.
    addRow();
    return heading + 2;
}

// setCellAlignment takes no cell, so row and column are set first to pick the cell it applies to.
void uctlPropertyViewGrid::SetCellText(const QString& text, CellAlign alignment, int row, int col) {
    m_grid->setRow(row);
    m_grid->setCol(col);
    m_grid->setCellAlignment(alignment);
    m_grid->setTextMatrix(row, col, text);
}

void uctlPropertyViewGrid::ShowValueRange(const Property& property, int row) {
    const auto value = qs(ValueRangeText::valueText(property.Value_min, property.Value_max));
    // Without a value both the value and its unit stay blank, so no unit shows alone.
    if (value.isEmpty()) {
        return;
    }
    SetCellText(value, CellAlign::RightTop, row, Value);
    SetCellText(qs(property.unit), CellAlign::LeftTop, row, Unit);
}

void uctlPropertyViewGrid::ShowValueInMergedRow(const QString& text, int row, bool bold,
                                                const QColor& foreground, const QColor& background) {
    // Rows outside the grid are ignored.
    if (row < 0 || row >= m_grid->Rows()) {
        return;
    }
    // The same text and format go to every column, so the row shows one text across the whole
    // width once it is merged.
    for (int col = 0; col < m_grid->Cols(); ++col) {
        m_grid->setTextMatrix(row, col, text);
        m_grid->setRow(row);
        m_grid->setCol(col);
        m_grid->setCellFontBold(bold);
        m_grid->setCellForeColor(foreground);
        m_grid->setCellBackColor(background);
        m_grid->setCellAlignment(CellAlign::LeftCenter);
    }
    QFont font = m_grid->font();
    font.setBold(bold);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    // The grid fills the control; its own size may not be laid out yet.
    const int gridWidth = std::max(1, width());
    if (gridWidth < textWidth) {
        // Rounds up and adds a line: 900 px of text in 400 px gives lround(2.25 + 0.5) = 3 lines,
        // so the height is the font height times 15 plus 3 × 190.
        const int lines = static_cast<int>(std::lround(static_cast<double>(textWidth) / gridWidth + 0.5));
        m_grid->setRowHeight(row, metrics.height() * TwipsPerPixel + lines * 190);
    }
    m_grid->setMergeRow(row, true);
}

void uctlPropertyViewGrid::AddFootnoteAtBottom(const QString& sSymbol, const QString& sFootnote) {
    // addRow returns the new count, so minus 1 is the row it just added.
    const int row = addRow() - 1;
    m_grid->setRow(row);
    ShowValueInMergedRow(sSymbol + QStringLiteral(" ") + sFootnote, row, false, Qt::black, Qt::white);
}

void uctlPropertyViewGrid::ShowScrollBar() {
    FitColumnWidths();
    int sum = 0;
    for (int col = 0; col < m_grid->Cols(); ++col) {
        sum += m_grid->ColWidth(col);
    }
    // Compares in twips: a 600 px control is 9000 twips and gets both scroll bars once the columns
    // sum to 8800 or more.
    if (m_grid->Rows() >= 1 && width() * TwipsPerPixel <= sum + 200) {
        m_grid->setScrollBars(controls::ScrollBars::Both);
    }
    scrollToStart();
}

void uctlPropertyViewGrid::scrollToStart() {
    // Writing the cells moved the current cell down and across the table; the reader starts at its
    // top left.
    if (m_grid->Rows() > 0) {
        m_grid->setRow(0);
        m_grid->setCol(0);
    }
    m_grid->setTopRow(0);
    m_grid->horizontalScrollBar()->setValue(0);
}

void uctlPropertyViewGrid::FitColumnWidths() {
    // A column no table of the grid fills would only show as a narrow empty strip.
    for (int col = Dimension; col <= Footnotes; ++col) {
        m_grid->setColHidden(col, !hasValues(col));
    }
    m_grid->AutoSize(Dimension, Footnotes);
    int used = 0;
    for (int col = Dimension; col <= Footnotes; ++col) {
        used += m_grid->ColWidth(col);
    }
    // The rest of the visible width, so that titles and footnotes wrap where the grid ends; never
    // hidden, so that they span every column.
    const int rest = m_grid->viewport()->width() * TwipsPerPixel - used;
    m_grid->setColWidth(Filler, std::max(TwipsPerPixel, rest));
    fitMergedRows();
}

// Merged rows do not count: they hold their heading text in every column.
bool uctlPropertyViewGrid::hasValues(int col) const {
    for (int row = 0; row < m_grid->Rows(); ++row) {
        if (!m_grid->MergeRow(row) && !m_grid->TextMatrix(row, col).isEmpty()) {
            return true;
        }
    }
    return false;
}

void uctlPropertyViewGrid::fitMergedRows() {
    int spanWidth = 0;
    for (int col = 0; col < m_grid->Cols(); ++col) {
        spanWidth += m_grid->ColWidth(col);
    }
    // Wrapped within the cell's text margins, as the cell paints it.
    const int wrapWidth = std::max(1, spanWidth / TwipsPerPixel - 8);
    const int oneLine = m_grid->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < m_grid->Rows(); ++row) {
        if (!m_grid->MergeRow(row)) {
            continue;
        }
        QFont font = m_grid->font();
        // Bold is read from column 0, which ShowValueInMergedRow formats like every other column
        // of the row.
        font.setBold(m_grid->cells().cellBold(row, 0));
        // The rectangle is made so tall that the wrapped text is measured whole.
        const QRect lines = QFontMetrics(font).boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap,
                                                            m_grid->TextMatrix(row, 0));
        // At least one default row; 3 wrapped lines of 16 px give 48 + 4 = 52 px, stored as 780
        // twips.
        m_grid->setRowHeight(row, std::max(oneLine, lines.height() + 4) * TwipsPerPixel);
    }
}

void uctlPropertyViewGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
    ShowScrollBar();
    FitColumnWidths();
}

// Returns the new row count, so the added row is the result minus 1.
int uctlPropertyViewGrid::addRow() {
    m_grid->setRows(m_grid->Rows() + 1);
    return m_grid->Rows();
}

// Callers cast TextID to int; the cast back must give a TextID that DisplayTexts knows.
QString uctlPropertyViewGrid::text(int id) const {
    return DisplayTexts::text(m_language, static_cast<TextID>(id));
}

} // namespace display
