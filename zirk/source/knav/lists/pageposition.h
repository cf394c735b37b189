// Where a paged list stands: its first row, page and page count, and the
// page-position texts of its navigation.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PagePosition {
  std::int64_t first_row = 0;  // 0-based
  std::int64_t page = 1;       // 1-based
  std::int64_t page_count = 1;
};

// The stored first row: an integer or enumeration its number, negative
// numbers 0; a boolean 0 or 1; anything else 0.
std::int64_t ReadFirstRow(const JuxLib::CJuxValue& entry);

// Nothing when the list is not paged: its rows fit one page, or a page holds
// no rows (a configured 0 or less stays as it is and means no paging). A
// first row beyond the last page shows the first page.
std::optional<PagePosition> FindPagePosition(std::int64_t row_count, std::int64_t rows_per_page,
                                             std::int64_t first_row);

// `text` without its ampersands (the kernel's access-key marks).
std::string WithoutAmpersands(std::string_view text);
// The text of a kernel string (a one-element list read through its
// element, any other value the empty text) without its ampersands: what the
// list writers show of a string resource, and the access list's
// CaptionWithoutAmpersands.
std::string ToTextWithoutAmpersands(const JuxLib::CJuxValue& text);

struct PageTexts {
  std::string before_input;
  std::string after_input;
};

// The texts around the page input. With `page_of_count` the text before it
// ends in "<page>/<count>" and nothing follows; otherwise `after_format`
// (ampersands kept) is formatted with the page count. A specifier of either
// resource that does not fit is written as it stands.
PageTexts FormatPageTexts(std::string_view before_resource, std::string_view after_format,
                          bool page_of_count, const PagePosition& position);

// `format` with the remaining rows as its single text argument.
std::string FormatRemainingRows(std::string_view format, std::int32_t remaining);
