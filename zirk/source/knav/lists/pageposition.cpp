/*
 * Computes where a paged list stands and builds the texts of its navigation. ReadFirstRow gives
 * the non-negative row that FindPagePosition turns into a page and page count, and FormatPageTexts
 * puts these into the resource texts.
 */
#include "lists/pageposition.h"

#include "wytgui/fmtargs.h"

#include <algorithm>

std::int64_t ReadFirstRow(const JuxLib::CJuxValue& entry) {
  if (!JuxLib::HasValue(entry)) return 0;
  return std::max<std::int64_t>(entry.ToInteger(), 0);
}

std::optional<PagePosition> FindPagePosition(std::int64_t row_count, std::int64_t rows_per_page,
                                             std::int64_t first_row) {
  // Also keeps the divisions below from dividing by zero.
  if (rows_per_page <= 0 || row_count <= rows_per_page) return std::nullopt;
  // 250 rows at 100 a page are 2 full pages plus 1 for the remainder, 3 in all; first row 100
  // gives 100 / 100 + 1 = page 2. Adding the remainder's page after dividing avoids a sum that
  // could overflow for huge row counts.
  PagePosition position{first_row, first_row / rows_per_page + 1,
                        row_count / rows_per_page + (row_count % rows_per_page != 0 ? 1 : 0)};
  // First row 500 of those 250 would be page 6 of 3.
  if (position.page_count < position.page) {
    position.page = 1;
    position.first_row = 0;
  }
  return position;
}

std::string WithoutAmpersands(std::string_view text) {
  std::string kept(text);
  std::erase(kept, '&');
  return kept;
}

std::string ToTextWithoutAmpersands(const JuxLib::CJuxValue& text) {
  return WithoutAmpersands(JuxLib::CJuxString::GetChars(text));
}

PageTexts FormatPageTexts(std::string_view before_resource, std::string_view after_format,
                          bool page_of_count, const PagePosition& position) {
  PageTexts texts{WithoutAmpersands(before_resource), {}};
  if (page_of_count) {
    texts.before_input += WytGuiBase::FmtArgs("%lld/%lld", {position.page, position.page_count});
  } else {
    texts.after_input = WytGuiBase::FmtArgs(after_format, {position.page_count});
  }
  return texts;
}

std::string FormatRemainingRows(std::string_view format, std::int32_t remaining) {
  // A named string, because the argument below is only a view of it and needs it alive during the
  // call.
  const std::string count = std::to_string(remaining);
  return WytGuiBase::FmtArgs(format, {std::string_view(count)});
}
