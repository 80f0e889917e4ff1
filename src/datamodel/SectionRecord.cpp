/*
 * Files the data shared by the section types to a DWG filer and reads it back. The record holds no
 * field names, so dwgOutFields and dwgInFields must go through the same fields in the same order
 * and widths; a change to one needs its match in the other. The extrusion path starts with a kind
 * tag and each id list with a count, which tell the reader how much follows. The part that depends
 * on the section type sits between the path and the id lists, and the lists can only be found once
 * that part has been read in full.
 */
#include <memory>

#include "SectionDataShared.h"
#include "datamodel/Filing.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// A null path, or a curve of a class not tested here, gives kNone. It is then filed as the tag
// alone and reads back as null.
CurveFilingKind pathKind(const AcDbCurve* path) {
    if (AcDbLine::cast(path) != nullptr) return CurveFilingKind::kLine;
    if (AcDbCircle::cast(path) != nullptr) return CurveFilingKind::kCircle;
    if (AcDbArc::cast(path) != nullptr) return CurveFilingKind::kArc;
    if (AcDbPolyline::cast(path) != nullptr) return CurveFilingKind::kPolyline;
    if (AcDb3dPolyline::cast(path) != nullptr) return CurveFilingKind::kPolyline3d;
    return CurveFilingKind::kNone;
}

void writePath(AcDbDwgFiler* filer, AcDbCurve* path) {
    const CurveFilingKind kind = pathKind(path);
    // The tag goes before the curve's fields because readPath picks its reader by it.
    filer->writeInt32(static_cast<Adesk::Int32>(kind));
    switch (kind) {
        case CurveFilingKind::kLine: DbxUtils::WriteLine(filer, AcDbLine::cast(path)); break;
        case CurveFilingKind::kCircle: DbxUtils::WriteCircle(filer, path); break;
        case CurveFilingKind::kArc: DbxUtils::WriteArc(filer, AcDbArc::cast(path)); break;
        case CurveFilingKind::kPolyline: DbxUtils::WritePolyline(filer, path); break;
        case CurveFilingKind::kPolyline3d: DbxUtils::writePolyLine3d(AcDb3dPolyline::cast(path), filer); break;
        default: break;
    }
}

/// The path of the kind read; null for a kind that files no path.
AcDbCurve* readPath(AcDbDwgFiler* filer) {
    Adesk::Int32 kind = static_cast<Adesk::Int32>(CurveFilingKind::kNone);
    filer->readInt32(&kind);
    AcDbCurve* path = nullptr;
    switch (static_cast<CurveFilingKind>(kind)) {
        case CurveFilingKind::kLine: DbxUtils::ReadLine(filer, path); break;
        case CurveFilingKind::kCircle: DbxUtils::ReadCircle(filer, path); break;
        case CurveFilingKind::kArc: DbxUtils::ReadArc(filer, path); break;
        case CurveFilingKind::kPolyline: DbxUtils::ReadPolyline(filer, path); break;
        case CurveFilingKind::kPolyline3d: {
            // The other readers hand back a curve through `path`, while this one fills a polyline
            // that already exists. The unique_ptr owns it until the fields are read.
            auto polyline = std::make_unique<AcDb3dPolyline>();
            DbxUtils::readPolyLine3d(polyline.get(), filer);
            path = polyline.release();
            break;
        }
        default: break;
    }
    return path;
}

void writeIds(AcDbDwgFiler* filer, const AcArray<AcDbObjectId>& ids) {
    // The count comes first even for an empty list: three ids are filed as 3 and then the ids,
    // none as a lone 0.
    filer->writeInt32(ids.length());
    for (const AcDbObjectId& id : ids) filer->writeSoftPointerId(id);
}

void readIds(AcDbDwgFiler* filer, AcArray<AcDbObjectId>& ids) {
    // The ids read replace those the list held, so reading into data already in use does not
    // double them.
    ids.removeAll();
    filing::readEach(filer, filing::readCount(filer), [&] {
        AcDbSoftPointerId id;
        // A failed read reports false before the append, so no unread id enters the list.
        if (filer->readSoftPointerId(&id) != Acad::eOk) return false;
        ids.append(id);
        return true;
    });
}

void readInt(AcDbDwgFiler* filer, int& value) {
    // Starts from the present value, so a read that stores nothing leaves the field as it was.
    Adesk::Int32 read = value;
    filer->readInt32(&read);
    value = read;
}

}  // namespace

void SteelComponentData::filerWriteString(const CString& text, AcDbDwgFiler* filer) {
    if (filer != nullptr) filer->writeString(text.str());
}

void SteelComponentData::filerReadString(CString& text, AcDbDwgFiler* filer) {
    // Cleared first, so that a null filer or a failed read gives an empty text and not the old
    // one.
    text = CString();
    if (filer == nullptr) return;
    std::wstring read;
    if (filer->readString(read) == Acad::eOk) text = CString(read.c_str(), static_cast<int>(read.size()));
}

Acad::ErrorStatus SteelComponentData::dwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eInvalidInput;
    filer->writeInt32(component_version);
    // With version 0 the record ends after this one number, and the caller gets eFilerError.
    if (component_version == 0) return Acad::eFilerError;
    ComponentDataField::dwgOutFields(filer);
    filer->writeInt32(component_id);
    filer->writeInt32(data_unit);
    for (const CString* text :
         {&project_name, &specification_GUID, &specification_name, &long_description_format, &short_description_format,
          &part_number_format, &tag_description_format, &table_name, &member}) {
        filerWriteString(*text, filer);
    }
    filer->writeInt32(system_mesure);
    filer->writeInt32(section_type);
    filer->writePoint3d(insertion_point);
    filer->writeVector3d(normal);
    // Hard pointers keep the layer and linetype from being purged while the member refers to them;
    // the soft pointers used for the ids below give no such protection.
    filer->writeHardPointerId(center_layer);
    filer->writeHardPointerId(center_line_type);
    filer->writeInt32(center_line_color);
    filer->writeInt32(pick_location);
    filer->writeBool(is_mirror);
    filer->writeDouble(rotate_angle);
    filer->writeInt32(center_line_pos);
    filer->writeDouble(offset_x);
    filer->writeDouble(offset_y);
    filer->writeInt32(neutral_axis_flag);
    writePath(filer, path_extrude);
    writeTypePart(filer);
    writeIds(filer, feature_ids);
    writeIds(filer, constraint_ids);
    writeIds(filer, connection_ids);
    filer->writeSoftPointerId(assembly_id);
    filer->writeInt32(part_type_in_assembly);
    return filer->filerStatus();
}

Acad::ErrorStatus SteelComponentData::dwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eInvalidInput;
    readInt(filer, component_version);
    // The writer refuses a data version of 0, so a record that holds one is refused too: its member is then kept as
    // it was read and the rest of the drawing saves.
    if (filing::good(filer) && component_version == 0) return Acad::eFilerError;
    ComponentDataField::dwgInFields(filer);
    readInt(filer, component_id);
    readInt(filer, data_unit);
    for (CString* text :
         {&project_name, &specification_GUID, &specification_name, &long_description_format, &short_description_format,
          &part_number_format, &tag_description_format, &table_name, &member}) {
        filerReadString(*text, filer);
    }
    readInt(filer, system_mesure);
    readInt(filer, section_type);
    filer->readPoint3d(&insertion_point);
    filer->readVector3d(&normal);
    AcDbHardPointerId layer, linetype;
    filer->readHardPointerId(&layer);
    filer->readHardPointerId(&linetype);
    center_layer = layer;
    center_line_type = linetype;
    readInt(filer, center_line_color);
    readInt(filer, pick_location);
    Adesk::Boolean mirror = is_mirror;
    filer->readBool(&mirror);
    is_mirror = mirror;
    filer->readDouble(&rotate_angle);
    readInt(filer, center_line_pos);
    filer->readDouble(&offset_x);
    filer->readDouble(&offset_y);
    readInt(filer, neutral_axis_flag);
    // The data owns its path, so the old one is freed before the pointer is replaced. Pointers to
    // it taken before a read are invalid afterwards.
    delete path_extrude;
    path_extrude = readPath(filer);
    // Relies on section_type, read above, to choose the part, and can set the filer to
    // eMakeMeProxy.
    readTypePart(filer);
    // After a failure the filer may not stand at the id lists, so they, the assembly id and the
    // part type keep their earlier values.
    if (filing::good(filer)) {
        readIds(filer, feature_ids);
        readIds(filer, constraint_ids);
        readIds(filer, connection_ids);
        AcDbSoftPointerId assembly;
        filer->readSoftPointerId(&assembly);
        assembly_id = assembly;
        readInt(filer, part_type_in_assembly);
    }
    // Runs after a failed read too, on whatever the fields then hold; the status returned below
    // tells the caller of the failure.
    CalculatedVectorForComponent();
    return filer->filerStatus();
}
