/*
 * Lays out a report document as pages of positioned text, rule and fill items for one paint device
 * and page size. Layout turns each section's blocks into Units, pieces of fixed height measured
 * with the device's font metrics that are never split across pages, and appends them to m_units.
 * Headings, table heads and group lines are also copied into m_repeats, so that they can be shown
 * again above a unit that begins a page. paginate then walks the units in order and starts a page
 * whenever a unit, or the chain of units that must stay with it, does not fit. The constructor
 * runs head, foot and every section before paginate, and foot(index) later fills in the page text.
 */
#include "DataSheetPages.h"

#include "objects/ReportDocument.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace shell::print {

namespace {

using orvik::objects::DocumentBlock;
using orvik::objects::DocumentRow;
using orvik::objects::DocumentSection;
using orvik::objects::DocumentTable;
using orvik::objects::ReportDocument;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QFont derived(const QFont& base, double scale, bool bold, bool italic = false) {
    QFont font(base);
    // A 10 pt base at scale 1.25 gives the 12.5 pt caption font.
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A piece of the flow that goes whole onto one page; its items lie from its top at 0.
struct Unit {
    // The height is in device units and includes any gap above the unit's first item.
    double height = 0;
    std::vector<PageItem> items;
    // When set, paginate tries to put this unit and the next one on the same page.
    bool keepWithNext = false;
    // What a page that this unit begins shows above it, so that the reader knows what goes on
    // there: the column heads of its table and the group lines it stands under, or the heading of
    // its text. Indices into the layout's repeated units, outermost first.
    std::vector<std::size_t> repeats{};
};

// Units one under the other as one unit.
Unit stacked(std::vector<Unit>::const_iterator first, std::vector<Unit>::const_iterator last) {
    // Each unit's items are shifted down by the height of the units above it: units 12 and 15 high
    // give a whole 27 high, with the second unit's items moved down by 12.
    Unit whole;
    for (; first != last; ++first) {
        for (auto item : first->items) {
            item.rect.translate(0, whole.height);
            whole.items.push_back(std::move(item));
        }
        whole.height += first->height;
    }
    return whole;
}

class Layout {
public:
    // Bold, note, caption and title fonts are scaled 1.0, 0.9, 1.25 and 1.5 from the base font;
    // the padding is 2 pt in device units.
    Layout(const QFont& font, QPaintDevice& device, const QSizeF& size)
        : m_device(device), m_width(size.width()), m_font(font), m_bold(derived(font, 1.0, true)),
          m_note(derived(font, 0.9, false)), m_caption(derived(font, 1.25, true)),
          m_title(derived(font, 1.5, true)), m_pad(points(2.0)) {}

    // At 600 dpi, 2 pt becomes 2 × 600 / 72 ≈ 16.7 device units.
    [[nodiscard]] double points(double pt) const { return pt * m_device.logicalDpiY() / 72.0; }
    [[nodiscard]] double lineHeight(const QFont& font) const {
        return QFontMetricsF(font, &m_device).lineSpacing();
    }
    [[nodiscard]] double advance(const QFont& font, const QString& text) const {
        return QFontMetricsF(font, &m_device).horizontalAdvance(text);
    }

    // The lines a text breaks into at that width; an empty text is one empty line.
    [[nodiscard]] std::vector<QString> wrap(const QString& text, const QFont& font, double width) const {
        // An empty text still yields one line, so an empty cell or line keeps its height.
        if (text.isEmpty()) {
            return {QString()};
        }
        std::vector<QString> lines;
        QTextLayout layout(text, font, &m_device);
        layout.beginLayout();
        for (auto line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is at least 1, so a column narrower than its padding still breaks into
            // lines. Each line is trimmed of the spaces at its break.
            line.setLineWidth(std::max(width, 1.0));
            lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines;
    }

    // The title goes on the first line. The material, in bold on the left, and the country, on the
    // right, share the line below it, and a rule runs one pad under that line.
    [[nodiscard]] std::vector<PageItem> head(const ReportDocument& document) const {
        std::vector<PageItem> items;
        const double title = lineHeight(m_title);
        const double line = lineHeight(m_font);
        items.push_back(
            {PageItem::Kind::Text, QRectF(0, 0, m_width, title), qt(document.head.title), m_title});
        const auto material = qt(document.head.materialCaption + ": " + document.head.material);
        const auto country = qt(document.head.countryCaption + ": " + document.head.country);
        items.push_back({PageItem::Kind::Text, QRectF(0, title, m_width, line), material, m_bold});
        items.push_back(
            {PageItem::Kind::Text, QRectF(0, title, m_width, line), country, m_font, Qt::AlignRight});
        items.push_back({PageItem::Kind::Rule, QRectF(0, title + line + m_pad, m_width, 0), {}, {}});
        return items;
    }
    // This must cover everything head places, because paginate starts the body at this height.
    [[nodiscard]] double headHeight() const { return lineHeight(m_title) + lineHeight(m_font) + 4 * m_pad; }

    // The foot at the bottom of the area; its last item takes the page text.
    [[nodiscard]] std::vector<PageItem> foot(const ReportDocument& document, double bottom) const {
        const double line = lineHeight(m_note);
        const double top = bottom - line;
        std::vector<PageItem> items;
        // The foot is built upward from the bottom: its text line ends at the bottom, and the rule
        // sits one pad above that line.
        items.push_back({PageItem::Kind::Rule, QRectF(0, top - m_pad, m_width, 0), {}, {}});
        items.push_back({PageItem::Kind::Text, QRectF(0, top, m_width, line),
                         qt(document.foot.dateCaption + ": " + document.foot.date), m_note});
        // This empty item must stay last, because DataSheetPages::foot writes the page text into
        // the last item.
        items.push_back({PageItem::Kind::Text, QRectF(0, top, m_width, line), {}, m_note, Qt::AlignRight});
        return items;
    }
    // The body ends this far above the page bottom, which leaves room for the foot's line, its
    // rule and the padding.
    [[nodiscard]] double footHeight() const { return lineHeight(m_note) + 3 * m_pad; }

    void section(const DocumentSection& section) {
        if (!section.caption.empty()) {
            const double gap = lineHeight(m_font) * 0.8;
            const double line = lineHeight(m_caption);
            // A caption unit is a gap of 0.8 lines, the caption and a rule. It keeps with the next
            // unit, so a caption never ends a page.
            Unit unit{gap + line + m_pad, {}, true};
            unit.items.push_back(
                {PageItem::Kind::Text, QRectF(0, gap, m_width, line), qt(section.caption), m_caption});
            unit.items.push_back({PageItem::Kind::Rule, QRectF(0, gap + line, m_width, 0), {}, {}});
            m_units.push_back(std::move(unit));
        } else if (!m_units.empty()) {
            // A section without a caption gets a half-line spacer, but only after earlier content,
            // so the first section starts at the top without a gap.
            m_units.push_back({lineHeight(m_font) * 0.5, {}});
        }
        // The heading that the texts under it repeat on a new page.
        std::vector<std::size_t> heading;
        for (std::size_t i = 0; i < section.blocks.size(); ++i) {
            const auto& block = section.blocks[i];
            switch (block.kind) {
            case DocumentBlock::Kind::Heading: {
                if (block.lines.empty()) {
                    // A heading without lines ends the one before: what follows stands under none.
                    heading.clear();
                    break;
                }
                const auto first = m_units.size();
                // The heading's lines have 0.3 lines of space above them and all keep with the
                // next unit, so they stay together with the first line that follows.
                lines(block.lines, block.bold ? m_bold : m_font, 0, true, lineHeight(m_font) * 0.3);
                // The heading's lines are also stacked as one repeated unit, and later text blocks
                // in the section repeat its index.
                heading = {m_repeats.size()};
                m_repeats.push_back(
                    stacked(m_units.begin() + static_cast<std::ptrdiff_t>(first), m_units.end()));
                break;
            }
            case DocumentBlock::Kind::Text: {
                // A text that leads into a table (a standard's title above its table) goes with it;
                // any other keeps its first line (a caption) with the second.
                const bool leads =
                    i + 1 < section.blocks.size() && section.blocks[i + 1].kind == DocumentBlock::Kind::Table;
                const auto first = m_units.size();
                lines(block.lines, block.bold ? m_bold : m_font, 0, leads, 0);
                const auto begin = m_units.begin() + static_cast<std::ptrdiff_t>(first);
                // Otherwise only the first unit keeps with the second, so a three-line text cannot
                // leave its first line alone at the bottom of a page, but may break after the
                // second line.
                if (m_units.end() - begin > 1) {
                    begin->keepWithNext = true;
                }
                for (auto unit = begin; unit != m_units.end(); ++unit) {
                    unit->repeats = heading;
                }
                break;
            }
            case DocumentBlock::Kind::Footnotes: {
                if (!m_units.empty()) {
                    // The footnotes go where the end of their table goes, all of them: a reader
                    // looks for a table's notes under it, not on the next page.
                    m_units.back().keepWithNext = true;
                }
                const auto first = m_units.size();
                // Footnotes are indented 6 pt and set in the note font. All of them keep with the
                // next unit, so they form a chain with the last row above them.
                lines(block.lines, m_note, points(6), true, m_pad);
                if (m_units.size() > first) {
                    // The keep on the last footnote is cleared, so the chain ends with the
                    // footnotes and does not reach into what follows.
                    m_units.back().keepWithNext = false;
                }
                break;
            }
            case DocumentBlock::Kind::Table:
                table(block.table);
                // Text after a table no longer repeats the heading that stood above the table.
                heading.clear();
                break;
            }
        }
    }

    [[nodiscard]] std::vector<Page> paginate(double top, double bottom) const {
        // The list starts with one page, so an empty document still yields one page.
        std::vector<Page> pages(1);
        double y = top;
        bool fresh = true;
        const auto place = [&](const Unit& unit) {
            for (auto item : unit.items) {
                item.rect.translate(0, y);
                pages.back().items.push_back(std::move(item));
            }
            y += unit.height;
            fresh = false;
        };
        for (std::size_t i = 0; i < m_units.size(); ++i) {
            const auto& unit = m_units[i];
            // The chain adds up the heights along keepWithNext links. With 100 units of room left,
            // a unit 50 high that keeps with one 80 high makes a chain of 130, which moves the
            // unit to a new page.
            double chain = unit.height;
            for (std::size_t j = i; j + 1 < m_units.size() && m_units[j].keepWithNext; ++j) {
                chain += m_units[j + 1].height;
            }
            const bool fits = y + unit.height <= bottom;
            // A chain taller than the whole area counts as fitting. Such a chain then breaks
            // wherever its units run out of room, instead of always being pushed to the next page.
            const bool chainFits = y + chain <= bottom || chain > bottom - top;
            // A fresh page never breaks again, so a unit taller than the area is placed anyway and
            // runs past the bottom.
            if (!fresh && (!fits || !chainFits)) {
                pages.emplace_back();
                y = top;
                fresh = true;
                // The context units (table head, outer group lines, heading) go first, and y
                // advances past them before the unit itself is placed.
                for (const auto repeated : unit.repeats) {
                    place(m_repeats[repeated]);
                }
            }
            place(unit);
        }
        return pages;
    }

private:
    // Every wrapped line becomes a unit of its own. Only the block's first line carries the gap,
    // and every line gets the same keep value.
    void lines(const std::vector<std::string>& texts, const QFont& font, double indent, bool keep,
               double gap) {
        const double line = lineHeight(font);
        bool first = true;
        for (const auto& text : texts) {
            for (const auto& piece : wrap(qt(text), font, m_width - indent)) {
                const double top = first ? gap : 0;
                Unit unit{top + line, {}, keep};
                unit.items.push_back(
                    {PageItem::Kind::Text, QRectF(indent, top, m_width - indent, line), piece, font});
                m_units.push_back(std::move(unit));
                first = false;
            }
        }
    }

    // How wide each column is with its texts on one line, and how narrow it may get: its head
    // wrapped at its spaces, never inside a word, its values whole. Neither is wider than half the
    // page; a longer value wraps.
    struct ColumnWidths {
        std::vector<double> natural;
        std::vector<double> least;
    };

    [[nodiscard]] ColumnWidths columnWidths(const DocumentTable& table) const {
        const auto count = table.heads.size();
        ColumnWidths widths{std::vector<double>(count, 0.0), std::vector<double>(count, 0.0)};
        const auto width = [this](const QFont& font, const QString& text) {
            // Each width includes two pads and one extra unit, and is capped at half the page
            // width.
            return std::min(advance(font, text) + 2 * m_pad + 1, m_width / 2);
        };
        for (std::size_t i = 0; i < count; ++i) {
            const auto head = qt(table.heads[i]);
            widths.natural[i] = width(m_bold, head);
            // For a head such as "Yield strength", the least width is that of its wider word, so
            // heads wrap only at spaces.
            for (const auto& word : head.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                widths.least[i] = std::max(widths.least[i], width(m_bold, word));
            }
        }
        for (const auto& row : table.rows) {
            // Group rows span the whole table and do not count, and cells beyond the last head are
            // ignored.
            for (std::size_t i = 0; !row.group && i < row.cells.size() && i < count; ++i) {
                const double value = width(m_font, qt(row.cells[i]));
                widths.natural[i] = std::max(widths.natural[i], value);
                widths.least[i] = std::max(widths.least[i], value);
            }
        }
        return widths;
    }

    // Column groups that each fit the page with their heads wrapped; every group after the first
    // repeats column 0, and a column of marks goes with the column whose values it marks.
    [[nodiscard]] std::vector<std::vector<std::size_t>> columnGroups(const std::vector<double>& least,
                                                                     const std::vector<bool>& marks) const {
        const auto marking = [&marks](std::size_t i) {
            return i < marks.size() && marks[i];
        };
        std::vector<std::vector<std::size_t>> groups{{0}};
        double used = least.empty() ? 0 : least[0];
        // The span is column i together with the marks columns that follow it, so a value and its
        // marks are never split across groups.
        for (std::size_t i = 1; i < least.size();) {
            auto end = i + 1;
            while (end < least.size() && marking(end)) {
                ++end;
            }
            const double span = std::accumulate(least.begin() + static_cast<std::ptrdiff_t>(i),
                                                least.begin() + static_cast<std::ptrdiff_t>(end), 0.0);
            // A span that does not fit starts a new group, unless the current group holds only
            // column 0. With a width of 1000 and least widths 200, 300, 300 and 300, this gives
            // the groups {0,1,2} and {0,3}.
            if (used + span > m_width && groups.back().size() > 1) {
                groups.push_back({0});
                used = least[0];
            }
            for (; i < end; ++i) {
                groups.back().push_back(i);
            }
            used += span;
        }
        return groups;
    }

    // The widths of a group's columns: each on one line where they all fit the page, otherwise the
    // room beyond their least widths shared in proportion to what each would take more.
    [[nodiscard]] std::vector<double> fitted(const std::vector<std::size_t>& columns,
                                             const ColumnWidths& widths) const {
        double natural = 0;
        double least = 0;
        for (const auto column : columns) {
            natural += widths.natural[column];
            least += widths.least[column];
        }
        std::vector<double> fit;
        // With naturals summing to 1200, leasts to 800 and a width of 1000, the share is 200 / 400
        // = 0.5, so a column of natural 500 and least 300 gets 300 + 200 × 0.5 = 400. When the
        // leasts alone exceed the width, the share is 0 and the group ends up wider than the page.
        const double share = natural > least ? std::max(m_width - least, 0.0) / (natural - least) : 0.0;
        for (const auto column : columns) {
            const double wanted = widths.natural[column];
            fit.push_back(
                natural <= m_width ? wanted : widths.least[column] + (wanted - widths.least[column]) * share);
        }
        return fit;
    }

    void table(const DocumentTable& table) {
        // A table without heads has no columns and adds nothing.
        if (table.heads.empty()) {
            return;
        }
        const auto widths = columnWidths(table);
        const auto groups = columnGroups(widths.least, table.marks);
        const bool grouped =
            std::any_of(table.rows.begin(), table.rows.end(), [](const DocumentRow& r) { return r.group; });
        for (std::size_t g = 0; g < groups.size(); ++g) {
            auto fit = fitted(groups[g], widths);
            const double total = std::accumulate(fit.begin(), fit.end(), 0.0);
            if (grouped && groups.size() == 1 && total < m_width) {
                // Tables with group lines run across the page, as the lines do.
                for (auto& w : fit) {
                    // A table 600 wide on a page 1000 wide has each column multiplied by 1000 /
                    // 600, so the columns keep their proportions.
                    w *= m_width / total;
                }
            }
            // The first column group sits two pads below what precedes it, and each later group
            // half a line.
            chunk(table, groups[g], fit, g == 0 ? m_pad * 2 : lineHeight(m_font) * 0.5);
        }
    }

    [[nodiscard]] Unit row(const std::vector<std::string>& cells, const std::vector<std::size_t>& columns,
                           const std::vector<double>& widths, const QFont& font) const {
        const double line = lineHeight(font);
        Unit unit;
        double x = 0;
        std::size_t most = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A cell missing from a short row is blank.
            const auto text = columns[c] < cells.size() ? qt(cells[columns[c]]) : QString();
            const auto pieces = wrap(text, font, widths[c] - 2 * m_pad);
            most = std::max(most, pieces.size());
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (!pieces[k].isEmpty()) {
                    unit.items.push_back({PageItem::Kind::Text,
                                          QRectF(x + m_pad, m_pad + static_cast<double>(k) * line,
                                                 widths[c] - 2 * m_pad, line),
                                          pieces[k], font});
                }
            }
            x += widths[c];
        }
        // The tallest column sets the row's height: a cell that wraps into 3 lines makes the row 3
        // lines plus two pads high. Empty lines are not drawn but still count.
        unit.height = static_cast<double>(most) * line + 2 * m_pad;
        return unit;
    }

    void chunk(const DocumentTable& table, const std::vector<std::size_t>& columns,
               const std::vector<double>& widths, double gap) {
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        Unit head = row(table.heads, columns, widths, m_bold);
        // The fill covers the whole head and comes before the head's texts in its item list.
        head.items.insert(head.items.begin(),
                          {PageItem::Kind::Fill, QRectF(0, 0, total, head.height), {}, {}});
        head.items.push_back({PageItem::Kind::Rule, QRectF(0, head.height, total, 0), {}, {}});
        head.keepWithNext = true;
        // The heads, then the group lines in effect, by level: what a continued row stands under.
        std::vector<std::pair<int, std::size_t>> context{{-1, m_repeats.size()}};
        // The head is copied into the repeats before the gap is added, so a repeated head starts
        // right at the top of a page.
        m_repeats.push_back(head);
        const auto inEffect = [&context] {
            std::vector<std::size_t> repeats;
            for (const auto& group : context) {
                repeats.push_back(group.second);
            }
            return repeats;
        };
        for (auto& item : head.items) {
            item.rect.translate(0, gap);
        }
        head.height += gap;
        m_units.push_back(std::move(head));
        // A short table such as a composition stays on one page.
        const bool whole = table.rows.size() <= 4;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto& source = table.rows[r];
            Unit unit;
            if (source.group) {
                // Level 0 is bold, level 1 is italic and deeper levels use the regular font. Each
                // level is indented 8 pt.
                const QFont& font = source.level == 0 ? m_bold : (source.level == 1 ? italic() : m_font);
                const double indent = points(8) * source.level;
                const auto text = source.cells.empty() ? QString() : qt(source.cells.front());
                const double line = lineHeight(font);
                const auto pieces = wrap(text, font, total - indent - 2 * m_pad);
                // Group lines stand close above the rows they head.
                for (std::size_t k = 0; k < pieces.size(); ++k) {
                    unit.items.push_back({PageItem::Kind::Text,
                                          QRectF(indent + m_pad, m_pad / 2 + static_cast<double>(k) * line,
                                                 total - indent - 2 * m_pad, line),
                                          pieces[k], font});
                }
                // Half a pad goes above the text and half below, instead of a full pad on each
                // side as for rows.
                unit.height = static_cast<double>(pieces.size()) * line + m_pad;
                unit.keepWithNext = true;
                // A group line ends the groups of its level and below.
                while (context.size() > 1 && context.back().first >= source.level) {
                    context.pop_back();
                }
                // The group line's own repeats are its outer groups and the head, so if it begins
                // a page they are shown above it.
                unit.repeats = inEffect();
                context.emplace_back(source.level, m_repeats.size());
                m_repeats.push_back(unit);
            } else {
                unit = row(source.cells, columns, widths, m_font);
                // Only in a short table does a row keep with the next one. Each row gets a rule
                // under its bottom edge.
                unit.keepWithNext = whole && r + 1 < table.rows.size();
                unit.items.push_back({PageItem::Kind::Rule, QRectF(0, unit.height, total, 0), {}, {}});
                unit.repeats = inEffect();
            }
            m_units.push_back(std::move(unit));
        }
    }

    [[nodiscard]] QFont italic() const { return derived(m_font, 1.0, false, true); }

    QPaintDevice& m_device;
    double m_width;
    QFont m_font;
    QFont m_bold;
    QFont m_note;
    QFont m_caption;
    QFont m_title;
    double m_pad;
    std::vector<Unit> m_units;
    std::vector<Unit> m_repeats;
};

} // namespace

DataSheetPages::DataSheetPages(const ReportDocument& document, const QFont& font, QPaintDevice& device,
                               const QSizeF& pageSize) {
    // The same device and page size must be used for painting, because every height here is
    // measured in the device's units.
    Layout layout(font, device, pageSize);
    m_head = layout.head(document);
    m_foot = layout.foot(document, pageSize.height());
    // With the captions "Page" and "of", the template becomes "Page %1 of %2".
    m_footTemplate = qt(document.foot.pageCaption) + " %1 " + qt(document.foot.ofCaption) + " %2";
    for (const auto& section : document.sections) {
        layout.section(section);
    }
    // The body runs from the head's height down to the top of the foot.
    m_pages = layout.paginate(layout.headHeight(), pageSize.height() - layout.footHeight());
}

std::vector<PageItem> DataSheetPages::head() const {
    return m_head;
}

std::vector<PageItem> DataSheetPages::foot(int index) const {
    // The index starts at 0, so page 0 shows 1. Each call works on a copy, so m_foot keeps its
    // empty page text.
    auto items = m_foot;
    items.back().text = m_footTemplate.arg(index + 1).arg(pageCount());
    return items;
}

} // namespace shell::print
