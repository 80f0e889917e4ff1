/*
 * Turns m_text into a tree of nodes by recursive descent. ParseText resets the cursor, the depth
 * and the old tree, then control runs down through ParseSum, ParseTerm, ParsePower, ParseFactor
 * and ParsePrimary, one method per level of operator binding. They share m_cursor, which moves
 * forward as text is read, and a null return means failure, with the partial tree already freed. A
 * nonzero flag lets a name contain blanks and lets text remain after the expression.
 */
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

// Holds the nesting count for one level of brackets, function or unary minus.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool tooDeep() const { return m_depth > CExpression::kMaxNesting; }

private:
    int& m_depth;
};

}  // namespace

// Returns -1 on success, otherwise the cursor position where reading stopped; for "1 b" with flag
// 0 that is 2. An empty text returns 0 at once and leaves m_root as it was.
int CExpression::ParseText(int flag) {
    if (m_text.empty()) return 0;
    // Old terminators go first, so parsing the same text again doesn't pile them up. The two new
    // ones stop the scans, and primary counts on exactly two when it computes the end of the text.
    removeChar(m_text, L'\0');
    m_text.append(2, L'\0');
    deleteTree(m_root);
    m_root = nullptr;
    m_cursor = 0;
    m_depth = 0;
    m_root = ParseSum(flag);
    if (flag == 0 && m_text[static_cast<size_t>(m_cursor)] != L'\0') {
        deleteTree(m_root);
        m_root = nullptr;
    }
    return m_root ? -1 : m_cursor;
}

void CExpression::SkipBlanks() {
    while (m_text[static_cast<size_t>(m_cursor)] == L' ') ++m_cursor;
}

ExprNode* CExpression::ParseSum(int flag) {
    ExprNode* tree = ParseTerm(flag);
    while (tree) {
        const wchar_t c = m_text[static_cast<size_t>(m_cursor)];
        if (c != L'+' && c != L'-') break;
        ++m_cursor;
        ExprNode* right = ParseTerm(flag);
        // When the right side fails, the left tree has no parent yet and is freed here; the null
        // then ends the loop.
        tree = right ? makeNode(static_cast<std::uint8_t>(c), tree, right) : (deleteTree(tree), nullptr);
    }
    return tree;
}

ExprNode* CExpression::ParseTerm(int flag) {
    ExprNode* tree = ParsePower(flag);
    while (tree) {
        const wchar_t c = m_text[static_cast<size_t>(m_cursor)];
        if (c != L'*' && c != L'/') break;
        ++m_cursor;
        ExprNode* right = ParsePower(flag);
        tree = right ? makeNode(static_cast<std::uint8_t>(c), tree, right) : (deleteTree(tree), nullptr);
    }
    return tree;
}

ExprNode* CExpression::ParsePower(int flag) {
    ExprNode* tree = ParseFactor(flag);
    // Powers group from the left: "2^3^2" is read as (2^3)^2, which is 64.
    while (tree && m_text[static_cast<size_t>(m_cursor)] == L'^') {
        ++m_cursor;
        ExprNode* right = ParseFactor(0);
        tree = right ? makeNode(kOpPower, tree, right) : (deleteTree(tree), nullptr);
    }
    return tree;
}

// A minus here follows an operator; it negates the power that follows, so "2*-3+4" is -2.
ExprNode* CExpression::ParseFactor(int flag) {
    SkipBlanks();
    const wchar_t c = m_text[static_cast<size_t>(m_cursor)];
    if (c != L'-' && c != L'(') return ParsePrimary(flag);
    // The count drops again on every return path, so m_depth tells how many levels are open now,
    // not how many were met.
    const NestingGuard guard(m_depth);
    if (guard.tooDeep()) return nullptr;
    ++m_cursor;
    if (c == L'-') {
        // Reading a whole power here makes "-2^2" equal -4, since the -1 multiplies the finished
        // power.
        ExprNode* operand = ParsePower(0);
        return operand ? makeNode(kOpProduct, makeNumber(-1.0), operand) : nullptr;
    }
    ExprNode* inner = ParseSum(0);
    if (!inner) return nullptr;
    if (m_text[static_cast<size_t>(m_cursor)] != L')') {
        deleteTree(inner);
        return nullptr;
    }
    ++m_cursor;
    return inner;
}

// Reads a number or a name from the cursor into `word`; `failed` reports a second decimal point.
Text CExpression::primary(int flag, ExprNode*& node, bool& failed) {
    const size_t start = static_cast<size_t>(m_cursor);
    size_t i = start;
    auto at = [this](size_t k) { return m_text[k]; };
    if (isDigit(at(i))) {
        bool point = false;
        while (isDigit(at(i)) || at(i) == L'.') {
            if (at(i) == L'.') {
                if (point) {
                    m_cursor = static_cast<int>(i);
                    failed = true;
                    return {};
                }
                point = true;
            }
            ++i;
        }
        // A letter or apostrophe after the digits makes the run a name, so "2x" is read again from
        // its start.
        if (!isAlpha(at(i)) && at(i) != L'\'') {
            node = makeNumber(std::wcstod(m_text.substr(start, i - start).c_str(), nullptr));
            m_cursor = static_cast<int>(i);
            return {};
        }
        i = start;
    } else if (!isAlpha(at(i)) && at(i) != L'\'') {
        failed = true;
        return {};
    }
    const size_t end = m_text.size() - 2;
    while (isAlnum(at(i)) || at(i) == L'\'' || (at(i) != L'\0' && IsIdentifierChar(at(i))) ||
           (flag != 0 && at(i) == L' ' && i < end))
        ++i;
    m_cursor = static_cast<int>(i);
    return m_text.substr(start, i - start);
}

ExprNode* CExpression::ParsePrimary(int flag) {
    ExprNode* node = nullptr;
    bool failed = false;
    const Text word = primary(flag, node, failed);
    if (failed) return nullptr;
    if (!node) {
        const std::uint8_t code = operatorCode(word);
        if (isFunction(code)) {
            const NestingGuard guard(m_depth);
            if (guard.tooDeep()) return nullptr;
            // Only a factor is taken as the argument, so in "sin(x)^2" the power applies to the
            // sine.
            ExprNode* argument = ParseFactor(0);
            if (!argument) return nullptr;
            node = makeNode(code, argument);
        } else {
            if (m_text[static_cast<size_t>(m_cursor)] == L'(') return nullptr;
            node = makeVariable(word);
            // Parsing can add to the table: an unknown name is entered with the value 1.
            if (m_table && !lookup(word)) setVariable(word, 1.0);
        }
    }
    SkipBlanks();
    return node;
}
