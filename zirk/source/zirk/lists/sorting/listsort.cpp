#include "lists/sorting/listsort.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "language/texts/attributepath.h"
#include "language/texts/attributevalue.h"
#include "lists/sorting/anywherepattern.h"
#include "lists/sorting/comparedefault.h"
#include "wytgui/numbers.h"
#include "wytgui/textmatch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// What one criterion contributes to the context before its keys exist.
struct SortColumn {
  AttributePath path;
  // Read once for the walk from every row.
  AttributePathShape shape;
  std::string filter;
  // The path's attribute holds one value or aggregates: its text key is
  // its display text.
  bool display_text = false;
  // The entry texts by value of an enumeration shown by its texts.
  std::vector<std::pair<std::int64_t, CJuxValue>> entry_texts;
};

// The secondary value kind of an attribute definition (JUX.1.1.1.17745)
// that shows an enumeration by its entries' texts.
constexpr std::int64_t kEnumerationText = 1774302;

// The texts (JUX.1.1.1.155, in the transaction's language) of the entries
// of the enumeration `attribute` holds, by their values, when the
// attribute shows them.
void ReadEntryTexts(const JuxLib::CJuxTransaction& transaction, const CJuxObject& attribute,
                    std::vector<std::pair<std::int64_t, CJuxValue>>& texts) {
  if (attribute.GetAttributeValue(transaction, *JuxRef_attrenumeration(), 0).ToInteger() !=
      kEnumerationText) {
    return;
  }
  const CJuxObject type =
      CJuxObject::FromValue(attribute.GetAttributeValue(transaction, *JuxRef_attrtype(), 0));
  const CJuxValueArray entries = ObjectGetAggregateList_enumentries(type, transaction);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    texts.emplace_back(entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger(),
                       entry.GetStr(transaction, *JuxRef_enumnames()));
  }
}

bool HasText(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr && *chars != '\0';
}

HRESULT CallPreparation(const SortContext& context, CJuxValue& values,
                        const CJuxObject& method_object, const CJuxValue& method_argument,
                        const CJuxObject& method, const CJuxObject& action_object) {
  CJuxValue rows = values;
  if (JuxLib::HasValue(method_object) && JuxLib::HasValue(method)) {
    JuxLib::CJuxMethod call = JuxLib::GetMethod(method_object, context.transaction, method);
    if (FAILED(call.GetStatus())) return call.GetStatus();
    HRESULT hr = JuxLib::SetParameter(call, 1, *JuxRef_ObjectList(), rows);
    if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(call, 2, *JuxRef_ObjectRef(), method_argument);
    if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(method_object, context.transaction, call);
    if (FAILED(hr)) return hr;
    rows = JuxLib::GetParameter(call, 1);
  }
  if (JuxLib::HasValue(action_object)) {
    const HRESULT hr =
        ObjectCallAction_FilterDisplayView(action_object, context.transaction, rows, method_object);
    if (FAILED(hr)) return hr;
  }
  values = rows;
  return S_OK;
}

// Reads the criteria into columns of `context`; their paths and filters in
// `columns`.
HRESULT ReadCriteria(SortContext& context, const CJuxValue& criteria, bool use_filters,
                     std::vector<SortColumn>& columns) {
  bool grouping = true;
  const std::uint32_t count = criteria.GetValueCount();
  for (std::uint32_t i = 0; i < count && columns.size() < SortContext::kMaxColumns; ++i) {
    const CJuxAggregate criterion = CJuxAggregate::FromValue(CJuxValueArray::GetData(criteria)[i]);
    const CJuxValueArray definitions = AggregateGetObjectList_columnpath(criterion);
    if (definitions.GetCount() == 0) continue;
    const std::int64_t direction = AggregateGetEnum_columnsort(criterion).ToInteger();
    const JuxLib::CJuxString filter =
        use_filters ? AggregateGetString_criteriontext(criterion) : JuxLib::CJuxString();
    if (direction == 0 && !HasText(filter)) continue;

    SortColumn column;
    for (std::uint32_t step = 0; step < definitions.GetCount(); ++step) {
      const HRESULT hr = column.path.Append(CJuxObject::FromValue(definitions[step]), false, 0);
      if (FAILED(hr)) return hr;
    }
    ClassifySingleObject(column.path);
    column.shape = ReadPathShape(column.path, context.transaction);
    if (HasText(filter)) column.filter = filter.GetChars();
    const CJuxObject last_attribute =
        CJuxObject::FromValue(definitions[definitions.GetCount() - 1]);
    column.display_text = !column.shape.whole_list ||
                          last_attribute.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
    ReadEntryTexts(context.transaction, last_attribute, column.entry_texts);

    const std::uint32_t index = context.sort_count++;
    context.ascending[index] = direction == 1 ? 1 : 0;
    context.stop[index] = direction == 0 ? 1 : 0;
    const CJuxValue last = definitions[definitions.GetCount() - 1];
    context.key_kinds[index] = CJuxObject::FromValue(last) == *JuxRef_currencyamount()
                                   ? SortKeyKind::kNumber
                                   : SortKeyKind::kValue;
    const std::int64_t mode = AggregateGetEnum_columngroup(criterion).ToInteger();
    grouping = grouping && mode != 0;
    if (grouping) {
      context.group_modes[index] = static_cast<std::int32_t>(mode);
      context.group_count = index + 1;
    }
    columns.push_back(std::move(column));
  }
  return S_OK;
}

// The value key of `row` under `column`, and its text key when `text_key`
// is given.
void ComputeKeys(const SortContext& context, const SortColumn& column, const CJuxValue& row,
                 CJuxValue& value_key, CJuxValue* text_key) {
  switch (column.path.mode) {
    case 1:
      value_key = CJuxObject::FromValue(row.Scalar()).GetName(context.transaction);
      break;
    case 2:
      value_key = CJuxObject::FromValue(row.Scalar()).GetAddress();
      break;
    case 3: {
      const CJuxObject object = CJuxObject::FromValue(row.Scalar());
      value_key = object.GetClass(false);
      if (text_key != nullptr) *text_key = object.GetClass(false).GetName(context.transaction);
      return;
    }
    default: {
      const HRESULT loaded =
          LoadValueAtPath(column.path, column.shape, context.transaction, row, value_key);
      if (FAILED(loaded) && loaded != value_key.GetResult()) {
        JuxLib::SetStatusValue(value_key, loaded);
      }
    }
  }
  if (text_key == nullptr) return;
  const CJuxValue& scalar = value_key.Scalar();
  if (scalar.GetType() == JuxLib::CJuxType::OBJECT) {
    *text_key = CJuxObject::FromValue(scalar).GetName(context.transaction);
    return;
  }
  if (!column.entry_texts.empty()) {
    const std::int64_t entry = scalar.ToInteger();
    for (const auto& [number, text] : column.entry_texts) {
      if (number != entry) continue;
      *text_key = text;
      return;
    }
  }
  if (column.display_text && column.path.mode == 0 && JuxLib::HasValue(scalar)) {
    *text_key =
        row.Scalar().GetStr(context.transaction, column.path.definitions, context.language, 0);
    return;
  }
  *text_key = JuxLib::CJuxString::FromValue(scalar);
}

bool RowPassesFilters(const SortContext& context, const std::vector<SortColumn>& columns,
                      const std::vector<std::string>& patterns, std::uint32_t row) {
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (columns[column].filter.empty()) continue;
    const char* text = JuxLib::CJuxString::GetChars(context.text_keys[column][row]);
    if (!WytGuiBase::MatchStr(text != nullptr ? text : "", patterns[column], true, true, '?',
                              '*')) {
      return false;
    }
  }
  return true;
}

// The cell a column compares for one row's keys; a value key moves into it.
CJuxValue TakeCell(SortContext& context, std::uint32_t column, std::uint32_t row) {
  switch (context.key_kinds[column]) {
    case SortKeyKind::kNumber: {
      JuxLib::CJuxFloat number;
      // A key without a number compares as blank.
      DropResult("reading a number key", number.Assign(context.value_keys[column][row].Scalar()));
      return number;
    }
    case SortKeyKind::kText:
      return context.text_keys[column][row];
    default:
      return std::move(context.value_keys[column][row]);
  }
}

// The keys of a column's normalised cells of `rows`; no keys when a cell
// cannot have one.
void BuildColumnKeys(const std::vector<CJuxValue>& cells, const std::vector<std::uint32_t>& rows,
                     std::vector<ComparableKey>& keys) {
  keys.resize(cells.size());
  for (const std::uint32_t row : rows) {
    if (!MakeComparableKey(cells[row], keys[row])) {
      keys.clear();
      return;
    }
  }
}

// The natural-order keys of a column's texts, when it has any: a sort
// reads them far more often than the cells.
void BuildColumnOrders(const std::vector<ComparableKey>& keys,
                       const std::vector<std::uint32_t>& rows, std::vector<NaturalOrderKey>& orders,
                       std::string& bytes) {
  if (std::none_of(keys.begin(), keys.end(),
                   [](const ComparableKey& key) { return key.type == JuxLib::CJuxType::STRING; })) {
    return;
  }
  std::size_t total = 0;
  for (const ComparableKey& key : keys) total += key.length;
  bytes.reserve(total + total / 4);
  orders.resize(keys.size());
  for (const std::uint32_t row : rows) {
    if (keys[row].type != JuxLib::CJuxType::STRING) continue;
    const std::size_t at = bytes.size();
    const bool exact = WytGuiBase::AppendNaturalOrderKey(keys[row].Text(), bytes);
    if (bytes.size() >= std::size_t{1} << 31) {
      // Offsets and lengths past 31 bits: the texts compare as they are.
      orders.clear();
      bytes.clear();
      return;
    }
    NaturalOrderKey& order = orders[row];
    order.offset = static_cast<std::uint32_t>(at);
    order.length = static_cast<std::uint32_t>(bytes.size() - at);
    order.exact = exact ? 1 : 0;
  }
}

// The cells and keys the sort of `rows` compares; the other rows' stay
// blank.
void BuildColumnValues(SortContext& context, const std::vector<std::uint32_t>& rows) {
  context.sort_cells.assign(context.sort_count, {});
  context.column_keys.assign(context.sort_count, {});
  context.column_orders.assign(context.sort_count, {});
  context.column_order_bytes.assign(context.sort_count, {});
  ICompareDefault& fallback = ICompareDefault::Get();
  for (std::uint32_t column = 0; column < context.sort_count; ++column) {
    const bool grouped = column < context.group_count;
    if (grouped && !context.group_comparers[column]) {
      context.group_comparers[column] = ComPtr<ICompareGroups>(&fallback);
    }
    if (!grouped && !context.comparers[column]) {
      context.comparers[column] = ComPtr<ICompareValues>(&fallback);
    }
    // The default comparer reads normalised cells as they are, so each
    // object becomes its name once per run, not once per comparison.
    const bool normalise = grouped ? context.group_comparers[column].Get() == &fallback
                                   : context.comparers[column].Get() == &fallback;
    std::vector<CJuxValue>& cells = context.sort_cells[column];
    cells.resize(context.value_keys[column].size());
    for (const std::uint32_t row : rows) {
      // A row kept twice takes its value key once.
      if (row >= cells.size() || JuxLib::HasValue(cells[row])) continue;
      cells[row] = TakeCell(context, column, row);
      if (normalise) ToComparable(context.transaction, cells[row]);
    }
    if (normalise) {
      BuildColumnKeys(cells, rows, context.column_keys[column]);
      BuildColumnOrders(context.column_keys[column], rows, context.column_orders[column],
                        context.column_order_bytes[column]);
    }
  }
}

// A sorted row with eight bytes of its natural-order key, high byte first:
// those after the bytes that the keys of all sorted rows share, zero past
// the key's end. Two different prefixes order their rows as the whole keys
// do, so that most comparisons read neither the keys nor the row's column.
struct PrefixedRow {
  std::uint64_t prefix = 0;
  std::uint32_t row = 0;
};

// How many leading bytes the natural-order keys of `rows` share; none when
// a row's cell has no key.
std::optional<std::size_t> SharedKeyBytes(const SortContext& context,
                                          const std::vector<std::uint32_t>& rows) {
  const std::vector<NaturalOrderKey>& orders = context.column_orders[0];
  const char* bytes = context.column_order_bytes[0].data();
  std::optional<std::size_t> shared;
  std::string_view first;
  for (const std::uint32_t row : rows) {
    const NaturalOrderKey order = orders[row];
    if (order.offset == NaturalOrderKey::kNoText) return std::nullopt;
    const std::string_view key(bytes + order.offset, order.length);
    if (!shared) {
      first = key;
      shared = key.size();
      continue;
    }
    std::size_t same = 0;
    while (same < *shared && same < key.size() && first[same] == key[same]) ++same;
    shared = same;
  }
  return shared;
}

std::uint64_t KeyPrefix(const SortContext& context, std::uint32_t row, std::size_t shared) {
  static_assert(std::endian::native == std::endian::little, "words are read little-endian");
  const NaturalOrderKey order = context.column_orders[0][row];
  std::uint64_t prefix = 0;
  std::memcpy(&prefix, context.column_order_bytes[0].data() + order.offset + shared,
              std::min<std::size_t>(sizeof prefix, order.length - shared));
  return __builtin_bswap64(prefix);
}

// Orders `rows` as SortsBefore does, deciding most pairs by their
// prefixes; false, leaving `rows` alone, when a row has no key.
bool SortByKeyPrefixes(const SortContext& context, std::vector<std::uint32_t>& rows) {
  const std::optional<std::size_t> shared = SharedKeyBytes(context, rows);
  if (!shared) return false;
  std::vector<PrefixedRow> prefixed;
  prefixed.reserve(rows.size());
  for (const std::uint32_t row : rows) {
    prefixed.push_back({.prefix = KeyPrefix(context, row, *shared), .row = row});
  }
  const bool ascending = context.ascending[0] != 0;
  std::stable_sort(prefixed.begin(), prefixed.end(),
                   [&context, ascending](const PrefixedRow& a, const PrefixedRow& b) {
                     if (a.prefix != b.prefix) {
                       return ascending ? a.prefix < b.prefix : b.prefix < a.prefix;
                     }
                     return context.SortsBefore(a.row, b.row);
                   });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = prefixed[i].row;
  return true;
}

}  // namespace

HRESULT PrepareListSort(SortContext& context, CJuxValue& values, const CJuxObject& method_object,
                        const CJuxValue& method_argument, const CJuxObject& method,
                        const CJuxObject& action_object, CJuxValueArray& kept_rows,
                        const CJuxValue& criteria, bool use_filters) {
  HRESULT hr =
      CallPreparation(context, values, method_object, method_argument, method, action_object);
  if (FAILED(hr)) return hr;
  CJuxValueArray rows;
  if (hr = rows.Assign(values); FAILED(hr)) return hr;
  context.values = rows;
  context.row_count = rows.GetCount();

  std::vector<SortColumn> columns;
  hr = ReadCriteria(context, criteria, use_filters, columns);
  if (FAILED(hr)) return hr;
  bool filtered = false;
  std::vector<std::string> patterns;
  for (const SortColumn& column : columns) {
    filtered = filtered || !column.filter.empty();
    patterns.push_back(column.filter.empty() ? std::string() : AnywherePattern(column.filter));
  }

  // Text keys serve the filters and the columns that compare them only.
  const bool with_text =
      filtered ||
      std::any_of(context.key_kinds.begin(), context.key_kinds.begin() + context.sort_count,
                  [](SortKeyKind kind) { return kind == SortKeyKind::kText; });
  context.value_keys.assign(columns.size(), std::vector<CJuxValue>(context.row_count));
  context.text_keys.assign(with_text ? columns.size() : 0,
                           std::vector<CJuxValue>(context.row_count));
  // Row by row: the kernel's records of one object are still at hand for
  // its next column.
  for (std::uint32_t row = 0; row < context.row_count; ++row) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      ComputeKeys(context, columns[column], rows[row], context.value_keys[column][row],
                  with_text ? &context.text_keys[column][row] : nullptr);
    }
  }
  if (filtered) {
    std::uint32_t kept = 0;
    for (std::uint32_t row = 0; row < context.row_count; ++row) {
      if (!RowPassesFilters(context, columns, patterns, row)) continue;
      hr = kept_rows.Append(JuxLib::CJuxInteger::FromInt64(row));
      if (FAILED(hr)) return hr;
      ++kept;
    }
    context.row_count = kept;
  }
  context.sortable = context.sort_count > 0 || filtered ? 1 : 0;
  return S_OK;
}

HRESULT SortListRows(SortContext& context, const CJuxValueArray& kept_rows) {
  if (context.row_count == 0 && kept_rows.GetCount() == 0) return S_OK;
  std::vector<std::uint32_t> rows;
  if (kept_rows.GetCount() > 0) {
    for (std::uint32_t i = 0; i < kept_rows.GetCount(); ++i) {
      rows.push_back(static_cast<std::uint32_t>(kept_rows[i].ToInteger()));
    }
  } else {
    rows.resize(context.row_count);
    std::iota(rows.begin(), rows.end(), 0u);
  }
  BuildColumnValues(context, rows);
  if (!context.SortsByTextBytes() || !SortByKeyPrefixes(context, rows)) {
    std::stable_sort(rows.begin(), rows.end(), [&context](std::uint32_t a, std::uint32_t b) {
      return context.SortsBefore(a, b);
    });
  }
  context.order = std::move(rows);
  return S_OK;
}

HRESULT GetSortedValues(const SortContext& context, CJuxValueArray& sorted) {
  CJuxValueArray rows;
  if (const HRESULT hr = rows.Assign(context.values); FAILED(hr)) return hr;
  if (context.order.empty()) {
    sorted = rows;
    return S_OK;
  }
  return sorted.AssignPositions(rows, context.order);
}

HRESULT GetSortIndex(const SortContext& context, CJuxValueArray& index) {
  HRESULT hr = S_OK;
  if (context.order.empty()) {
    for (std::uint32_t row = 0; row < context.row_count && SUCCEEDED(hr); ++row) {
      hr = index.Append(JuxLib::CJuxInteger::FromInt64(row));
    }
    return hr;
  }
  for (const std::uint32_t row : context.order) {
    if (hr = index.Append(JuxLib::CJuxInteger::FromInt64(row)); FAILED(hr)) return hr;
  }
  return hr;
}
