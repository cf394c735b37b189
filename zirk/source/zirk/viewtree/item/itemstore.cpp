// Storing a value an item received: a posted value along the item's
// attribute path, or through its control, and a value chosen through one of
// its branches.
#include "h/enginetelemetry.h"
#include "h/indexpath.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "language/texts/attributestore.h"
#include "language/texts/attributevalue.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

constexpr char kBranchAppResult[] = "sys_branchappresult";

// Loads the value at the item's path from `root` in `read`, then stores
// `value` along the path in `write`; `old_value` receives the loaded value.
HRESULT ReplaceAtPath(const AttributePath& path, const CJuxTransaction& read,
                      const CJuxTransaction& write, const CJuxValue& root, const CJuxValue& value,
                      CJuxValue& old_value) {
  const HRESULT loaded = LoadValueAtPath(path, read, root, old_value);
  if (FAILED(loaded)) return loaded;
  CJuxValue walked = root;
  return StoreIntoValuePath(path, write, walked, value, 0, false);
}

// A value replacing an equal one is no change, nor is any value of an item
// the user may not change.
bool IsChange(const Item& item, const CJuxTransaction& transaction, const CJuxValue& old_value,
              const CJuxValue& value) {
  if (JuxLib::IsEmptyValue(old_value) && JuxLib::IsEmptyValue(value)) return false;
  return !item.keep_unchanged && item.changeable &&
         !JuxLib::KernelValuesEqual(old_value, value, transaction);
}

// Stores `value` at the item's path from the context's object in a
// transaction of its own, committed when the kernel allows the change and
// dropped otherwise.
HRESULT StoreCommitted(const Item& item, ViewProcessContext& context, const CJuxValue& value,
                       bool& changed) {
  CJuxTransaction own(CJuxTransaction::kCreateNew);
  const CJuxValue blank;
  HRESULT result = ObjectCallAction_PrepareChange(CJuxObject::FromValue(context.object), own, blank,
                                                  blank, blank, blank, blank, blank);
  CJuxValue old_value;
  if (SUCCEEDED(result)) {
    result = ReplaceAtPath(item.attribute_path, context.transaction, own, context.object, value,
                           old_value);
  }
  if (FAILED(result)) {
    own.Abort();
    return result;
  }
  result = own.Commit();
  changed = SUCCEEDED(result) && IsChange(item, context.transaction, old_value, value);
  return result;
}

}  // namespace

HRESULT Item::StoreAttribute(ViewProcessContext& context, const CJuxValue& value,
                             bool no_error_record, std::int32_t control_write,
                             const CJuxValue& target, bool& changed) {
  TimedEvent timed = TimeEngineOperation<kEventItemStoreAttribute>();
  timed.Begin();
  changed = false;
  if (!custom_write && !custom_write_option) {
    const CJuxValue& root = JuxLib::HasValue(target) ? target : context.object;
    CJuxValue old_value;
    const HRESULT result = ReplaceAtPath(attribute_path, context.transaction, context.transaction,
                                         root, value, old_value);
    changed = SUCCEEDED(result) && IsChange(*this, context.transaction, old_value, value);
    return result;
  }
  const HRESULT written =
      WriteCustomValue(context, JuxLib::CJuxValueArray::FromValues(&value, 1), control_write);
  if (!no_error_record && FAILED(written)) {
    const WytGuiBase::AnsiStr field =
        FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
    RecordReadError(context.read_errors, written, field.GetChars(), std::nullopt,
                    static_cast<std::int32_t>(written));
  }
  changed = true;
  return S_OK;
}

HRESULT Item::StoreBranchValue(ViewProcessContext& context, const CJuxValue& value,
                               const CJuxValue& target, const CJuxValue& branch_app, bool& changed,
                               bool through_path) {
  changed = false;
  HRESULT result = S_OK;
  if (context.app_view != nullptr && context.app_view->store_branch_values) {
    if (!immediate_commit || custom_write || custom_write_option || through_path) {
      result = StoreAttribute(context, value, true, 1, target, changed);
    } else {
      changed = false;
      result = StoreCommitted(*this, context, value, changed);
    }
  }
  if (SUCCEEDED(result) && JuxLib::IsEmptyValue(target)) {
    result = JuxLib::HasValue(branch_app)
                 ? StoreBranchAppResult(context, value, branch_app)
                 : context.SetVariable(identifier_path.GetChars(), value, definition, false, true);
  }
  if (ObjectGetBoolean_notifybranchstore(definition, context.transaction).ToBoolean()) {
    const CJuxValue item_object = definition;
    ObjectCallAction_NotifyBranchValueStored(
        CJuxObject::FromValue(context.object), context.transaction,
        JuxLib::CJuxValueArray::FromValues(&item_object, 1), CJuxValue());
  }
  return result;
}

HRESULT Item::StoreBranchAppResult(ViewProcessContext& context, const CJuxValue& value,
                                   const CJuxValue& branch_app) {
  if (identifier_path.View() == JuxLib::CJuxString::GetChars(branch_app)) {
    const HRESULT hr =
        context.SetVariable(identifier_path.GetChars(), value, definition, false, true);
    if (FAILED(hr)) return hr;
  }
  return context.SetVariable(kBranchAppResult, value, {}, false, true);
}
