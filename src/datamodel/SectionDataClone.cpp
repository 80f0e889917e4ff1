/*
 * Carries the state of one section object over into another that already exists;
 * `SteelComponentData::clone()` creates the target and then calls it. Plain values are assigned or
 * go through setters, relation ids go through the add methods, and data fields and the path curve
 * are duplicated first. The member GUID is the one value that is made new.
 */
#include "SectionDataShared.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

void SteelComponentData::copyCloneData(SteelComponentData& target) const {
    target.section_type = section_type;
    target.component_version = component_version;
    target.system_mesure = system_mesure;
    target.data_unit = data_unit;
    target.normal = normal;
    // The source's direction and vertical are assigned after this call, so they replace whatever
    // it leaves in them.
    target.CalculatedVectorForComponent();
    target.direction = direction;
    target.vertical = vertical;

    target.long_description_format = long_description_format;
    target.short_description_format = short_description_format;
    target.tag_description_format = tag_description_format;
    target.part_number_format = part_number_format;
    target.center_line_color = center_line_color;
    target.center_layer = center_layer;
    target.center_line_type = center_line_type;
    target.member = member;
    target.specification_name = specification_name;
    target.specification_GUID = specification_GUID;
    target.table_name = table_name;

    target.set_pick_location(pick_location);
    target.center_line_pos = center_line_pos;
    target.set_insertion_point(insertion_point);
    target.component_id = component_id;
    target.assembly_id = assembly_id;
    // Ids the target already holds are skipped and stay in its list, so this merges rather than
    // replaces.
    for (const AcDbObjectId& id : constraint_ids) target.AddConstraint(id);
    target.part_type_in_assembly = part_type_in_assembly;

    AcArray<DataField*> duplicates;
    for (const DataField* field : get_steel_data()) {
        // Each field is cloned so that the two objects do not share one; null entries are dropped.
        if (field != nullptr) duplicates.append(field->clone());
    }
    target.SetDataFields(duplicates);
    for (const AcDbObjectId& id : connection_ids) target.assignIntoConnection(id);

    target.set_rotate_angle(rotate_angle);
    target.set_is_mirror(is_mirror);
    target.offset_x = offset_x;
    target.offset_y = offset_y;
    target.neutral_axis_flag = neutral_axis_flag;
    copyTypeData(target);
    // A source without a path leaves the target's path as it was. `release()` gives up the copy
    // here, so nothing in this method deletes it.
    if (path_extrude != nullptr) target.set_path_extrude(section::copyOf(path_extrude).release(), true);
    target.set_member_GUID(DbxUtils::GenerateGUID());
}
