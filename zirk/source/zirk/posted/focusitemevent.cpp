#include "posted/focusitemevent.h"

#include "posted/branchcontext.h"
#include "posted/pathdescent.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/scopes/branchexpression.h"
#include "viewtree/tree/page.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// The index path as a field name: "3_1_0".
std::string FieldOf(const ViewResult& result) {
  std::string field;
  std::uint32_t entry = 0;
  for (std::uint32_t i = 0; PathEntry(result, i, entry); ++i) {
    if (i > 0) field += "_";
    field += std::to_string(entry);
  }
  return field;
}

}  // namespace

HRESULT RunFocusItemEvent(Page& page, ViewProcessContext& context, const ViewResult& result,
                          bool edit) {
  ItemPreparation preparation;
  preparation.output = false;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  Item* item = nullptr;
  if (const HRESULT walked =
          WalkIndexPath(context, page.items, result, preparation, item, [](Item&) { return S_OK; });
      FAILED(walked) || item == nullptr) {
    return walked;
  }
  JuxLib::CJuxDictionary request = RequestDictionary(context);
  if (const HRESULT written = WriteBranchContext(result, request); FAILED(written)) {
    return written;
  }
  BranchExpressionResult evaluated;
  EvaluateBranchExpression(evaluated, context, context.transaction, *item, CJuxValue(), CJuxValue(),
                           false);
  if (FAILED(evaluated.result)) {
    RecordReadError(context.read_errors, evaluated.result, FieldOf(result), std::nullopt,
                    kReadErrorCode);
  }
  return S_OK;
}
