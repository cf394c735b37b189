// The walk of the object-information forms along an object's chain: its
// two passes, each step's form and the pages it builds.
#include "forms/objectinfoforms.h"

#include "forms/attributepages.h"
#include "forms/chainform.h"
#include "forms/exploreformpages.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/viewsetup.h"

#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::string_view kExploreTreeRequest = "DIVEREV@1.1:ExploreTree";
constexpr std::string_view kExploreObjectRequest = "DIVEREV@1.1:ExploreObject";
constexpr std::string_view kObjectInfoRequest = "DIVEREV@1.1:ObjectInfo";
constexpr std::uint32_t kUniqueAttributesFlag = 0x80;

// Whole entries are compared, case included; an empty list holds nothing.
bool RequestHolds(const CJuxValue& arguments, std::string_view text) {
  const CJuxValueArray list = CJuxValueArray::FromValue(arguments);
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (std::string_view(JuxLib::CJuxString::GetChars(list[i])) == text) return true;
  }
  return false;
}

// An explore tree also asks for the explore-object forms.
HRESULT AddExploreObject(ViewSetup& setup) {
  // This runs at every step of both passes, so the test for an entry already there keeps the list
  // from growing with each step.
  if (!RequestHolds(setup.form_request, kExploreTreeRequest) ||
      RequestHolds(setup.form_request, kExploreObjectRequest)) {
    return S_OK;
  }
  CJuxValueArray arguments = CJuxValueArray::FromValue(setup.form_request);
  const HRESULT hr =
      arguments.Append(JuxLib::CJuxString::FromCStr(std::string(kExploreObjectRequest).c_str()));
  setup.form_request = arguments;
  return hr;
}

// The chain's objects met so far on one walk: a repeat ends the walk.
class VisitedObjects {
 public:
  // False, traced, when `object` was met before; `result` takes an out of
  // memory.
  bool Enter(const CJuxObject& object, HRESULT& result) {
    bool again = false;
    result = MetAgainOnChain(visited_, object, "walking the forms", again);
    // A failure answers false as well, so the loop ends and its caller still finds the failure in
    // `result`.
    return SUCCEEDED(result) && !again;
  }
  void Clear() { visited_.Clear(); }

 private:
  CJuxValueArray visited_;
};

// One step along the chain, to the class base. When that base has the class `skip`, the walk lands
// on `skip` itself and passes over what lies between. Blank at the chain's end.
CJuxObject NextObject(const ViewSetup& setup, const CJuxObject& current, const CJuxValue& skip) {
  CJuxObject next = ObjectGetObject_classbase(current, setup.transaction);
  if (!JuxLib::HasValue(next)) return CJuxObject();
  if (JuxLib::HasValue(skip) && next.HasClass(skip).ToBoolean()) next = CJuxObject::FromValue(skip);
  return next;
}

bool HasFloatingPage(const AppView& view) {
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    if (node->element->kind4) return true;
  }
  return false;
}

// The view's setting that shows each attribute once: the first form's,
// forced by view flag 0x80; in collect mode it keeps attributes from
// repeating.
void TakeUniqueSetting(ViewSetup& setup, AppView& view, const CJuxObject& form) {
  // Read only while the view holds no value, so a form that has none leaves the choice to the next
  // form.
  if (!JuxLib::HasValue(view.form_unique_attributes)) {
    view.form_unique_attributes =
        form.GetAttributeValue(setup.transaction, *JuxRef_formuniqueattributes(), 0);
    if (view.form_unique_attributes.ToBoolean() && setup.pages != nullptr) {
      setup.no_repeated_attributes = true;
    }
  }
  // Tested outside the block above, so the flag also overrides a false taken from an earlier form.
  if ((setup.flags & kUniqueAttributesFlag) != 0) {
    view.form_unique_attributes = JuxLib::CJuxBoolean::FromBool(true);
    setup.no_repeated_attributes = true;
  }
}

// In the first pass, a form that shows pending attributes (JUX.1.1.1.12855)
// shows those of the objects without form before its own pages.
HRESULT BuildPendingPages(ViewSetup& setup, AppView& view, const CJuxObject& form,
                          ObjectInfoWalk& walk, FormPageBuild& build, int pass) {
  if (pass != 0 || !setup.allow_item_tree || !JuxLib::HasValue(walk.pending_object) ||
      walk.pending_attributes.GetCount() == 0 ||
      !form.GetAttributeValue(setup.transaction, *JuxRef_formpendingpass(), 0).ToBoolean()) {
    return S_OK;
  }
  return BuildAttributePages(setup, view, walk.pending_object, false, walk.pending_attributes,
                             build, walk.built);
}

// The lookup's first value is the last form's; its second is kept per form.
HRESULT KeepLookupValues(AppView& view, const FormLookupValues& values) {
  // Overwritten at each form, even by a blank value, while the list below only grows.
  view.form_value = values.first;
  if (!JuxLib::HasValue(values.second)) return S_OK;
  return view.form_list.Append(values.second);
}

// Without a template of its own, the view takes the first form's.
HRESULT TakeFormTemplate(const ViewSetup& setup, AppView& view, const CJuxObject& form) {
  // Once the view has a template text, later forms stop here; a form with an empty text leaves the
  // place open.
  if (!setup.allow_form_template || !view.caption_template.GetText().IsEmpty()) return S_OK;
  const WytGuiBase::AnsiStr text =
      JuxLib::CJuxString::ToAnsiStr(form.GetStr(setup.transaction, *JuxRef_viewtemplate()));
  if (text.IsEmpty()) return S_OK;
  return view.caption_template.Parse(text);
}

// Handles a step whose object has a form. The unique setting comes first because it changes the
// setup the page builders work with, and the pending pages precede the form's own. A form that is
// no view definition builds no pages of its own and leaves the walk's steering values as they
// were.
HRESULT BuildFormOfStep(ViewSetup& setup, AppView& view, const CJuxObject& current,
                        const CJuxObject& form, const FormLookupValues& values,
                        ObjectInfoWalk& walk, FormPageBuild& build, int pass) {
  TimedEvent timed = TimeEngineOperation<kEventProcessApplicationViewView>();
  timed.BeginObjects({form.GetID()});
  TakeUniqueSetting(setup, view, form);
  HRESULT result = BuildPendingPages(setup, view, form, walk, build, pass);
  if (SUCCEEDED(result)) result = KeepLookupValues(view, values);
  if (SUCCEEDED(result) && form.HasClass(*JuxRef_ViewDefinition()).ToBoolean()) {
    // One build record serves all steps, so it must be pointed at this step's object before the
    // pages are built.
    build.object = current;
    ExploreFormCall call{.build = build, .explore_form = form, .max_pages = walk.max_pages};
    result = BuildExploreFormPages(setup, view, call);
    // These answers steer the caller: whether to go on, whether to add attribute pages, and where
    // NextObject may jump.
    walk.go_on = call.go_on;
    walk.item_tree = call.item_tree;
    walk.skip_target = call.skip_target;
    // An earlier true is kept, since the pending pages were handed the same flag.
    walk.built = walk.built || call.built;
  }
  if (SUCCEEDED(result)) result = TakeFormTemplate(setup, view, form);
  // Dropped whether shown or not, so a later form gets only what was gathered after this one.
  walk.pending_object = CJuxObject();
  walk.pending_attributes.Clear();
  const CJuxValue kind = form.GetAttributeValue(setup.transaction, *JuxRef_formkind(), 0);
  // A form without a kind keeps the one reported before, so the last form that has one decides.
  if (JuxLib::HasValue(kind)) walk.reported_kind = kind;
  return result;
}

}  // namespace

// One step of either pass: an object with a form has it built, and one without leaves its
// attributes for the next form.
HRESULT ProcessExploreFormView(ViewSetup& setup, AppView& view, const CJuxObject& current,
                               ObjectInfoWalk& walk, FormPageBuild& build, int pass) {
  if (const HRESULT hr = AddExploreObject(setup); FAILED(hr)) return hr;
  CJuxObject form;
  FormLookupValues values;
  if (const HRESULT hr = LookUpChainForm(setup, current, form, &values); FAILED(hr)) return hr;
  if (JuxLib::HasValue(form)) {
    return BuildFormOfStep(setup, view, current, form, values, walk, build, pass);
  }
  // Only the first object of a run without forms is kept. If A and B have none and C has one, C is
  // offered the attributes of both under A.
  if (!JuxLib::HasValue(walk.pending_object)) walk.pending_object = current;
  const CJuxValueArray attributes = ObjectGetObjectList_txvariablelist(current, setup.transaction);
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    if (const HRESULT hr = walk.pending_attributes.Append(attributes[i]); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The first pass follows the override's chain, if there is one, and then that of `object`, until a
// form says stop. The second runs only when the request asks for object information and no page
// has `kind4` set.
HRESULT BuildObjectInfoForm(ViewSetup& setup, AppView& view, const CJuxObject& object,
                            const CJuxObject& start_override, FormPageBuild& build,
                            const CJuxValue& max_pages) {
  ObjectInfoWalk walk{.max_pages = max_pages};
  VisitedObjects visited;
  bool override_pending = JuxLib::HasValue(start_override);
  CJuxObject current = override_pending ? start_override : object;
  HRESULT result = S_OK;
  // Enter stands last because it records the object and overwrites `result`; an earlier failure
  // must be seen before that.
  while (JuxLib::HasValue(current) && SUCCEEDED(result) && visited.Enter(current, result)) {
    // Both flags describe a single step, so they are reset before each one.
    walk.item_tree = false;
    walk.built = false;
    result = ProcessExploreFormView(setup, view, current, walk, build, 0);
    if (SUCCEEDED(result) && walk.item_tree) {
      result = BuildAttributePages(setup, view, current, walk.built,
                                   ObjectGetObjectList_txvariablelist(current, setup.transaction),
                                   build, walk.built);
    }
    if (FAILED(result) || !walk.go_on) break;
    current = NextObject(setup, current, walk.skip_target);
    if (!JuxLib::HasValue(current) && override_pending) {
      override_pending = false;
      // The second chain may share objects with the first, and without this a shared one would
      // count as a repeat and end the walk.
      visited.Clear();
      current = object;
    }
  }
  if (SUCCEEDED(result) && RequestHolds(setup.form_request, kObjectInfoRequest) &&
      !HasFloatingPage(view)) {
    visited.Clear();
    // Continues behind the object where the first pass stopped: on a chain A, B, C with a stop at
    // B, it starts at C, unless a skip target diverts it. A pass still on the override's chain
    // moves to `object` instead.
    current = override_pending ? object : NextObject(setup, current, walk.skip_target);
    while (JuxLib::HasValue(current) && SUCCEEDED(result) && visited.Enter(current, result)) {
      walk.built = false;
      result = ProcessExploreFormView(setup, view, current, walk, build, 1);
      // Unlike the first pass, this one ignores `go_on` and ends at the first step that built
      // pages.
      if (FAILED(result) || walk.built) break;
      current = NextObject(setup, current, walk.skip_target);
    }
  }
  // Both loops leave by break rather than return, so the held pages are dropped after a failure
  // too.
  setup.held_pages.clear();
  return result;
}

HRESULT EvaluateObjectInfoForms(ViewSetup& setup, AppView& view, const CJuxValue& object,
                                const CJuxValue& value, CJuxValueArray& results,
                                const CJuxValue& first_argument, const CJuxValueArray& values,
                                const CJuxValue& second_argument, const CJuxValue& third_argument,
                                const ObjectInfoFormOptions& options) {
  JuxLib::CJuxValueArray* collected = setup.pages;
  // Pointing the setup at `results` switches on collect mode, which TakeUniqueSetting tests for.
  // The caller's pointer must be put back on every way out, so no return may come between.
  setup.pages = &results;
  FormPageBuild build{.object = CJuxObject::FromValue(object.Scalar()),
                      .kind_value = first_argument,
                      .ref_value = second_argument};
  build.restriction = values;
  build.state_scope = third_argument;
  build.evaluate_state = options.first_switch;
  build.include_hidden = options.second_switch;
  build.evaluate_condition = options.third_switch;
  // Any value that is not of type OBJECT gives a blank start, and the walk then has no override.
  const CJuxObject start =
      value.GetType() == JuxLib::CJuxType::OBJECT ? CJuxObject::FromValue(value) : CJuxObject();
  const HRESULT result = BuildObjectInfoForm(setup, view, build.object, start, build);
  setup.pages = collected;
  return result;
}
