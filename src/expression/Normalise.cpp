#include <cmath>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

constexpr double kGcdTolerance = 1e-16;

bool hasDepthZero(const Text& s, const wchar_t* characters) {
    int depth = 0;
    for (const wchar_t c : s) {
        if (c == L'(') ++depth;
        if (c == L')') --depth;
        if (depth == 0 && contains(characters, c)) return true;
    }
    return false;
}

}  // namespace

double CExpression::GcdOfDoubles(double a, double b) {
    if (std::fabs(a - b) < kGcdTolerance) return a;
    if (!std::isfinite(a) || !std::isfinite(b) || std::fmin(a, b) < 1.0) return 1.0;
    // The remainder form of repeated subtraction: each remainder is what the subtractions would leave.
    double big = std::fmax(a, b), small = std::fmin(a, b);
    for (;;) {
        const double rest = std::fmod(big, small);
        if (rest < kGcdTolerance) return small;
        if (rest < 1.0) return 1.0;
        big = small;
        small = rest;
    }
}

// A factor as base and exponent. A factor that starts with '-' or holds '*' or '/' outside brackets is its own
// base: "2*x^2" is no power of "2*x".
struct PowerParts {
    Text base;
    Text exponent;
    bool own = false;
};

PowerParts CExpression::powerParts(const Text& s) {
    if (!contains(s, L'^')) return {s, L"1", false};
    if (startsWith(s, L'-') || hasDepthZero(s, L"*/")) return {s, L"1", true};
    for (size_t caret = s.find(L'^'); caret != Text::npos; caret = s.find(L'^', caret + 1)) {
        if (splitTerms(s).size() > 1) return {L"(" + s + L")", L"1", false};
        if (!balancedThrough(s, caret)) continue;
        Text exponent = s.substr(caret + 1);
        int depth = 0;
        for (wchar_t& c : exponent) {
            if (c == L'(') ++depth;
            if (c == L')') --depth;
            if (c == L'^' && depth == 0) c = L'*';
        }
        return {s.substr(0, caret), exponent, false};
    }
    return {s, L"1", false};
}

Text CExpression::rebuiltPower(const PowerParts& parts, Text exponent) {
    simplify(exponent);
    if (exponent == L"0") return L"1";
    if (exponent == L"1") return parts.base;
    const bool own = parts.own || startsWith(parts.base, L'-') || hasDepthZero(parts.base, L"*/");
    const Text base = own ? L"(" + parts.base + L")" : parts.base;
    if (exponent.find_first_of(L"+-*/^") != Text::npos) exponent = L"(" + exponent + L")";
    return base + L"^" + exponent;
}

static void addExponent(Text& e, const Text& more) {
    e += startsWith(more, L'-') ? more : L"+" + more;
}

void CExpression::mergePowers(Texts& list) {
    if (list.size() < 2) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const PowerParts parts = powerParts(list[i]);
        Text e = parts.exponent;
        for (size_t j = i + 1; j < list.size();) {
            const PowerParts other = powerParts(list[j]);
            if (other.base != parts.base) {
                ++j;
                continue;
            }
            addExponent(e, other.exponent);
            eraseAt(list, j);
        }
        list[i] = rebuiltPower(parts, e);
    }
}

void CExpression::cancelPowers(Texts& numerator, Texts& denominator) {
    for (size_t i = 0; i < numerator.size() && !denominator.empty(); ++i) {
        const PowerParts parts = powerParts(numerator[i]);
        Text e = parts.exponent;
        for (size_t j = 0; j < denominator.size();) {
            const PowerParts other = powerParts(denominator[j]);
            if (other.base != parts.base) {
                ++j;
                continue;
            }
            const Text& x = other.exponent;
            addExponent(e, startsWith(x, L'-') ? x.substr(1) : L"-" + x);
            eraseAt(denominator, j);
        }
        numerator[i] = rebuiltPower(parts, e);
    }
}
