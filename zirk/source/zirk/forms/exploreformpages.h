// BuildExploreFormPages: the pages of an explore form (a form of class
// JUX.1.1.1.2641 that lists the page forms, JUX.1.1.1.2638, making the pages
// of an object's view). One page per listed form, built by BuildFormPage:
// a form of page kind 3 goes first, a form listed twice gives one page, the
// placeholders JUX.1.1.1.17691 (A) and JUX.1.1.1.23102 (B) build nothing and
// mark where pages built elsewhere go. For an object of class
// JUX.1.1.1.19114 the pages are held back and appended after all the forms,
// or where a placeholder B stands.
//
//   ExploreFormCall call{.build = build, .explore_form = form};
//   HRESULT hr = BuildExploreFormPages(setup, view, call);
//   if (!call.go_on) ...  // the form ends the walk up the class chain
#pragma once

#include "com/hresult.h"
#include "forms/formpage.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"

class AppView;

struct ExploreFormCall {
  // What every page is built with (its form, options and main-page switch
  // are set per page); the object whose view is built is `build.object`.
  FormPageBuild& build;
  // May be blank: then only the object's own page is built (set-up flag 0x4).
  JuxLib::CJuxObject explore_form;
  // Only forms of page kind 4 (floating pages) are built.
  bool only_kind4 = false;
  // In collect mode, the walk ends once this many page records have
  // entries; blank: no bound.
  JuxLib::CJuxValue max_pages;

  // ---- What the explore form says, for the caller
  // The form wants the attribute pages of the object (JUX.1.1.1.2719, only
  // when the set-up allows item trees); the walk up the class chain goes on
  // (JUX.1.1.1.2656); where it jumps to (JUX.1.1.1.17552); a page was built.
  bool item_tree = false;
  bool go_on = false;
  JuxLib::CJuxValue skip_target;
  bool built = false;
};

// Builds the pages of `call.explore_form` into `view`, and with set-up flag
// 0x4 once per set-up the page of the set-up's object itself, titled by its
// name as it stands. The last page's result: the first failing page ends
// the walk, the pages before it stay in the view. In collect mode with
// `max_pages` the page count takes the place of each page's result.
// E_OUTOFMEMORY when a page or item cannot be made.
[[nodiscard]] HRESULT BuildExploreFormPages(ViewSetup& setup, AppView& view, ExploreFormCall& call);

// `forms` := the page forms of `form` the user may see (FilterObjectsWithGuards,
// with `check_display` as its display-expression switch). The filter's result.
[[nodiscard]] HRESULT GetObjectForms(ViewSetup& setup, const JuxLib::CJuxObject& form,
                                     JuxLib::CJuxValueArray& forms, bool check_display);

// The number of page records of the set-up's collected pages whose entry
// list (JUX.1.1.1.2714) is not empty; 0 outside collect mode.
std::uint32_t CountPagesWithEntries(const ViewSetup& setup);
