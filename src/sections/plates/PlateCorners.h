#pragma once

namespace plate {

/// Two of the four corners of a rectangular plate that share an edge; false for any index outside 0 to 3.
inline bool areNeighbourCorners(int first, int second) {
    if (first < 0 || first > 3 || second < 0 || second > 3 || first == second) return false;
    const int gap = first > second ? first - second : second - first;
    return gap == 1 || gap == 3;
}

}  // namespace plate
