#include "generation/pipeline/zoombranches.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/templatebranchwriter.h"

namespace {

TemplateText ZoomBranch(std::int32_t kind, JuxLib::CJuxStringCache* caption) {
  TemplateText branch;
  branch.kind = kind;
  branch.caption = WytGuiBase::AnsiStr(caption->GetChars());
  branch.Build(true, nullptr);
  return branch;
}

}  // namespace

ZoomBranchSet MakeZoomBranches(const ViewProcessContext& context) {
  const bool target = context.HasValue();
  ZoomBranchSet set;
  set.confirm = ZoomBranch(target ? ZoomBranchSet::kConfirmTarget : ZoomBranchSet::kConfirm,
                           JuxStringRef_StrZoomConfirm());
  set.cancel = ZoomBranch(target ? ZoomBranchSet::kCancelTarget : ZoomBranchSet::kCancel,
                          JuxStringRef_StrZoomCancel());
  set.next_row = ZoomBranch(ZoomBranchSet::kNextRow, JuxStringRef_StrZoomNextRow());
  set.previous_row = ZoomBranch(ZoomBranchSet::kPreviousRow, JuxStringRef_StrZoomPreviousRow());
  return set;
}

HRESULT WriteZoomBranch(AppView& view, ViewProcessContext& context, const TemplateText& branch) {
  const HRESULT written =
      WriteTemplateBranch(view, context, branch, "", BranchArguments{}, "", true, true);
  const HRESULT ended = view.DetachControl(&context);
  return FAILED(written) ? written : ended;
}
