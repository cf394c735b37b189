// White lists of regular expressions in the web configuration: a text is
// listed when one expression matches it as a whole.
//
// Each thread keeps the expressions it compiled, by their text, most
// recently used first and at most kWhiteListExpressionsPerThread of them: a
// configuration change brings new texts, and the old ones fall out.
#pragma once

#include "h/juxvalue.h"
#include "wytregex/regex.h"

#include <cstddef>
#include <functional>
#include <string_view>

inline constexpr std::size_t kWhiteListExpressionsPerThread = 64;

// Called with each expression that does not compile.
using InvalidExpressionHandler = std::function<void(std::string_view expression)>;

// Whether one non-empty text of `list`, in order, matches all of `text`.
// Invalid expressions are skipped, after `on_invalid` when given.
bool MatchesWhiteList(const JuxLib::CJuxValue& list, std::string_view text,
                      const InvalidExpressionHandler& on_invalid = nullptr);

// The thread's compiled form of `expression` (a whole-text match), compiled
// on first use; valid until the thread's next call.
const WytOssRegexCli::Regex& CompiledWhiteListExpression(std::string_view expression);
// How many expressions the calling thread keeps compiled.
std::size_t CountCompiledWhiteListExpressions();
