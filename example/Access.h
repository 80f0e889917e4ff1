#pragma once

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

/// A straight stair 900 wide from the top of a platform down to the ground along `down`, rising `rise` in steps of
/// 175 with goings of 250: a stair assembly with two stringers and its treads. False when a part cannot be built.
bool addStair(const AcGePoint3d& top, const AcGeVector3d& down, double rise);

/// A fixed ladder from the ground up `height`, its side bars `across` apart by 450: a ladder assembly with its side
/// bars and rungs. False when a part cannot be built.
bool addLadder(const AcGePoint3d& foot, double height, const AcGeVector3d& across);

/// A guard rail 1100 high along the platform's edge from start to end: a handrail assembly with its posts, no more
/// than 1800 apart, a top rail and a knee rail. False when a part cannot be built.
bool addHandrail(const AcGePoint3d& start, const AcGePoint3d& end);

/// A grating floor `width` along x and `depth` along y from its corner, its top at the corner's level: a grating
/// assembly with its panel and the banding round it. False when a part cannot be built.
bool addGrating(const AcGePoint3d& corner, double width, double depth, double height);
