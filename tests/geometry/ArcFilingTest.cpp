#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "host/curves/AcDbArc.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/geometry/DbxUtils.h"

// A filed arc is its centre, radius, normal and both angles; a radius that is not positive makes no arc, and the
// record is then refused as a whole.
TEST(ArcFiling, ARadiusThatIsNotPositiveRefusesTheRecord) {
    using Item = AcDbFilerItem;
    const double radii[] = {5, 0, -3.85e-31, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (const double radius : radii) {
        SCOPED_TRACE(radius);
        AcDbRecordingFiler filer;
        filer.append(Item::point3d(1, 2, 3));
        filer.append(Item::real(radius));
        filer.append(Item::vector3d(0, 0, 1));
        filer.append(Item::real(0));
        filer.append(Item::real(1.5));
        AcDbCurve* read = nullptr;
        DbxUtils::ReadArc(&filer, read);
        const std::unique_ptr<AcDbCurve> curve(read);
        if (radius == 5) {
            ASSERT_NE(AcDbArc::cast(curve.get()), nullptr);
            EXPECT_EQ(AcDbArc::cast(curve.get())->radius(), 5);
            EXPECT_EQ(filer.filerStatus(), Acad::eOk);
        } else {
            EXPECT_EQ(curve, nullptr);
            EXPECT_EQ(filer.filerStatus(), Acad::eMakeMeProxy);
        }
    }
}
