// The attribute path of an item published for its expressions: transaction
// variables 15 (definitions) and 16 (indices) of JUX.1.1.1.8 while an item
// expression runs. The guard remembers that it set them; its end clears
// them again.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

class Item;
struct ViewProcessContext;

struct AttributePathGuard {
  AttributePathGuard() = default;
  // Ends the guard (ClearAttributePathVariables).
  ~AttributePathGuard();
  AttributePathGuard(const AttributePathGuard&) = delete;
  AttributePathGuard& operator=(const AttributePathGuard&) = delete;

  JuxLib::CJuxTransaction transaction;
  bool set = false;
};

// Marks the guard set and publishes the context's UI path (unless its kind
// is 5005, 5007, 5022 or 5023) or else the item's attribute path.
// (viewtree/evaluation/attributepathguard.cpp)
[[nodiscard]] HRESULT SetAttributePathVariables(AttributePathGuard& guard,
                                                ViewProcessContext& context, Item& item);
// Sets both variables to empty lists when the guard set them, and forgets
// that it did.
void ClearAttributePathVariables(AttributePathGuard& guard);
