// The initial state of three records that the building of views fills: a
// zoom branch of an application view, the layout of a form page field and
// the set-up of an application view that the view cache builds. The Parts
// that fill them give the members their use.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/item/item.h"
#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>

class GuardList;
struct ViewProcessContext;
struct ViewSetup;

// One of the four standard zoom branches of an application view.
struct BranchRecord {
  // Branch number `number`, id 0, every text empty, every value blank and
  // the expression unset (status E_POINTER).
  explicit BranchRecord(std::int32_t number) : number(number) {}

  std::int32_t id = 0;
  std::int32_t number;
  std::array<WytGuiBase::AnsiStr, 4> texts;
  std::uint32_t word1 = 0;
  WytGuiBase::AnsiStr text1;
  std::uint32_t word2 = 0;
  WytGuiBase::AnsiStr text2;
  std::uint32_t word3 = 0;
  JuxLib::CJuxValue value1;
  WytGuiBase::AnsiStr text3;
  JuxLib::CJuxValue value2;
  JuxLib::CJuxExpression expression;
};

// The layout of one field of a form page.
struct FormFieldLayout {
  // Kind 5 for a view definition (JUX.1.1.1.2641) and 6 for a form page
  // (JUX.1.1.1.2624), whose first value is the placeholder view
  // JUX.1.1.1.16756; kind 0 for any other object.
  FormFieldLayout(const JuxLib::CJuxObject& object, const JuxLib::CJuxValue& value);

  JuxLib::CJuxValue value0;
  std::int32_t kind = 0;
  JuxLib::CJuxValueArray list1;
  std::array<JuxLib::CJuxValue, 3> values;
  JuxLib::CJuxValueArray list2;
  std::uint32_t word = 0;
  JuxLib::CJuxObject object;
  JuxLib::CJuxValue field_value;
  void* pointer = nullptr;
  ItemSetupArguments item_setup;
};

// Fills `record` for a view the cache builds: the context, its transaction
// and object, the caller's passed-guard list, copies of the node's value
// and of `value`, `key_text` as a one-element string list (a blank element
// when empty), the user environment's multilingual switch, the running
// application and `number`. Every other member starts empty.
void InitAppViewSetup(ViewSetup* record, ViewProcessContext& context,
                      const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& node_value,
                      const char* key_text, std::uint32_t number, GuardList* passed,
                      const JuxLib::CJuxValue& value);
