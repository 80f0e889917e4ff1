#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

namespace expr {
namespace {

struct Keyword {
    std::uint8_t code;
    const wchar_t* name;
    const wchar_t* upperName;
};

constexpr std::array<Keyword, 15> kKeywords{{
    {SIN, L"sin", L"SIN"},
    {COS, L"cos", L"COS"},
    {EXP, L"exp", L"EXP"},
    {SQRT, L"sqrt", L"SQRT"},
    {LN, L"ln", L"LN"},
    {TG, L"tg", L"TG"},
    {CTG, L"ctg", L"CTG"},
    {ASIN, L"asin", L"ASIN"},
    {ACOS, L"acos", L"ACOS"},
    {ATG, L"atg", L"ATG"},
    {ACTG, L"actg", L"ACTG"},
    {SINH, L"sinh", L"SINH"},
    {COSH, L"cosh", L"COSH"},
    {TGH, L"tgh", L"TGH"},
    {CTGH, L"ctgh", L"CTGH"},
}};

}  // namespace

bool isFunction(std::uint8_t op) {
    return op >= SIN && op <= CTGH;
}

bool isBinary(std::uint8_t op) {
    return op == kOpSum || op == kOpDifference || op == kOpProduct || op == kOpQuotient || op == kOpPower;
}

const wchar_t* operatorName(std::uint8_t op) {
    switch (op) {
        case kOpProduct: return L"*";
        case kOpSum: return L"+";
        case kOpDifference: return L"-";
        case kOpQuotient: return L"/";
        case kOpPower: return L"^";
        default: break;
    }
    for (const Keyword& keyword : kKeywords)
        if (keyword.code == op) return keyword.name;
    return L"";
}

std::uint8_t operatorCode(const std::wstring& name) {
    const std::wstring key = upper(name);
    for (const Keyword& keyword : kKeywords)
        if (key == keyword.upperName) return keyword.code;
    if (key.size() == 1 && isOperator(key[0])) return static_cast<std::uint8_t>(key[0]);
    return kOpNone;
}

ExprNode* makeNode(std::uint8_t op, ExprNode* left, ExprNode* right) {
    auto* node = new ExprNode;
    node->op = op;
    node->left = left;
    node->right = right;
    return node;
}

ExprNode* makeNumber(double value) {
    ExprNode* node = makeNode(kOpNumber);
    node->value = value;
    return node;
}

ExprNode* makeVariable(const std::wstring& name) {
    ExprNode* node = makeNode(kOpVariable);
    node->name = name;
    return node;
}

// Walks by an explicit stack: a long sum is a tree as deep as it has terms.
ExprNode* copyTree(const ExprNode* node) {
    if (!node) return nullptr;
    auto* root = new ExprNode(*node);
    std::vector<ExprNode*> pending{root};
    while (!pending.empty()) {
        ExprNode* copy = pending.back();
        pending.pop_back();
        for (ExprNode** child : {&copy->left, &copy->right}) {
            if (!*child) continue;
            *child = new ExprNode(**child);
            pending.push_back(*child);
        }
    }
    return root;
}

bool holdsNonFinite(const ExprNode* node) {
    std::vector<const ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (next->op == kOpNumber && !std::isfinite(next->value)) return true;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return false;
}

void deleteTree(ExprNode* node) {
    std::vector<ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        ExprNode* next = pending.back();
        pending.pop_back();
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
        delete next;
    }
}

}  // namespace expr

using namespace expr;

ExprNode* CExpression::CopyTree(const ExprNode* node) {
    return copyTree(node);
}

void CExpression::DeleteTree(ExprNode* node) {
    deleteTree(node);
}

int CExpression::CountNodes(const ExprNode* node) {
    int total = 0;
    std::vector<const ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        ++total;
        if (next->op == kOpNumber || next->op == kOpVariable) continue;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return total;
}

bool CExpression::HasVariable(const ExprNode* node) {
    std::vector<const ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (next->op == kOpVariable) return true;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return false;
}

bool CExpression::containsVariable(const ExprNode* node, const Text& name) const {
    std::vector<const ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (next->op == kOpVariable && next->name == name) return true;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return false;
}

namespace {

// A variable whose name is blank prints nothing of its own; every other node prints at least one character.
bool blankName(const ExprNode* node) {
    return node->op == kOpVariable && stripped(node->name).empty();
}

// Walks a tree node by node, counting those that print a character.
struct NodeWalk {
    std::vector<const ExprNode*> pending;
    size_t printed = 0;

    explicit NodeWalk(const ExprNode* node) : pending{node} {}
    bool done() const { return pending.empty(); }
    void step() {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (!blankName(next)) ++printed;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
};

// Does `a` have fewer printing nodes than `b`; takes as long as the smaller tree has nodes.
bool fewerNodes(const ExprNode* a, const ExprNode* b) {
    NodeWalk left(a), right(b);
    while (!left.done() && !right.done()) {
        left.step();
        right.step();
    }
    while (!left.done() && left.printed <= right.printed) left.step();
    while (!right.done() && right.printed <= left.printed) right.step();
    return left.printed < right.printed;
}

// Does the tree have more than `limit` nodes that print a character of their own. A tree of more such nodes than
// another's printed text has characters cannot print the same.
bool moreNodesThan(const ExprNode* node, size_t limit) {
    size_t total = 0;
    std::vector<const ExprNode*> pending{node};
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (!blankName(next) && ++total > limit) return true;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return false;
}

}  // namespace

// A long sum or a deep product met as one operand beside a short one is told apart without printing it: the
// smaller tree is printed first.
bool CExpression::compareTrees(const ExprNode* a, const ExprNode* b) {
    if (!a || !b) return !a && !b;
    if (fewerNodes(a, b)) std::swap(a, b);
    const Text right = printTree(b);
    if (moreNodesThan(a, right.size())) return false;
    return printTree(a) == right;
}

bool CExpression::IsOperatorChar(unsigned char code) {
    return isOperator(static_cast<wchar_t>(code)) && code != 0;
}
