// What the program reads back from a drawing: the member table, the proxies and the picture.

#include <cstdio>
#include <map>
#include <memory>

#include "Example.h"
#include "Members.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbProxy.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/graphics/AcGiPicture.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

/// The ids of the entities of model space, in drawing order.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase& drawing) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    // A drawing whose tables cannot be opened gives an empty list, so callers then do nothing
    // rather than report an error.
    if (drawing.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus status = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    // The table is closed before the status is tested, so that it does not stay open when model
    // space cannot be opened.
    table->close();
    if (status != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (space->newIterator(iterator) == Acad::eOk) {
        // The pointer owns the iterator and belongs to the loop, so the iterator is deleted before
        // the record it walks is closed.
        for (std::unique_ptr<AcDbBlockTableRecordIterator> walk(iterator); !walk->done(); walk->step()) {
            AcDbObjectId id;
            if (walk->getEntityId(id) == Acad::eOk) ids.push_back(id);
        }
    }
    space->close();
    return ids;
}

// Answers 0 when the mass properties cannot be computed; such a member keeps its row in the table,
// with no volume and no weight.
double volumeOf(const AcDb3dSolid& solid) {
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != Acad::eOk) return 0;
    return volume;
}

}  // namespace

std::vector<MemberRow> rebuildMembers(AcDbDatabase& drawing) {
    std::vector<MemberRow> rows;
    // The ids are collected first, so model space is closed again before a member is opened for
    // write.
    for (const AcDbObjectId& id : modelSpace(drawing)) {
        // Write access is needed because the body is replaced below. Entities that do not open as
        // this class, such as grid axes, are skipped.
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (!member) continue;
        SteelComponentData* data = member->get_steel_data_for_write();
        if (data == nullptr) continue;
        // A drawing keeps a member's data and body; the body is made again from the data, so cuts are not kept.
        member->updateSolid();
        MemberRow row;
        row.mark = markOf(*member);
        row.section = data->get_member().GetString();
        row.length = data->getLength();
        row.volume = volumeOf(*member);
        // The density is in kg per cubic millimetre: 1,000,000 mm3 of steel at 7850e-9 weighs 7.85
        // kg.
        row.weight = row.volume * data->get_density_material();
        rows.push_back(row);
    }
    return rows;
}

std::vector<ProxyRow> proxiesOf(AcDbDatabase& drawing) {
    std::vector<ProxyRow> rows;
    for (const AcDbObjectId& id : modelSpace(drawing)) {
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        if (!proxy) continue;
        const std::wstring name = proxy->originalClassName();
        auto row = std::find_if(rows.begin(), rows.end(), [&](const ProxyRow& r) { return r.className == name; });
        // The iterator is taken from the insertion, since growing the vector invalidates the old
        // one. A new row starts at 0 and the increment below counts its first proxy, so three
        // proxies of one class make one row with 3. The notice is that of the first.
        if (row == rows.end()) row = rows.insert(rows.end(), {name, 0, proxy->proxyNotice()});
        ++row->count;
    }
    return rows;
}

bool writePicture(AcDbDatabase& drawing, const std::wstring& fileName, std::wstring& error) {
    AcGiRecordingViewportDraw picture;
    picture.setKeepBodies(true);
    for (const AcDbObjectId& id : modelSpace(drawing)) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        picture.display(entity);
        // The entity is closed, not deleted: it still belongs to the drawing.
        entity->close();
    }
    return acgiWriteIsometricPicture(picture.primitives(), fileName, error);
}

void printMembers(const std::vector<MemberRow>& rows) {
    std::printf("%-6s %-20s %12s %14s %12s\n", "mark", "section", "length mm", "volume dm3", "weight kg");
    double volume = 0, weight = 0;
    for (const MemberRow& row : rows) {
        // A cubic decimetre is 1e6 cubic millimetres, so 2,500,000 mm3 prints as 2.500. The wide
        // strings are converted by the current locale, which main sets.
        std::printf("%-6ls %-20ls %12.1f %14.3f %12.1f\n", row.mark.c_str(), row.section.c_str(), row.length,
                    row.volume / 1e6, row.weight);
        volume += row.volume;
        weight += row.weight;
    }
    // The number of members stands in the section column. The sums come from unrounded values, so
    // they can differ slightly from the sum of the printed rows.
    std::printf("%-6s %-20zu %12s %14.3f %12.1f\n", "total", rows.size(), "", volume / 1e6, weight);
}

void printProxies(const std::vector<ProxyRow>& rows) {
    std::printf("%-32s %6s  %s\n", "proxy of class", "count", "notice");
    for (const ProxyRow& row : rows)
        std::printf("%-32ls %6d  %ls\n", row.className.c_str(), row.count, row.notice.c_str());
}
