// The two requests of a search field's operator: "IV_SHOWQR" asks for the
// menu of the operators the field offers, "CHANGEQR:<mode>" for the inputs
// of the chosen operator's mode (1 the lower or only bound, 2 the upper, 3
// both), named with the control names "2" and "3".
//
//   HRESULT hr = HandleQueryRelationRequest(
//       {context, writer, "Date", true, {}},
//       request, [&] { return formatter.FormatValueAs(CJuxValue(), true); });
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "values/operatormenu.h"

#include <functional>

// The field a request is for: its context and schema writer, the type
// label of its operator symbols, whether it offers the date menu and which
// operators it offers otherwise.
struct QueryField {
  UICtx& context;
  const CmGen::OVTZIRK_1_1001_SchemaBase& writer;
  const char* type_label;
  bool date_menu;
  OperatorSwitches switches;
};

// Writes an empty input of the field's kind where the caller's writer
// stands.
using BlankInputWriter = std::function<HRESULT()>;

// Answers the request's "sys_branchexpr" when its verb is one of the two;
// any other verb writes nothing and answers S_OK.
[[nodiscard]] HRESULT HandleQueryRelationRequest(const QueryField& field,
                                                 const JuxLib::CJuxDictionary& request,
                                                 const BlankInputWriter& blank_input);

// The "CHANGEQR" answer for `argument` (a mode; not a number: 0): a
// QueryTerm holding the inputs of that mode. The first failure ends it;
// E_UNEXPECTED without an element stack.
[[nodiscard]] HRESULT WriteQueryInputs(const QueryField& field, const char* argument,
                                       const BlankInputWriter& blank_input);
