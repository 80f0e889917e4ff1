#pragma once

#include <string>
#include <vector>

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

/// A grid of text cells hanging from its position, the top-left corner: rows run down from it against the plane's
/// upward direction, columns along the direction. Every cell's text is centred in its cell, at the table's text
/// height, in the host's fixed font.
class HOST_API AcDbTable : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbTable);

    static constexpr double kDefaultTextHeight = 0.18;
    static constexpr double kDefaultRowHeight = 0.5;
    static constexpr double kDefaultColumnWidth = 2.5;
    /// The most rows or columns a table has.
    static constexpr int kMaxSize = 1 << 14;

    /// One empty cell at the origin, running along +X in the plane z = 0.
    AcDbTable();
    ~AcDbTable() override;

    AcGePoint3d position() const { return position_; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeVector3d normal() const { return normal_; }
    /// Keeps the direction where it lies in the new plane, else takes the plane's own x axis; a zero normal is
    /// `eInvalidInput`.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    AcGeVector3d direction() const { return direction_; }
    /// Takes the part of the direction in the table's plane; `eInvalidInput` when there is none.
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);

    int numRows() const { return static_cast<int>(rowHeights_.size()); }
    int numColumns() const { return static_cast<int>(columnWidths_.size()); }
    /// Cells inside both sizes keep their text; new rows and columns take the default size. From 1 to `kMaxSize`
    /// each, else `eInvalidInput`.
    Acad::ErrorStatus setSize(int rows, int columns);
    /// 0 for an index out of range.
    double rowHeight(int row) const;
    double columnWidth(int column) const;
    /// `eInvalidIndex` for an index out of range, `eInvalidInput` for a size that is not positive and finite.
    Acad::ErrorStatus setRowHeight(int row, double height);
    Acad::ErrorStatus setColumnWidth(int column, double width);
    double width() const;
    double height() const;

    /// The cell's text; empty for a cell out of range.
    const ACHAR* textString(int row, int column) const;
    /// `eInvalidIndex` for a cell out of range; null clears the cell.
    Acad::ErrorStatus setTextString(int row, int column, const ACHAR* text);
    double textHeight() const { return textHeight_; }
    /// A height that is not positive and finite is `eInvalidInput`.
    Acad::ErrorStatus setTextHeight(double height);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// The outline and the lines between rows and columns, then the texts.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// New lines for the grid and new texts for the cells that hold one, owned by the caller.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    /// The common properties, then the size and every cell that holds a text.
    void subList() const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    /// Moves the position, turns the plane and scales the sizes; a scale that differs between directions is
    /// `eCannotScaleNonUniformly` and changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    struct Segment {
        AcGePoint3d start, end;
    };
    std::vector<Segment> gridLines() const;
    /// The centre of the cell.
    AcGePoint3d cellCenter(int row, int column) const;
    AcGeVector3d up() const;
    bool isCell(int row, int column) const;

    AcGePoint3d position_;
    AcGeVector3d normal_ = AcGeVector3d::kZAxis;
    AcGeVector3d direction_ = AcGeVector3d::kXAxis;
    std::vector<double> rowHeights_{kDefaultRowHeight};
    std::vector<double> columnWidths_{kDefaultColumnWidth};
    std::vector<std::wstring> cells_{std::wstring()};  // row by row
    double textHeight_ = kDefaultTextHeight;
};
