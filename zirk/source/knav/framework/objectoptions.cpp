/*
 * Turns one aggregate or a list of them into Option elements on the writer's element stack. Each
 * entry is opened, given its attributes by the helper and closed again before the next one starts.
 * Failures are dropped inside the loop, so it goes on to the entries that follow.
 */
#include "framework/objectoptions.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "juxlib/uictx.h"

namespace {

using Common = CmGen::CommonSchema;

// Sets the attributes of the open Option, stopping at the first failure.
[[nodiscard]] HRESULT WriteOptionAttributes(const Common& writer,
                                            const JuxLib::CJuxAggregate& entry) {
  IElementStackService* stack = writer.GetElementStack();
  const JuxLib::CJuxString value = AggregateGetString_markertext(entry);
  const HRESULT hr =
      stack->SetAttribute(Common::Attribute::kValue, ElementValue::FromString(value));
  if (FAILED(hr)) return hr;
  const JuxLib::CJuxObject icon = AggregateGetObject_markersymbol(entry);
  // An entry without an icon is a normal case and ends in success.
  if (!JuxLib::HasValue(icon)) return S_OK;
  const JuxLib::CJuxString address = icon.GetAddress();
  return stack->SetAttribute(Common::Attribute::kIcon, ElementValue::FromString(address));
}

}  // namespace

HRESULT WriteObjectOptions(UICtx& context, const JuxLib::CJuxValue& options) {
  CRpcCtx<Common> writer(context);
  const JuxLib::CJuxValue* entries = JuxLib::CJuxValueArray::GetData(options);
  const std::uint32_t count = options.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    // Skips the closing as well: with no element opened here, it would act on an enclosing one.
    if (FAILED(writer.WriteElement(Common::Element::kOption, nullptr, {}))) continue;
    DropResult("object option: attributes",
               WriteOptionAttributes(writer, JuxLib::CJuxAggregate::FromValue(entries[i])));
    // Runs even after a failed attribute, since the element is open by now and the next Option
    // would otherwise be nested in it.
    DropResult("object option: closing", CmGen::CloseSchemaElement(writer));
  }
  return S_OK;
}
