// White lists of regular expressions in the web configuration: a text is
// listed when one expression matches it as a whole.
#pragma once

#include "h/juxvalue.h"

#include <functional>
#include <string_view>

// Called with each expression that does not compile.
using InvalidExpressionHandler = std::function<void(std::string_view expression)>;

// Whether one non-empty text of `list`, in order, matches all of `text`.
// Invalid expressions are skipped, after `on_invalid` when given.
bool MatchesWhiteList(const JuxLib::CJuxValue& list, std::string_view text,
                      const InvalidExpressionHandler& on_invalid = nullptr);
