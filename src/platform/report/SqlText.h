#pragma once
// Long OR chains in WHERE texts. A print of many ticked rows hands the engine one condition per
// row joined by " or "; SQLite parses such a chain into a tree one level deeper per term and
// refuses more than 1000 levels. Regrouping the terms in nested parentheses gives the same
// condition with a tree of logarithmic depth.

#include <QString>

namespace report {

// The expression with every run of more than maxTerms OR-joined terms (at any parenthesis
// level) regrouped into parenthesised groups of at most maxTerms. Groups that hold a comma or
// a CASE / SELECT / BETWEEN at their own level are left as they are. Text in quotes is never
// touched.
QString balanceOrChains(const QString& expression, int maxTerms = 64);

// The same for the condition of a statement: the text after its first " where " (outside
// quotes and parentheses); a statement without one is returned unchanged.
QString balanceStatementWhere(const QString& statement, int maxTerms = 64);

}  // namespace report
