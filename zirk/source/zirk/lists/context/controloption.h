// The options of an item's control ("ShowIcon", "NotNull", "MaxRows", ...):
// the item's value setting names them, the control definition gives their
// defaults.
#pragma once

#include "h/juxvalue.h"

#include <string_view>

class Item;
struct ControlDefinition;
struct ViewProcessContext;

// The option `name` of `item`'s control, as a value list (empty when
// neither names it): the entry of the item's value setting (property 60)
// when the setting is set and has one, else the default of the item's
// value control definition. (lists/context/controloption.cpp)
JuxLib::CJuxValue GetControlOption(Item& item, ViewProcessContext& context, std::string_view name);

// The entry `name` of `definition`'s parameter dictionary as a value list;
// empty when absent.
JuxLib::CJuxValue GetDefaultControlOption(const ControlDefinition& definition,
                                          std::string_view name);

// An option value read as a switch: a non-zero integer or enumeration, or a
// true boolean, through a one-element list; anything else is off.
bool ReadOptionSwitch(const JuxLib::CJuxValue& option);
