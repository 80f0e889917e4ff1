#pragma once

#include <string>

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

/// One line of text standing on its position. The host's font is fixed: the text is as tall as its height and each
/// character as wide as the height times the width factor. An empty text has no extents.
class HOST_API AcDbText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbText);

    /// Empty, at the origin, normal +Z, height 0.2, rotation 0, width factor 1, upright.
    AcDbText();
    /// The text at the position, with the height and rotation.
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.2, double rotation = 0);
    ~AcDbText() override;

    const ACHAR* textString() const { return text_.c_str(); }
    /// Null is taken as an empty text.
    Acad::ErrorStatus setTextString(const ACHAR* text);

    /// The lower-left corner of the first character.
    AcGePoint3d position() const { return position_; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeVector3d normal() const { return normal_; }
    /// Keeps the rotation; a zero or non-finite normal is `eInvalidInput`.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    /// The angle of the baseline about the normal, from the plane's own x axis.
    double rotation() const { return rotation_; }
    Acad::ErrorStatus setRotation(double rotation);
    double height() const { return height_; }
    /// A height that is not positive and finite is `eInvalidInput`.
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const { return widthFactor_; }
    /// A factor that is not positive and finite is `eInvalidInput`.
    Acad::ErrorStatus setWidthFactor(double factor);
    /// The slant of the characters in radians, within (-85, 85) degrees, else `eInvalidInput`.
    double oblique() const { return oblique_; }
    Acad::ErrorStatus setOblique(double angle);
    AcDbObjectId textStyle() const { return style_; }
    Acad::ErrorStatus setTextStyle(const AcDbObjectId& style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The four corners of the line's box; `eInvalidExtents` for an empty text.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    /// Moves the position and turns the baseline; a scale along the baseline that differs from the one across it goes
    /// into the width factor.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    AcGeVector3d direction() const;

    std::wstring text_;
    AcGePoint3d position_;
    AcGeVector3d normal_ = AcGeVector3d::kZAxis;
    double rotation_ = 0;
    double height_ = 0.2;
    double widthFactor_ = 1;
    double oblique_ = 0;
    AcDbObjectId style_;
};
