// The object the transaction's scoping rule gives for a target: the rule's
// values expression evaluated with the target as its object. Menus keep
// entries for the scopes it names, lists their class settings.
#pragma once

#include "juxlib/dictionary.h"
#include "juxlib/juxobject.h"
#include "juxlib/transaction.h"

// A scope dictionary of its own for the rule's expression, for the caller
// to name what the expression may read.
JuxLib::CJuxDictionary MakeScopeDictionary();

// The first value the rule's expression answers for `target` with `scope`;
// blank without a rule, an expression or an answer.
JuxLib::CJuxValue ScopeRuleAnswer(const JuxLib::CJuxTransaction& transaction,
                                  const JuxLib::CJuxObject& target,
                                  const JuxLib::CJuxDictionary& scope);
