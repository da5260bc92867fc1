/*
 * Shows the hit comparison in a grid with two heading rows. The constructor sets the columns,
 * their alignment and the default captions. ShowRows replaces the data rows and colours the two
 * deviation cells of each. layoutColumns sizes the columns from the grid's width, its font, the
 * mode and whether Others has content, so it runs again after each of those changes.
 */
#include "HitComparisonGrid.h"

#include "Twips.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace composition {

namespace {

/// The mark of an element that was not searched for: a small exclamation sign.
QPixmap markPicture() {
    // Drawn once in the constructor and shared by every marked cell.
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(QColor(160, 110, 0));
    p.drawEllipse(1, 1, 12, 12);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(7, 3, 7, 8);
    p.drawPoint(7, 11);
    return picture;
}

} // namespace

HitComparisonGrid::HitComparisonGrid(QWidget* parent) : controls::Grid(parent), m_mark(markPicture()) {
    setObjectName(QStringLiteral("grdTreffer"));
    setCols(HitRow::Count);
    setRows(2);
    setFixedRows(2);
    setScrollBars(controls::ScrollBars::Vertical);
    for (int col = 0; col < HitRow::Count; ++col) {
        setColAlignment(col, controls::CellAlign::CenterCenter);
    }
    // Set after the loop, so it overrides the centred alignment for Others only.
    setColAlignment(HitRow::Others, controls::CellAlign::LeftCenter);
    // German defaults; the text service replaces them.
    const QStringList top = {QString(),
                             QStringLiteral("Element"),
                             QStringLiteral("Suche"),
                             QStringLiteral("Suche"),
                             QStringLiteral("Suche"),
                             QStringLiteral("Treffer"),
                             QStringLiteral("Treffer"),
                             QStringLiteral("Abweichung in %"),
                             QStringLiteral("Abweichung in %"),
                             QStringLiteral("Sonstige")};
    const QStringList second = {QString(),
                                QString(),
                                QStringLiteral("Min"),
                                QStringLiteral("Max"),
                                QStringLiteral("Wert"),
                                QStringLiteral("Min"),
                                QStringLiteral("Max"),
                                QStringLiteral("Min"),
                                QStringLiteral("Max"),
                                QString()};
    for (int col = 0; col < HitRow::Count; ++col) {
        setTextMatrix(0, col, top[col]);
        setTextMatrix(1, col, second[col]);
    }
    // Merging is switched on for the first heading row, where neighbouring columns repeat the same
    // caption.
    setMergeCells(controls::MergeMode::Free);
    setMergeRow(0, true);
    layoutColumns();
}

void HitComparisonGrid::setAdvanced(bool advanced) {
    m_advanced = advanced;
    layoutColumns();
}

void HitComparisonGrid::Reset() {
    setRows(2);
    m_hasOthers = false;
    layoutColumns();
}

void HitComparisonGrid::ShowRows(const std::vector<HitRow>& rows, bool hasOthers) {
    Reset();
    // Data starts at grid row 2, below the two headings.
    setRows(2 + static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = 2 + static_cast<int>(i);
        const auto& row = rows[i];
        for (int col = 0; col < HitRow::Count; ++col) {
            // cells is indexed by column, so each row must hold HitRow::Count entries.
            setTextMatrix(r, col, QString::fromStdString(row.cells[static_cast<std::size_t>(col)]));
        }
        for (const auto& [col, red] : {std::pair{int{HitRow::DevLower}, row.lowerRed},
                                       std::pair{int{HitRow::DevUpper}, row.upperRed}}) {
            cells().setCellForeColor(r, col, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
            // An empty picture clears a mark left from an earlier hit.
            cells().setCellPicture(r, col, row.notSearched ? m_mark : QPixmap());
            cells().setCellPictureAlignment(r, col, controls::CellAlign::CenterCenter);
        }
    }
    // Set before the layout, which sizes or hides Others by it.
    m_hasOthers = hasOthers;
    layoutColumns();
}

void HitComparisonGrid::resizeEvent(QResizeEvent* event) {
    controls::Grid::resizeEvent(event);
    layoutColumns();
}

void HitComparisonGrid::changeEvent(QEvent* event) {
    controls::Grid::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layoutColumns();
    }
}

void HitComparisonGrid::layoutColumns() {
    // The widths follow the grid's width as it is laid out, not as it was made.
    const double w = controls::pixelsToTwips(width());
    // The order column is never shown.
    setColWidth(HitRow::Order, 0);
    // At least as wide as its heading, which is wider than 700 twips in some languages and fonts.
    setColWidth(HitRow::Element,
                std::max(700, controls::pixelsToTwips(
                                  fontMetrics().horizontalAdvance(TextMatrix(0, HitRow::Element)) + 12)));
    // Each of the four search and hit limits takes 11% of the width; e.g. a 9000-twip grid gives
    // 990 twips each.
    const int share = static_cast<int>(0.11 * w);
    for (const int col :
         {int{HitRow::CritMin}, int{HitRow::CritMax}, int{HitRow::HitMin}, int{HitRow::HitMax}}) {
        setColWidth(col, share);
    }
    // Hidden in advanced mode.
    setColWidth(HitRow::CritSingle, m_advanced ? 0 : static_cast<int>(0.13 * w));
    // The two deviation columns share one heading, longer than their shares on a small screen: they
    // widen into the room left of the grid's right edge, as far as the heading needs.
    int used = 0;
    // Sums every column left of the deviations, all of them sized above.
    for (int col = 0; col < HitRow::DevLower; ++col) {
        used += ColWidth(col);
    }
    const int room = (controls::pixelsToTwips(viewport()->width()) - used) / 2;
    const int heading =
        controls::pixelsToTwips(fontMetrics().horizontalAdvance(TextMatrix(0, HitRow::DevLower)) + 12) / 2;
    // Never narrower than a share, and wider only as far as both the heading and the room allow.
    // With a share of 990, half a heading of 1400 and room of 1200, each deviation column gets
    // 1200.
    const int deviation = std::max(share, std::min(heading, room));
    setColWidth(HitRow::DevLower, deviation);
    setColWidth(HitRow::DevUpper, deviation);
    // Others is fitted to its content when some row has other elements; otherwise it is hidden.
    if (m_hasOthers) {
        setColWidth(HitRow::Others, 1);
        AutoSize(HitRow::Others, HitRow::Others);
    } else {
        setColWidth(HitRow::Others, 0);
    }
}

} // namespace composition
