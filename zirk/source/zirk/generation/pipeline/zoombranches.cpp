/*
 * Fills a ZoomBranchSet from the view's context and writes single branches of it into a view.
 * UpdateZoomBranches reads whether symbols are wanted and whether the zoom list is open, then
 * passes both with a table entry to a helper. A branch's kind doubles as its built marker: 0 means
 * not built yet, which lets a caller keep one set and update it repeatedly.
 */
#include "generation/pipeline/zoombranches.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/templatebranchwriter.h"

namespace {

using SymbolGetter = JuxLib::CJuxObjectCache* (*)();

struct ZoomEntry {
  JuxLib::CJuxStringCache* (*caption)();
  SymbolGetter symbol;
  std::int32_t closed_kind;
  std::int32_t open_kind;
};

WytGuiBase::AnsiStr AddressOf(SymbolGetter symbol) {
  return JuxLib::CJuxString::ToAnsiStr(symbol()->GetAddress());
}

// The entry's caption, and its symbol for a dispatcher that shows symbols.
void Caption(TemplateText& branch, const ZoomEntry& entry, bool symbols) {
  branch.caption = WytGuiBase::AnsiStr(entry.caption()->GetChars());
  if (symbols) branch.icon_address = AddressOf(entry.symbol);
}

// Confirm and cancel follow the zoom list on every call.
void UpdateClosing(TemplateText& branch, const ZoomEntry& entry, bool symbols, bool list_open) {
  // Any other kind was set elsewhere, and returning before Caption leaves that branch wholly
  // untouched. Confirm with kind 42 stays as it is, while 0, 5005 and 5022 are rewritten.
  if (branch.kind != 0 && branch.kind != entry.closed_kind && branch.kind != entry.open_kind) {
    return;
  }
  Caption(branch, entry, symbols);
  branch.flags = ZoomBranchSet::kZoomFlag;
  branch.kind = list_open ? entry.open_kind : entry.closed_kind;
  branch.Build(false, nullptr);
}

// The row steps are built once.
void UpdateRowStep(TemplateText& branch, const ZoomEntry& entry, bool symbols) {
  // A later call cannot add an icon to a step that was first built without symbols.
  if (branch.kind != 0) return;
  Caption(branch, entry, symbols);
  branch.kind = entry.closed_kind;
  branch.Build(true, nullptr);
}

}  // namespace

ZoomBranchSet& UpdateZoomBranches(ZoomBranchSet& set, const ViewProcessContext& context) {
  const bool symbols = context.HasDispatcherOption(ZoomBranchSet::kSymbolOption);
  const bool list_open = IsZoomListOpen(context.variables);
  UpdateClosing(set.cancel,
                {JuxStringRef_StrZoomCancel, JuxRef_SymbolZoomCancel, ZoomBranchSet::kCancel,
                 ZoomBranchSet::kCancelInList},
                symbols, list_open);
  UpdateClosing(set.confirm,
                {JuxStringRef_StrZoomConfirm, JuxRef_SymbolZoomConfirm, ZoomBranchSet::kConfirm,
                 ZoomBranchSet::kConfirmInList},
                symbols, list_open);
  // The row steps have no separate kind for an open list, so both kinds of the entry are the same;
  // UpdateRowStep reads only closed_kind.
  UpdateRowStep(set.next_row,
                {JuxStringRef_StrZoomNextRow, JuxRef_SymbolZoomNextRow, ZoomBranchSet::kNextRow,
                 ZoomBranchSet::kNextRow},
                symbols);
  UpdateRowStep(set.previous_row,
                {JuxStringRef_StrZoomPreviousRow, JuxRef_SymbolZoomPreviousRow,
                 ZoomBranchSet::kPreviousRow, ZoomBranchSet::kPreviousRow},
                symbols);
  // A set built without symbols gets this address on the first update that wants it; once filled
  // it is not fetched again.
  if (set.symbol.IsEmpty() && symbols) set.symbol = AddressOf(JuxRef_SymbolZoom);
  return set;
}

ZoomBranchSet MakeZoomBranches(const ViewProcessContext& context) {
  ZoomBranchSet set;
  UpdateZoomBranches(set, context);
  return set;
}

HRESULT WriteZoomBranch(AppView& view, ViewProcessContext& context, const TemplateText& branch) {
  const HRESULT written =
      WriteTemplateBranch(view, context, branch, "", BranchArguments{}, "", true, true);
  // Detached even when the write failed, so the scope ends on both paths; the write's failure
  // outranks this one.
  const HRESULT ended = view.DetachControl(&context);
  return FAILED(written) ? written : ended;
}
