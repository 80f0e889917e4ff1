/*
 * Computes the number an expression tree stands for, or the joined text of a chain of sums.
 * Evaluate() clears m_error, sets Pi and has Combined walk the tree, passing a value together with
 * the last error up from operand to operator. EvaluateNode() copies that error into m_error, so a
 * caller can get a number and an error at once. Long texts are cut by splitLongText() and their
 * chunk values added; the derivatives use the same cutting.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "expression/Interop.h"
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

constexpr double kPi = 3.141592653589793;
// Evaluate() uses this both as the length from which a text is valued in chunks and as the chunk
// limit.
constexpr size_t kLongText = 35000;

// A value and the last error met while computing it (0 when none).
struct Outcome {
    double value = 0.0;
    int error = 0;
};

double functionValue(std::uint8_t op, double x, int& error) {
    // Close to a pole the value is -x, with kExprSingular. The quotient is worked out before this
    // test, so an infinite one can arise but is then discarded.
    auto singular = [&](double pole, double value) {
        if (std::fabs(pole) > kSingular) return value;
        error = kExprSingular;
        return -x;
    };
    switch (op) {
        case SIN: return std::sin(x);
        case COS: return std::cos(x);
        case EXP: return std::exp(x);
        case SQRT: return x < 0 ? (error = kExprDomain, 0.0) : std::sqrt(x);
        case LN: return x <= 0 ? (error = kExprDomain, 0.0) : std::log(x);
        case TG: return singular(std::cos(x), std::tan(x));
        case CTG: return singular(std::sin(x), std::cos(x) / std::sin(x));
        case ASIN: return std::asin(x);
        case ACOS: return std::acos(x);
        case ATG: return std::atan(x);
        case ACTG: return 1.5707963267948966 - std::atan(x);
        case SINH: return std::sinh(x);
        case COSH: return std::cosh(x);
        case TGH: return singular(std::cosh(x), std::tanh(x));
        case CTGH: return singular(std::sinh(x), std::cosh(x) / std::sinh(x));
        default: return 0.0;
    }
}

// Combines two operand outcomes in the evaluation order: right before left for '+' and '*', the
// denominator first for '/', left before right otherwise. The later error wins.
Outcome combine(std::uint8_t op, Outcome left, Outcome right) {
    Outcome out;
    const bool leftLast = op == kOpSum || op == kOpProduct || op == kOpQuotient;
    // With y unknown, ln(-1)+y reports the domain error of the left operand, while ln(-1)-y
    // reports the unknown variable on the right.
    out.error = leftLast ? (left.error ? left.error : right.error) : (right.error ? right.error : left.error);
    switch (op) {
        case kOpSum: out.value = left.value + right.value; break;
        case kOpDifference: out.value = left.value - right.value; break;
        case kOpProduct: out.value = left.value * right.value; break;
        case kOpPower: out.value = std::pow(left.value, right.value); break;
        default:
            // A divisor within kSingular of zero counts as zero, and this error replaces one from
            // the operands.
            if (std::fabs(right.value) <= kSingular) {
                out.error = kExprSingular;
                out.value = -left.value;
            } else {
                out.value = left.value / right.value;
            }
            break;
    }
    return out;
}

}  // namespace

struct CExpression::Combined {
    CExpression& self;

    Outcome leaf(const ExprNode* node) {
        Outcome out;
        if (!node || node->op == kOpNone) {
            out.error = kExprBadExpression;
        } else if (node->op == kOpNumber) {
            out.value = node->value;
        } else if (isFunction(node->op)) {
            const Outcome argument = of(node->left);
            // The argument's error stays unless functionValue() sets one of its own.
            out.error = argument.error;
            out.value = functionValue(node->op, argument.value, out.error);
        } else if (CValue* entry = self.lookup(node->name)) {
            out.value = entry->GetValue();
        } else {
            out.error = kExprUnknownVariable;
        }
        return out;
    }

    // Walks the left spine by a loop; only right operands and function arguments recurse.
    Outcome of(const ExprNode* node) {
        std::vector<const ExprNode*> spine;
        while (node && isBinary(node->op)) {
            spine.push_back(node);
            node = node->left;
        }
        Outcome value = leaf(node);
        // The innermost operator comes last in the spine, hence the reverse order: 2-3-4 starts
        // with 2, goes to -1 and ends at -5.
        for (auto it = spine.rbegin(); it != spine.rend(); ++it) value = combine((*it)->op, value, of((*it)->right));
        return value;
    }
};

double CExpression::EvaluateNode(ExprNode* node) {
    Combined walk{*this};
    const Outcome out = walk.of(node);
    // Only an actual error is written, so one from an earlier call survives; callers clear m_error
    // before they start.
    if (out.error != 0) m_error = out.error;
    return out.value;
}

int CExpression::Evaluate(double& result) {
    m_error = 0;
    result = 0.0;
    if (!m_root) return kExprNoTree;
    // Set anew on each evaluation, which overrides a value a caller gave to Pi.
    setVariable(L"Pi", kPi);
    if (m_text.size() < kLongText) {
        result = EvaluateNode(m_root);
        return m_error;
    }
    CExpression chunkExpression = temporary();
    // Only the text before the first NUL counts. The chunk trees are walked by this object, so
    // variables are looked up here and errors gather in its m_error; a chunk that does not parse
    // ends the sum with 0.
    for (const Text& chunk : splitLongText(m_text.substr(0, m_text.find(L'\0')), static_cast<int>(kLongText))) {
        if (chunkExpression.setText(chunk, 0) != -1) {
            m_error = kExprBadExpression;
            result = 0.0;
            break;
        }
        result += EvaluateNode(chunkExpression.m_root);
    }
    return m_error;
}

Text CExpression::evaluateTextNode(const ExprNode* node) {
    Text out;
    std::vector<const ExprNode*> spine;
    // Only sums join texts. The left spine is walked by a loop, and the right operands are then
    // appended in reading order.
    while (node && node->op == kOpSum) {
        spine.push_back(node);
        node = node->left;
    }
    if (node && node->op == kOpNone) {
        m_error = kExprBadExpression;
    } else if (node) {
        if (CValue* entry = lookup(node->name)) {
            out = toText(entry->GetString());
        } else {
            out = formatShortest(node->value);
        }
    }
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) out += evaluateTextNode((*it)->right);
    return out;
}

int CExpression::EvaluateText(CString& result) {
    m_error = 0;
    result = CString();
    if (!m_root) {
        m_error = kExprNoTree;
        return m_error;
    }
    result = toCString(evaluateTextNode(m_root));
    return m_error;
}

// Cuts only at a binary sign at bracket depth 0, so that the chunk values add up to the value of the text.
Texts CExpression::splitLongText(const Text& text, int maxLength) {
    const size_t limit = static_cast<size_t>(maxLength < 1 ? 1 : maxLength);
    std::vector<int> depth(text.size() + 1, 0);  // depth[k]: open brackets among the first k characters
    for (size_t k = 0; k < text.size(); ++k)
        depth[k + 1] = depth[k] + (text[k] == L'(' ? 1 : 0) - (text[k] == L')' ? 1 : 0);
    auto cuttable = [&](size_t start, size_t i) {
        // The sign must be at the bracket depth of the chunk's start and must follow an operand.
        // In 2*-3 or 2 - -3 the sign before the 3 belongs to the number, and a cut there would
        // change the value.
        const size_t at = start + i;
        if (!isSign(text[at]) || depth[at + 1] != depth[start]) return false;
        size_t before = at - 1;  // blanks between an operator and the sign count for nothing
        while (before > start && text[before] == L' ') --before;
        return !isOperator(text[before]) && text[before] != L'(';
    };
    Texts chunks;
    size_t start = 0;
    while (text.size() - start > limit) {
        const size_t length = text.size() - start;
        size_t reach = limit, cut = 0;
        // Looks for the last possible cut within the limit, and doubles the reach when there is
        // none, so a chunk can be longer than maxLength. Without any cut in reach the rest stays
        // in one piece.
        while (cut == 0) {
            for (size_t i = reach; i >= 1 && cut == 0; --i)
                if (cuttable(start, i)) cut = i;
            if (cut == 0 && (reach *= 2) >= length) break;
        }
        if (cut == 0) break;
        chunks.push_back(text.substr(start, cut));
        // A plus is dropped and a minus stays with the next chunk: with limit 3, a-b+c gives a-b
        // and c, while a+b-c gives a+b and -c.
        start += text[start + cut] == L'+' ? cut + 1 : cut;
    }
    chunks.push_back(text.substr(start));
    return chunks;
}
