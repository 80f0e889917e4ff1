#include <map>
#include <utility>
#include <vector>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

// Cuts at every sign at bracket depth 0 after the first character. Text after an unmatched '(' is the last term.
Texts cutTerms(const Text& text) {
    Texts terms;
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'(') ++depth;
        if (c == L')') --depth;
        if (isSign(c) && depth == 0 && i > start) {
            terms.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    if (start < text.size()) terms.push_back(text.substr(start));
    return terms;
}

bool isWrapped(const Text& term) {
    return term.size() > 2 && term[1] == L'(' && closingBracket(term, 1) == term.size() - 1;
}

Texts splitTermsAt(const Text& input, int nesting) {
    if (input.empty()) return {L"0"};
    const Text text = isSign(input[0]) ? input : L"+" + input;
    Texts terms = cutTerms(text);
    if (nesting >= CExpression::kMaxNesting) return terms;
    // An unwrapped term is marked, not erased, so that a long sum of bracketed terms is split in linear time;
    // its terms go to the end of the list and are examined in their turn.
    std::vector<bool> unwrapped;
    for (size_t k = 0; k < terms.size(); ++k) {
        if (!isWrapped(terms[k])) continue;
        unwrapped.resize(terms.size(), false);
        unwrapped[k] = true;
        const wchar_t sign = terms[k][0];
        Text content = terms[k].substr(2, terms[k].size() - 3);
        replaceRepeat(content, L"+-", L"-");
        replaceRepeat(content, L"++", L"+");
        replaceRepeat(content, L"-+", L"-");
        replaceRepeat(content, L"--", L"+");
        Texts inner = splitTermsAt(content, nesting + 1);
        if (sign == L'-')
            for (Text& term : inner) {
                if (startsWith(term, L'+')) {
                    term[0] = L'-';
                } else if (startsWith(term, L'-')) {
                    term[0] = L'+';
                }
            }
        terms.insert(terms.end(), inner.begin(), inner.end());
    }
    if (unwrapped.empty()) return terms;
    unwrapped.resize(terms.size(), false);
    Texts kept;
    for (size_t k = 0; k < terms.size(); ++k)
        if (!unwrapped[k]) kept.push_back(std::move(terms[k]));
    return kept;
}

}  // namespace

Texts CExpression::splitTerms(const Text& text) {
    return splitTermsAt(text, 0);
}
