// BuildFormPage: the items of one page of a view from one form, by its
// layout document (rows of cells, labels on top or below split from their
// fields) or, without one, by its entry list; around them the page's title,
// icon, condition, expressions and template, and in collect mode (the
// set-up's `pages` list) one page attribute record per page.
//
// A title taken from object data is written as it stands; the form's own
// texts stay templates. An item, column or page that cannot be made is
// E_OUTOFMEMORY, never a null item in the tree.
//
//   FormPageBuild build{.object = object, .form = form};
//   HRESULT hr = BuildFormPage(setup, page, build);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"
#include "wytgui/ansistr.h"

class Item;
class Page;
struct FormCell;

struct FormPageBuild {
  // The object whose page is built (its icon and title serve as fallbacks).
  JuxLib::CJuxObject object;
  // Two values of the caller the item filter receives; the kind value also
  // keeps the main page's icon when it is a tree or search kind.
  JuxLib::CJuxValue kind_value;
  JuxLib::CJuxValue ref_value;
  JuxLib::CJuxObject form;
  // In and out: the attributes placed so far in the view, a caption each.
  JuxLib::CJuxValueArray shown;
  JuxLib::CJuxValueArray shown_texts;
  // Out: receives `shown` at the end of a main page.
  JuxLib::CJuxValueArray accumulate;
  // When not empty, the attributes that may be placed.
  JuxLib::CJuxValueArray restriction;
  // The options of entries that have none.
  JuxLib::CJuxValueArray default_options;
  bool main_page = false;
  // Passed to the item-state evaluation of collected records.
  bool evaluate_state = false;
  bool include_hidden = false;
  JuxLib::CJuxValue state_scope;
  bool layout_flag = false;
  // Evaluate the form's condition also outside collect mode.
  bool evaluate_condition = false;
};

// Builds `form`'s items into `page`. S_OK, or the first failure of a cell's
// set-up, of the item filter or of collecting; the items placed before a
// failure stay in the page.
[[nodiscard]] HRESULT BuildFormPage(ViewSetup& setup, Page& page, FormPageBuild& build);

// A new item (constructed with 2 and 0) at the end of `page`; null, and
// nothing appended, out of memory.
Item* AppendPageItem(Page& page);

// Appends to `entries` a form entry for `attribute`, with `caption` as its
// caption entries when it has any.
[[nodiscard]] HRESULT AppendFormEntry(JuxLib::CJuxValueArray& entries,
                                      const JuxLib::CJuxObject& attribute,
                                      const JuxLib::CJuxValueArray& caption);

// Appends the page attribute record of `page` to the set-up's pages: its
// form (`form`, when a form page), rendered title, icon, and the entries of
// `collected` its items show, each with the item's changeable and must
// states (`build`'s evaluation values; hidden items' too when it includes
// them), then `views`; all of `collected` when the page has no items. The
// found entries leave `collected`. The first failure of an item's states,
// the record still made; else of making the record.
[[nodiscard]] HRESULT CollectPageAttributes(ViewSetup& setup, Page& page,
                                            const JuxLib::CJuxObject& form,
                                            const FormPageBuild& build,
                                            JuxLib::CJuxValueArray& collected,
                                            const JuxLib::CJuxValueArray& views);

// `entries` := the entry list of `build.form`, through the form's item
// filter when it has one and the set-up records guards: the filter's list,
// `title` and `icon`, and its guard recorded. The filter's failure.
[[nodiscard]] HRESULT GetFormEntries(ViewSetup& setup, const FormPageBuild& build,
                                     JuxLib::CJuxValueArray& entries, WytGuiBase::AnsiStr& title,
                                     JuxLib::CJuxValue& icon);
