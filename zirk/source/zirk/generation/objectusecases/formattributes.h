// The form pages of an object, for the model.
//
//   OVTZIRKGetFormPageAttributes
//                             out 1 the page attribute records
//                             (JUX.1.1001.1.156357) of the object's forms,
//                             or of the form 7 alone; in as read by
//                             ReadFormPageArguments.
//
// The attributes a form shows, for the model: the form pages computed
// through the kernel (JUX.1.1001.1.156464, whose parameters are those of
// the form page attribute use case) and flattened.
//
//   OVTZIRKGetFormAttributes  2 forms, 3 form object, 4 class (the called
//                             object's when unset), 5, 9, 10, 11 flags
//                             (false when unset), 6 value dictionary;
//                             out 1 every shown object or attribute of the
//                             pages' elements (JUX.1.1.1.2714, one per
//                             element), 7 those that are changeable
//                             (JUX.1.1.1.5499), 8 the mandatory ones
//                             (JUX.1.1.1.3452). Nothing is written when the
//                             action fails; a failed write ends the writes.
#pragma once

#include "forms/formpagelist.h"
#include "h/juxvaluearray.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <cstdint>

// What the form page use case reads of its parameters. Unset flags are
// false, but for 6 (an attribute is shown once), which is true.
struct FormPageArguments {
  // 4, else the object's aspect, else its class.
  JuxLib::CJuxObject class_or_aspect;
  // Without a form 7: the references of the forms 3, the default form
  // JUX.1.1.1.1069 when 3 names none; with one, empty.
  JuxLib::CJuxValueArray references;
  bool setup_first = false;            // 2
  bool setup_second = false;           // 5
  bool no_repeated_attributes = true;  // 6
  JuxLib::CJuxValue given_form;        // 7
  bool page_flag_a = false;            // 8
  bool page_flag_b = false;            // 9
  // 10, else a new dictionary; made the caller's own, with "mosk_parent",
  // "mosk_view", "sys_selobjects" and "mosk_object" from the call context
  // of the transaction (variable 1 of JUX.1.1.1.637), each when set.
  JuxLib::CJuxDictionary values;
  bool edit_common = false;     // 11
  bool calc_cell_edit = false;  // 12
  JuxLib::CJuxValue max_pages;  // 13, an integer; blank: no bound
  bool last_flag = false;       // 14
};

[[nodiscard]] HRESULT ReadFormPageArguments(const JuxLib::CJuxObject& object,
                                            const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxMethod& method,
                                            FormPageArguments& arguments);

// What the view processing context of a form page list is told of the
// caller: the common-attribute and calculated-cell editing switches.
struct FormPageListSwitches {
  bool edit_common = false;
  bool calc_cell_edit = false;
};

// The page attribute records of the forms `request` names for `object`
// (BuildFormPageList with `options`), built in a view processing context
// of their own for `object`, bound to the running request when there is
// one.
JuxLib::CJuxValueArray ComputeFormPageList(const JuxLib::CJuxObject& object,
                                           const JuxLib::CJuxTransaction& transaction,
                                           const FormViewRequest& request,
                                           const FormPageListOptions& options,
                                           const FormPageListSwitches& switches);

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetFormPageAttributes(JuxLib::CJuxObject* object,
                                                          JuxLib::CJuxTransaction* transaction,
                                                          JuxLib::CJuxMethod* method);

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetFormAttributes(JuxLib::CJuxObject* object,
                                                      JuxLib::CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method);
