/*
 * Renders the objects of a value as one thumbnail list element with a child element for each
 * object. ViewValue drives the work: it collects the objects, then has the size and the argument
 * record computed once for the whole list, and then writes the thumbnails in array order. One
 * status runs through these writes, so the first failure is the one returned and nothing is
 * written after it. The size comes from the kernel's thumbnail size and a percentage that is
 * looked up in several places.
 */
#include "lists/xmlthumblist.h"

#include "framework/optionreaders.h"
#include "framework/valueowner.h"
#include "h/argumentrecord.h"
#include "h/droppedresult.h"
#include "h/flagsrecord.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "lists/columnrecords.h"
#include "lists/columnsettings.h"
#include "lists/thumbnailsize.h"

#include <algorithm>
#include <climits>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using ThumbElement = CmGen::OVTZIRK_1_1001_ThumbList::Element;
using ThumbAttribute = CmGen::OVTZIRK_1_1001_ThumbList::Attribute;

namespace {

constexpr std::int64_t kDefaultThumbPercent = 50;
// The view kind of a list (an enumeration value).
constexpr std::int64_t kListViewKind = 1;

// The one is widened to 64 bits before the shift because bits from 32 up are tested too; `bit`
// must stay within 0 to 63.
bool HasFlagBit(std::uint64_t flags, int bit) { return (flags & (std::uint64_t{1} << bit)) != 0; }

// A control parameter read as `Typed` (CJuxInteger, CJuxBoolean); blank
// when it is missing or does not convert.
template <class Typed>
Typed ThumbParameter(UICtx& context, const char* name) {
  CJuxValue parameter;
  GetControlParameter(context, &parameter, WytGuiBase::AnsiStr(name));
  Typed typed;
  // A parameter that does not convert counts as not given.
  DropResult("thumbnail list: a control parameter", typed.Assign(parameter));
  return typed;
}

}  // namespace

std::int32_t ScaleThumbnailSide(std::int32_t size, std::int64_t percent) {
  // A size of 0 has to leave here, since the overflow test below divides by `size`.
  if (size <= 0 || percent <= 0) return 0;
  // The largest product that still scales to INT32_MAX; a larger one is not formed.
  constexpr std::int64_t kLargestProduct = std::int64_t{INT32_MAX} * 100 + 99;
  // Dividing the limit avoids forming the product. For size 256 the largest percentage that passes
  // is 838860799; 838860800 would scale to 2147483648, one past INT32_MAX.
  if (percent > kLargestProduct / size) return INT32_MAX;
  // The side is widened before multiplying, and the division truncates: 256 at 50 percent gives
  // 128, 3 at 50 percent gives 1.
  return static_cast<std::int32_t>(std::int64_t{size} * percent / 100);
}

HRESULT CXMLThumbList::BindAttribute(const CJuxValue* attribute, const char* name,
                                     std::uint64_t reserved) {
  const HRESULT hr = CXMLThumbListBase::BindAttribute(attribute, name, reserved);
  // Set after the base binding and whatever its result, so a failed binding leaves the word at 4
  // as well.
  layout_word_ = 4;
  return hr;
}

CJuxValue CXMLThumbList::GetViewKindPercent() {
  CJuxValue customization;
  // Every way out without a percentage answers blank, which lets GetScaledSize go on to its
  // default.
  if (FAILED(GetCustomization(&customization)) || !customization.IsDictionary()) return CJuxValue();
  auto list_settings = JuxLib::CJuxDictionary::FromValue(customization);
  ListColumnRequest request;
  request.owner = CJuxObject::FromValue(GetCurrentObject().Scalar());
  request.attribute = attribute_definition;
  CJuxValue column_source;
  const JuxLib::CJuxAggregate settings =
      ResolveColumnSettings(GetTransaction(), request, list_settings, column_source, CJuxObject(),
                            /*finish=*/true, /*search=*/false);
  const JuxLib::CJuxAggregate entry =
      FindViewKindEntry(settings.GetAttribute(*JuxRef_displaymodes()),
                        JuxLib::CJuxEnum::FromInt64(kListViewKind), nullptr);
  if (!JuxLib::HasValue(entry)) return CJuxValue();
  return AggregateGetInteger_modethumbsize(entry);
}

CXMLThumbList::Size CXMLThumbList::GetScaledSize() {
  // The parent value owning the value leaves the thumbnails unsized.
  if ((GetFlags() & kFlagParentValueOwner) != 0) return Size{};
  const ThumbnailSize kernel = GetThumbnailSize(GetTransaction());
  // The control parameter wins; the column settings are resolved only when it is blank, so a list
  // with "SizePercent" skips that work.
  CJuxValue percent = ThumbParameter<JuxLib::CJuxInteger>(*this, "SizePercent");
  if (!JuxLib::HasValue(percent)) percent = GetViewKindPercent();
  const std::int64_t scale = JuxLib::HasValue(percent) ? percent.ToInteger() : kDefaultThumbPercent;
  // The sides are truncated separately, so small sizes can shift the proportions: 5 by 3 at 50
  // percent becomes 2 by 1.
  return Size{ScaleThumbnailSide(kernel.width, scale), ScaleThumbnailSide(kernel.height, scale)};
}

std::string CXMLThumbList::GetThumbArguments(const CJuxValue& value, const CJuxValue& owner) {
  CJuxValue context;
  // A failed display mode call does not count as "cv": the record is then built as in other
  // contexts.
  if (SUCCEEDED(GetDisplayMode(&context)) && CJuxString::EqualsCStr(context, "cv")) return "";
  CJuxObject value_object;
  // A value that holds no object leaves the first field empty.
  DropResult("thumbnail list: the value's object", value_object.Assign(value));
  const std::uint64_t flags = GetFlags();
  FlagsRecord flags_record;
  // Only bits 31, 32 and 21 of the control's flags reach the record; the remaining entries are the
  // same for every list.
  flags_record.SetFlags(HasFlagBit(flags, 31) ? 1 : 0,
                        {HasFlagBit(flags, 32), HasFlagBit(flags, 21), false, false, false, true});
  ArgumentRecord record;
  // The value and its owner go in by identification, the bound attribute by address.
  record.selection = CJuxString::ToAnsiStr(value_object.GetIdentification());
  record.object = CJuxString::ToAnsiStr(CJuxObject::FromValue(owner).GetIdentification());
  record.view = CJuxString::ToAnsiStr(CJuxObject::FromValue(attribute_definition).GetAddress());
  record.edit_mark = '0';
  record.flags = flags_record.flags_number_text;
  // Copied into a string of its own, so the result does not depend on the joined temporary.
  return std::string(JoinKeyParts(record).View());
}

HRESULT CXMLThumbList::WriteThumb(const CJuxObject& object, HRESULT status) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const JuxLib::CJuxDateTime changed = ObjectGetDateTime_aspectchanged(object, transaction);
  // Starts at 0, which ends up as one page if the action leaves it alone.
  CJuxValue count = JuxLib::CJuxInteger::FromInt64(0);
  // The model may not count an object's pages; it then shows one.
  DropResult(
      "thumbnail list: the count",
      ObjectCallAction_GetThumbnailCount(object, transaction, CJuxString::FromCStr("co"), count));
  // Tested only after the change time and the count were read, so these calls run for each object
  // even when an earlier element failed. Moving the test up would drop them.
  if (FAILED(status)) return status;
  // Integers, enumerations and a true boolean count; anything else shows one.
  const std::int64_t pages = count.ToInteger();
  // Limited in 64 bits before narrowing: 5000000000 pages become 2147483647, while 0 or -3 become
  // 1.
  const std::int32_t shown_count =
      pages > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(pages, INT32_MAX)) : 1;
  const CJuxString name = object.GetName(transaction);
  const CJuxString address = object.GetAddress();
  HRESULT hr =
      WriteElement(ThumbElement::kThumb, nullptr,
                   {{ThumbAttribute::kName, ElementValue::FromString(name)},
                    {ThumbAttribute::kAddress, ElementValue::FromString(address)},
                    {ThumbAttribute::kTimestamp,
                     ElementValue::Int64(static_cast<std::int64_t>(changed.GetPackedDateTime()))},
                    {ThumbAttribute::kCount, ElementValue::Int32(shown_count)}});
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(*this) : hr;
}

HRESULT CXMLThumbList::ViewValue(const CJuxValue* value) {
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  JuxLib::CJuxValueArray objects;
  // What holds no objects shows none.
  DropResult("thumbnail list: the objects", objects.AssignOrEmpty(shown, JuxLib::CJuxType::OBJECT));
  const CJuxValue owner = GetValueOwnerObject(*this);
  // Leaves before any element is opened, so an empty value produces no empty list.
  if (objects.GetCount() == 0) return S_OK;
  const Size size = GetScaledSize();
  const std::string arguments = GetThumbArguments(shown, owner);
  const bool ignore_height = ThumbParameter<JuxLib::CJuxBoolean>(*this, "IgnoreHeight").ToBoolean();
  const char* field = GetFieldName();
  // A null or empty field name is passed as a blank element value instead of a text.
  HRESULT hr = WriteThumbList(
      field != nullptr && *field != '\0' ? ElementValue::Text(field) : ElementValue(),
      ElementValue::Int32(size.width), ElementValue::Int32(size.height),
      ElementValue::FromText(arguments), ElementValue::Boolean(ignore_height));
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    // WriteThumb hands a failed status straight back, so passing `hr` through keeps the first
    // failure to the end of the loop.
    hr = WriteThumb(CJuxObject::FromValue(objects[i]), hr);
  }
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(*this) : hr;
}
