// The enumeration setting a list column shows for an item's value: the
// user's customisation of the item, else the item's enumeration-setting
// rule, with the theme's text for it and its own language text.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class Item;
struct ViewProcessContext;

struct EnumerationSetting {
  JuxLib::CJuxTransaction transaction;
  // The setting found; blank when none is.
  JuxLib::CJuxValue value;
  // The text the request's theme configures for the setting
  // (ViewProcessContext::FindTargetText) and the setting's language text in
  // JuxRef_SettingLevels; both blank without a setting.
  JuxLib::CJuxValue configured_text;
  JuxLib::CJuxValue enumeration_text;
};

// Fills `record` for `value` of `item`: the customisation line's
// JuxRef_custenum (among JuxRef_custenumlines), else the item's
// enumeration-setting rule evaluated for `value` (its control scope with
// "isedit" true, the context's variables as outer ones, against the
// context's object) and read as an enumeration.
// (viewtree/setup/enumerationsetting.cpp)
void ReadItemEnumerationSetting(EnumerationSetting& record, ViewProcessContext& context, Item& item,
                                const JuxLib::CJuxValue& value);
