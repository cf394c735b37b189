// The list's head, body and criteria: the small writer operations that
// open or close one element of the list schema inside List, and the edit
// branch of a row's leader.
#include "framework/optionreaders.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/juxvalue.h"
#include "lists/pageposition.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"
#include "wytgui/escape.h"

#include <string>

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using ListAttr = ListSchema::Attribute;
using ListElem = ListSchema::Element;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

namespace {

// Flag bits that keep a row leader's edit branch away.
constexpr std::uint64_t kFlagLeaderBranch = 1ull << 14;
constexpr std::uint64_t kFlagNoLeaderBranch = 1ull << 55;

// A positive integer or enumeration; 0 for anything else.
std::int64_t PositiveHeadNumber(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  // The tag decides before the value is read, so the text "8" or a boolean true gives 0 instead of
  // being converted to a limit.
  const bool number =
      scalar.GetTag() == JuxLib::JuxTag::kInteger || scalar.GetTag() == JuxLib::JuxTag::kEnum;
  return number && scalar.ToInteger() > 0 ? scalar.ToInteger() : 0;
}

}  // namespace

// Shared by the sort, group and filter openers, which differ only in the element. The element
// stays open until the matching End method closes it.
HRESULT CXMLListView::OpenCriterion(std::uint8_t element, const char* view, const char* caption) {
  Reset();
  return WriteElement(element, nullptr,
                      {{ListAttr::kView, Text(view)}, {ListAttr::kCaption, Text(caption)}});
}

// Takes the first positive number from the control's parameter, then the web configuration, then
// the built-in default. A parameter of 0 with 9 configured gives 9, and a parameter of 8 wins over
// 9.
std::int32_t CXMLListView::MaxColumns() {
  CJuxValue parameter;
  GetControlParameter(*this, &parameter, WytGuiBase::AnsiStr("MaxColumns"));
  if (const std::int64_t number = PositiveHeadNumber(parameter); number > 0) {
    return static_cast<std::int32_t>(number);
  }
  // A setting that stays blank carries neither number tag, so it counts as 0 and leads to the
  // default.
  CJuxValue setting;
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), GetTransaction(),
                                         *JuxRef_maxcolumns(), setting);
  const std::int64_t configured = PositiveHeadNumber(setting);
  return configured > 0 ? static_cast<std::int32_t>(configured) : kDefaultMaxColumns;
}

// Writes a complete branch as a child of the leader that BeginDataLeader has just opened. It needs
// a list of values with bit 14 set and bit 55 clear; in any other case it writes nothing and still
// returns S_OK, so the leader stays valid without a branch.
HRESULT CXMLListView::WriteLeaderEditBranch(bool is_edit) {
  const std::uint64_t flags = GetFlags();
  if ((flags & kFlagLeaderBranch) == 0 || (flags & kFlagNoLeaderBranch) != 0 ||
      is_object_list != 0) {
    return S_OK;
  }
  // Kept in a local string, as is the description below, because WriteBranch receives bare
  // pointers into both.
  const std::string field = WytGuiBase::ExtendedQuote(GetFieldName(), '\'', 0);
  const JuxLib::CJuxStringCache& text =
      is_edit ? *JuxStringRef_StrEditFile() : *JuxStringRef_StrReadFile();
  const std::string description = WithoutAmpersands(text.GetChars());
  const HRESULT hr =
      WriteBranch(0, nullptr, "5004", field.c_str(), is_edit ? "isedit" : "isreadonly", "",
                  description.c_str(), nullptr, "", 0, nullptr, nullptr, nullptr);
  // The branch is closed here so that the later EndDataLeader closes the leader itself. If the
  // branch could not be written, there is none to close and the error goes back to the caller.
  return FAILED(hr) ? hr : EndBranch(0, 0, 0);
}

// Opens the parent for the WriteOverviewEntry calls, which each write a closed child, until
// EndOverview closes it.
HRESULT CXMLListView::BeginOverview() {
  Reset();
  return WriteElement(ListElem::kOverview, nullptr, {});
}

HRESULT CXMLListView::EndOverview() { return ResetAndClose(); }

HRESULT CXMLListView::WriteOverviewEntry(const CJuxValue* object, const char* name,
                                         std::int32_t row_index) {
  // A null object gives an empty address. The address is copied into a string of its own, so the
  // pointer passed to Text holds until WriteClosed returns.
  const std::string address =
      object != nullptr ? JuxLib::CJuxObject::FromValue(*object).GetAddress().GetChars() : "";
  return WriteClosed(ListElem::kOverviewEntry, {{ListAttr::kId, Text(address.c_str())},
                                                {ListAttr::kName, Text(name)},
                                                {ListAttr::kRowindex, Int(row_index)}});
}

// Opens and closes its element in one call. After a failed open nothing is closed, since the close
// would fall to an element opened earlier.
HRESULT CXMLListView::WriteListIdent(const char* image, const char* ident) {
  Reset();
  const ElementValue text = Text(ident);
  const HRESULT hr = WriteElement(ListElem::kListIdent, &text, {{ListAttr::kImage, Text(image)}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::BeginListHead() {
  Reset();
  const HRESULT hr = WriteElement(ListElem::kListHead, nullptr, {});
  // Without an element stack WriteElement fails, so this return also keeps the stack pointer below
  // from being used when it is null.
  if (FAILED(hr)) return hr;
  // Sets the limit on the head that is still open, so it must come before any child or the end of
  // the head.
  return ListSchema::GetElementStack()->SetAttribute(ListAttr::kMaxcolumns, Int(MaxColumns()));
}

HRESULT CXMLListView::EndListHead() { return ResetAndClose(); }

// The width comes before the column id here, while the attributes below name the id first. Both
// are plain text pointers, so the compiler will not notice if a caller swaps them.
HRESULT CXMLListView::WriteColumnEntry(std::int32_t column_type, std::int32_t index,
                                       const char* width, const char* column_id,
                                       std::int32_t alignment) {
  // Type 2 carries its type alone; index, id, width and alignment are ignored.
  if (column_type == 2) return WriteClosed(ListElem::kColumnEntry, {{ListAttr::kColtype, Int(2)}});
  // Types 3 to 5 are written in full. Another one, such as 6, writes no element and still counts
  // as success, so the caller's sequence goes on.
  if (column_type < 3 || column_type > 5) {
    Reset();
    return S_OK;
  }
  return WriteClosed(ListElem::kColumnEntry, {{ListAttr::kColtype, Int(column_type)},
                                              {ListAttr::kIdx, Int(index)},
                                              {ListAttr::kColid, Text(column_id)},
                                              {ListAttr::kColwidth, Text(width)},
                                              {ListAttr::kAlignment, Int(alignment)}});
}

// A row count of 0 is passed as a blank value and leaves the message attribute away, whereas a
// depth of 0 is written as "0". The element stays open for EndGroupHead.
HRESULT CXMLListView::BeginGroupHead(const char* caption, const char* text, std::int32_t depth,
                                     std::int32_t group_rows) {
  Reset();
  const ElementValue content = Text(text);
  return WriteElement(ListElem::kGroupHead, &content,
                      {{ListAttr::kCaption, Text(caption)},
                       {ListAttr::kDepth, Int(depth)},
                       {ListAttr::kMessage, group_rows != 0 ? Int(group_rows) : ElementValue()}});
}

// The key arrives only with the end, so it is set on the open element before that is closed. An
// empty key writes no attribute.
HRESULT CXMLListView::EndGroupHead(const char* key) {
  Reset();
  IElementStackService* stack = ListSchema::GetElementStack();
  // The stack is used directly here, so its absence has to be answered before the key is set.
  if (stack == nullptr) return E_UNEXPECTED;
  const ElementValue key_value = Text(key);
  if (!ListWriterArguments::IsAbsent(key_value)) {
    if (HRESULT hr = stack->SetAttribute(ListAttr::kKey, key_value); FAILED(hr)) return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLListView::BeginListBody() {
  Reset();
  return WriteElement(ListElem::kListBody, nullptr, {});
}

HRESULT CXMLListView::EndListBody() { return ResetAndClose(); }

HRESULT CXMLListView::EndListData() { return ResetAndClose(); }

// The first argument is ignored. The leader states isedit as 0 or 1 in either case, and the edit
// branch follows as its child, so the leader must be open before that call.
HRESULT CXMLListView::BeginDataLeader(std::uint64_t, std::int32_t line_number,
                                      std::int32_t is_edit) {
  Reset();
  const HRESULT hr = WriteElement(ListElem::kDataLeader, nullptr,
                                  {{ListAttr::kLinenumber, Int(line_number)},
                                   {ListAttr::kIsedit, ElementValue::Boolean(is_edit != 0)}});
  return FAILED(hr) ? hr : WriteLeaderEditBranch(is_edit != 0);
}

HRESULT CXMLListView::EndDataLeader() { return ResetAndClose(); }

// An ident of 0 is valid and written, while a negative one leaves the attribute away. The
// first-attribute mark appears only when set, never as 0.
HRESULT CXMLListView::BeginDataEntry(std::int32_t ident, const char* weight_color,
                                     std::int32_t is_first) {
  Reset();
  return WriteElement(
      ListElem::kDataEntry, nullptr,
      {{ListAttr::kWeightcolor, Text(weight_color)},
       {ListAttr::kIdent, ident >= 0 ? Int(ident) : ElementValue()},
       {ListAttr::kIsfirstattr, is_first != 0 ? ElementValue::Boolean(true) : ElementValue()}});
}

// The entry was opened without content; its text comes in with the end and is written as the
// element closes.
HRESULT CXMLListView::EndDataEntry(const char* text) {
  Reset();
  return ListWriterArguments::CloseWithText(ListSchema::GetElementStack(), text);
}

// One aggregation can hold several results. Only the first call opens the outer element; later
// ones pass 0, add a result beside the previous one, and have their caption and image ignored.
HRESULT CXMLListView::BeginAggregation(const char* caption, const char* image, const char* column,
                                       std::int32_t first) {
  Reset();
  HRESULT hr = S_OK;
  if (first != 0) {
    hr = WriteElement(ListElem::kAggregation, nullptr,
                      {{ListAttr::kCaption, Text(caption)}, {ListAttr::kImage, Text(image)}});
  }
  if (SUCCEEDED(hr))
    hr = WriteElement(ListElem::kAggrResult, nullptr, {{ListAttr::kColid, Text(column)}});
  return hr;
}

// Closes the result, and with last set the outer element too. Two results run first 1, last 0,
// then first 0, last 1; a single result has both set. Without a last call the outer element stays
// open.
HRESULT CXMLListView::EndAggregation(const char* text, std::uint8_t last) {
  Reset();
  HRESULT hr = ListWriterArguments::CloseWithText(ListSchema::GetElementStack(), text);
  if (SUCCEEDED(hr) && last != 0) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}

// The sort, group and filter columns are written between this call and EndStreamingCriteria, each
// opened and closed in turn.
HRESULT CXMLListView::BeginStreamingCriteria() {
  Reset();
  return WriteElement(ListElem::kStreamingCriteria, nullptr, {});
}

HRESULT CXMLListView::EndStreamingCriteria() { return ResetAndClose(); }

HRESULT CXMLListView::BeginSortColumn(const char* view, const char* caption) {
  return OpenCriterion(ListElem::kSortColumn, view, caption);
}

HRESULT CXMLListView::EndSortColumn() { return ResetAndClose(); }

HRESULT CXMLListView::BeginGroupColumn(const char* view, const char* caption) {
  return OpenCriterion(ListElem::kGroupColumn, view, caption);
}

HRESULT CXMLListView::EndGroupColumn() { return ResetAndClose(); }

HRESULT CXMLListView::BeginFilterColumn(const char* view, const char* caption) {
  return OpenCriterion(ListElem::kFilterColumn, view, caption);
}

HRESULT CXMLListView::EndFilterColumn() { return ResetAndClose(); }
