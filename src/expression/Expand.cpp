/*
 * Multiplies products and quotients out over sums, working on expression trees, and stores the
 * outcome as simplified text with its parsed tree. Expand parses the source, then expandNode and
 * expandOne build a new tree from the leaves up and leave their input untouched. distribute takes
 * ownership of two expanded operands and expands each partial product again, since multiplying can
 * expose further sums. Failures travel through m_error, so it has to be checked after an expansion
 * and before the tree is used.
 */
#include <vector>

#include "expression/Build.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;
using namespace expr::build;

namespace {

// The left spine of sums and differences of a tree, top first; `bottom` is the first operand that is none.
std::vector<const ExprNode*> sumSpine(const ExprNode* node, const ExprNode*& bottom) {
    std::vector<const ExprNode*> spine;
    while (isSumOrDifference(node)) {
        spine.push_back(node);
        node = node->left;
    }
    bottom = node;
    return spine;
}

}  // namespace

// The expansion of a product or quotient of two expanded operands; the operands are released.
ExprNode* CExpression::distribute(std::uint8_t op, ExprNode* u, ExprNode* v) {
    if (op == kOpProduct && isSumOrDifference(u) && isSumOrDifference(v)) {
        auto term = [&](const ExprNode* a, const ExprNode* c) {
            ExprNode* made = mul(cp(a), cp(c));
            ExprNode* expanded = expandNode(made);
            deleteTree(made);
            return expanded;
        };
        // Keeping u's operator outside and v's inside gets the signs right: (a-b)*(c-d) becomes
        // (a*c-a*d)-(b*c-b*d).
        ExprNode* result = makeNode(u->op, makeNode(v->op, term(u->left, v->left), term(u->left, v->right)),
                                    makeNode(v->op, term(u->right, v->left), term(u->right, v->right)));
        drop(u, v);
        return result;
    }
    const bool overLeft = isSumOrDifference(u);
    // A sum in the divisor cannot be split, so a/(b+c) stays whole. Here u and v become children
    // of the new node and must not be released.
    if (!overLeft && !(op == kOpProduct && isSumOrDifference(v))) return makeNode(op, u, v);
    const ExprNode* sum = overLeft ? u : v;
    const ExprNode* other = overLeft ? v : u;
    auto term = [&](const ExprNode* t) {
        ExprNode* made = overLeft ? makeNode(op, cp(t), cp(other)) : makeNode(op, cp(other), cp(t));
        ExprNode* expanded = expandNode(made);
        deleteTree(made);
        return expanded;
    };
    const ExprNode* bottom = nullptr;
    const std::vector<const ExprNode*> spine = sumSpine(sum, bottom);
    ExprNode* result = term(bottom);
    // Rebuilds from the innermost term outwards, so each operator keeps its own right operand:
    // (a-b+c)*d starts as a*d, then takes -b*d, then +c*d.
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) result = makeNode((*it)->op, result, term((*it)->right));
    drop(u, v);
    return result;
}

ExprNode* CExpression::expandOne(const ExprNode* node) {
    if (!node) return nullptr;
    switch (node->op) {
        case kOpNumber:
        case kOpVariable: return cp(node);
        case kOpProduct:
        case kOpQuotient: return distribute(node->op, expandNode(node->left), expandNode(node->right));
        case kOpPower: return pow(expandNode(node->left), expandNode(node->right));
        default: break;
    }
    if (isFunction(node->op)) return fn(node->op, expandNode(node->left));
    m_error = kExprBadExpression;
    return nullptr;
}

// Sums and differences along the left spine are walked by a loop: a long sum is as deep as it has terms.
ExprNode* CExpression::expandNode(const ExprNode* node) {
    const ExprNode* bottom = nullptr;
    const std::vector<const ExprNode*> spine = sumSpine(node, bottom);
    ExprNode* result = expandOne(bottom);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        result = makeNode((*it)->op, result, expandNode((*it)->right));
    return result;
}

ExprNode* CExpression::ExpandNode(ExprNode* node) {
    return expandNode(node);
}

void CExpression::Expand(CExpression& source, int maxLength) {
    m_error = 0;
    m_table = source.m_table;
    if (source.ParseText(0) != -1) {
        m_error = kExprBadExpression;
        return;
    }
    Text text;
    if (source.m_text.size() < static_cast<size_t>(maxLength)) {
        // Expanded before the old tree is deleted, because source may be this same object.
        ExprNode* expanded = expandNode(source.m_root);
        deleteTree(m_root);
        m_root = expanded;
        if (m_error != 0) {
            deleteTree(m_root);
            m_root = nullptr;
            return;
        }
        text = cleanSigns();
    } else {
        CExpression scratch = temporary();
        // Cuts off the closing null characters that setText appends, so they do not end up in a
        // chunk.
        for (const Text& chunk : splitLongText(source.m_text.substr(0, source.m_text.find(L'\0')), maxLength)) {
            if (scratch.setText(chunk, 0) != -1) m_error = kExprBadExpression;
            // expandNode reports through this object's m_error, not scratch's, so the check below
            // covers both parsing and expansion.
            ExprNode* expanded = m_error == 0 ? expandNode(scratch.m_root) : nullptr;
            deleteTree(m_root);
            m_root = expanded;
            if (m_error != 0) {
                deleteTree(m_root);
                m_root = nullptr;
                return;
            }
            const Text piece = cleanSigns();
            // Chunks are summands: "a*b" followed by "c" needs a plus, while "-c" brings its own
            // sign.
            text += !text.empty() && !piece.empty() && !isSign(piece[0]) ? L"+" + piece : piece;
        }
    }
    simplify(text);
    setText(text, 0);
}
