// The list's Navigation: its row count, the remaining rows, the kernel's
// message and, for a paged list, where the page stands with the texts
// around the page input; the first row kept in the control's customisation
// within bounds, and the tip of a list without rows.
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "lists/listtips.h"
#include "lists/pageposition.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"

#include <string>
#include <utility>

using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Paging needs bit 25 together with bit 1 or bit 11: bits 1 and 25 can page, while either of the
// two alone cannot.
constexpr std::uint64_t kFlagPagedA = 1ull << 1;
constexpr std::uint64_t kFlagPagedB = 1ull << 11;
constexpr std::uint64_t kFlagPagingAllowed = 1ull << 25;
constexpr std::int32_t kOptionPaging = 7;
constexpr std::int32_t kOptionTips = 16;
constexpr char kFirstRowEntry[] = "firstrow";

// An empty text becomes an absent value, which WritePagePosition skips, so the attribute is left
// out instead of being written as "".
ElementValue NavigationText(const std::string& text) {
  return text.empty() ? ElementValue() : ElementValue::Text(text.c_str(), text.size());
}

}  // namespace

// An editable list stands in for dispatcher option 7 but not for the flags: with bit 1 set and bit
// 25 clear it stays unpaged.
bool CXMLListView::IsPaged(std::int32_t skip_paging) {
  const std::uint64_t flags = GetFlags();
  if ((flags & (kFlagPagedA | kFlagPagedB)) == 0 || skip_paging != 0) return false;
  return (flags & kFlagPagingAllowed) != 0 &&
         (HasDispatcherOption(kOptionPaging).ToBoolean() || IsListEditable());
}

// Leaves `position` empty, with S_OK, when the rows need no page, as for 100 rows at 100 a page;
// the customisation is then untouched, even if it holds -5. With a page, the kept first row is
// rewritten only when ReadFirstRow had to change it: -5 becomes 0, while 500 of 250 rows shows the
// first page yet stays stored as 500.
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

// The answer is read as a boolean, so an integer 4 turns the style on too. Unlike the message and
// the tip, a failure here is returned, and it fails the navigation.
HRESULT CXMLListView::ReadPagePositionStyle(bool* page_of_count) {
  *page_of_count = false;
  if (is_object_list == 0) return S_OK;
  GetContextNumber();
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  // A model that gives the action no implementation keeps the plain style.
  if (!JuxLib::HasImplementation(environment, GetTransaction(), JuxId_GetPagePositionStyle)) {
    return S_OK;
  }
  CJuxValue style;
  const HRESULT hr = ObjectCallAction_GetPagePositionStyle(environment, GetTransaction(), style);
  *page_of_count = style.ToBoolean();
  return hr;
}

// Asking first whether the action is implemented also avoids the kernel error that an
// unimplemented call would record.
CJuxValue CXMLListView::ReadRowCountMessage(std::int32_t row_count, std::int32_t value_count) {
  CJuxValue message;
  const CJuxObject target = CJuxObject::FromValue(GetCurrentObject());
  // A model that gives the action no implementation has no message to give.
  if (!JuxLib::HasImplementation(target, GetTransaction(), JuxId_GetChildCountText)) {
    return message;
  }
  // A failed action leaves no message.
  DropResult("list view: row count message",
             ObjectCallAction_GetChildCountText(
                 target, GetTransaction(), JuxLib::CJuxInteger::FromInt64(row_count),
                 JuxLib::CJuxInteger::FromInt64(value_count), message));
  return message;
}

// Must run while Navigation is open, since it adds attributes to the element on the stack. The
// style is read before the first attribute, so a failed style action leaves no page attributes at
// all.
HRESULT CXMLListView::WritePagePosition(std::int32_t row_count) {
  std::optional<PagePosition> position;
  if (HRESULT hr = FindPage(row_count, &position); FAILED(hr) || !position) return hr;
  bool page_of_count = false;
  if (HRESULT hr = ReadPagePositionStyle(&page_of_count); FAILED(hr)) return hr;
  // For 250 rows at 100 a page from row 100, the English texts are "Page" and "of 3"; with
  // page_of_count they are "Page2/3" and an empty one.
  const PageTexts texts =
      FormatPageTexts(JuxStringRef_StrPageBefore()->GetChars(),
                      JuxStringRef_StrPageAfter()->GetChars(), page_of_count, *position);
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_List::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  HRESULT hr = S_OK;
  for (const auto& [index, value] :
       {std::pair{ListAttr::kPreinputtext, NavigationText(texts.before_input)},
        std::pair{ListAttr::kPostinputtext, NavigationText(texts.after_input)},
        std::pair{ListAttr::kRowindex, ElementValue::Int64(position->first_row)},
        std::pair{ListAttr::kRowsperpage, ElementValue::Int64(rows_per_page)}}) {
    if (SUCCEEDED(hr) && !ListWriterArguments::IsAbsent(value)) {
      hr = stack->SetAttribute(index, value);
    }
  }
  return hr;
}

void CXMLListView::WriteEmptyListTip() {
  GetContextNumber();
  const CJuxValue& current = GetCurrentObject();
  const CJuxObject target = JuxLib::HasValue(current) ? CJuxObject::FromValue(current)
                                                      : JuxLib::CJuxRuntime::GetCurrentUser();
  if (!JuxLib::HasImplementation(target, GetTransaction(), JuxId_GetEmptyListTip)) return;
  CJuxValue title;
  // Starts as an empty array, so an action that fails before setting its outputs leaves no title
  // and no lines, and WriteBackgroundTip then writes nothing.
  CJuxValue lines = JuxLib::CJuxValueArray();
  // The tip is the model's to give: a failed action shows what it left.
  DropResult("list view: empty list tip",
             ObjectCallAction_GetEmptyListTip(target, GetTransaction(), attribute_definition, title,
                                              lines, JuxLib::CJuxBoolean::FromBool(0),
                                              JuxLib::CJuxBoolean::FromBool(1)));
  if ((GetFlags() & kFlagDetailedTips) == 0) lines = JuxLib::CJuxValueArray();
  WriteBackgroundTip(*this, title, lines);
}

HRESULT CXMLListView::WriteNavigation(std::int32_t skip_paging, std::int32_t row_count,
                                      std::int32_t value_count, std::int32_t remaining_rows,
                                      std::uint8_t allow_empty_tip, std::uint8_t prefiltered) {
  Reset();
  HRESULT hr = WriteElement(ListElem::kNavigation, nullptr,
                            {{ListAttr::kRowcount, ListWriterArguments::Int(row_count)}});
  // hr carries the first failure through the steps below: each later write stands behind
  // SUCCEEDED(hr), which also keeps `stack` unused when opening the element failed.
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_List::GetElementStack();
  if (SUCCEEDED(hr) && remaining_rows != 0) {
    const std::string remaining =
        FormatRemainingRows(JuxStringRef_StrRemainingRows()->GetChars(), remaining_rows);
    hr = stack->SetAttribute(ListAttr::kRemainrows, NavigationText(remaining));
  }
  const bool tips = HasDispatcherOption(kOptionTips).ToBoolean();
  // The message gives way only when the tips option and the flag are both set and there are no
  // values. This tests value_count while the tip below tests row_count, so 3 rows without values
  // get neither.
  if (!(tips && (GetFlags() & kFlagDetailedTips) != 0 && value_count == 0)) {
    const CJuxValue message = ReadRowCountMessage(row_count, value_count);
    const ElementValue text = ElementValue::FromString(message);
    if (SUCCEEDED(hr) && !ListWriterArguments::IsAbsent(text)) {
      hr = stack->SetAttribute(ListAttr::kMessage, text);
    }
  }
  if (SUCCEEDED(hr) && IsPaged(skip_paging)) hr = WritePagePosition(row_count);
  if (SUCCEEDED(hr) && prefiltered != 0) {
    hr = stack->SetAttribute(ListAttr::kIsprefiltered, ElementValue::Boolean(true));
  }
  // Closing comes before the tip so that BackgroundTip follows Navigation as a sibling instead of
  // nesting in it. After an earlier failure the element is left open.
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  if (tips && row_count == 0 && allow_empty_tip != 0) WriteEmptyListTip();
  return hr;
}
