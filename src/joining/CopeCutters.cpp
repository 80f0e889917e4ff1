// The round, tapered, haunched, wall and plate cutters of the cope operation. Until they are built these
// cutters give no outline, so coping against them gives no surface and no solid.

#include "joining/CopeWork.h"

namespace cope {

void buildCircleOutlines(CopeWork& /*work*/) {}
void buildStationLists(CopeWork& /*work*/) {}
void runLoftedTail(CopeWork& /*work*/) {}
void buildPlateSurface(CopeWork& /*work*/) {}
void buildBaseOrEndPlateSurface(CopeWork& /*work*/) {}

}  // namespace cope
