// The search-operator menu of a search field: the operators that suit the
// field's kind, each an entry whose callback hands the client the
// operator's number and how many inputs it needs ("CHANGEQR" comes back with
// that mode).
//
//   CMenuCtx menu_writer(context, false);
//   OperatorMenu menu{context, menu_writer, "String"};
//   HRESULT hr = WriteOperatorMenu(menu, {.not_equal = true, .text_operators = true});
#pragma once

#include "com/hresult.h"
#include "h/menuctx.h"
#include "juxlib/uictx.h"

#include <cstdint>

// One call's menu: the control context, the menu writer on the control's
// output and the type label of the operator symbols ("String", "Number",
// "Boolean", "Object", "Date").
struct OperatorMenu {
  UICtx& context;
  CMenuCtx& writer;
  const char* type_label;
};

// Which operators a field offers.
struct OperatorSwitches {
  bool not_equal = false;
  bool range = false;
  bool text_operators = false;
  bool full_text_only = false;
};

// The menu of the operators `switches` allow, in the order users scan them:
// equality, presence, the text operators, the range; full text alone for a
// field searched by full text only. The first failure ends it and is
// returned (the menu is then left open); E_UNEXPECTED without an element
// stack.
[[nodiscard]] HRESULT WriteOperatorMenu(OperatorMenu& menu, OperatorSwitches switches);
// The date menu: operators 1 to 7 in number order.
[[nodiscard]] HRESULT WriteDateOperatorMenu(OperatorMenu& menu);
// One closed entry for operator `number`.
[[nodiscard]] HRESULT AddOperatorMenuEntry(OperatorMenu& menu, std::int32_t number);
