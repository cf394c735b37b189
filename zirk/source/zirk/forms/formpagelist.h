// The pages the forms of an object would show, asked for outside a running
// view: the set-up of such a form request and the list of page attribute
// records its forms give (the form-page attributes and drop-target use
// cases).
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct FormViewRequest {
  // The object (or class or aspect) whose forms are read.
  JuxLib::CJuxValue object;
  // The references of the forms to read; empty when one form is given.
  JuxLib::CJuxValue arguments;
  std::uint32_t flags = 0;
  bool request_flag = false;
  bool allow_item_tree = false;
  bool force = false;
  bool lead_item_tree = false;
};

// Starts `setup` in `context` for the forms `request` names: no view
// definition, the request's object and form references, form templates
// allowed. DestroyFormViewSetup ends it.
void InitFormViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const FormViewRequest& request);
void DestroyFormViewSetup(ViewSetup& setup);

// Starts `setup` in `context` for the edit-attributes form of `object`: no
// view definition, `form_text` (when not empty) as the only argument, form
// templates and item trees allowed, no view flags.
void InitEditViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const JuxLib::CJuxValue& object, const WytGuiBase::AnsiStr& form_text,
                       GuardList* guards, bool force, bool lead_item_tree);

struct FormPageListOptions {
  // An attribute shown by an earlier page is not shown again.
  bool no_repeated_attributes = true;
  // The one form to lay out instead of the object's forms.
  JuxLib::CJuxValue given_form;
  // Handed to the page builders: the state evaluation and hidden items of
  // the collected records, the scope of their expressions, the number of
  // records with entries after which each explore form's walk ends (an
  // integer; blank: no bound) and the layout switch of the cells.
  bool flag_a = false;
  bool flag_b = false;
  JuxLib::CJuxValue parameters;
  JuxLib::CJuxValue max_pages;
  bool flag_c = false;
};

// The page attribute records of the forms of `setup`'s object (the class or
// aspect the forms are chosen for; `setup.context->object` the object they
// show), in page order. The pages may place the view object's attributes
// (JUX.1.1.1.5893); a view object of JUX.1.1.1.19114 (class mode) adds its
// class's and starts the object-information walk at itself, any other adds
// the variables of the object's aspect chain, records the aspect (where the
// set-up records guards) and starts the walk at the aspect. With a given
// form only its page is built; otherwise the category form's records come
// first, then, unless they make the whole view, the object-information
// forms'. The builders' failures are dropped: the list as far as it was
// filled.
JuxLib::CJuxValueArray BuildFormPageList(ViewSetup& setup, const FormPageListOptions& options);
