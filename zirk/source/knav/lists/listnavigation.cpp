// The list's Navigation: its row count, the kernel's message and, for a
// paged list, where the page stands; the first row kept in the control's
// customisation within bounds.
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "lists/pageposition.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"

#include <string>

using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint64_t kFlagPagedA = 1ull << 1;
constexpr std::uint64_t kFlagPagedB = 1ull << 11;
constexpr std::uint64_t kFlagPagingAllowed = 1ull << 25;
constexpr std::int32_t kOptionPaging = 7;
constexpr char kFirstRowEntry[] = "firstrow";

ElementValue TextOrAbsent(const std::string& text) {
  return text.empty() ? ElementValue() : ElementValue::FromText(text);
}

}  // namespace

bool CXMLListView::IsPaged(std::int32_t skip_paging) {
  const std::uint64_t flags = GetFlags();
  if ((flags & (kFlagPagedA | kFlagPagedB)) == 0 || skip_paging != 0) return false;
  // An editable list is also allowed paging; this form knows no editable list.
  return (flags & kFlagPagingAllowed) != 0 && HasDispatcherOption(kOptionPaging).ToBoolean();
}

HRESULT CXMLListView::FindPage(std::int32_t row_count, std::optional<PagePosition>* position) {
  CJuxValue customization;
  if (HRESULT hr = GetCustomization(&customization); FAILED(hr)) return hr;
  auto entries = JuxLib::CJuxDictionary::FromValue(customization);
  const CJuxValue stored = entries.GetEntryValue(kFirstRowEntry);
  const std::int64_t first_row = ReadFirstRow(stored);
  *position = FindPagePosition(row_count, rows_per_page, first_row);
  if (!*position || !JuxLib::HasValue(stored) || stored.ToInteger() == first_row) return S_OK;
  return entries.SetEntryValue(kFirstRowEntry, JuxLib::CJuxInteger::FromInt64(first_row));
}

HRESULT CXMLListView::WriteNavigation(std::int32_t skip_paging, std::int32_t row_count,
                                      std::int32_t value_count, std::int32_t, std::uint8_t,
                                      std::uint8_t prefiltered) {
  Reset();
  CJuxValue message;
  // A failed action leaves no message.
  DropResult("list view: row count message",
             ObjectCallAction_GetChildCountText(
                 JuxLib::CJuxObject::FromValue(GetCurrentObject()), GetTransaction(),
                 JuxLib::CJuxInteger::FromInt64(row_count),
                 JuxLib::CJuxInteger::FromInt64(value_count), message));
  std::optional<PagePosition> position;
  HRESULT hr = IsPaged(skip_paging) ? FindPage(row_count, &position) : S_OK;
  if (FAILED(hr)) return hr;
  // The page-position resources are not bound yet: their texts are empty.
  const PageTexts texts = position ? FormatPageTexts("", "", false, *position) : PageTexts();
  hr = WriteElement(
      ListElem::kNavigation, nullptr,
      {{ListAttr::kRowcount, ListWriterArguments::Int(row_count)},
       {ListAttr::kMessage, ElementValue::FromString(message)},
       {ListAttr::kPreinputtext, TextOrAbsent(texts.before_input)},
       {ListAttr::kPostinputtext, TextOrAbsent(texts.after_input)},
       {ListAttr::kRowindex, position ? ElementValue::Int64(position->first_row) : ElementValue()},
       {ListAttr::kRowsperpage, position ? ElementValue::Int64(rows_per_page) : ElementValue()},
       {ListAttr::kIsprefiltered,
        prefiltered != 0 ? ElementValue::Boolean(true) : ElementValue()}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}
