/*
 * Stores a table as a position, a normal, a direction in its plane, row heights, column widths and
 * a flat list of cell texts, and saves, draws, explodes, measures and transforms it. The position
 * is the top left corner: columns run along the direction and rows run against up(). gridLines and
 * cellCenter turn the sizes into points, and drawing and exploding both build on them, so they
 * share one layout. The code relies on normal and direction being perpendicular unit vectors, on
 * positive finite sizes, and on cells_ having one string for each pair of row and column.
 */
#include "host/graphics/AcDbTable.h"

#include <cmath>
#include <memory>
#include <numeric>

#include "OwnTraits.h"
#include "TextLayout.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbText.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxClass.h"
#include "host/system/CommandLine.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbTable, AcDbEntity, 0, 0, 0, ACAD_TABLE, Host);
HOST_REGISTER_CLASS(AcDbTable);

namespace {

// Goes out ahead of the table's own fields. dwgInFields turns away a record with a higher number,
// so raise it when the field order changes.
constexpr Adesk::Int16 kRecordVersion = 1;

bool isFiniteVector(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
// Infinity is also greater than 0, so the comparison alone wouldn't do. NaN fails both tests.
bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}

// Each side is checked before the product, so rows * columns is formed only from counts within
// kMaxSize. Both must be at least 1, so a table without cells can't be set or read.
bool isTableSize(Adesk::Int32 rows, Adesk::Int32 columns) {
    return rows >= 1 && columns >= 1 && rows <= AcDbTable::kMaxSize && columns <= AcDbTable::kMaxSize &&
           rows * columns <= AcDbTable::kMaxCells;
}

/// Reads a list of positive sizes; false at the first failed or bad item.
bool readSizes(AcDbDwgFiler* filer, Adesk::Int32 count, std::vector<double>& sizes) {
    for (Adesk::Int32 i = 0; i < count; ++i) {
        double size = 0;
        // A short or damaged stream stops the loop here. The caller then discards the partly
        // filled list.
        if (filer->readDouble(&size) != Acad::eOk || !isPositive(size)) return false;
        sizes.push_back(size);
    }
    return true;
}

}  // namespace

AcDbTable::AcDbTable() = default;
AcDbTable::~AcDbTable() = default;

// The check comes before assertWriteEnabled, so a refused value returns without asking for write
// access. The other setters here keep this order.
Acad::ErrorStatus AcDbTable::setPosition(const AcGePoint3d& position) {
    if (!isFinitePoint(position)) return Acad::eInvalidInput;
    assertWriteEnabled();
    position_ = position;
    return Acad::eOk;
}

// Keeps the direction in the table's plane by flattening the old one into the new plane. With
// direction (1,0,0), a new normal (0,0.6,0.8) leaves it as it is, while (1,0,0) leaves nothing to
// flatten and perpVector supplies another.
Acad::ErrorStatus AcDbTable::setNormal(const AcGeVector3d& normal) {
    if (!isFiniteVector(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    normal_ = normal.normal();
    const AcGeVector3d inPlane = direction_.orthoProject(normal_);
    direction_ = inPlane.isZeroLength() ? normal_.perpVector() : inPlane.normal();
    return Acad::eOk;
}

// Takes just the part of the input that lies in the table's plane: with normal (0,0,1), the vector
// (3,0,4) becomes (1,0,0). A zero vector or one along the normal has no such part and is refused.
// When both change, set the normal first, as the current normal decides the plane.
Acad::ErrorStatus AcDbTable::setDirection(const AcGeVector3d& direction) {
    if (!isFiniteVector(direction)) return Acad::eInvalidInput;
    const AcGeVector3d inPlane = direction.orthoProject(normal_);
    if (inPlane.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    direction_ = inPlane.normal();
    return Acad::eOk;
}

// Keeps the texts of cells that exist in both the old and the new size and drops the rest. Added
// rows and columns get default sizes and empty texts.
Acad::ErrorStatus AcDbTable::setSize(int rows, int columns) {
    if (!isTableSize(rows, columns)) return Acad::eInvalidInput;
    assertWriteEnabled();
    std::vector<std::wstring> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < std::min(rows, numRows()); ++row) {
        for (int column = 0; column < std::min(columns, numColumns()); ++column) {
            // Source and target use different column counts: going from 2 to 3 columns, cell (1,1)
            // moves from index 3 to 1 * 3 + 1 = 4.
            cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(column)] = std::move(cells_[cellIndex(row, column)]);
        }
    }
    cells_ = std::move(cells);
    // Resizing waits until the texts have been moved, because cellIndex reads the old column count
    // from columnWidths_.
    rowHeights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    columnWidths_.resize(static_cast<std::size_t>(columns), kDefaultColumnWidth);
    return Acad::eOk;
}

// An index out of range gives 0.0, a height that setRowHeight refuses, so the caller can tell it
// from a real row.
double AcDbTable::rowHeight(int row) const {
    assertReadEnabled();
    return row >= 0 && row < numRows() ? rowHeights_[static_cast<std::size_t>(row)] : 0.0;
}

double AcDbTable::columnWidth(int column) const {
    assertReadEnabled();
    return column >= 0 && column < numColumns() ? columnWidths_[static_cast<std::size_t>(column)] : 0.0;
}

Acad::ErrorStatus AcDbTable::setRowHeight(int row, double height) {
    if (row < 0 || row >= numRows()) return Acad::eInvalidIndex;
    if (!isPositive(height)) return Acad::eInvalidInput;
    assertWriteEnabled();
    rowHeights_[static_cast<std::size_t>(row)] = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setColumnWidth(int column, double width) {
    if (column < 0 || column >= numColumns()) return Acad::eInvalidIndex;
    if (!isPositive(width)) return Acad::eInvalidInput;
    assertWriteEnabled();
    columnWidths_[static_cast<std::size_t>(column)] = width;
    return Acad::eOk;
}

double AcDbTable::width() const {
    assertReadEnabled();
    return std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0.0);
}

double AcDbTable::height() const {
    assertReadEnabled();
    return std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0.0);
}

// Cells lie row after row. The indexes aren't checked here, so callers test isCell or loop within
// the table's size.
std::size_t AcDbTable::cellIndex(int row, int column) const {
    return static_cast<std::size_t>(row) * columnWidths_.size() + static_cast<std::size_t>(column);
}

bool AcDbTable::isCell(int row, int column) const {
    return row >= 0 && row < numRows() && column >= 0 && column < numColumns();
}

// The pointer leads into cells_, so don't keep it past a change of that text or of the table's
// size. A cell out of range reads the same as an empty one.
const ACHAR* AcDbTable::textString(int row, int column) const {
    assertReadEnabled();
    return isCell(row, column) ? cells_[cellIndex(row, column)].c_str() : L"";
}

Acad::ErrorStatus AcDbTable::setTextString(int row, int column, const ACHAR* text) {
    if (!isCell(row, column)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    // A std::wstring can't be assigned from a null pointer, so null is stored as an empty text.
    cells_[cellIndex(row, column)] = text == nullptr ? L"" : text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setTextHeight(double height) {
    if (!isPositive(height)) return Acad::eInvalidInput;
    assertWriteEnabled();
    textHeight_ = height;
    return Acad::eOk;
}

// Needs no normalising, because both factors are unit vectors at right angles. Normal (0,0,1) and
// direction (1,0,0) give (0,1,0).
AcGeVector3d AcDbTable::up() const {
    return normal_.crossProduct(direction_);
}

// Gives the horizontal lines from top to bottom, then the vertical ones from left to right, with
// the outer border included. A table of 2 rows and 3 columns gives 3 + 4 = 7 lines.
std::vector<AcDbTable::Segment> AcDbTable::gridLines() const {
    const AcGeVector3d across = direction_ * width(), down = -up() * height();
    std::vector<Segment> lines;
    AcGePoint3d rowStart = position_;
    lines.push_back({rowStart, rowStart + across});
    for (const double rowHeightValue : rowHeights_) {
        rowStart -= up() * rowHeightValue;
        lines.push_back({rowStart, rowStart + across});
    }
    AcGePoint3d columnStart = position_;
    lines.push_back({columnStart, columnStart + down});
    for (const double columnWidthValue : columnWidths_) {
        columnStart += direction_ * columnWidthValue;
        lines.push_back({columnStart, columnStart + down});
    }
    return lines;
}

// Adds up the sizes before the cell and half of its own. With row heights 1 and 2, the centre of
// row 1 lies 1 + 2 * 0.5 = 2 below the top. The cell must exist, because both iterators are
// dereferenced.
AcGePoint3d AcDbTable::cellCenter(int row, int column) const {
    const auto rowEnd = rowHeights_.begin() + row, columnEnd = columnWidths_.begin() + column;
    const double above = std::accumulate(rowHeights_.begin(), rowEnd, 0.0) + *rowEnd * 0.5;
    const double before = std::accumulate(columnWidths_.begin(), columnEnd, 0.0) + *columnEnd * 0.5;
    return position_ + direction_ * before - up() * above;
}

// dwgInFields reads the fields in this same order, so the two must change together.
Acad::ErrorStatus AcDbTable::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt16(kRecordVersion);
    filer->writePoint3d(position_);
    filer->writeVector3d(normal_);
    filer->writeVector3d(direction_);
    filer->writeDouble(textHeight_);
    // The counts go out before the lists, as the reader needs them to know how many sizes and
    // texts follow.
    filer->writeInt32(numRows());
    filer->writeInt32(numColumns());
    for (const double size : rowHeights_) filer->writeDouble(size);
    for (const double size : columnWidths_) filer->writeDouble(size);
    for (const std::wstring& cell : cells_) filer->writeString(cell);
    return filer->filerStatus();
}

// Reads into local variables and assigns the members only after the checks pass, so a bad record
// leaves the table's own fields as they were. The base entity's data has already been read by
// then.
Acad::ErrorStatus AcDbTable::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int16 version = 0;
    if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
    // The layout of a later record is unknown here, so eMakeMeProxy asks for the object to be kept
    // as a proxy.
    if (version > kRecordVersion) return Acad::eMakeMeProxy;
    AcGePoint3d position;
    AcGeVector3d normal, direction;
    double textHeight = 0;
    Adesk::Int32 rows = 0, columns = 0;
    filer->readPoint3d(&position);
    filer->readVector3d(&normal);
    filer->readVector3d(&direction);
    filer->readDouble(&textHeight);
    filer->readInt32(&rows);
    filer->readInt32(&columns);
    // The counts must pass before the lists are read, because they control the loops below and cap
    // how much gets allocated.
    bool valid = filer->filerStatus() == Acad::eOk && isTableSize(rows, columns) && isFinitePoint(position) &&
                 isFiniteVector(normal) && isFiniteVector(direction) && isPositive(textHeight);
    std::vector<double> heights, widths;
    std::vector<std::wstring> cells;
    valid = valid && readSizes(filer, rows, heights) && readSizes(filer, columns, widths);
    // valid is tested first, so rows * columns is evaluated only for counts that isTableSize
    // accepted.
    for (Adesk::Int32 i = 0; valid && i < rows * columns; ++i) {
        valid = filer->readString(cells.emplace_back()) == Acad::eOk;
    }
    const AcGeVector3d unitNormal = normal.normal(), inPlane = direction.orthoProject(unitNormal);
    // A direction too long to normalise would be saved as no direction at all, which this reader refuses.
    if (!valid || unitNormal.isZeroLength() || inPlane.isZeroLength() || inPlane.normal().isZeroLength()) {
        // A read failure keeps the filer's own status. Values that were read but broke a rule set
        // eFilerError on the filer too, so code that looks only at the filer sees the failure.
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    position_ = position;
    normal_ = unitNormal;
    direction_ = inPlane.normal();
    textHeight_ = textHeight;
    rowHeights_ = std::move(heights);
    columnWidths_ = std::move(widths);
    cells_ = std::move(cells);
    return filer->filerStatus();
}

// The result true says that the world drawing is complete and no viewportDraw has to follow.
Adesk::Boolean AcDbTable::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode == nullptr) return true;
    const OwnTraits own(*this, mode->subEntityTraits());
    for (const Segment& line : gridLines()) {
        const AcGePoint3d points[] = {line.start, line.end};
        mode->geometry().polyline(2, points, &normal_);
    }
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            const std::wstring& text = cells_[cellIndex(row, column)];
            if (text.empty()) continue;
            const double textWidth = textlayout::lineWidth(text.size(), textHeight_, 1.0);
            // Turns the cell's centre into the corner at which the text starts. subExplode passes
            // the same arguments, so change both together to keep the pieces where the drawing
            // showed them.
            const textlayout::Frame frame =
                textlayout::attachedFrame(cellCenter(row, column), 5, normal_, direction_, textWidth, textHeight_);
            mode->geometry().text(frame.corner, normal_, direction_, textHeight_, 1.0, 0.0, text.c_str());
        }
    }
    return true;
}

// Appends lines and texts in the order in which subWorldDraw draws them. The array holds raw
// pointers, so ownership passes to whoever receives it.
Acad::ErrorStatus AcDbTable::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    for (const Segment& segment : gridLines()) {
        auto line = std::make_unique<AcDbLine>(segment.start, segment.end);
        line->setPropertiesFrom(this);
        line->setNormal(normal_);
        entities.append(line.release());
    }
    // AcDbText stores an angle where the table stores a vector, so the direction is measured from
    // the normal's perpVector, about the normal. A direction equal to perpVector gives 0.
    const double rotation = normal_.perpVector().angleTo(direction_, normal_);
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            const std::wstring& cell = cells_[cellIndex(row, column)];
            if (cell.empty()) continue;
            const double textWidth = textlayout::lineWidth(cell.size(), textHeight_, 1.0);
            const textlayout::Frame frame =
                textlayout::attachedFrame(cellCenter(row, column), 5, normal_, direction_, textWidth, textHeight_);
            auto text = std::make_unique<AcDbText>(frame.corner, cell.c_str(), AcDbObjectId::kNull, textHeight_);
            text->setPropertiesFrom(this);
            text->setNormal(normal_);
            text->setRotation(rotation);
            entities.append(text.release());
        }
    }
    return Acad::eOk;
}

void AcDbTable::subList() const {
    AcDbEntity::subList();
    acutPrintf(L"\n%d rows, %d columns, %.4f wide, %.4f tall", numRows(), numColumns(), width(), height());
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            const ACHAR* text = textString(row, column);
            // The text is an argument and not the format, so a percent sign in a cell prints as it
            // is.
            if (*text != L'\0') acutPrintf(L"\ncell %d,%d: %s", row, column, text);
        }
    }
}

// The box follows the world axes, so a table turned by 45 degrees gets one larger than itself.
// Only grid lines count, not cell texts.
Acad::ErrorStatus AcDbTable::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    AcDbExtents box;
    for (const Segment& line : gridLines()) {
        box.addPoint(line.start);
        box.addPoint(line.end);
    }
    extents = box;
    return Acad::eOk;
}

// A table has one text height and no width factor, so it can follow only uniform scaling. Both
// checks come before the first member changes.
Acad::ErrorStatus AcDbTable::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    textlayout::Placement placement{position_, normal_, normal_.perpVector().angleTo(direction_, normal_)};
    if (!textlayout::transformPlacement(transform, placement)) return Acad::eInvalidInput;
    // The tolerance is relative to the scale. Scales of 2 and 2 pass, while 2 and 1 differ by 1
    // and are refused.
    if (std::abs(placement.alongScale - placement.upScale) > 1e-9 * placement.upScale) {
        return Acad::eCannotScaleNonUniformly;
    }
    position_ = placement.point;
    normal_ = placement.normal;
    // normal_ must already hold the new value, because the new rotation is measured in the new
    // plane.
    direction_ = textlayout::directionAt(normal_, placement.rotation);
    for (double& size : rowHeights_) size *= placement.upScale;
    for (double& size : columnWidths_) size *= placement.upScale;
    textHeight_ *= placement.upScale;
    return AcDbEntity::subTransformBy(transform);
}
