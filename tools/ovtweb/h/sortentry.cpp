/*
 * Converts a list's sort between entry texts and attributes on its columns. ApplyColumnSort goes
 * from texts to columns: it parses all entries, resolves their column texts to attribute paths and
 * matches columns by path, not by text. OrderSortCriteria goes back: it collects the sorted
 * columns with their positions, orders them and writes the texts. Positions skip "!" entries, so
 * they give an order and need not equal the index in the entry list.
 */
#include "h/sortentry.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <utility>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// "A,B:UP:3" gives column "A,B", direction 1 and number 3; "A:up" gives direction 2, as the
// comparison is exact. Direction 0 is left only when there is no ":", which ReadSortEntries uses
// to drop an entry.
HRESULT ParseSortEntry(std::string_view entry, std::string& column, std::uint32_t& direction,
                       std::int64_t& number) {
  column.clear();
  direction = 0;
  number = 0;
  const std::size_t first = entry.find(':');
  if (first == std::string_view::npos) return S_OK;
  column = std::string(entry.substr(0, first));
  const std::string_view rest = entry.substr(first + 1);
  const std::size_t second = rest.find(':');
  direction = rest.substr(0, second) == "UP" ? 1 : 2;
  if (second != std::string_view::npos) {
    std::int64_t parsed = 0;
    if (WytGuiBase::Str2Hyper(rest.substr(second + 1), parsed) >= 0) number = parsed;
  }
  return S_OK;
}

// With the texts "!", "A:UP:" and "B:DOWN:", key "B" and separator ':' give 1, not 2. Checking the
// separator keeps key "A" from matching "AB:UP:".
std::int64_t FindPrefixedEntry(const CJuxValue& texts, std::string_view key, char separator) {
  std::int64_t position = 0;
  for (std::uint32_t i = 0, count = texts.GetValueCount(); i < count; ++i) {
    const std::string text = JuxLib::CJuxString::ConvertToString(JuxLib::GetListElement(texts, i));
    if (text == "!") continue;
    // The strict size test keeps the index key.size() inside the text; a text equal to the key
    // alone does not match.
    if (text.size() > key.size() && text.compare(0, key.size(), key) == 0 &&
        text[key.size()] == separator) {
      return position;
    }
    ++position;
  }
  return -1;
}

std::string ColumnPathText(const CJuxValue& path) {
  std::string text;
  for (std::uint32_t i = 0, count = path.GetValueCount(); i < count; ++i) {
    if (i > 0) text += ',';
    text += JuxLib::CJuxString::ConvertToString(
        CJuxObject::FromValue(JuxLib::GetListElement(path, i)).GetSimpleReference());
  }
  return text;
}

bool SameAttributePath(const CJuxValue& first, const CJuxValue& second,
                       const JuxLib::CJuxTransaction& transaction) {
  const std::uint32_t count = first.GetValueCount();
  if (count != second.GetValueCount()) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!JuxLib::ObjectsEqual(CJuxObject::FromValue(JuxLib::GetListElement(first, i)),
                              CJuxObject::FromValue(JuxLib::GetListElement(second, i)),
                              transaction)) {
      return false;
    }
  }
  return true;
}

// The loop runs at least once, so an empty text still looks up one empty part. Parts appended
// before a failure stay in the path.
HRESULT ResolveColumnText(std::string_view text, CJuxValueArray& path) {
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge and substr cuts it to the rest of the text.
    const std::string part(text.substr(start, comma - start));
    if (const HRESULT added =
            path.Append(JuxLib::CJuxRuntime::GetAttributeDefinition(part.c_str(), true));
        FAILED(added)) {
      return added;
    }
    if (comma == std::string_view::npos) return S_OK;
    start = comma + 1;
  }
}

namespace {

// The position a column's sort takes in the entry list; -1 when absent.
std::int64_t SortPosition(const CJuxAggregate& column) {
  // The value is tested before it is converted, so that a missing position is told apart from 0,
  // the first valid one.
  const CJuxValue position = column.GetAttributeValue(*JuxRef_fieldlayout(), 0);
  return JuxLib::HasValue(position) ? position.ToInteger() : -1;
}

// Direction 1 with number 0 gives "A:UP:", with number 3 "A:UP:3". The bare ending is read back as
// 0 by ParseSortEntry.
std::string SortEntryOf(const CJuxAggregate& column, std::int64_t direction) {
  std::string entry = ColumnPathText(AggregateGetObjectList_columnpath(column));
  entry += direction == 1 ? ":UP:" : ":DOWN:";
  const std::int64_t number = AggregateGetEnum_columngroup(column).ToInteger();
  if (number != 0) entry += std::to_string(number);
  return entry;
}

// One of the three attributes is enough, so a column with a partial sort is also cleared by
// ApplyColumnSort.
bool HasColumnSort(const CJuxAggregate& column) {
  return column.HasAttributeValue(*JuxRef_columnsort()) ||
         column.HasAttributeValue(*JuxRef_columngroup()) ||
         column.HasAttributeValue(*JuxRef_fieldlayout());
}

HRESULT ClearColumnSort(CJuxAggregate& column) {
  HRESULT hr = column.SetAttribute(*JuxRef_columnsort(), CJuxValueArray());
  if (SUCCEEDED(hr)) hr = column.SetAttribute(*JuxRef_columngroup(), CJuxValueArray());
  if (SUCCEEDED(hr)) hr = column.SetAttribute(*JuxRef_fieldlayout(), CJuxValueArray());
  return hr;
}

HRESULT StampColumnSort(CJuxAggregate& column, std::uint32_t direction, std::int64_t number,
                        std::int64_t position) {
  HRESULT hr = AggregateSet_columnsort(column, JuxLib::CJuxEnum::FromInt64(direction));
  if (SUCCEEDED(hr)) hr = AggregateSet_columngroup(column, JuxLib::CJuxEnum::FromInt64(number));
  if (SUCCEEDED(hr)) {
    hr = AggregateSet_fieldlayout(column, JuxLib::CJuxInteger::FromInt64(position));
  }
  return hr;
}

// A parsed entry with the path its column text names.
struct SortEntry {
  std::string column;
  std::uint32_t direction = 0;
  std::int64_t number = 0;
  CJuxValueArray path;
};

HRESULT ReadSortEntries(const CJuxValue& entries, std::vector<SortEntry>& parsed) {
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    SortEntry entry;
    const std::string text =
        JuxLib::CJuxString::ConvertToString(JuxLib::GetListElement(entries, i));
    if (const HRESULT split = ParseSortEntry(text, entry.column, entry.direction, entry.number);
        FAILED(split)) {
      return split;
    }
    // This drops the "!" marker and other texts without ":".
    if (entry.direction == 0) continue;
    if (const HRESULT resolved = ResolveColumnText(entry.column, entry.path); FAILED(resolved)) {
      return resolved;
    }
    parsed.push_back(std::move(entry));
  }
  return S_OK;
}

}  // namespace

HRESULT OrderSortCriteria(CJuxValueArray& entries, const CJuxValue& columns) {
  std::vector<std::pair<std::int64_t, std::string>> ordered;
  for (std::uint32_t i = 0, count = columns.GetValueCount(); i < count; ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    if (AggregateGetObjectList_columnpath(column).GetCount() == 0) continue;
    const std::int64_t direction = AggregateGetEnum_columnsort(column).ToInteger();
    const std::int64_t position = SortPosition(column);
    // Direction 0 means unsorted; a missing position arrives here as -1.
    if (direction == 0 || position < 0) continue;
    ordered.emplace_back(position, SortEntryOf(column, direction));
  }
  // Columns A, B and C at positions 2, 0 and 2 come out as B, A, C.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, entry] : ordered) {
    if (FAILED(entries.Append(JuxLib::CJuxString::FromCStr(entry.c_str())))) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ApplyColumnSort(const JuxLib::CJuxTransaction& transaction, const CJuxValue& entries,
                        CJuxValueArray& columns) {
  std::vector<SortEntry> parsed;
  // All entries are read before the first column is touched, so an entry that fails leaves the
  // columns unchanged.
  if (const HRESULT read = ReadSortEntries(entries, parsed); FAILED(read)) return read;
  for (std::uint32_t i = 0; i < columns.GetCount(); ++i) {
    const CJuxAggregate stored = CJuxAggregate::FromValue(columns[i]);
    const CJuxValueArray path = AggregateGetObjectList_columnpath(stored);
    // For two entries with the same path, the earlier one wins.
    const auto match = std::find_if(parsed.begin(), parsed.end(), [&](const SortEntry& entry) {
      return SameAttributePath(entry.path, path, transaction);
    });
    // A column without sort that no entry names stays as it is.
    if (match == parsed.end() && !HasColumnSort(stored)) continue;
    // The changes go to a copy, which takes the stored column's place only after clearing and
    // stamping have succeeded.
    CJuxAggregate column = stored.Copy();
    HRESULT hr = ClearColumnSort(column);
    if (SUCCEEDED(hr) && match != parsed.end()) {
      // For the entries "!", "A:UP:" and "B:DOWN:2", column B gets direction 2, number 2 and
      // position 1. The search looks through the unparsed entries, because the parsed list has
      // lost the texts without ":" that still count towards a position unless they are "!".
      hr = StampColumnSort(column, match->direction, match->number,
                           FindPrefixedEntry(entries, match->column, ':'));
    }
    if (SUCCEEDED(hr)) hr = columns.Delete(i);
    // Inserting at the index just deleted keeps the columns' order and count, on which the loop
    // relies.
    if (SUCCEEDED(hr)) hr = columns.Insert(i, column);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
