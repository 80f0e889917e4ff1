/*
 * Holds two measures for each text style and each dimension style, and moves them to and from a
 * drawing filer. The setters and the reading code apply the same limits, so a value that a setter
 * refuses is refused from a drawing too. Both readers go through readPair, which changes the
 * record only when the whole pair is good.
 */
#include "host/database/AcDbDwgFiler.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, 0, 0, 0, STYLE, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, 0, 0, 0, STYLE_TABLE, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, 0, 0, 0, DIMSTYLE, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable, 0, 0, 0, DIMSTYLE_TABLE, nullptr)
HOST_REGISTER_CLASS(AcDbTextStyleTableRecord);
HOST_REGISTER_CLASS(AcDbTextStyleTable);
HOST_REGISTER_CLASS(AcDbDimStyleTableRecord);
HOST_REGISTER_CLASS(AcDbDimStyleTable);

namespace {

// Reads two doubles into the targets only when both could be read and pass the check.
template <class Check>
Acad::ErrorStatus readPair(AcDbDwgFiler* filer, double& first, double& second, Check isValid) {
    double a = 0.0, b = 0.0;
    filer->readDouble(&a);
    filer->readDouble(&b);
    // One status check serves both reads; until it has passed, a and b may still be the zeros they
    // started with.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isValid(a, b)) {
        // The filer has read the numbers without trouble, so the error is set on it here to let
        // later checks of its status see the failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    first = a;
    second = b;
    return Acad::eOk;
}

}  // namespace

double AcDbTextStyleTableRecord::textSize() const {
    assertReadEnabled();
    return textSize_;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // The negated form also refuses NaN, for which every comparison is false; size < 0.0 would let
    // it through. Zero is allowed.
    if (!(size >= 0.0)) return Acad::eInvalidInput;
    textSize_ = size;
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::xScale() const {
    assertReadEnabled();
    return xScale_;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Zero is refused here, unlike for the text size.
    if (!(factor > 0.0)) return Acad::eInvalidInput;
    xScale_ = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    // Size comes before factor, and readPair hands them back by position. Both are doubles, so
    // swapping the order on one side would mix them up without a read error.
    filer->writeDouble(textSize_);
    filer->writeDouble(xScale_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    // The members are passed by reference, and the check repeats the limits of setTextSize and
    // setXScale. A pair of 2.5 and 0.0 fails because of the factor, and both members keep their
    // values.
    return readPair(filer, textSize_, xScale_, [](double size, double factor) { return size >= 0.0 && factor > 0.0; });
}

double AcDbDimStyleTableRecord::dimasz() const {
    assertReadEnabled();
    return arrowSize_;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimasz(double size) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // As in setTextSize, NaN and negative sizes are refused and zero passes.
    if (!(size >= 0.0)) return Acad::eInvalidInput;
    arrowSize_ = size;
    return Acad::eOk;
}

double AcDbDimStyleTableRecord::dimtxt() const {
    assertReadEnabled();
    return textHeight_;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimtxt(double height) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!(height >= 0.0)) return Acad::eInvalidInput;
    textHeight_ = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    // Arrow size first, then text height, the order in which dwgInFields passes its targets to
    // readPair.
    filer->writeDouble(arrowSize_);
    filer->writeDouble(textHeight_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    // Both values may be zero here, so 2.5 and 0.0, which a text style refuses, is a valid pair.
    return readPair(filer, arrowSize_, textHeight_,
                    [](double size, double height) { return size >= 0.0 && height >= 0.0; });
}
