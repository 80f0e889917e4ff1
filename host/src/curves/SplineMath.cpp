#include "curves/SplineMath.h"

#include <algorithm>
#include <cmath>

namespace curves {
namespace {

int findSpan(const Nurbs& spline, double param) {
    const int last = static_cast<int>(spline.points.size()) - 1;
    if (param >= spline.knots[last + 1]) {
        int span = last;
        while (span > spline.degree && spline.knots[span] >= spline.knots[last + 1]) --span;
        return span;
    }
    if (param <= spline.knots[spline.degree]) return spline.degree;
    const auto upper = std::upper_bound(spline.knots.begin(), spline.knots.end(), param);
    return static_cast<int>(upper - spline.knots.begin()) - 1;
}

/// The non-zero basis functions at a parameter and their first two derivatives (`ders[k][j]` for N_{span-p+j}).
void basisDerivatives(const Nurbs& spline, int span, double param, std::vector<std::vector<double>>& ders) {
    const int p = spline.degree;
    const std::vector<double>& u = spline.knots;
    std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0));
    std::vector<double> left(p + 1), right(p + 1);
    ndu[0][0] = 1;
    for (int j = 1; j <= p; ++j) {
        left[j] = param - u[span + 1 - j];
        right[j] = u[span + j] - param;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    ders.assign(3, std::vector<double>(p + 1, 0));
    for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
    std::vector<std::vector<double>> a(2, std::vector<double>(p + 1, 0));
    for (int r = 0; r <= p; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1;
        for (int k = 1; k <= std::min(2, p); ++k) {
            double d = 0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk, j2 = r - 1 <= pk ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    double factor = p;
    for (int k = 1; k <= 2; ++k) {
        for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
        factor *= p - k;
    }
}

/// A square matrix whose row k has its non-zero entries in the columns k - lower to k + upper, held with room for
/// what row exchanges bring in: row k keeps the columns k - lower to k + lower + upper.
template <typename Real>
class BandMatrix {
public:
    BandMatrix(size_t size, size_t lower, size_t upper)
        : size_(size), lower_(lower), upper_(upper), width_(2 * lower + upper + 1), values_(size * width_, 0) {}

    Real& at(size_t row, size_t column) { return values_[row * width_ + column + lower_ - row]; }
    Real at(size_t row, size_t column) const { return values_[row * width_ + column + lower_ - row]; }

    /// Factors the matrix in place by Gaussian elimination with partial pivoting; false when it is singular. The
    /// steps are those of elimination on the full matrix, less those that would only add zeros; each multiplier is
    /// kept where it made its zero.
    bool factor() {
        pivots_.assign(size_, 0);
        for (size_t column = 0; column < size_; ++column) {
            const size_t last = std::min(size_ - 1, column + lower_);
            const size_t reach = std::min(size_ - 1, column + lower_ + upper_);
            size_t pivot = column;
            for (size_t row = column + 1; row <= last; ++row) {
                if (std::fabs(at(row, column)) > std::fabs(at(pivot, column))) pivot = row;
            }
            if (!(std::fabs(at(pivot, column)) >= 1e-14)) return false;
            pivots_[column] = pivot;
            if (pivot != column) {
                for (size_t k = column; k <= reach; ++k) std::swap(at(pivot, k), at(column, k));
            }
            for (size_t row = column + 1; row <= last; ++row) {
                const Real multiplier = at(row, column) / at(column, column);
                for (size_t k = column + 1; k <= reach; ++k) at(row, k) -= multiplier * at(column, k);
                at(row, column) = multiplier;
            }
        }
        return true;
    }

    /// Solves the factored system in place.
    void solve(std::vector<Real>& rhs) const {
        for (size_t column = 0; column < size_; ++column) {
            if (pivots_[column] != column) std::swap(rhs[pivots_[column]], rhs[column]);
            const size_t last = std::min(size_ - 1, column + lower_);
            for (size_t row = column + 1; row <= last; ++row) rhs[row] -= rhs[column] * at(row, column);
        }
        for (size_t row = size_; row-- > 0;) {
            const size_t reach = std::min(size_ - 1, row + lower_ + upper_);
            for (size_t k = row + 1; k <= reach; ++k) rhs[row] -= rhs[k] * at(row, k);
            rhs[row] /= at(row, row);
        }
    }

private:
    size_t size_, lower_, upper_, width_;
    std::vector<Real> values_;
    std::vector<size_t> pivots_;
};

/// The fit is worked in the widest floating type. Spaced unevenly, fit points make a system whose condition
/// reaches 10^8 at degree 5, which a solve in double passes on to the curve between the points as parts in ten
/// million: points along a line would come back off it, or walked at an uneven speed.
using Wide = long double;

/// The span of the clamped knots that holds the parameter: the last with its knot at or below it, short of the end.
int wideSpan(const std::vector<Wide>& knots, int degree, int count, Wide param) {
    if (param >= knots[count]) return count - 1;
    if (param <= knots[degree]) return degree;
    return static_cast<int>(std::upper_bound(knots.begin(), knots.end(), param) - knots.begin()) - 1;
}

/// The degree + 1 basis functions that are not zero at the parameter in the span, from N_{span - degree}, into
/// `values`; `left` and `right` are room for the work, each of degree + 1 entries.
void wideBasis(const std::vector<Wide>& knots, int degree, int span, Wide param, std::vector<Wide>& values,
               std::vector<Wide>& left, std::vector<Wide>& right) {
    values[0] = 1;
    for (int j = 1; j <= degree; ++j) {
        left[j] = param - knots[span + 1 - j];
        right[j] = knots[span + j] - param;
        Wide saved = 0;
        for (int r = 0; r < j; ++r) {
            const Wide share = values[r] / (right[r + 1] + left[j - r]);
            values[r] = saved + right[r + 1] * share;
            saved = left[j - r] * share;
        }
        values[j] = saved;
    }
}

/// Inserts a knot once (in homogeneous coordinates for a rational spline).
Nurbs insertKnot(const Nurbs& spline, double param) {
    const int p = spline.degree, k = findSpan(spline, param);
    const bool rational = !spline.weights.empty();
    Nurbs result;
    result.degree = p;
    result.knots = spline.knots;
    result.knots.insert(result.knots.begin() + k + 1, param);
    const int count = static_cast<int>(spline.points.size());
    auto weight = [&](int i) { return rational ? spline.weights[i] : 1.0; };
    for (int i = 0; i <= count; ++i) {
        Vec point;
        double w = 1;
        if (i <= k - p) {
            point = spline.points[i] * weight(i);
            w = weight(i);
        } else if (i >= k + 1) {
            point = spline.points[i - 1] * weight(i - 1);
            w = weight(i - 1);
        } else {
            const double alpha = (param - spline.knots[i]) / (spline.knots[i + p] - spline.knots[i]);
            point = spline.points[i] * (alpha * weight(i)) + spline.points[i - 1] * ((1 - alpha) * weight(i - 1));
            w = alpha * weight(i) + (1 - alpha) * weight(i - 1);
        }
        result.points.push_back(point * (1 / w));
        if (rational) result.weights.push_back(w);
    }
    return result;
}

}  // namespace

bool Nurbs::valid() const {
    if (degree < 1 || points.size() < static_cast<size_t>(degree) + 1) return false;
    if (knots.size() != points.size() + degree + 1) return false;
    if (!weights.empty() && weights.size() != points.size()) return false;
    if (std::any_of(weights.begin(), weights.end(), [](double w) { return !(w > 0); })) return false;
    if (!std::is_sorted(knots.begin(), knots.end())) return false;
    return knots[points.size()] > knots[degree];
}

void evaluate(const Nurbs& spline, double param, Vec result[3]) {
    const int p = spline.degree, span = findSpan(spline, param);
    std::vector<std::vector<double>> ders;
    basisDerivatives(spline, span, param, ders);
    const bool rational = !spline.weights.empty();
    Vec homogeneous[3];
    double weight[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j <= p; ++j) {
            const int index = span - p + j;
            const double w = rational ? spline.weights[index] : 1.0;
            homogeneous[k] = homogeneous[k] + spline.points[index] * (ders[k][j] * w);
            weight[k] += ders[k][j] * w;
        }
    }
    result[0] = homogeneous[0] * (1 / weight[0]);
    result[1] = (homogeneous[1] - result[0] * weight[1]) * (1 / weight[0]);
    result[2] = (homogeneous[2] - result[1] * (2 * weight[1]) - result[0] * weight[2]) * (1 / weight[0]);
}

std::optional<Nurbs> interpolate(const std::vector<Vec>& points, int degree) {
    const int n = static_cast<int>(points.size()) - 1;
    if (n < 1) return std::nullopt;
    const int p = std::clamp(degree, 1, n);
    // The points are taken as offsets from the first, so that where they lie, apart from their shape, passes
    // through no solve: the basis sums to one.
    std::vector<Wide> offsets[3];
    for (std::vector<Wide>& axis : offsets) axis.assign(n + 1, 0);
    for (int k = 0; k <= n; ++k) {
        offsets[0][k] = Wide(points[k].x) - points[0].x;
        offsets[1][k] = Wide(points[k].y) - points[0].y;
        offsets[2][k] = Wide(points[k].z) - points[0].z;
    }
    // A point that is not finite, or chords whose squares pass the largest double, leave no parameters.
    double length = 0;
    for (int k = 1; k <= n; ++k) length += distance(points[k], points[k - 1]);
    if (!(length > kZero) || !std::isfinite(length)) return std::nullopt;
    std::vector<Wide> chords(n + 1, 0);
    Wide total = 0;
    for (int k = 1; k <= n; ++k) {
        Wide square = 0;
        for (const std::vector<Wide>& axis : offsets) square += (axis[k] - axis[k - 1]) * (axis[k] - axis[k - 1]);
        chords[k] = std::sqrt(square);
        total += chords[k];
    }
    std::vector<Wide> params(n + 1, 0);
    for (int k = 1; k <= n; ++k) params[k] = params[k - 1] + chords[k] / total;
    params[n] = 1;
    std::vector<Wide> knots(n + p + 2, 0);
    for (int j = 1; j <= n - p; ++j) {
        Wide sum = 0;
        for (int i = j; i < j + p; ++i) sum += params[i];
        knots[j + p] = sum / p;
    }
    for (int i = n + 1; i <= n + p + 1; ++i) knots[i] = 1;
    // Row k holds the basis functions that are not zero at the k-th parameter: the columns span - p to span.
    std::vector<int> spans(n + 1);
    size_t lower = 0, upper = 0;
    for (int k = 0; k <= n; ++k) {
        spans[k] = wideSpan(knots, p, n + 1, params[k]);
        lower = std::max(lower, static_cast<size_t>(std::max(0, k - (spans[k] - p))));
        upper = std::max(upper, static_cast<size_t>(std::max(0, spans[k] - k)));
    }
    BandMatrix<Wide> matrix(n + 1, lower, upper);
    std::vector<Wide> basis(p + 1), left(p + 1), right(p + 1);
    for (int k = 0; k <= n; ++k) {
        wideBasis(knots, p, spans[k], params[k], basis, left, right);
        for (int j = 0; j <= p; ++j) matrix.at(k, spans[k] - p + j) = basis[j];
    }
    if (!matrix.factor()) return std::nullopt;
    for (std::vector<Wide>& axis : offsets) matrix.solve(axis);
    Nurbs spline;
    spline.degree = p;
    spline.knots.assign(knots.begin(), knots.end());
    spline.points.assign(n + 1, Vec{});
    for (int k = 0; k <= n; ++k) {
        spline.points[k] = {static_cast<double>(points[0].x + offsets[0][k]),
                            static_cast<double>(points[0].y + offsets[1][k]),
                            static_cast<double>(points[0].z + offsets[2][k])};
    }
    // Repeated end points of a fit of degree 1 leave a basis of 0 / 0, which no pivot test sees.
    const auto finite = [](const Vec& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!std::all_of(spline.points.begin(), spline.points.end(), finite)) return std::nullopt;
    return spline;
}

std::vector<Nurbs> splitNurbs(const Nurbs& spline, const std::vector<double>& requested) {
    Nurbs full = spline;
    const int p = spline.degree;
    // A cut a rounding error beside a knot would leave a span that narrow at a piece's end, whose control points
    // differ by less than their own rounding: the piece's end direction would be noise. Such a cut is the knot.
    const double slack = 1e-12 * std::max(1.0, spline.endParam() - spline.startParam());
    std::vector<double> cuts;
    for (double cut : requested) {
        const auto above = std::lower_bound(spline.knots.begin(), spline.knots.end(), cut);
        if (above != spline.knots.end() && *above - cut <= slack) cut = *above;
        if (above != spline.knots.begin() && cut - *(above - 1) <= slack) cut = *(above - 1);
        if (cut <= spline.startParam() || cut >= spline.endParam()) continue;
        if (cuts.empty() || cut > cuts.back()) cuts.push_back(cut);
    }
    for (double cut : cuts) {
        const int known = static_cast<int>(std::count(full.knots.begin(), full.knots.end(), cut));
        for (int i = known; i < p; ++i) full = insertKnot(full, cut);
    }
    std::vector<double> ends{full.startParam()};
    ends.insert(ends.end(), cuts.begin(), cuts.end());
    ends.push_back(full.endParam());
    std::vector<Nurbs> pieces;
    for (size_t k = 0; k + 1 < ends.size(); ++k) {
        const double from = ends[k], to = ends[k + 1];
        const auto lastAtFrom = std::upper_bound(full.knots.begin(), full.knots.end(), from) - full.knots.begin() - 1;
        const int first = static_cast<int>(lastAtFrom) - p;
        Nurbs piece;
        piece.degree = p;
        piece.knots.assign(p + 1, from);
        for (double knot : full.knots) {
            if (knot > from && knot < to) piece.knots.push_back(knot);
        }
        const size_t count = piece.knots.size();
        piece.knots.insert(piece.knots.end(), p + 1, to);
        for (size_t i = 0; i < count; ++i) {
            piece.points.push_back(full.points[first + i]);
            if (!full.weights.empty()) piece.weights.push_back(full.weights[first + i]);
        }
        pieces.push_back(piece);
    }
    return pieces;
}

Nurbs reversedNurbs(const Nurbs& spline) {
    Nurbs result = spline;
    std::reverse(result.points.begin(), result.points.end());
    std::reverse(result.weights.begin(), result.weights.end());
    const double sum = spline.knots.front() + spline.knots.back();
    const size_t m = spline.knots.size();
    for (size_t i = 0; i < m; ++i) result.knots[i] = sum - spline.knots[m - 1 - i];
    return result;
}

Nurbs nurbsOfPieces(const std::vector<Piece>& pieces) {
    Nurbs spline;
    spline.degree = 2;
    spline.knots = {0, 0, 0};
    double knot = 0;
    auto addBezier = [&](const Vec& middle, double weight, const Vec& end) {
        spline.points.push_back(middle);
        spline.weights.push_back(weight);
        spline.points.push_back(end);
        spline.weights.push_back(1);
        knot += 1;
        spline.knots.push_back(knot);
        spline.knots.push_back(knot);
    };
    for (const Piece& piece : pieces) {
        if (piece.degenerate()) continue;
        if (spline.points.empty()) {
            spline.points.push_back(piece.start);
            spline.weights.push_back(1);
        }
        if (!piece.arc) {
            addBezier((piece.start + piece.end) * 0.5, 1, piece.end);
            continue;
        }
        // Quarter turns or less: each is a rational quadratic with its middle point where the end tangents meet.
        const int parts = std::max(1, static_cast<int>(std::ceil(piece.sweep / (kPi / 2) - 1e-12)));
        const double step = piece.sweep / parts;
        for (int k = 0; k < parts; ++k) {
            const double middle = (k + 0.5) / parts, end = (k + 1.0) / parts;
            const Vec corner =
                piece.center + unit(piece.pointAt(middle) - piece.center) * (piece.radius / std::cos(step / 2));
            addBezier(corner, std::cos(step / 2), k + 1 == parts ? piece.end : piece.pointAt(end));
        }
    }
    // The last knot appears three times, like the first.
    if (!spline.knots.empty()) spline.knots.push_back(knot);
    return spline;
}

Vec SplineShape::pointAt(double param) const {
    Vec result[3];
    evaluate(spline_, std::clamp(param, startParam(), endParam()), result);
    return result[0];
}

Vec SplineShape::firstDeriv(double param) const {
    Vec result[3];
    evaluate(spline_, std::clamp(param, startParam(), endParam()), result);
    return result[1];
}

Vec SplineShape::secondDeriv(double param) const {
    Vec result[3];
    evaluate(spline_, std::clamp(param, startParam(), endParam()), result);
    return result[2];
}

std::vector<double> SplineShape::breaks() const {
    std::vector<double> result;
    for (double knot : spline_.knots) {
        if (knot >= startParam() && knot <= endParam() && (result.empty() || knot > result.back())) {
            result.push_back(knot);
        }
    }
    return result;
}

}  // namespace curves
