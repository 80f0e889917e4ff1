#include <cmath>
#include <map>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

bool isSquareOf(const ExprNode* node, std::uint8_t function) {
    return node && node->op == kOpPower && isNumber(node->right, 2.0) && node->left && node->left->op == function;
}

// Are a and b the squares of a sine and a cosine, in either order.
bool sineCosineSquares(const ExprNode* a, const ExprNode* b) {
    return (isSquareOf(a, SIN) && isSquareOf(b, COS)) || (isSquareOf(a, COS) && isSquareOf(b, SIN));
}

// The highest k of at most `limit` whose key "#k" occurs in the text, or -1.
int highestKeyIn(const Text& text, int limit) {
    int highest = -1;
    for (size_t at = text.find(L'#'); at != Text::npos; at = text.find(L'#', at + 1)) {
        long long value = 0;
        for (size_t i = at + 1; i < text.size() && isDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - L'0');
            if (value > limit) break;
            if (value > highest) highest = static_cast<int>(value);
            // A key has no leading zero: "#0" is the only one that starts with 0.
            if (value == 0) break;
        }
    }
    return highest;
}

}  // namespace

// The working values of one call of SplitFactors.
struct FactorSplit {
    CExpression& self;
    Texts& numerator;
    Texts& denominator;
    std::map<Text, Text> placeholders;
    int counter = 0;

    Text newPlaceholder(const Text& content) {
        Text key = L"#" + std::to_wstring(counter++);
        placeholders[key] = content;
        return key;
    }

    bool numeric(const ExprNode* root) {
        if (!root) return true;
        return !isVariable(root) && !isVariable(root->left) && !isVariable(root->right) &&
               !self.HasVariable(root->left) && !self.HasVariable(root->right);
    }

    // The text that stands for the bracket from `open` to `close` of `term`.
    Text bracket(const Text& term, size_t open, size_t close) {
        Text content = term.substr(open + 1, close - open - 1);
        self.simplify(content);
        CExpression scratch = self.temporary();
        if (scratch.setText(content, 0) != -1) {
            self.m_error = kExprBadExpression;
            return newPlaceholder(content);
        }
        if (!numeric(scratch.m_root)) return newPlaceholder(content);
        double value = 0.0;
        if (scratch.Evaluate(value) != 0) self.m_error = scratch.m_error;
        const Text number = self.numberText(value);
        const wchar_t before = open > 0 ? term[open - 1] : L'\0';
        const wchar_t after = close + 1 < term.size() ? term[close + 1] : L'\0';
        if (open == 0 && !(value < 0 && after == L'^')) return number;
        if ((before == L'*' || before == L'/' || before == L'^') && value >= 0) return number;
        return newPlaceholder(number);
    }

    void abstractBrackets(Text& term) {
        for (size_t open = term.find(L'('); open != Text::npos; open = term.find(L'(')) {
            const size_t close = closingBracket(term, open);
            const Text replacement = bracket(term, open, close);
            term.replace(open, std::min(close, term.size() - 1) - open + 1, replacement);
        }
    }

    void cut(const Text& term) {
        Text rest = L"*" + term;
        Texts pieces;
        while (!rest.empty()) {
            size_t i = rest.find_first_of(L"*/", 1);
            if (i == Text::npos) i = rest.size();
            pieces.push_back(rest.substr(0, i));
            rest.erase(0, i);
        }
        for (const Text& piece : pieces) (piece[0] == L'/' ? denominator : numerator).push_back(piece.substr(1));
    }

    // What a bracket of the form A - P^2 - Q^2 stands for, or empty when it has another form.
    Text minusSquares(const ExprNode* root, bool whole) {
        const ExprNode* inner = root->left;
        if (root->op != kOpDifference || !inner || inner->op != kOpDifference) return {};
        if (!sineCosineSquares(inner->right, root->right)) return {};
        if (!self.compareTrees(inner->right->left->left, root->right->left->left)) return {};
        const ExprNode* a = inner->left;
        if (self.printTree(a) == L"0") return whole ? L"-1" : L"(-1)";
        if (self.HasVariable(a)) return L"(" + self.printTree(a) + L"-1)";
        const double w = self.EvaluateNode(const_cast<ExprNode*>(a)) - 1.0;
        const Text number = self.numberText(w);
        return whole && w >= 0 ? number : L"(" + number + L")";
    }

    // What stands for a placeholder. Inside a longer factor a replacement is bracketed, so that "exp#0" reads
    // exp(1) and not the name exp1.
    Text restored(const Text& content, bool whole) {
        const Text bracketed = L"(" + content + L")";
        CExpression scratch = self.temporary();
        if (scratch.setText(bracketed, 0) != -1) return bracketed;
        const ExprNode* root = scratch.m_root;
        if (root->op == kOpSum && sineCosineSquares(root->left, root->right)) {
            const bool same = self.compareTrees(root->left->left->left, root->right->left->left);
            return !same ? bracketed : whole ? L"1" : L"(1)";
        }
        const Text replaced = minusSquares(root, whole);
        return replaced.empty() ? bracketed : replaced;
    }

    // Keys are replaced from the highest down, since "#1" is a part of "#12". Only keys that occur in the factor
    // are looked at: a product of many factors would otherwise try every key for every factor.
    void restore(Text& factor) {
        for (int k = highestKeyIn(factor, counter - 1); k >= 0; k = highestKeyIn(factor, k - 1)) {
            const Text key = L"#" + std::to_wstring(k);
            const auto found = placeholders.find(key);
            if (found != placeholders.end()) replaceAll(factor, key, restored(found->second, factor == key));
        }
    }

    void spreadDenominator() {
        for (size_t k = 0; k < denominator.size();) {
            const Text d = denominator[k];
            const auto found = placeholders.find(d);
            if (found != placeholders.end() && (contains(found->second, L'*') || contains(found->second, L'/')) &&
                self.splitTerms(found->second).size() == 1) {
                Texts innerNumerator, innerDenominator;
                const Text content = found->second;
                placeholders.erase(found);
                self.splitFactors(content, innerNumerator, innerDenominator);
                eraseAt(denominator, k);
                denominator.insert(denominator.end(), innerNumerator.begin(), innerNumerator.end());
                numerator.insert(numerator.end(), innerDenominator.begin(), innerDenominator.end());
                continue;
            }
            restore(denominator[k]);
            ++k;
        }
    }
};

void CExpression::splitFactors(const Text& input, Texts& numerator, Texts& denominator) {
    numerator.clear();
    denominator.clear();
    FactorSplit split{*this, numerator, denominator, {}, 0};
    Text term = input;
    if (startsWith(term, L'-')) {
        term.erase(0, 1);
        numerator.push_back(L"-1");
    } else if (startsWith(term, L'+')) {
        term.erase(0, 1);
    }
    split.abstractBrackets(term);
    split.cut(term);
    for (Text& factor : numerator) split.restore(factor);
    split.spreadDenominator();
    if (m_error == 0)
        for (const Text& d : denominator)
            if (d == L"0") {
                m_error = kExprSingular;
                break;
            }
    applyDoubleAngleRule(numerator, denominator);
}
