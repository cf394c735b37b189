// The branches of a zoomed view: confirm or cancel the zoom, and step to the
// next or the previous row of the zoomed list.
#pragma once

#include "com/hresult.h"
#include "viewtree/setup/templatetext.h"

#include <cstdint>

class AppView;
struct ViewProcessContext;

struct ZoomBranchSet {
  // Kinds of a zoom without and with a target object.
  static constexpr std::int32_t kConfirm = 5005;
  static constexpr std::int32_t kConfirmTarget = 5022;
  static constexpr std::int32_t kCancel = 5007;
  static constexpr std::int32_t kCancelTarget = 5023;
  static constexpr std::int32_t kNextRow = 5016;
  static constexpr std::int32_t kPreviousRow = 5017;

  TemplateText confirm;
  TemplateText cancel;
  TemplateText next_row;
  TemplateText previous_row;
};

// The zoom branches of the context's zoom, captioned with the kernel's texts;
// a zoom with a target object confirms and cancels under its own kinds.
// (generation/pipeline/zoombranches.cpp)
ZoomBranchSet MakeZoomBranches(const ViewProcessContext& context);

// Writes `branch` in the current control scope and ends it there; the first
// failure of the two.
[[nodiscard]] HRESULT WriteZoomBranch(AppView& view, ViewProcessContext& context,
                                      const TemplateText& branch);
