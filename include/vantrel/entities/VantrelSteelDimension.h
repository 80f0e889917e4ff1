#pragma once

#include "host/curves/AcDbCurve.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"

/// The small dimension that the application shows beside a member while placing it: a dimension line offset beside
/// the measured length, two extension lines and a text. Its values are set before each drawing; its record holds the
/// common entity properties only, and a transform moves none of its points.
class VANTREL_API VantrelSteelDimension : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(VantrelSteelDimension);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) { return AcDbCurve::createOdObjectImp(className); }

    VantrelSteelDimension() = default;
    VantrelSteelDimension(const VantrelSteelDimension&) = default;
    VantrelSteelDimension& operator=(const VantrelSteelDimension&) = default;
    ~VantrelSteelDimension() override = default;

    /// Keeps the normal, its unit vector and the in-plane perpendicular of that, the text, the offset width and the
    /// system value (2 counts the text in inches, 0 makes the text 25.4 high). The layer, colour, second text and
    /// flag are not kept.
    void setAcadSettings(const AcGeVector3d& normal, const AcDbObjectId& layer, const long& colour, const CString& text,
                         const CString& secondText, const bool& flag, const double& offsetWidth,
                         const int& systemValue);
    /// Keeps the measured points and the text position; the direction and offset are kept but not drawn.
    void UpdateDynamicDimensions(const AcGeVector3d& direction, const double& offset, const AcGePoint3d& start,
                                 const AcGePoint3d& end, const AcGePoint3d& textPosition);
    /// Keeps the show flag and the first colour; a colour outside 1 to 256 leaves the caller's colour in force.
    void setShowDimColor(const bool& show, const long& colour, const long& secondColour, const long& thirdColour);
    /// Draws with the traits in force and rewrites the text position; nothing without a context.
    void DrawDynamicDimension(AcGiWorldDraw* draw);

    /// Draws only while the show flag is set; always true.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The common entity properties only.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// The entity-level transform; the stored points and vectors stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    Adesk::Int32 colour_ = 0;
    Adesk::Int32 systemValue_ = 1;
    CString text_;
    double storedOffset_ = 0.0;
    bool show_ = true;
    double offsetWidth_ = 0.0;
    AcGePoint3d start_;
    AcGePoint3d end_;
    AcGePoint3d textPosition_;
    AcGeVector3d direction_ = AcGeVector3d::kXAxis;
    AcGeVector3d unitNormal_ = AcGeVector3d::kXAxis;
    AcGeVector3d inPlane_ = AcGeVector3d::kXAxis;
    AcGeVector3d normal_ = AcGeVector3d::kXAxis;
};
