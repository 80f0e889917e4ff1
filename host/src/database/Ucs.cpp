#include "host/database/AcDbUcs.h"

#include "host/geometry/AcGeMatrix3d.h"

namespace {

AcGeMatrix3d& ucs() {
    static AcGeMatrix3d matrix;
    return matrix;
}

}  // namespace

int acdbUcs2Wcs(const ads_point from, ads_point to, int displacement) {
    const AcGeMatrix3d& matrix = ucs();
    if (displacement != 0) {
        AcGeVector3d vector(from[0], from[1], from[2]);
        vector.transformBy(matrix);
        to[0] = vector.x, to[1] = vector.y, to[2] = vector.z;
    } else {
        AcGePoint3d point(from[0], from[1], from[2]);
        point.transformBy(matrix);
        to[0] = point.x, to[1] = point.y, to[2] = point.z;
    }
    return RTNORM;
}

namespace host {

const AcGeMatrix3d& currentUcs() {
    return ucs();
}

bool setCurrentUcs(const AcGeMatrix3d& ucsToWorld) {
    if (ucsToWorld.isSingular()) return false;
    ucs() = ucsToWorld;
    return true;
}

}  // namespace host
