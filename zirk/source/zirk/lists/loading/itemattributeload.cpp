// Where an item's value comes from: the view variable, a slice of a
// streamed list, the display text along its path, the path read directly,
// or its value expression.
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/valueattribute.h"
#include "language/texts/attributevalue.h"
#include "lists/loading/currentobjectscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The secondary value kinds of an attribute definition (JUX.1.1.1.17745).
constexpr std::int64_t kSecondaryValue = 1774301;
constexpr std::int64_t kSecondaryText = 1774302;

std::int64_t SecondaryKind(const Item& item, const ViewProcessContext& context) {
  return item.definition.GetAttributeValue(context.transaction, *JuxRef_attrenumeration())
      .ToInteger();
}

bool ShowsText(const Item& item) {
  return item.value_mode == Item::kTextValue || item.value_mode == Item::kRawTextValue;
}

// The display text of the value at the item's path on `object_value`, in
// the user's language.
CJuxValue PathText(const Item& item, const ViewProcessContext& context,
                   const CJuxValue& object_value) {
  return object_value.Scalar().GetStr(context.transaction, item.attribute_path.definitions,
                                      context.user_language, 0);
}

// The text of a mandatory list. A value the object lacks stands as the
// kernel's "No" (JUX.1.1.1.1036); the status is the text's otherwise.
HRESULT MandatoryListText(const Item& item, ViewProcessContext& context,
                          const CJuxValue& object_value, CJuxValue& value) {
  value = PathText(item, context, object_value);
  const HRESULT status = value.GetResult();
  if (SUCCEEDED(status) || status == OLE_E_BLANK) return S_OK;
  const bool no_path_value = JuxLib::GetKernelError().error == JuxLib::kErrNoPathValue;
  const bool has_value =
      object_value.Scalar().GetAttributeValueCount(context.transaction, item.definition) > 0;
  if (no_path_value || has_value) return status;
  value = JuxStringRef_StrNo()->GetString();
  return S_OK;
}

// The streamed list's slice from `offset` (unsigned): at most `limit`
// values, every one from the offset on for a negative limit.
CJuxValue Slice(const CJuxValue& values, std::int64_t offset, std::int64_t limit) {
  JuxLib::CJuxValueArray slice;
  const std::uint32_t count = values.GetValueCount();
  const auto first = static_cast<std::uint64_t>(offset);
  const CJuxValue* data = JuxLib::CJuxValueArray::GetData(values);
  for (std::uint64_t i = first; i < count && (limit < 0 || slice.GetCount() < limit); ++i) {
    // A slice that cannot grow ends where it is.
    if (FAILED(slice.Append(data[i]))) break;
  }
  return slice;
}

// The value when the walk found no start on `object_value`: the value
// setting's, else, after a walk that did not fail, the view variable.
HRESULT LoadWithoutPath(Item& item, ViewProcessContext& context, const CJuxValue& object_value,
                        CJuxValue& out, HRESULT walked) {
  CJuxValue evaluated;
  if (item.EvaluateValueExpression(context, object_value, evaluated)) {
    out = std::move(evaluated);
    return walked;
  }
  if (FAILED(walked)) return walked;
  return context.GetVariable(item.identifier_path.GetChars(), &out);
}

}  // namespace

ItemLoadChecks Item::ReadLoadChecks(const ViewProcessContext& context) const {
  ItemLoadChecks checks{.may_stream = MayStream(context),
                        .may_be_mandatory_list = MayBeMandatoryList(),
                        .path_shape = ReadPathShape(attribute_path, context.transaction)};
  checks.walk_alone = !checks.may_stream && !checks.may_be_mandatory_list && !ShowsText(*this) &&
                      !computed_value[0] && !computed_value[1];
  return checks;
}

HRESULT Item::LoadAttribute(ViewProcessContext& context, CJuxValue& out, CJuxValue* secondary,
                            const CJuxValue& object_value, bool load, bool force_direct) {
  return LoadAttribute(context, out, secondary, object_value, load, force_direct,
                       ReadLoadChecks(context));
}

HRESULT Item::LoadAttribute(ViewProcessContext& context, CJuxValue& out, CJuxValue* secondary,
                            const CJuxValue& object_value, bool load, bool force_direct,
                            const ItemLoadChecks& checks) {
  TimedEvent timed = TimeEngineOperation<kEventItemLoadAttribute>();
  if (timed.Wanted()) timed.BeginObjects({definition.GetID()});
  const bool direct = force_direct && value_mode != kSummaryValue;
  if (!load) return context.GetVariable(identifier_path.GetChars(), &out);
  if (IsStreamedList(context, checks)) {
    std::int64_t offset = 0;
    std::int64_t limit = 0;
    if (!TakeStreamingWindow(context, offset, limit) || limit == 0) return S_OK;
    const CJuxObject current = CJuxObject::FromValue(context.object.Scalar());
    out = Slice(current.GetAttribute(context.transaction, definition), offset, limit);
    return S_OK;
  }
  const std::int64_t kind = secondary != nullptr ? SecondaryKind(*this, context) : 0;
  if (IsMandatoryList(context, checks) && HasPathOnValue(context, object_value)) {
    const HRESULT status = MandatoryListText(*this, context, object_value, out);
    if (FAILED(status)) return status;
    if (secondary != nullptr) {
      *secondary = kind == kSecondaryValue || kind == kSecondaryText ? out : CJuxValue();
    }
    return status;
  }
  if (ShowsText(*this) && !direct) {
    out = PathText(*this, context, object_value);
    if (secondary == nullptr || (FAILED(out.GetResult()) && out.GetResult() != OLE_E_BLANK)) {
      return S_OK;
    }
    *secondary = CJuxValue();
    if (kind == kSecondaryText) *secondary = out;
    if (kind == kSecondaryValue) {
      DropResult("reading the secondary value",
                 LoadValueAtPath(attribute_path, checks.path_shape, context.transaction,
                                 object_value, *secondary));
    }
    return S_OK;
  }
  HRESULT result = S_OK;
  bool path_found = false;
  const bool computed = computed_value[0] || computed_value[1];
  if (!computed) {
    result = LoadValueAtPath(attribute_path, checks.path_shape, context.transaction, object_value,
                             out, 0, &path_found);
  }
  if (computed || !path_found) result = LoadWithoutPath(*this, context, object_value, out, result);
  if (FAILED(result) || secondary == nullptr) return result;
  *secondary = CJuxValue();
  if (kind == kSecondaryValue) *secondary = out;
  if (kind == kSecondaryText) *secondary = PathText(*this, context, object_value);
  return result;
}

HRESULT Item::LoadAttributeForObject(ViewProcessContext& context, const CJuxValue& object,
                                     CJuxValue* out, const CJuxValue& data, std::int32_t mode) {
  return LoadAttributeForObject(context, object, out, data, mode, ReadLoadChecks(context));
}

HRESULT Item::LoadAttributeForObject(ViewProcessContext& context, const CJuxValue& object,
                                     CJuxValue* out, const CJuxValue&, std::int32_t mode,
                                     const ItemLoadChecks& checks) {
  HRESULT result = S_OK;
  if (checks.walk_alone) {
    // The walk reads the object itself: it becomes the current object only
    // for the steps after a walk that found no start.
    TimedEvent timed = TimeEngineOperation<kEventItemLoadAttribute>();
    if (timed.Wanted()) timed.BeginObjects({definition.GetID()});
    bool path_found = false;
    result = LoadValueAtPath(attribute_path, checks.path_shape, context.transaction, object, *out,
                             0, &path_found);
    if (!path_found) {
      const CurrentObjectScope current(context, object);
      result = LoadWithoutPath(*this, context, object, *out, result);
    }
  } else {
    const CurrentObjectScope current(context, object);
    result = LoadAttribute(context, *out, nullptr, object, true, mode != 0, checks);
  }
  if (FAILED(result) && result != out->GetResult()) JuxLib::SetStatusValue(*out, result);
  return S_OK;
}

bool Item::HasPathOnValue(const ViewProcessContext& context, const CJuxValue& object_value) const {
  CJuxValue reached = object_value;
  for (std::uint32_t i = 0; i < attribute_path.GetCount(); ++i) {
    const CJuxObject step = CJuxObject::FromValue(attribute_path.definitions[i]);
    if (!reached.Scalar().HasAttribute(context.transaction, step).ToBoolean()) return false;
    reached = reached.Scalar().GetAttributeValue(context.transaction, step, 0);
  }
  return true;
}
