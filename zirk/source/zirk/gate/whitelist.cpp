/*
 * Decides whether a text is listed by trying the list's expressions in order, each compiled at
 * most once while it stays in the calling thread's cache. The cache is thread-local, so no lock is
 * needed, and a reference from it must not be passed on to another thread.
 */
#include "gate/whitelist.h"

#include "h/juxvaluearray.h"
#include "state/mostrecentfirst.h"
#include "wytregex/regex.h"

#include <list>
#include <string>

namespace {

struct CompiledExpression {
  std::string text;
  WytOssRegexCli::Regex regex;
};

// The thread's compiled white-list expressions, most recently used first:
// every request checks the same few lists, and compiling is the costly
// part of a check.
std::list<CompiledExpression>& ThreadExpressions() {
  thread_local std::list<CompiledExpression> expressions;
  return expressions;
}

}  // namespace

const WytOssRegexCli::Regex& CompiledWhiteListExpression(std::string_view expression) {
  std::list<CompiledExpression>& expressions = ThreadExpressions();
  if (CompiledExpression* found = FindAndMoveToFront(
          expressions, [&](const CompiledExpression& entry) { return entry.text == expression; })) {
    return found->regex;
  }
  // An expression that does not compile is kept as well, so a faulty list entry is not compiled
  // again on each check.
  expressions.push_front(CompiledExpression{
      std::string(expression), WytOssRegexCli::Regex(expression, WytOssRegexCli::kRegexFullMatch)});
  // The new entry is at the front, so dropping the back cannot remove the one returned: the 65th
  // entry pushes out the least recently used.
  if (expressions.size() > kWhiteListExpressionsPerThread) expressions.pop_back();
  return expressions.front().regex;
}

std::size_t CountCompiledWhiteListExpressions() { return ThreadExpressions().size(); }

bool MatchesWhiteList(const JuxLib::CJuxValue& list, std::string_view text,
                      const InvalidExpressionHandler& on_invalid) {
  for (const JuxLib::CJuxValue* entry = JuxLib::CJuxValueArray::GetData(list);
       entry != JuxLib::ValueArrayEnd(list); ++entry) {
    if (entry->GetTag() != JuxLib::JuxTag::kString) continue;
    const WytGuiBase::AnsiStr expression = JuxLib::CJuxString::ToAnsiStrDirect(*entry);
    if (expression.IsEmpty()) continue;
    const WytOssRegexCli::Regex& regex = CompiledWhiteListExpression(expression.View());
    if (!regex.IsValid()) {
      if (on_invalid) on_invalid(expression.View());
      continue;
    }
    // The first match ends the search, so later invalid expressions are not reported.
    if (regex.Match(text) > 0) return true;
  }
  return false;
}
