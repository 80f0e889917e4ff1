#pragma once

#include <string>

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

/// What every dimension has: a dimension style, a text and where the text stands, in a plane given by its normal.
/// The text shows the measurement where it holds "<>", and is the measurement when it is empty. Text height and
/// arrow size come from the dimension style when it opens, else from the defaults.
class HOST_API AcDbDimension : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimension);

    static constexpr double kDefaultTextHeight = 0.18;
    static constexpr double kDefaultArrowSize = 0.18;

    ~AcDbDimension() override;

    AcGePoint3d textPosition() const;
    /// Places the text there from now on, instead of where the dimension puts it.
    Acad::ErrorStatus setTextPosition(const AcGePoint3d& position);
    bool isUsingDefaultTextPosition() const;
    /// Lets the dimension place its text again.
    Acad::ErrorStatus useDefaultTextPosition();
    const ACHAR* dimensionText() const { return text_.c_str(); }
    Acad::ErrorStatus setDimensionText(const ACHAR* text);
    AcDbHardPointerId dimensionStyle() const { return style_; }
    Acad::ErrorStatus setDimensionStyle(const AcDbHardPointerId& style);
    AcGeVector3d normal() const { return normal_; }
    /// A zero or non-finite normal is `eInvalidInput`.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    double dimtxt() const;
    double dimasz() const;

    /// The measured value; `eNotApplicable` for a dimension that measures nothing.
    virtual Acad::ErrorStatus measurement(double& value) const;
    /// The text as drawn: the dimension text with the measurement put in.
    std::wstring formattedText() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Draws the text centred on its position along the text direction.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The text's box; `eInvalidExtents` when there is no text.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

protected:
    AcDbDimension();

    /// Where the dimension puts its text when it has no position of its own.
    virtual AcGePoint3d defaultTextPosition() const;
    /// The direction of the text's line, in the dimension's plane.
    virtual AcGeVector3d textDirection() const;

private:
    AcGePoint3d textPosition_;
    bool userTextPosition_ = false;
    std::wstring text_;
    AcDbHardPointerId style_;
    AcGeVector3d normal_ = AcGeVector3d::kZAxis;
};

/// A dimension of the distance between two points, drawn along the line through them, offset to pass through the
/// dimension line point: two extension lines, the dimension line with an arrowhead at each end, and the text centred
/// above the middle of the dimension line.
class HOST_API AcDbAlignedDimension : public AcDbDimension {
public:
    ACRX_DECLARE_MEMBERS(AcDbAlignedDimension);

    AcDbAlignedDimension();
    AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const ACHAR* dimensionText = nullptr,
                         const AcDbObjectId& dimensionStyle = AcDbObjectId::kNull);
    ~AcDbAlignedDimension() override;

    AcGePoint3d xLine1Point() const { return xLine1_; }
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
    AcGePoint3d xLine2Point() const { return xLine2_; }
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
    AcGePoint3d dimLinePoint() const { return dimLine_; }
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& point);

    /// The distance between the two extension line points.
    Acad::ErrorStatus measurement(double& value) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The extension lines, the dimension line and the text.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

protected:
    AcGePoint3d defaultTextPosition() const override;
    AcGeVector3d textDirection() const override;

private:
    struct Layout;
    /// The two ends of the dimension line and the unit offset from the measured points to it.
    Layout layout() const;

    AcGePoint3d xLine1_;
    AcGePoint3d xLine2_;
    AcGePoint3d dimLine_;
};
