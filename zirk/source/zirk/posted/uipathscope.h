// The UI path of a view result as the context's UI path while an item acts
// on it: the attribute path variables and the stores of the item then
// follow the path the client reported (its attribute steps and their row
// indices), and the context's own path comes back at the end.
#pragma once

#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"

#include <cstdint>

class UiPathScope {
 public:
  UiPathScope(ViewProcessContext& context, const ViewResult& result)
      : context_(context),
        path_(context.ui_path),
        indices_(context.ui_path_indices),
        kind_(context.ui_path_kind) {
    context.ui_path = result.branch_attributes;
    context.ui_path_indices = result.branch_index;
    context.ui_path_kind = static_cast<std::int32_t>(result.code.ToInteger());
  }
  ~UiPathScope() {
    context_.ui_path = path_;
    context_.ui_path_indices = indices_;
    context_.ui_path_kind = kind_;
  }
  UiPathScope(const UiPathScope&) = delete;
  UiPathScope& operator=(const UiPathScope&) = delete;

 private:
  ViewProcessContext& context_;
  JuxLib::CJuxValue path_;
  JuxLib::CJuxValue indices_;
  std::int32_t kind_;
};
