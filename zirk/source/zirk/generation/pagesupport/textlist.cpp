#include "generation/pagesupport/textlist.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/records/explanations.h"

#include <string_view>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The kinds of a text object (JUX.1.1.1.3451).
constexpr std::int64_t kNamedText = 1;
constexpr std::int64_t kMultilingualText = 4;

HRESULT AppendText(CJuxValueArray& list, const CJuxValue& text) { return list.Append(text); }

}  // namespace

namespace TextList {

HRESULT AddValues(CJuxValueArray& list, ViewProcessContext& context, const CJuxValue& value) {
  if (value.GetType() == JuxLib::CJuxType::STRINGARRAY) {
    return list.Assign(value);
  }
  HRESULT hr = S_OK;
  const CJuxValue* elements = CJuxValueArray::GetData(value);
  for (std::uint32_t i = 0; i < value.GetValueCount() && SUCCEEDED(hr); ++i) {
    const CJuxValue& element = elements[i];
    switch (element.GetType()) {
      case JuxLib::CJuxType::OBJECT:
        hr = AddObject(list, context, element);
        break;
      case JuxLib::CJuxType::CONTENT:
        hr = AddContent(list, context, element);
        break;
      default:
        break;
    }
  }
  return hr;
}

HRESULT AddObject(CJuxValueArray& list, ViewProcessContext& context, const CJuxValue& value) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  if (!object.GetClass().IsClass(*JuxRef_TextObject())) {
    return AddAggregate(list, context, ObjectGetAggregate_objcontent(object, context.transaction));
  }
  switch (ObjectGetEnum_textkind(object, context.transaction).ToInteger()) {
    case kNamedText:
      return AppendText(list, object.GetName(context.transaction));
    case kMultilingualText: {
      const CJuxValueArray entries =
          ObjectGetAggregateList_textentries(object, context.transaction);
      CJuxValueArray languages;
      if (const HRESULT added = languages.Append(JuxLib::CJuxRuntime::GetCurrentUserLanguage());
          FAILED(added)) {
        return added;
      }
      const std::int32_t index = FindLanguageEntryIndex(languages, entries);
      if (index < 0) return S_OK;
      return AddAggregate(
          list, context,
          AggregateGetAggregate_langcontent(JuxLib::CJuxAggregate::FromValue(entries[index])));
    }
    default:
      return S_OK;
  }
}

HRESULT AddAggregate(CJuxValueArray& list, ViewProcessContext& context,
                     const CJuxValue& aggregate) {
  if (!JuxLib::HasValue(aggregate)) return S_OK;
  return AddContent(list, context,
                    AggregateGetContent_contcontent(JuxLib::CJuxAggregate::FromValue(aggregate)));
}

HRESULT AddContent(CJuxValueArray& list, ViewProcessContext& context, const CJuxValue& content) {
  const JuxLib::CJuxString text =
      JuxLib::CJuxContent::FromValue(content).GetContent(context.transaction, 1, 65001);
  if (text.GetTag() == JuxLib::JuxTag::kString) {
    const std::string_view chars = JuxLib::CJuxString::ToAnsiStr(text).View();
    if (chars.size() > 2 && chars.starts_with(kByteOrderMark)) {
      return AppendText(list, JuxLib::CJuxString::FromAnsiStr(
                                  WytGuiBase::AnsiStr(chars.substr(kByteOrderMark.size()))));
    }
  }
  return AppendText(list, text);
}

}  // namespace TextList
