/*
 * Rearranges a list of texts in place by testing pairs and exchanging them. sortFactors measures
 * both texts of a pair with featuresOf, and Pair turns the measures into yes-or-no rules.
 * exchangeTerms (mode 0) or exchangeFactors (other modes) then picks the rule that decides. Texts
 * with apostrophes tend to move forward in the first and back in the second.
 */
#include <cstdint>

#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

struct Features {
    bool primed, bracketed, sine, tangent, negative;
    std::uint32_t weight;
};

// Adds up the character codes, so texts with the same letters in another order weigh the same:
// "ab" and "ba" both give 195. Pair::tieRule exists for such ties.
std::uint32_t weightOf(const Text& text) {
    std::uint32_t sum = 0;
    for (const wchar_t c : text) sum += static_cast<std::uint16_t>(c);
    return sum;
}

Features featuresOf(const Text& s) {
    return {contains(s, L'\''), contains(s, L'('),   contains(s, L"sin"),
            contains(s, L"tg"), startsWith(s, L'-'), weightOf(s)};
}

// The tests on an ordered pair (a, b), a standing before b.
struct Pair {
    const Text& a;
    const Text& b;
    Features fa, fb;

    // Vetoes an exchange that would bring a bracketed b ahead of an a without brackets, or ahead
    // of a sine or tangent when b has none.
    bool blocked() const {
        return (!fa.bracketed && fb.bracketed) || (fa.sine && !fb.sine && fb.bracketed) ||
               (fa.tangent && !fb.tangent && fb.bracketed);
    }
    bool allowed() const { return !blocked(); }
    bool functionRank() const { return fa.bracketed && ((!fa.sine && fb.sine) || (!fa.tangent && fb.tangent)); }
    bool bracketRule() const {
        return fa.bracketed && (!fb.bracketed || (!fa.sine && fb.sine) || (!fa.tangent && fb.tangent));
    }
    bool tieRule() const {
        if (blocked()) return false;
        size_t k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
        // A text that has ended counts as 0 here, so a longer a compares greater than its own
        // prefix b.
        const std::uint32_t ca = k < a.size() ? a[k] : 0, cb = k < b.size() ? b[k] : 0;
        return ca > cb || (ca <= cb && functionRank());
    }
    // 1 when a has the longer run of apostrophes, -1 when b has, 0 when they are equal.
    int primeRuns() const {
        for (Text run = L"'";; run += L'\'') {
            const bool inA = contains(a, run), inB = contains(b, run);
            if (inA != inB) return inA ? 1 : -1;
            if (!inA) return 0;
        }
    }
};

bool exchangeTerms(const Pair& p) {
    if (!p.fa.primed && p.fb.primed) return p.allowed();
    if (p.fa.primed && !p.fb.primed) return false;
    if (p.fa.primed && p.fb.primed) {
        const int runs = p.primeRuns();
        if (runs > 0) return false;
        if (runs < 0) return p.allowed();
    }
    if (p.fa.negative && !p.fb.negative) return p.allowed();
    // A lighter b moves ahead here only when both start with the same character: "+a" (140) goes
    // before "+b" (141).
    if (p.fb.weight < p.fa.weight && p.a[0] == p.b[0]) return p.allowed();
    if (p.fa.weight != p.fb.weight || p.a == p.b) return p.bracketRule();
    return p.tieRule();
}

bool exchangeFactors(const Pair& p) {
    if (p.fa.primed && !p.fb.primed) return p.allowed();
    if (p.fa.primed && p.fb.primed) {
        const int runs = p.primeRuns();
        if (runs > 0) return true;
        if (runs < 0) return p.functionRank();
        if (p.fb.weight < p.fa.weight) return p.allowed();
        if (p.fb.weight == p.fa.weight) return p.a != p.b && p.tieRule();
        return p.functionRank();
    }
    if (!p.fa.primed && p.fb.weight < p.fa.weight && !p.fb.primed) return p.allowed();
    if (p.fb.weight == p.fa.weight && p.a != p.b) return p.tieRule();
    return p.bracketRule();
}

}  // namespace

// An exchange sort: the pair test is no strict weak order, and results depend on this exact sequence.
void CExpression::sortFactors(Texts& list, int mode) {
    if (list.size() < 2) return;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            // The measures are taken afresh for each pair because an exchange puts another text at
            // i. The pair refers to the list's own texts, so it must not be used after the swap.
            const Pair pair{list[i], list[j], featuresOf(list[i]), featuresOf(list[j])};
            if (mode == 0 ? exchangeTerms(pair) : exchangeFactors(pair)) std::swap(list[i], list[j]);
        }
}
