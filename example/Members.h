#pragma once

#include <memory>
#include <string>

#include "host/curves/AcDbCurve.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/entities/VantrelSteelComponent.h"

/// Steel weighs 7850 kg per cubic metre, concrete 2400; lengths are millimetres.
constexpr double kSteelDensity = 7850e-9;
constexpr double kConcreteDensity = 2400e-9;

using Member = std::unique_ptr<VantrelSteelComponent>;

/// A member of the section type along the path, its section centred on the path, with its piece mark, its
/// catalogue name and the density of its material. Null when the path has no length.
Member memberAlong(SectionType type, AcDbCurve* path, const std::wstring& mark, const std::wstring& size,
                   double density = kSteelDensity);
/// The same along the straight line from start to end.
Member memberBetween(SectionType type, const AcGePoint3d& start, const AcGePoint3d& end, const std::wstring& mark,
                     const std::wstring& size, double density = kSteelDensity);

/// An I section of the depth and flange width, with its flange and web thicknesses.
void setWideFlange(VantrelSteelComponent& member, double depth, double width, double flange, double web);
/// A channel of the depth and flange width, with its flange and web thicknesses.
void setChannel(VantrelSteelComponent& member, double depth, double width, double flange, double web);
/// An equal-leg angle.
void setAngle(VantrelSteelComponent& member, double leg, double thickness);
/// A square hollow section.
void setSquareTube(VantrelSteelComponent& member, double side, double wall);

/// The piece mark that the member carries as its user attribute "MARK"; empty without one.
std::wstring markOf(const VantrelSteelComponent& member);

/// Cuts the end of the member that meets the other back around the other's section, with the gap all round.
/// False, the body as it was, when the members do not meet or a cut fails.
bool copeAgainst(VantrelSteelComponent& member, VantrelSteelComponent& other, double gap);

/// Builds the member's body unless it has one, and appends the member to model space of the working drawing, giving
/// its id when asked. False when either fails; the member is then deleted.
bool addToDrawing(Member member, AcDbObjectId* id = nullptr);
