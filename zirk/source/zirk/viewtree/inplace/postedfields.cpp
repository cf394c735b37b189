/*
 * Turns a posted request form into lists of fields and a posted event into arguments. The
 * selection calls load the form through the request first, then pick the names that start with one
 * letter and a digit. The "f" and "l" fields pass through FieldIndices, which parses and checks
 * the name, and are sorted by those indices, while the "i" and "t" fields are appended as the form
 * yields them. The functions after that work on one event or on the named controls and keep no
 * state between calls.
 */
#include "viewtree/inplace/postedfields.h"

#include "input/numberlist.h"
#include "input/requestinput.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/guards/namedcontrol.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/scopes/listtext.h"
#include "wytgui/escape.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using WytGuiBase::AnsiStr;

namespace {

// The fields of the form named `letter` and a digit, appended to `fields`;
// S_FALSE when the form has none.
HRESULT SelectFields(const RequestValueList& form, char letter, PostedFieldList& fields) {
  // The three lists of the selection run in parallel, so one index serves them all. Fields
  // appended before a failing Append stay in `fields`.
  FieldValueSelection selection;
  form.SelectFieldValues(letter, selection);
  for (std::size_t i = 0; i < selection.names.size(); ++i) {
    if (!fields.Append(selection.names[i], selection.values[i], selection.original_values[i])) {
      return E_OUTOFMEMORY;
    }
  }
  // S_FALSE counts as success for FAILED, so a caller that needs to tell an empty selection apart
  // must compare with it, as SelectInplaceFields does.
  return selection.names.empty() ? S_FALSE : S_OK;
}

// Whether `text` is a sub-entry's own name after a field's indices ("v" of
// a currency's choice "f0_17_v"): letters only.
bool IsSubEntryName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// The indices of a page writer's field name ("f0_15": 0, 15); none unless
// it is one letter and at least two decimal indices joined by "_", which a
// sub-entry's name of letters may end ("f0_17_v": 0, 17).
std::optional<std::vector<std::uint32_t>> FieldIndices(std::string_view name) {
  std::vector<std::uint32_t> indices;
  // Skips the letter. The name must hold at least one character, because substr throws when the
  // start lies past the end.
  std::string_view rest = name.substr(1);
  for (;;) {
    std::uint32_t value = 0;
    // Parsing into an unsigned type takes no minus sign, so "f0_-1" fails here. A number too large
    // for 32 bits sets `ec` and refuses the name as well.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // No number starts here, which is accepted just for a closing name of letters after two or
    // more indices. For "f0_17_v" the loop has read 0 and 17 and `rest` is "v", so it ends with
    // {0, 17}. For "f0_v" only one index has been read, and the name is refused below. A trailing
    // "_" leaves `rest` empty and is refused too.
    if ((ec != std::errc() || end == rest.data()) && indices.size() >= 2 && IsSubEntryName(rest)) {
      break;
    }
    if (ec != std::errc() || end == rest.data()) return std::nullopt;
    indices.push_back(value);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (rest.empty()) break;
    // An index must be followed by the end or by "_": "f0_2x" stops here with "x" left over.
    if (rest.front() != '_') return std::nullopt;
    rest.remove_prefix(1);
  }
  if (indices.size() < 2) return std::nullopt;
  return indices;
}

// As SelectFields, in the writer's order, the names that are none of its
// and the values that are not UTF-8 going to `refused`.
HRESULT SelectNumberedFields(const RequestValueList& form, char letter, PostedFieldList& fields,
                             std::vector<RefusedField>* refused) {
  FieldValueSelection selection;
  form.SelectFieldValues(letter, selection);
  // Each entry pairs the parsed indices with the position in the selection, so the sort moves
  // small keys and leaves the three parallel lists alone.
  std::vector<std::pair<std::vector<std::uint32_t>, std::size_t>> order;
  for (std::size_t i = 0; i < selection.names.size(); ++i) {
    std::optional<std::vector<std::uint32_t>> indices = FieldIndices(selection.names[i].View());
    // The name is checked before the value, so a field with both a bad name and a bad value is
    // reported once, as kNoField. Without `refused` the field is dropped silently and the call
    // still succeeds.
    if (!indices) {
      if (refused != nullptr)
        refused->push_back({selection.names[i], RefusedField::Reason::kNoField});
    } else if (!WytGuiBase::IsValidUtf8(selection.values[i].View())) {
      if (refused != nullptr)
        refused->push_back({selection.names[i], RefusedField::Reason::kNotUtf8});
    } else {
      order.emplace_back(std::move(*indices), i);
    }
  }
  // Vectors compare number by number, and a shorter one goes before its own extension: {0, 2}, {0,
  // 2, 1}, {0, 10}. The sort has to be stable, because repeated names have equal keys and must
  // keep their posted order. "f0_17" and "f0_17_v" have equal keys as well.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [indices, i] : order) {
    if (!fields.Append(selection.names[i], selection.values[i], selection.original_values[i])) {
      return E_OUTOFMEMORY;
    }
  }
  // Finding no field is S_OK here, unlike in SelectFields.
  return S_OK;
}

HRESULT SelectFormFields(RequestInput* request, char letter, PostedFieldList& fields,
                         std::vector<RefusedField>* refused) {
  if (request == nullptr) return E_POINTER;
  // The form list is read after the load has succeeded; a failure returns before `fields` or
  // `refused` is touched.
  if (const HRESULT loaded = request->LoadForm(); FAILED(loaded)) return loaded;
  return SelectNumberedFields(request->GetFormList(), letter, fields, refused);
}

}  // namespace

HRESULT SelectPostedFields(RequestInput* request, PostedFieldList& fields,
                           std::vector<RefusedField>* refused) {
  return SelectFormFields(request, 'f', fields, refused);
}

HRESULT SelectPostedSelections(RequestInput* request, PostedFieldList& fields,
                               std::vector<RefusedField>* refused) {
  return SelectFormFields(request, 'l', fields, refused);
}

// The names are not parsed here, so a single index such as "i1" is accepted and nothing is sorted
// or refused.
HRESULT SelectInplaceFields(RequestInput* request, PostedFieldList& fields, bool text_only) {
  if (request == nullptr) return E_POINTER;
  if (const HRESULT loaded = request->LoadForm(); FAILED(loaded)) return loaded;
  const RequestValueList& form = request->GetFormList();
  if (!text_only) {
    const HRESULT selected = SelectFields(form, 'i', fields);
    // Just S_FALSE, meaning no "i" field at all, leads on to the "t" fields. Success and a failed
    // Append both end the call, so the two kinds are never mixed in one selection.
    if (selected != S_FALSE) return selected;
  }
  const HRESULT selected = SelectFields(form, 't', fields);
  // Turns the S_FALSE of an empty selection into S_OK: a form without in-place fields is no
  // special case for the caller.
  return FAILED(selected) ? selected : S_OK;
}

void SplitEventArgument(std::string_view text, AnsiStr& command, AnsiStr& argument) {
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    command = AnsiStr(text);
    return;
  }
  command = AnsiStr(text.substr(0, bar));
  argument = AnsiStr(text.substr(bar + 1));
}

std::uint32_t FindNameIndex(const std::vector<AnsiStr>& names, std::string_view name) {
  return FindListText(names, name);
}

namespace {

constexpr std::int64_t kFirstNonRefreshCode = 5001;

// Either test is enough. "REFRESH:4_2" with code 5001 is a refresh by its command, "x:7" with code
// 12 by its code, and "CHANGE:4_2" with code 5001 is none. An event without a code can qualify by
// its command alone.
bool IsRefreshEvent(const ViewResult& event) {
  const char* command = JuxLib::CJuxString::GetChars(event.command);
  if (command != nullptr && std::string_view(command).starts_with("REFRESH")) return true;
  return JuxLib::HasValue(event.code) && event.code.ToInteger() < kFirstNonRefreshCode;
}

}  // namespace

HRESULT BuildEventArguments(const ViewResult& event, JuxLib::CJuxValueArray& arguments) {
  arguments.Clear();
  JuxLib::CJuxValueArray path;
  // The page goes in front of the index steps so that one join makes the whole path: page 0 with
  // index 3, 1 becomes "0_3_1". The first failing Append ends the loop through its condition.
  HRESULT hr = path.Append(event.branch_page);
  for (const JuxLib::CJuxValue* index = JuxLib::CJuxValueArray::GetData(event.branch_index);
       SUCCEEDED(hr) && index != JuxLib::ValueArrayEnd(event.branch_index); ++index) {
    hr = path.Append(*index);
  }
  if (SUCCEEDED(hr))
    hr = arguments.Append(JuxLib::CJuxString::FromCStr(JoinNumberList(path).c_str()));
  if (FAILED(hr) || !IsRefreshEvent(event)) return hr;
  const char* command = JuxLib::CJuxString::GetChars(event.command);
  // The command can be null here, since a low code alone makes the event a refresh; an empty text
  // then finds no colon.
  const std::string_view text = command != nullptr ? command : "";
  // Later colons belong to the argument: "REFRESHALL:4:2" adds "4:2".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon + 1 == text.size()) return S_OK;
  return arguments.Append(
      JuxLib::CJuxString::FromCStr(std::string(text.substr(colon + 1)).c_str()));
}

void GetNthEntryName(const NamedControls& record, std::string_view name, JuxLib::CJuxValue& out) {
  const auto found = std::find(record.names.begin(), record.names.end(), name);
  const std::size_t position = static_cast<std::size_t>(found - record.names.begin());
  // `texts` can be shorter than `names`, so a name that is found may still have no text at its
  // position and then gives an unset value.
  out = found != record.names.end() && position < record.texts.size()
            ? JuxLib::CJuxValue(JuxLib::CJuxString::FromCStr(record.texts[position].GetChars()))
            : JuxLib::CJuxValue();
}

bool IsNameListed(const ViewProcessContext& context, const JuxLib::CJuxValue& value) {
  if (context.named_controls == nullptr) return false;
  const AnsiStr text = JuxLib::CJuxString::ToAnsiStr(value);
  return FindNameIndex(context.named_controls->texts, text.View()) != 0;
}

bool IsPrefixListed(const ViewProcessContext& context, std::string_view prefix) {
  if (context.named_controls == nullptr) return false;
  const std::vector<std::string>& names = context.named_controls->names;
  // An empty prefix matches whatever name comes first, so the answer is then true as soon as there
  // is one name.
  return std::any_of(names.begin(), names.end(),
                     [prefix](const std::string& name) { return name.starts_with(prefix); });
}
