/*
 * Sets up a view for a form request and collects the page records its forms give. One of the Init
 * functions fills the set-up first. BuildFormPageList then works out which attributes the pages
 * may place and where the walk starts, joins that with the caller's options, and runs either the
 * given form's builder or the category and object-information builders. The records reach the
 * caller through `setup.pages`, which points at a local list during that call only.
 */
#include "forms/formpagelist.h"

#include "forms/basevariables.h"
#include "forms/categoryformpages.h"
#include "forms/formpage.h"
#include "forms/objectinfoforms.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/guards/viewguard.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Where the object-information walk starts and what the pages may place.
struct PageListStart {
  bool class_mode = false;
  CJuxObject start;
  CJuxValueArray attributes;
};

// The view object's attributes; in class mode (JUX.1.1.1.19114) those of
// the context object's class after them and the walk starting at the view
// object; else the variables of the context object's aspect chain, the
// aspect recorded as a guard where the set-up records guards, and the walk
// starting at the aspect.
PageListStart StartPageList(ViewSetup& setup) {
  PageListStart start;
  const CJuxObject view_object = CJuxObject::FromValue(setup.owner);
  const CJuxObject object = CJuxObject::FromValue(setup.context->object);
  AppendViewAttributes(setup.transaction, view_object, start.attributes);
  // The class of the view object alone decides the mode; the context object plays no part in the
  // choice.
  start.class_mode = view_object.HasClass(*JuxRef_HeldPagesObject()).ToBoolean();
  if (start.class_mode) {
    AppendViewAttributes(setup.transaction, object.GetClass(), start.attributes);
    start.start = view_object;
    // Returning here keeps the aspect out of class mode altogether: no aspect variables are
    // collected and no aspect guard is recorded.
    return start;
  }
  const CJuxObject aspect = object.GetAspect();
  CollectAspectChain(setup.transaction, aspect, start.attributes);
  // A null `passed` means the set-up records no guards. This runs before BuildObjectFormPages
  // swaps in its scratch lists, so the aspect guard can only land in the caller's own list.
  if (setup.passed != nullptr) {
    DropResult(
        "recording the aspect of a form page list",
        AddViewGuard(setup, CheckAspectGuard(setup.transaction, aspect, setup.view_definition)));
  }
  start.start = aspect;
  return start;
}

FormPageBuild MakePageBuild(const ViewSetup& setup, const PageListStart& start,
                            const FormPageListOptions& options) {
  FormPageBuild build;
  build.object = CJuxObject::FromValue(setup.context->object);
  build.restriction = start.attributes;
  build.evaluate_state = options.flag_a;
  build.include_hidden = options.flag_b;
  build.state_scope = options.parameters;
  build.layout_flag = options.flag_c;
  return build;
}

// The category form's pages, then, unless they are the whole view, the
// object-information forms'; the category's records stay first.
void BuildObjectFormPages(ViewSetup& setup, const PageListStart& start, FormPageBuild& build,
                          const CJuxValue& max_pages, CJuxValueArray& pages) {
  AppView view;
  // The builders reach the view through the set-up, so this pointer to a local has to be cleared
  // again before returning.
  setup.app_view = &view;
  // The guards the builders record belong to no cached view here.
  GuardList scratch_passed;
  GuardList scratch_failed;
  GuardList* const passed = setup.passed;
  GuardList* const failed = setup.failed;
  // Both lists are replaced together, on the test of `passed` alone; the saved pointers bring back
  // the caller's values at the end.
  if (setup.passed == nullptr) {
    setup.passed = &scratch_passed;
    setup.failed = &scratch_failed;
  }
  bool whole_view = false;
  DropResult("building a category form's pages",
             BuildCategoryFormPages(setup, view, CJuxObject::FromValue(setup.owner), whole_view));
  // `pages` is the same list as `setup.pages`. The category's records are set aside and the list
  // emptied, so the object-information builder starts with no records in it.
  const CJuxValueArray category_records = pages;
  pages.Clear();
  if (!whole_view) {
    // The object and the starting point change together: class mode pairs the context object's
    // class with a walk from the view object, any other mode pairs the view object with a walk
    // from the aspect.
    const CJuxObject object = start.class_mode
                                  ? CJuxObject::FromValue(setup.context->object).GetClass()
                                  : CJuxObject::FromValue(setup.owner);
    DropResult("building the object-information forms' pages",
               BuildObjectInfoForm(setup, view, object, start.start, build, max_pages));
  }
  // Inserting at index 0 from the last record to the first keeps their order: with A, B set aside
  // and X built since, the list becomes B X, then A B X. The unsigned index stops at 0, so no
  // records means no pass.
  for (std::uint32_t i = category_records.GetCount(); i > 0; --i) {
    DropResult("keeping a category form's record", pages.Insert(0, category_records[i - 1]));
  }
  // The scratch lists and the view die with this function, so the set-up must not keep pointing at
  // them.
  setup.passed = passed;
  setup.failed = failed;
  setup.app_view = nullptr;
}

}  // namespace

void InitFormViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const FormViewRequest& request) {
  InitViewSetupBase(setup, context, JuxLib::CJuxValue(), nullptr, request.force);
  setup.owner = request.object;
  setup.form_request = request.arguments;
  setup.flags = request.flags;
  setup.allow_form_template = true;
  setup.request_flag = request.request_flag;
  setup.allow_item_tree = request.allow_item_tree;
  setup.lead_item_tree = request.lead_item_tree;
}

void InitEditViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const JuxLib::CJuxValue& object, const WytGuiBase::AnsiStr& form_text,
                       GuardList* guards, bool force, bool lead_item_tree) {
  InitViewSetupBase(setup, context, JuxLib::CJuxValue(), guards, force);
  setup.owner = object;
  // An empty text writes no form request at all, rather than a list with one empty entry.
  if (!form_text.IsEmpty()) {
    setup.form_request =
        JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromAnsiStr(form_text));
  }
  setup.allow_form_template = true;
  setup.allow_item_tree = true;
  setup.lead_item_tree = lead_item_tree;
  setup.flags = 0;
}

// Assigning a default set-up resets every field at once, pointers and held values included; an
// Init function has to run before it is used again.
void DestroyFormViewSetup(ViewSetup& setup) { setup = ViewSetup(); }

CJuxValueArray BuildFormPageList(ViewSetup& setup, const FormPageListOptions& options) {
  CJuxValueArray pages;
  setup.pages = &pages;
  // Unlike `pages`, this option stays in the set-up after the call.
  setup.no_repeated_attributes = options.no_repeated_attributes;
  // Reads `setup.owner` and `setup.context->object`, so both must be in place by now.
  const PageListStart start = StartPageList(setup);
  FormPageBuild build = MakePageBuild(setup, start, options);
  if (JuxLib::HasValue(options.given_form)) {
    build.form = CJuxObject::FromValue(options.given_form);
    // The page is only a workplace for the builder and is dropped with this block; its record
    // stays in `pages`. This branch leaves the set-up's view and guard lists as the caller gave
    // them.
    Page page(false, CJuxValue());
    DropResult("building the given form's page", BuildFormPage(setup, page, build));
  } else {
    BuildObjectFormPages(setup, start, build, options.max_pages, pages);
  }
  // `pages` is a local, so the pointer would dangle once the list is returned.
  setup.pages = nullptr;
  return pages;
}
