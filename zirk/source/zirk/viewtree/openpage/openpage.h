// The open page of an application view: which of its pages a request opens
// and which appear as tabs (AppView::GetOpenPage).
//
// A page is asked for by the view's state ("openview"; "opentab" while the
// view does not explore), else by the kernel's default view of the context
// object, else by the request's selection. A page holding a field whose
// posted value failed to be stored is opened instead, unless the page asked
// for holds one too. Without a page asked for that is visible, the first
// visible page opens; the trail's last entry is trimmed where a request
// could not be served, and records the view, the form page and the name of
// the page that opens.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <optional>

class Page;

struct OpenPageOptions {
  // Handed to the preparation of the pages' items.
  bool prepare_a = false;
  bool prepare_b = false;
  // A request for a page that is hidden or not visible is noticed and
  // dropped from the view's state.
  bool check_hidden = false;
  // The trail's last entry stays while several pages are visible.
  bool keep_breadcrumb = false;
};

struct OpenPageChoice {
  // The page to open; null when none.
  Page* page = nullptr;
  // Its 0-based index in the view's pages as an integer; unset while no
  // page is chosen (a caller may choose one beforehand).
  JuxLib::CJuxValue index;
  // The pages that appear as tabs, appended in page order.
  JuxLib::CJuxValueArray page_indices;
  // The visible pages that count, added to.
  std::uint32_t visible_count = 0;
  // The page was asked for (state, default view or selection).
  bool requested = false;
  // Whether the first visible page was taken by the first-page rule, for a
  // caller that asks: it sets the value (false) beforehand. Asked for, the
  // rule takes the first of several visible pages as used (the view counts
  // as changed and the trail is not trimmed for it); unset, it only opens
  // that page.
  std::optional<bool> first_page_taken;
};
