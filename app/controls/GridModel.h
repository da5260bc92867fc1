#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace controls {

class WhenIdle;

/// How a cell's text and picture sit in it, by the codes the windows use: 0 left-top, 1 left-centre,
/// 2 left-bottom, 3 centre-top, 4 centre-centre, 5 centre-bottom, 6 right-top, 7 right-centre,
/// 8 right-bottom, 9 general (left for text, right for numbers).
enum class CellAlign {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9
};

[[nodiscard]] Qt::Alignment toQtAlignment(CellAlign align);

/// Whether equal neighbouring texts of the rows marked for merging show as one cell.
enum class MergeMode { Never, Free, WithinRows };

enum class SortOrder {
    /// Numbers as numbers when both texts are numbers, else texts without regard to case.
    GenericAscending,
    GenericDescending,
    NumericAscending,
    NumericDescending,
    /// Texts without regard to case.
    StringAscending,
    StringDescending,
    /// The comparison handed to sortCustom.
    Custom
};

/// The cells of the grid as one flat table: rows by number from 0, the fixed (heading) rows and
/// columns counted in. A row is a vector of texts that stays empty until one of its cells gets a text,
/// so that setting the row count to a large figure costs little and the owner fills rows as they come
/// into sight (setRowSource). Per-cell formats (alignment, bold, colours, picture) are kept the same way.
///
/// Owned by its grid (or a test); the view only reads it. Out-of-range cells read as empty and
/// writes to them are ignored, as nothing the windows do relies on an error there.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// Extra roles the grid's painter reads.
    enum Role {
        FixedRole = Qt::UserRole + 1, ///< bool: a heading cell
        PictureRole,                  ///< QPixmap
        PictureAlignmentRole,         ///< int, a CellAlign code
    };

    /// A horizontal run of cells shown as one.
    struct Span {
        int row = 0;
        int col = 0;
        int cols = 1;
        friend bool operator==(const Span&, const Span&) = default;
    };

    /// Compares two rows by their numbers as they stand before the sort: negative, 0 or positive.
    using RowCompare = std::function<int(int row1, int row2)>;
    /// Writes the texts of the row that was number `source` when setRowSource named it into `cells`
    /// (one per column, all empty); it must not change the model.
    using RowSource = std::function<void(int source, std::vector<QString>& cells)>;

    explicit GridModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The separator by which texts are numbers (for sorting and general alignment); the user's
    /// (platform::UserLocale) unless set.
    [[nodiscard]] const std::string& decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(std::string separator);

    [[nodiscard]] int rows() const { return static_cast<int>(m_rows.size()); }
    /// Appends empty rows or cuts rows off the end.
    void setRows(int rows);
    [[nodiscard]] int cols() const { return m_cols; }
    void setCols(int cols);
    [[nodiscard]] int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    [[nodiscard]] int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    [[nodiscard]] QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    /// Runs `fill`, which writes texts or formats of cells (it adds and removes no rows or columns),
    /// and reports what it changed at the end as one change of the rows and columns it touched, not
    /// as one change per cell: for owners that write thousands of cells at once. The cells read the
    /// same as after writing them one by one. A fill inside `fill` joins the outer one.
    void fillCells(const std::function<void()>& fill);
    /// The rows from `first` on lose their texts and take them from `source` when one of their cells
    /// is first read, whether by a view, text, a sort or a search, so that a grid of half a million
    /// rows costs only the rows that are read. Each row keeps its number of now as its source number,
    /// which moves with it when rows sort or others are added or removed. Cells read the same as if
    /// they had been written at once; writing a text reads the row first. Clearing the cells or
    /// setting another source ends it for the rows not read yet. A source that throws cannot read the row
    /// now (a long search holds its database): the row reads as empty meanwhile and is read again at
    /// its next read; the rows that failed are read once more when the program next waits for events,
    /// and those read by then are reported changed (a view may have painted them empty).
    void setRowSource(int first, RowSource source);
    /// Adds a row whose cells are the tab-separated parts of the text, at the end or before a row.
    void addItem(const QString& tabbedText, int beforeRow = -1);
    void removeItem(int row);
    /// Empties the text and format of every cell; the rows and columns stay.
    void clear();

    [[nodiscard]] CellAlign colAlignment(int col) const;
    void setColAlignment(int col, CellAlign align);
    /// The cell's own alignment, else its column's.
    [[nodiscard]] CellAlign cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, CellAlign align);
    [[nodiscard]] bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    /// An invalid colour means the grid's own.
    [[nodiscard]] QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    [[nodiscard]] QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    [[nodiscard]] QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    [[nodiscard]] CellAlign cellPictureAlignment(int row, int col) const;
    void setCellPictureAlignment(int row, int col, CellAlign align);

    [[nodiscard]] MergeMode mergeCells() const { return m_mergeMode; }
    void setMergeCells(MergeMode mode);
    [[nodiscard]] bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    /// The runs of equal, non-empty neighbouring texts in the rows marked for merging. Columns for
    /// which isShown answers false (hidden ones) neither break nor start a run.
    [[nodiscard]] std::vector<Span> mergedSpans(const std::function<bool(int col)>& isShown) const;

    /// Orders the rows below the fixed rows by the column (ignored for Custom), keeping rows that
    /// compare equal in their order. Every cell moves with its row, hidden key columns included.
    void sort(SortOrder order, int col);
    void sortCustom(const RowCompare& compare);

    /// The first row from startRow on whose cell in the column holds the text (whole text, without
    /// regard to case unless asked); -1 when none.
    [[nodiscard]] int findRow(const QString& text, int startRow, int col, bool caseSensitive = false) const;

signals:
    /// The texts or merge marks changed in a way that may change the merged spans.
    void spansChanged();

private:
    struct CellFormat {
        int alignment = -1; // -1: the column's
        bool bold = false;
        QColor fore;
        QColor back;
        QPixmap picture;
        int pictureAlignment = static_cast<int>(CellAlign::CenterCenter);
    };
    struct Row {
        // Both empty until a cell is written or formatted, and shorter than the column count when
        // that grew since: the missing cells read as empty.
        std::vector<QString> cells;
        std::vector<CellFormat> formats;
        bool merge = false;
        bool failed = false; // its source failed: to be read again when the program next waits
        int source = -1;     // the source number while the row's texts are still to be read
    };

    [[nodiscard]] bool valid(int row, int col) const;
    /// The row, its texts read from the source first where they are still to be read.
    [[nodiscard]] const Row& readRow(int row) const;
    Row& rowForWrite(int row);
    /// Reads the rows whose source failed once more, when the program waits for events.
    void readFailedRowsAgain();
    [[nodiscard]] const CellFormat* format(int row, int col) const;
    CellFormat* formatForWrite(int row, int col);
    /// Sets one part of a cell's format and reports the cell changed, unless it had that part already.
    template <typename T> void setFormatPart(int row, int col, T CellFormat::*part, const T& value, int role);
    void cellChanged(int row, int col, int role);
    void reorder(const std::vector<int>& order);
    [[nodiscard]] std::vector<int> sortedOrder(const RowCompare& compare) const;

    /// The cells changed inside fillCells, reported when it ends.
    struct Changed {
        int top = -1;
        int bottom = -1;
        int left = -1;
        int right = -1;
        bool spans = false;
    };
    [[nodiscard]] bool filling() const { return m_filling > 0; }

    // Mutable: rows given by a source are filled when first read.
    mutable std::vector<Row> m_rows;
    RowSource m_source;
    WhenIdle* m_readAgain; // owned as a child
    bool m_readingAgain = false;
    int m_filling = 0;
    Changed m_changed;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<int> m_colAlignment;
    MergeMode m_mergeMode = MergeMode::Never;
    std::string m_decimalSeparator;
};

} // namespace controls
