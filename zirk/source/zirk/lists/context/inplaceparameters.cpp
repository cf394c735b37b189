/*
 * Writes the two booleans for a list's menu bar template, and holds the test of whether a view's
 * control object is bound.
 */
#include "lists/context/inplaceparameters.h"

#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/vc.h"

namespace {

constexpr std::uint32_t kOutputKindOption = 0x1;

bool IsEditMenu(const ValueListContext& list, const ViewProcessContext& context) {
  // Prefixed control ids rule out the edit menu even for an edited item; the null test must come
  // before the item is read.
  if (IsControlIdPrefixed(context) || list.item == nullptr) return false;
  const Item& item = *list.item;
  return item.edit || (item.changeable && (item.option_word & kOutputKindOption) != 0);
}

}  // namespace

bool VC::HasBoundValue() const {
  // An array counts as bound whatever it holds; the null test decides only for other values.
  return control_object.IsArray() || !JuxLib::IsNullValue(control_object);
}

HRESULT SetInplaceTemplateParameters(const ValueListContext& list,
                                     const ViewProcessContext& context,
                                     JuxLib::CJuxDictionary& dictionary) {
  const HRESULT result = dictionary.SetEntryValue(
      "iseditmenu", JuxLib::CJuxBoolean::FromBool(IsEditMenu(list, context)));
  // After a failure here "issearchresult" is not written, while a failure below leaves
  // "iseditmenu" in the dictionary.
  if (FAILED(result)) return result;
  return dictionary.SetEntryValue("issearchresult",
                                  JuxLib::CJuxBoolean::FromBool(context.search_result));
}
