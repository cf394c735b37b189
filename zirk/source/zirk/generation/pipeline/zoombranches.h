// The branches of a zoomed view: confirm or cancel the zoom, and step to the
// next or the previous row of the zoomed list.
#pragma once

#include "com/hresult.h"
#include "viewtree/setup/templatetext.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class AppView;
struct ViewProcessContext;

struct ZoomBranchSet {
  // Kinds of confirm and cancel without and with an open zoom list.
  static constexpr std::int32_t kConfirm = 5005;
  static constexpr std::int32_t kConfirmInList = 5022;
  static constexpr std::int32_t kCancel = 5007;
  static constexpr std::int32_t kCancelInList = 5023;
  static constexpr std::int32_t kNextRow = 5016;
  static constexpr std::int32_t kPreviousRow = 5017;
  // The flag confirm and cancel carry.
  static constexpr std::uint32_t kZoomFlag = 0x2;
  // The dispatcher option that asks for the branches' symbols.
  static constexpr std::int64_t kSymbolOption = 3;

  TemplateText confirm;
  TemplateText cancel;
  TemplateText next_row;
  TemplateText previous_row;
  // The address text of the zoom's own symbol, for a dispatcher that shows
  // symbols; empty otherwise.
  WytGuiBase::AnsiStr symbol;
};

// (generation/pipeline/zoombranches.cpp)
// Builds what `set` still lacks for the context's zoom: confirm and cancel
// again on every call while their kinds are theirs (0 before the first),
// under the kinds of an open zoom list when the innermost zoom level shows
// one (IsZoomListOpen), captioned with the kernel's texts, flagged
// kZoomFlag and keyed; the row steps once, without keys; symbols only for a
// dispatcher with kSymbolOption. Answers `set`.
ZoomBranchSet& UpdateZoomBranches(ZoomBranchSet& set, const ViewProcessContext& context);

// The zoom branches of the context's zoom, built once.
ZoomBranchSet MakeZoomBranches(const ViewProcessContext& context);

// Writes `branch` in the current control scope and ends it there; the first
// failure of the two.
[[nodiscard]] HRESULT WriteZoomBranch(AppView& view, ViewProcessContext& context,
                                      const TemplateText& branch);
