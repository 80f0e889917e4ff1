#pragma once

class VantrelSteelComponent;

/// After a transform of a database-resident member: each of its connections that opens for write takes as its
/// start point the start (secondary position 0) or end (position 1) of the secondary member of each of its joints,
/// so that the last such joint decides. Joints whose secondary does not open, or with another position, are skipped.
void updateConnectionStartPoints(VantrelSteelComponent& member);
