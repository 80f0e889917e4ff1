#pragma once

// The haunch of a random haunched wide flange, drawn and keyed alike wherever members are built of one.

#include "trials/Trials.h"

namespace trials {

/// A haunched wide flange's depths at its start, in the haunch and at its end, and the lengths of the straight
/// stretch at either end and of the slope beside it.
struct Haunch {
    double startDepth = 0, haunchDepth = 0, endDepth = 0;
    double startLength = 0, startSlope = 0, endLength = 0, endSlope = 0;
};

/// Depths in [least, most), and stretches and slopes that leave a stretch of the haunch depth between the slopes of
/// a member `length` long.
inline Haunch randomHaunch(Random& r, double least, double most, double length) {
    Haunch h;
    h.startDepth = r.uniform(least, most);
    h.haunchDepth = r.uniform(least, most);
    h.endDepth = r.uniform(least, most);
    h.startLength = length * r.uniform(0, 0.2);
    h.startSlope = length * r.uniform(0.05, 0.25);
    h.endLength = length * r.uniform(0, 0.2);
    h.endSlope = length * r.uniform(0.05, 0.25);
    return h;
}

/// The keys of a haunched wide flange of the haunch, flanges and web, as a list of {key, value}.
template <class KeyList>
KeyList haunchedWideFlangeKeys(const Haunch& h, double top, double topFlange, double bottom, double bottomFlange,
                               double web) {
    return KeyList{{L"DS", h.startDepth},     {L"DH", h.haunchDepth}, {L"DE", h.endDepth},       {L"LS", h.startLength},
                   {L"GRADST", h.startSlope}, {L"LE", h.endLength},   {L"GRADED", h.endSlope},   {L"BF_TOP", top},
                   {L"TF_TOP", topFlange},    {L"BF_BOT", bottom},    {L"TF_BOT", bottomFlange}, {L"TW", web}};
}

}  // namespace trials
