#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"

/// How a profile is placed on its path before a sweep.
class HOST_API AcDbSweepOptions {
public:
    enum AlignOption {
        /// Profile and path as they are.
        kNoAlignment = 0,
        /// The profile turned square to the path's start and its base point moved there.
        kAlignSweepEntityToPath = 1,
        /// The profile's base point moved to the path's start, the profile not turned.
        kTranslateSweepEntityToPath = 2,
        /// The path moved so that it starts at the profile's base point.
        kTranslatePathToSweepEntity = 3,
    };

    AlignOption align() const { return align_; }
    void setAlign(AlignOption align) { align_ = align; }
    /// The point of the profile that alignment takes to the path; the profile's centre when unset.
    AcGePoint3d basePoint() const { return basePoint_; }
    void setBasePoint(const AcGePoint3d& point) {
        basePoint_ = point;
        hasBasePoint_ = true;
    }
    bool hasBasePoint() const { return hasBasePoint_; }
    /// Without banking the profile never turns about the path. With banking it would turn with the path's bends
    /// out of plane: on a path in one plane that changes nothing, and a sweep along any other fails with
    /// `eNotApplicable`.
    bool bank() const { return bank_; }
    void setBank(bool bank) { bank_ = bank; }
    /// When set, the swept body is checked as a whole and a sweep that crosses itself fails.
    bool checkIntersections() const { return checkIntersections_; }
    void setCheckIntersections(bool check) { checkIntersections_ = check; }

private:
    AlignOption align_ = kNoAlignment;
    AcGePoint3d basePoint_;
    bool hasBasePoint_ = false;
    bool bank_ = false;
    bool checkIntersections_ = false;
};
