// The branches a filter method lets through for a context object, with the
// additional branches the caller object names for it
// (JUX.1.1001.1.32588).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/guards/viewguard.h"

class CheckBranchFilterGuard final : public ViewGuard {
 public:
  CheckBranchFilterGuard(const JuxLib::CJuxObject& method_definition,
                         const JuxLib::CJuxObject& context_object, const JuxLib::CJuxValue& entries,
                         const JuxLib::CJuxValue& result)
      : method_definition(method_definition),
        context_object(context_object),
        entries(entries),
        result(result) {}

  // The filtered branch entries into `out`: the method's answer for the
  // recorded entries (the entries themselves without a method), then the
  // additional ones. The caller is the context's object, else the current
  // user. The first failure.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* out) const;
  // The failure of Evaluate; S_OK when its list deeply equals `result`.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxObject method_definition;
  JuxLib::CJuxObject context_object;
  JuxLib::CJuxValue entries;
  JuxLib::CJuxValue result;
};

// Appends to `entries` one branch entry (JUX.1.1001.1.32441) per
// additional branch the caller names for `context_object`: a copy of the
// source object's branch fields, with the condition "true ||
// zirkoptbranch == <address>" for a branch that starts active, else
// "false && zirkoptbranch == <address>". S_OK.
[[nodiscard]] HRESULT BuildBranchFilterExpression(const JuxLib::CJuxTransaction& transaction,
                                                  const JuxLib::CJuxObject& context_object,
                                                  const JuxLib::CJuxObject& caller,
                                                  JuxLib::CJuxValue& entries);
