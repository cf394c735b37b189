// The requests that change which rows a list shows or their order: a page,
// a streamed window, rows dragged to another place. None writes page data;
// the engine writes the list again from what they leave.
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/decodeargument.h"
#include "lists/itemcommands.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"
#include "wytgui/trace.h"

#include <limits>
#include <optional>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The streamed window is at most this many rows.
constexpr std::int64_t kStreamingLimitBound = 125;

// A client's decimal number; 0 when it does not convert.
std::int64_t PagingNumber(std::string_view text) {
  // A failed conversion gives 0 whatever `number` holds by then. Used as a total, that 0 makes
  // TurnPage leave the list as it is.
  std::int64_t number = 0;
  if (WytGuiBase::Str2Hyper(text, number) != 0) return 0;
  return number;
}

// The first row of `page`, none when it lies beyond 64 bits: a client's
// page number may be any.
std::optional<std::int64_t> FirstRowOfPage(std::int64_t page, std::int64_t rows_per_page) {
  // Pages count from 1: page 3 at 100 rows gives (3 - 1) * 100 = 200. Both steps are checked,
  // because the subtraction overflows for the smallest 64-bit number and the product for very
  // large pages. Page 0 gives -100, which TurnPage raises to 0.
  std::int64_t before = 0;
  std::int64_t row = 0;
  if (__builtin_sub_overflow(page, 1, &before) ||
      __builtin_mul_overflow(before, rows_per_page, &row)) {
    return std::nullopt;
  }
  return row;
}

// Views into the request's argument, valid only as long as that text lives. `page` has no value
// when the argument has no second bar; an empty text after that bar still counts as a page.
struct NavigationFields {
  std::string_view position;
  std::string_view total;
  std::optional<std::string_view> page;
};
// Splits "position|total|page" at its bars. "200|950" gives position 200 and total 950 without a
// page; anything behind a third bar is ignored.
NavigationFields ReadNavigationFields(std::string_view argument) {
  NavigationFields fields;
  const std::size_t first = argument.find('|');
  // Without a bar `first` is npos, and substr then takes the whole argument.
  fields.position = argument.substr(0, first);
  if (first == std::string_view::npos) return fields;
  const std::string_view rest = argument.substr(first + 1);
  const std::size_t second = rest.find('|');
  fields.total = rest.substr(0, second);
  if (second == std::string_view::npos) return fields;
  const std::string_view page = rest.substr(second + 1);
  fields.page = page.substr(0, page.find('|'));
  return fields;
}

// The rows of `rows` in their new order: the moved ones before (up) or
// after (down) the row at `target`.
CJuxValueArray MovedOrder(const CJuxValueArray& rows, const std::vector<bool>& is_source,
                          const CJuxValueArray& moved, std::int64_t target, bool down) {
  // Walks the old rows once, leaves out the moved ones and inserts them as a block at the target.
  // From A B C D, moving B down to index 3 gives A C D B, and moving D up to index 1 gives A D B
  // C. The target must be an index of `rows`, or the block would never be inserted; MoveRows
  // checks this first.
  CJuxValueArray order;
  const auto append = [&order](const CJuxValue& row) {
    DropResult("ordering the moved rows", order.Append(row));
  };
  const auto append_moved = [&] {
    for (std::uint32_t i = 0; i < moved.GetValueCount(); ++i) {
      append(JuxLib::GetListElement(moved, i));
    }
  };
  for (std::int64_t p = 0; p < static_cast<std::int64_t>(is_source.size()); ++p) {
    // The target may itself be a moved row: it is then not kept in place, but the block still goes
    // in at its index.
    const bool kept = !is_source[static_cast<std::size_t>(p)];
    const CJuxValue row = JuxLib::GetListElement(rows, static_cast<std::uint32_t>(p));
    if (p == target && !down) append_moved();
    if (kept) append(row);
    if (p == target && down) append_moved();
  }
  return order;
}

}  // namespace

// Stores the first row of the requested page in the customization. A page field takes precedence
// over the position: at 100 rows a page, "0|950|3" stores 200, while page 11 would start at row
// 1000 and is ignored. An ignored request returns S_OK and leaves the settings and the answer
// untouched.
HRESULT CXMLListView::TurnPage(const CJuxValue& customization, std::string_view argument,
                               RequestAnswer& answer) {
  if (argument.empty() || !JuxLib::HasValue(customization)) return S_OK;
  const NavigationFields fields = ReadNavigationFields(argument);
  const bool by_index = fields.position == "INDEX";
  std::optional<std::int64_t> row = by_index ? 0 : PagingNumber(fields.position);
  if (fields.page) row = FirstRowOfPage(PagingNumber(*fields.page), rows_per_page);
  if (!row) return S_OK;
  const std::int64_t first_row = *row < 0 ? 0 : *row;
  // Rows count from 0, so with a total of 200 the last one is 199 and 200 is already too far.
  if (first_row >= PagingNumber(fields.total)) return S_OK;
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  const HRESULT hr = settings.SetEntryValue("firstrow", JuxLib::CJuxInteger::FromInt64(first_row));
  answer.write_mode = 1;
  *answer.rewrite = by_index ? 0 : 1;
  return hr;
}

// Stores the offset and limit of a streamed window in the customization, for the list to be
// written again from them.
HRESULT CXMLListView::LoadStreamingWindow(const CJuxValue& customization, std::string_view argument,
                                          RequestAnswer& answer) {
  if (argument.empty()) return S_OK;
  CJuxValue decoded;
  DropResult("decoding the streamed window", DecodeArgument(*this, argument, &decoded));
  // The decoding status is dropped; what decides is whether a dictionary came out.
  if (!decoded.IsDictionary()) return S_OK;
  const CJuxDictionary window = CJuxDictionary::FromValue(decoded);
  const std::int64_t limit = window.GetEntryValue("limit").ToInteger();
  const std::int64_t offset = window.GetEntry("offset").ToInteger();
  // A window out of range is ignored as a whole, not trimmed, so the one stored before stays in
  // force.
  if (limit < 0 || offset < 0 || limit >= kStreamingLimitBound) return S_OK;
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  HRESULT hr = settings.SetEntryValue("streamingoffest", JuxLib::CJuxInteger::FromInt64(offset));
  if (SUCCEEDED(hr)) {
    hr = settings.SetEntryValue("streaminglimit", JuxLib::CJuxInteger::FromInt64(limit));
  }
  answer.write_mode = 1;
  *answer.rewrite = 1;
  return hr;
}

// Answers a move with all rows in their new order, placed under "sys_value". The read-only test
// comes before decoding, so a refused request is not even looked into. A request without a usable
// target or source index returns S_OK and changes nothing.
HRESULT CXMLListView::MoveRows(const CJuxDictionary& request, const CJuxValue& rows_value,
                               std::string_view argument, RequestAnswer& answer) {
  if (!IsEditableList(*this)) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                          "list %s: \"ITEM_MOVE\" refused, the list is read-only", GetFieldName());
    return E_ACCESSDENIED;
  }
  CJuxValue decoded;
  DropResult("decoding the moved rows", DecodeArgument(*this, argument, &decoded));
  const CJuxDictionary move = CJuxDictionary::FromValue(decoded);
  const CJuxValue target = move.GetEntryValue("dstidx");
  CJuxValueArray given;
  DropResult("reading the moved rows' indices",
             given.AssignOrEmpty(move.GetEntry("srcidxs"), JuxLib::CJuxType::INTEGER));
  if (!decoded.IsDictionary() || !JuxLib::HasValue(target) || given.GetValueCount() == 0) {
    return S_OK;
  }
  CJuxValueArray rows;
  DropResult("reading the rows", rows.AssignOrEmpty(rows_value));
  const std::int64_t count = rows.GetValueCount();
  const std::int64_t destination = target.ToInteger();
  if (destination < 0 || destination >= count) return S_OK;

  // One mark for each row: an index given twice moves its row once, and MovedOrder can tell kept
  // rows without a search. `moved` follows the order of the request, so indices 3, 1 put row 3
  // ahead of row 1.
  std::vector<bool> is_source(static_cast<std::size_t>(count), false);
  std::optional<std::int64_t> first_source;
  CJuxValueArray moved;
  for (std::uint32_t i = 0; i < given.GetValueCount(); ++i) {
    const std::int64_t index = JuxLib::GetListElement(given, i).ToInteger();
    // The range tests must stand before the lookup, which would otherwise read outside the vector.
    // An unusable index is skipped and the others still move.
    if (index < 0 || index >= count || is_source[static_cast<std::size_t>(index)]) continue;
    is_source[static_cast<std::size_t>(index)] = true;
    if (!first_source) first_source = index;
    DropResult("collecting the moved rows",
               moved.Append(JuxLib::GetListElement(rows, static_cast<std::uint32_t>(index))));
  }
  if (!first_source) return S_OK;

  // The first usable index sets the direction for the whole block. Moving rows 1 and 4 of six to
  // index 3 goes down, since 1 <= 3, and gives 0 2 3 1 4 5.
  const bool down = *first_source <= destination;
  CJuxDictionary answered = request;
  DropResult("answering the moved rows",
             answered.SetEntry("sys_value", MovedOrder(rows, is_source, moved, destination, down)));
  // Where `is_object_list` is not 0, the selection and the rewrite flag change only if the request
  // sets "refresh".
  if (is_object_list == 0 || move.GetEntryValue("refresh").ToBoolean()) {
    DropResult("selecting the moved rows", SetSelection(moved));
    *answer.rewrite = 1;
  }
  return S_OK;
}
