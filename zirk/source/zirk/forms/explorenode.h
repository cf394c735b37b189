// Expanding one node of an explore tree: the pages and items of the node
// object's explore view, and the objects an item holds, as node entries
// (dictionaries with "sx", "bx", "ix", "vx", "cx" for pages and items and
// "ox", "vx", "ix" for objects).
//
// Least form: no entries and no tree object yet; the expansion over the
// explore view comes with the form set-up it is built from.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/lookup/viewusecase.h"

#include <cstdint>

// What the tree asks of one expansion.
struct ExploreNodeRequest {
  bool compound_only = true;
  std::int64_t sort_order = 0;
  bool versions = true;
  JuxLib::CJuxValue first_dictionary;
  JuxLib::CJuxValue second_dictionary;
};

// The entries of `node` into `entries` and the tree object of the last item
// expanded into `tree_object`.
[[nodiscard]] HRESULT ExploreNode(const ViewUseCase& use_case, const JuxLib::CJuxObject& node,
                                  const ExploreNodeRequest& request,
                                  JuxLib::CJuxValueArray& entries, JuxLib::CJuxValue& tree_object);
