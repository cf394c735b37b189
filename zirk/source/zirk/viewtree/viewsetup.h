// The set-up record under which a view is built: what the builders read
// while they build (the view processing context, the transaction, the
// object the view is built for, the view's flags) and the two guard lists
// that receive what the build depended on. Least form: the forms complete
// it with what their page builders keep.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/viewguard.h"

#include <cstdint>

class CacheAppViewGuard;
struct ViewProcessContext;

struct ViewSetup {
  ViewProcessContext* context = nullptr;
  JuxLib::CJuxTransaction transaction;
  // The view definition and the object the view is built for.
  JuxLib::CJuxObject view_definition;
  JuxLib::CJuxValue owner;
  std::uint32_t flags = 0;
  JuxLib::CJuxValue form_request;
  // The guards of the view being built; not owned.
  GuardList* passed = nullptr;
  GuardList* failed = nullptr;

  // ---- What the view cache hands a view it builds (InitAppViewSetup,
  // viewtree/viewbuildrecord.h); the forms give the members their use.
  // The value the cache node keeps and a value of the caller, copied.
  JuxLib::CJuxValue node_value;
  JuxLib::CJuxValue value;
  JuxLib::CJuxValue values;
  // The node's key text as a one-element string list.
  JuxLib::CJuxValue key_texts;
  // The user environment's multilingual switch when the build began.
  std::uint8_t multilingual = 0;
  // The engine's running application; blank when none runs.
  JuxLib::CJuxValue application;
  std::uint32_t number = 0;
  // Start at 1.
  std::uint16_t option_word = 1;
  std::uint8_t option_byte = 1;
};

// Builds the pages and items of the application view `setup` names into
// `view`, recording the guards of the build into the set-up record's lists.
// `kind` is the line's template kind. (forms/buildappview.cpp)
HRESULT BuildAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t kind);
