#pragma once

#include <string>

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

/// A block of text placed by one of nine attachment points. The host's font is fixed: the text is as tall as its
/// height and each character as wide as the height, on one line. An empty text has no extents.
class HOST_API AcDbMText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);

    /// Where the location lies on the text's frame, row by row from the top left.
    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9,
    };

    /// The height of a new text.
    static constexpr double kDefaultTextHeight = 0.2;

    /// Empty, at the origin, normal +Z, rotation 0, attached at the top left, no background.
    AcDbMText();
    ~AcDbMText() override;

    const ACHAR* contents() const { return contents_.c_str(); }
    /// Null is taken as an empty text.
    Acad::ErrorStatus setContents(const ACHAR* text);

    AcGePoint3d location() const { return location_; }
    Acad::ErrorStatus setLocation(const AcGePoint3d& location);
    AcGeVector3d normal() const { return normal_; }
    /// Keeps the rotation; a zero or non-finite normal is `eInvalidInput`.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    /// The unit direction of the text's lines: the plane's own x axis turned by the rotation about the normal.
    AcGeVector3d direction() const;
    /// Takes the part of the direction in the text's plane; `eInvalidInput` when there is none.
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    double rotation() const { return rotation_; }
    Acad::ErrorStatus setRotation(double rotation);

    AttachmentPoint attachment() const { return attachment_; }
    /// A value outside 1 to 9 is `eInvalidInput`.
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    double textHeight() const { return height_; }
    /// A height that is not positive and finite is `eInvalidInput`.
    Acad::ErrorStatus setTextHeight(double height);
    AcDbObjectId textStyle() const { return style_; }
    Acad::ErrorStatus setTextStyle(const AcDbObjectId& style);

    /// A filled box behind the text.
    bool backgroundFillOn() const { return backgroundFill_; }
    Acad::ErrorStatus setBackgroundFill(bool enable);
    /// Fills the box in the view's background colour (white here) rather than in the text's own colour.
    bool useBackgroundColorOn() const { return useBackgroundColor_; }
    Acad::ErrorStatus setUseBackgroundColor(bool enable);

    /// Character count times the height; 0 for an empty text.
    double actualWidth() const;
    /// The height, or 0 for an empty text.
    double actualHeight() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// One text primitive at the frame's lower-left corner, after the background box when it is on.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The frame's four corners; `eInvalidExtents` for an empty text.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    /// Moves the location and turns the frame; a scale changes the height. A scale that differs along and across the
    /// text is `eCannotScaleNonUniformly` and changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    std::wstring contents_;
    AcGePoint3d location_;
    AcGeVector3d normal_ = AcGeVector3d::kZAxis;
    double rotation_ = 0;
    AttachmentPoint attachment_ = kTopLeft;
    double height_ = kDefaultTextHeight;
    AcDbObjectId style_;
    bool backgroundFill_ = false;
    bool useBackgroundColor_ = false;
};
