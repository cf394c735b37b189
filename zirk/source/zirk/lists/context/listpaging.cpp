// The page window of a paged list: the first row kept in the list settings
// ("firstrow"), the page size ("itemsperpage", else the configured size;
// the configured size alone while choosing), and the moves
// of the window to the page that shows a row.
#include "lists/context/valuelistcontext.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The entry `key` of the settings `settings` (no dictionary: none).
CJuxValue SettingsEntry(const CJuxValue& settings, const char* key) {
  if (!settings.IsDictionary()) return CJuxValue();
  return CJuxDictionary::FromValue(settings).GetEntry(key);
}

// Keeps `first` as the settings' first row; a blank `first` clears it.
// Settings that are no dictionary keep nothing.
HRESULT StoreFirstRow(const CJuxValue& settings, const CJuxValue& first) {
  if (!settings.IsDictionary()) return S_OK;
  return CJuxDictionary::FromValue(settings).SetEntry("firstrow", CJuxValueArray::FromValue(first));
}

// The last row of a window from `first` of `size` rows among `rows`: the
// list's last row when the page reaches beyond it or the size makes no page
// (0 or less).
std::uint32_t LastOfPage(std::int64_t first, std::int64_t size, std::uint32_t rows) {
  const std::int64_t last = first + size - 1;
  if (size <= 0 || last >= static_cast<std::int64_t>(rows)) return rows == 0 ? 0 : rows - 1;
  return static_cast<std::uint32_t>(last);
}

}  // namespace

CJuxValue ValueListContext::PageSize(const bool* use_default_size) const {
  if (use_default_size != nullptr && *use_default_size) return page_size;
  // Without a size of its own a list pages by the configured size, as its
  // control's navigation counts the pages.
  const CJuxValue own = SettingsEntry(list_settings, "itemsperpage");
  return JuxLib::HasValue(own.Scalar()) ? own : page_size;
}

HRESULT ValueListContext::GetPageWindow(std::uint32_t& first, std::uint32_t& last,
                                        bool* use_default_size) const {
  first = 0;
  last = row_count == 0 ? 0 : row_count - 1;
  if (print_mode || !paging || row_count == 0) return S_OK;
  HRESULT result = S_OK;
  const CJuxValue start = SettingsEntry(list_settings, "firstrow");
  if (JuxLib::HasValue(start.Scalar())) {
    // A stored row beyond the rows (a negative one too) is forgotten.
    const std::int64_t stored = start.Scalar().ToInteger();
    if (stored >= 0 && stored < static_cast<std::int64_t>(row_count)) {
      first = static_cast<std::uint32_t>(stored);
    } else {
      result = StoreFirstRow(list_settings, CJuxValue());
    }
  }
  const CJuxValue size = PageSize(use_default_size);
  if (JuxLib::HasValue(size.Scalar()))
    last = LastOfPage(first, size.Scalar().ToInteger(), row_count);
  return result;
}

HRESULT ValueListContext::ShowRowPage(std::uint32_t position, std::uint32_t& first,
                                      std::uint32_t& last, bool* use_default_size) {
  if (!paging || print_mode) return S_OK;
  const CJuxValue configured = PageSize(use_default_size);
  if (!JuxLib::HasValue(configured.Scalar())) return S_OK;
  const std::int64_t size = configured.Scalar().ToInteger();
  // No page size of its own: the page that holds every row.
  std::int64_t start = size > 0 ? static_cast<std::int64_t>(position) / size * size : 0;
  if (start <= 0 || start >= static_cast<std::int64_t>(row_count)) start = 0;
  first = static_cast<std::uint32_t>(start);
  const HRESULT result = StoreFirstRow(list_settings, JuxLib::CJuxInteger::FromInt64(start));
  last = LastOfPage(start, size, row_count);
  return result;
}

std::uint32_t ValueListContext::SourceRowAt(std::uint32_t position) const {
  return position < order.size() ? order[position] : position;
}

bool ValueListContext::IsPartialWindow(std::uint32_t first, std::uint32_t last) const {
  return first != 0 || last + 1 < row_count;
}

HRESULT ValueListContext::PageToForcedSelection(const CJuxValue& forced, bool force,
                                                std::uint32_t& first, std::uint32_t& last,
                                                bool* use_default_size) {
  HRESULT result = GetPageWindow(first, last, use_default_size);
  if (!force || forced.GetType() != JuxLib::CJuxType::OBJECTARRAY || forced.GetValueCount() == 0) {
    return result;
  }
  if (!IsPartialWindow(first, last) || row_count == 0) return result;
  const JuxLib::CJuxString wanted =
      JuxLib::CJuxObject::FromValue(CJuxValueArray::GetData(forced)[0]).GetAddress();
  for (std::uint32_t i = 0; i < row_count; ++i) {
    const JuxLib::CJuxObject row = JuxLib::CJuxObject::FromValue(objects[SourceRowAt(i)]);
    if (row.GetAddress() == wanted) return ShowRowPage(i, first, last, use_default_size);
  }
  return result;
}
