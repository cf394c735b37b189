// The object-information forms: the walk up an object's chain (its
// JUX.1.1.1.217, a class's base) in which the kernel chooses, for each
// object, the form of class JUX.1.1.1.2641 that applies to the set-up's
// arguments (recorded as a form guard) and the form's pages are built
// (BuildExploreFormPages). The first pass goes on while each form says so
// (JUX.1.1.1.2656), jumping to a form's skip target; with
// "DIVEREV@1.1:ObjectInfo" among the arguments a second pass looks further
// up the chain for the first form that builds a page, unless a floating
// page (kind 4) was built. A form wanting the item tree (JUX.1.1.1.2719)
// is followed by the attribute pages of its object's attributes
// (JUX.1.1.1.220); in the first pass a form showing pending attributes
// (JUX.1.1.1.12855) is preceded by those of the objects without form
// (BuildAttributePages). The view keeps what the lookup answers besides
// each form and, when the set-up allows it and the view has no template
// yet, takes a form's template (JUX.1.1.1.3539). An object met again on a
// walk ends it, traced.
#pragma once

#include "com/hresult.h"
#include "forms/formpage.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class AppView;
struct ViewSetup;

// What one walk carries from step to step.
struct ObjectInfoWalk {
  // The first object of the walk without a form, blank after a form took
  // it, and the attribute lists (JUX.1.1.1.220) of the objects without form.
  JuxLib::CJuxObject pending_object;
  JuxLib::CJuxValueArray pending_attributes;
  bool go_on = true;
  // What the last form's pages reported.
  bool item_tree = false;
  bool built = false;
  JuxLib::CJuxValue skip_target;
  // The last form's kind (JUX.1.1.1.17560), when it has one.
  JuxLib::CJuxValue reported_kind;
  // In collect mode, each explore form's walk ends once this many page
  // records have entries; blank: no bound.
  JuxLib::CJuxValue max_pages;
};

// Walks from `start_override` (when set, once; then from `object`) or
// `object` and builds the pages of each form met into `view` with `build`
// (its object is set per step), each explore form bounded by `max_pages`
// (ObjectInfoWalk). The result of the last step; a failure ends the walk,
// the pages built stay.
[[nodiscard]] HRESULT BuildObjectInfoForm(ViewSetup& setup, AppView& view,
                                          const JuxLib::CJuxObject& object,
                                          const JuxLib::CJuxObject& start_override,
                                          FormPageBuild& build,
                                          const JuxLib::CJuxValue& max_pages = JuxLib::CJuxValue());

// One step of the walk for `current`; `pass` 0 or 1. An explore tree's
// arguments gain "DIVEREV@1.1:ExploreObject" once.
[[nodiscard]] HRESULT ProcessExploreFormView(ViewSetup& setup, AppView& view,
                                             const JuxLib::CJuxObject& current,
                                             ObjectInfoWalk& walk, FormPageBuild& build, int pass);

// The switches and values after the caller's arguments are passed as the
// object-information callers give them.
struct ObjectInfoFormOptions {
  bool flag = false;
  bool first_switch = false;
  bool second_switch = false;
  JuxLib::CJuxValue first_value;
  JuxLib::CJuxValue second_value;
  bool third_switch = false;
};

// Appends the page records of the object-information forms of `object`,
// built under `setup` into `view` (BuildObjectInfoForm, from `value` when
// it is an object), to `results`. The caller's first two arguments are the
// pages' kind and reference values, the third their state scope; `values`
// the attributes that may be placed. The first failure.
[[nodiscard]] HRESULT EvaluateObjectInfoForms(
    ViewSetup& setup, AppView& view, const JuxLib::CJuxValue& object,
    const JuxLib::CJuxValue& value, JuxLib::CJuxValueArray& results,
    const JuxLib::CJuxValue& first_argument, const JuxLib::CJuxValueArray& values,
    const JuxLib::CJuxValue& second_argument, const JuxLib::CJuxValue& third_argument,
    const ObjectInfoFormOptions& options);
