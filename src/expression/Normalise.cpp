#include <cmath>
#include <vector>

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
// base: "2*x^2" is no power of "2*x". Powers read from the left, so a tower u^a^b is (u^a)^b; it counts as u^(a*b)
// only while every outer exponent is an integer, since (x^2)^0.5 is |x| and not x. A tower with another outer
// exponent keeps its lower floors as the base: x^2^0.5 is the power 0.5 of x^2.
struct PowerParts {
    Text base;
    Text exponent;
    bool own = false;
};

PowerParts CExpression::powerParts(const Text& s) {
    if (!contains(s, L'^')) return {s, L"1", false};
    if (startsWith(s, L'-') || hasDepthZero(s, L"*/")) return {s, L"1", true};
    if (splitTerms(s).size() > 1) return {L"(" + s + L")", L"1", false};
    // The carets outside brackets, each opening one floor of the tower. A minus after a caret negates all that
    // follows it: x^-2^3 is x^(-(2^3)), one floor.
    std::vector<size_t> carets;
    for (size_t caret = s.find(L'^'); caret != Text::npos; caret = s.find(L'^', caret + 1)) {
        if (!balancedThrough(s, caret)) continue;
        carets.push_back(caret);
        if (s[caret + 1] == L'-') break;
    }
    if (carets.empty()) return {s, L"1", false};
    const auto isInteger = [this](const Text& exponent) {
        CExpression scratch = temporary();
        if (scratch.setText(exponent, 0) != -1 || factorHoldsVariable(scratch.m_root)) return false;
        double value = 0.0;
        return scratch.Evaluate(value) == 0 && std::isfinite(value) && value == std::floor(value);
    };
    size_t first = 0;
    for (size_t k = carets.size() - 1; k > 0; --k) {
        const size_t end = k + 1 < carets.size() ? carets[k + 1] : s.size();
        if (!isInteger(s.substr(carets[k] + 1, end - carets[k] - 1))) {
            first = k;
            break;
        }
    }
    Text exponent = s.substr(carets[first] + 1);
    for (size_t k = first + 1; k < carets.size(); ++k) exponent[carets[k] - carets[first] - 1] = L'*';
    return {s.substr(0, carets[first]), exponent, false};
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
