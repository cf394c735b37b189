#include "generation/pipeline/viewbranches.h"

#include "generation/pipeline/pagelists.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/tree/templatebranchwriter.h"

namespace {

// The form-page kind (JUX.1.1.1.18765) under which a branch of option 22
// is offered.
constexpr std::int64_t kOption22PageKind = 30;

// The open page is a form page of kind 30 whose check of required items,
// not final, answers 0.
bool Option22Applies(ViewProcessContext& context, Page* open_page, bool edit, bool context_kind) {
  if (open_page == nullptr) return false;
  const JuxLib::CJuxObject page_object = JuxLib::CJuxObject::FromValue(open_page->page_object);
  if (!JuxLib::HasValue(page_object) || !page_object.HasClass(*JuxRef_FormPage()).ToBoolean()) {
    return false;
  }
  if (!ListHolds(ObjectGetEnumList_formpagekinds(page_object, context.transaction),
                 kOption22PageKind)) {
    return false;
  }
  return open_page->CheckRequiredItems(context, edit, context_kind, false) == S_OK;
}

// One branch, ended at once by the view that holds it open.
HRESULT WriteViewBranch(AppView& view, ViewProcessContext& context, const TemplateBranch& branch) {
  const HRESULT written = WriteTemplateBranch(view, context, branch.text, branch.name.GetChars(),
                                              BranchArguments{}, "", true, true);
  if (FAILED(written)) return written;
  return view.DetachControl(&context);
}

}  // namespace

HRESULT WriteViewBranches(AppView& view, ViewProcessContext& context, Page* open_page, bool edit,
                          bool context_kind) {
  HRESULT result = S_OK;
  for (auto* node = view.template_branches.GetHead(); node != nullptr && SUCCEEDED(result);
       node = node->next) {
    const TemplateBranch& branch = *node->element;
    if (!branch.shown) continue;
    if (branch.option22) {
      if (!Option22Applies(context, open_page, edit, context_kind)) continue;
    } else if (context.zoom_row != nullptr && !branch.option6) {
      continue;
    }
    result = WriteViewBranch(view, context, branch);
  }
  return result;
}
