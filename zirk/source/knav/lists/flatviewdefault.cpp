// The flat view's default action: its buttons' verbs on the row of the
// block that was clicked.
#include "framework/valueoperations.h"
#include "h/juxvaluearray.h"
#include "lists/branchrows.h"
#include "lists/itemcommands.h"
#include "lists/xmlflatview.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

enum class FlatButton { kNone, kAdd, kUp, kDown, kDelete };

// Verbs are compared exactly, including case; an empty or unknown one becomes kNone, which
// DoDefault answers with S_FALSE.
FlatButton FlatButtonOf(const std::string& verb) {
  if (verb == "ADD") return FlatButton::kAdd;
  if (verb == "ITEM_UP") return FlatButton::kUp;
  if (verb == "ITEM_DOWN") return FlatButton::kDown;
  if (verb == "ITEM_DEL") return FlatButton::kDelete;
  return FlatButton::kNone;
}

}  // namespace

// Runs in a fixed order: recognise the verb, refuse a read-only control, read the row's address
// from the request, then change the row. No row is touched before all of these checks have passed.
HRESULT CXMLFlatView::DoDefault(const JuxLib::CJuxDictionary* request, CJuxValue*, CJuxValue*) {
  if (request == nullptr) return E_POINTER;
  // A failure of the reset is held back: an unknown verb or a read-only control is answered first,
  // with its own result.
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  const std::string verb = JuxLib::CJuxString::ToString(request->GetEntryValue("sys_branchexpr"));
  const FlatButton button = FlatButtonOf(verb);
  if (button == FlatButton::kNone) return S_FALSE;
  // The buttons are only offered on an editable control; a request for
  // another is forged.
  if (!IsEditableList(*this)) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                          "flat view %s: \"%s\" refused, the control is read-only", GetFieldName(),
                          verb.c_str());
    return E_ACCESSDENIED;
  }
  BranchRows rows{.owner = request->GetEntryValue("sys_object"),
                  .steps = request->GetEntry("sys_branchattr")};
  JuxLib::CJuxValueArray indices;
  const HRESULT indices_read =
      indices.AssignOrEmpty(request->GetEntry("sys_branchindex"), JuxLib::CJuxType::INTEGER);
  rows.indices = indices;
  // The first failure wins, in the order reset, owner, indices, steps; later ones do not overwrite
  // it. A missing owner or missing steps therefore end the action here if ValueStatus reports them
  // as a failure.
  for (const HRESULT read : {ValueStatus(rows.owner), indices_read, ValueStatus(rows.steps)}) {
    if (SUCCEEDED(status)) status = read;
  }
  if (FAILED(status)) return status;
  const JuxLib::CJuxTransaction transaction = GetTransaction();
  switch (button) {
    case FlatButton::kUp:
      return MoveBranchRowUp(transaction, rows);
    case FlatButton::kDown:
      return MoveBranchRowDown(transaction, rows);
    case FlatButton::kDelete:
      return DeleteBranchRow(transaction, rows, nullptr);
    case FlatButton::kAdd: {
      BranchInsertion insertion;
      // The new row's creator is the same object that owns the branch.
      insertion.creator = JuxLib::CJuxObject::FromValue(rows.owner.Scalar());
      return InsertBranchRow(transaction, rows, insertion);
    }
    // This value has already been answered above; the case keeps the switch complete over the
    // enumeration.
    case FlatButton::kNone:
      break;
  }
  return S_FALSE;
}
