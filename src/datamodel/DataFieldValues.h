/*
 * Maps a field's type code to the C++ class behind its untyped value, so that code handling such
 * values can be written once as a template. withValueClass turns the run-time code into a
 * compile-time class, and valueClassOf tells which codes share one. The classes must agree with
 * the casts in DataField's writeValue.
 */
#pragma once

#include <type_traits>

#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/DataField.h"

namespace datamodel {

// An empty tag that carries T as a type, so a visitor learns the class without any value of it,
// such as a region, being built.
template <class T>
struct ValueClass {
    using type = T;
};

/// Calls `visit(ValueClass<T>{})` with the value class of the type code; nothing for 15 and unknown codes.
template <class Visit>
void withValueClass(int type, Visit&& visit) {
    // The visitor must accept every tag listed here and return void, since its result is returned
    // from a void function.
    switch (type) {
        case kFieldDouble: return visit(ValueClass<double>{});
        case kFieldString:
        case kFieldExpression: return visit(ValueClass<CString>{});
        case kFieldInteger: return visit(ValueClass<Adesk::Int32>{});
        case kFieldDoubleList: return visit(ValueClass<AcArray<double>>{});
        case kFieldBool: return visit(ValueClass<bool>{});
        case kFieldStringList: return visit(ValueClass<CStringArray>{});
        case kFieldPoint: return visit(ValueClass<AcGePoint3d>{});
        case kFieldVector: return visit(ValueClass<AcGeVector3d>{});
        case kFieldPointList: return visit(ValueClass<AcArray<AcGePoint3d>>{});
        case kFieldObjectId: return visit(ValueClass<AcDbObjectId>{});
        case kFieldObjectIdList: return visit(ValueClass<AcArray<AcDbObjectId>>{});
        case kFieldPointListCollection: return visit(ValueClass<PointListCollection>{});
        case kFieldCustomData: return visit(ValueClass<std::vector<CustomData>>{});
        case kFieldRegion: return visit(ValueClass<AcDbRegion>{});
        case kFieldIntegerList: return visit(ValueClass<AcArray<int>>{});
        default: return;
    }
}

/// The codes whose values share one class answer the same number.
constexpr int valueClassOf(int type) {
    // Expressions and strings both hold a CString, so both answer kFieldString; any other code
    // answers itself.
    return type == kFieldExpression ? kFieldString : type;
}

}  // namespace datamodel
