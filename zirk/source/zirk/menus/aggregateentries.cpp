/*
 * Turns menu aggregates into entries of a menu list that is being built. AddMethodEntry runs the
 * kernel method of a menu object on a template aggregate and, unless the method asks to go on,
 * passes the aggregates it answers to AddEntries. AddEntries sorts them into separators, sub-menus
 * and plain entries and calls itself for the sub-menus, handing icons down from parent to child. A
 * failing builder call ends the walk and is returned, while entries added before it stay in the
 * list.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "menus/menuentrydictionary.h"
#include "menus/menutreebuilder.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

constexpr std::int64_t kCheckMarkOn = 3;
constexpr std::int64_t kCheckMarkMarkedIn = 4;
constexpr std::int64_t kCheckMarkMarkedOut = 5;
constexpr std::int64_t kCheckMarkIcon = 6;

// The parameters of a kernel menu method.
constexpr std::uint32_t kMethodAggregates = 3;
constexpr std::uint32_t kMethodMenuObject = 4;
constexpr std::uint32_t kMethodSelection = 5;
// Read back after the run but not set before it, unlike the other parameters.
constexpr std::uint32_t kMethodContinue = 6;
constexpr std::uint32_t kMethodArguments = 7;

AnsiStr AddressOf(const CJuxValue& object) {
  return JuxLib::CJuxString::ToAnsiStr(CJuxObject::FromValue(object).GetAddress());
}

CJuxValue TextValue(const AnsiStr& text) {
  JuxLib::CJuxString value;
  value.AssignSubStr(text.View());
  return value;
}

// "menucheckmark" of an aggregate's check mark; kind 6 also gives the
// entry the check-mark icon.
CJuxValue CheckMarkOf(const CJuxValue& check_mark, AnsiStr& icon) {
  if (!JuxLib::HasValue(check_mark)) return CJuxValue();
  // Kind 3 becomes 1, kinds 4 and 5 give no value, kind 6 gives no value but replaces `icon`, and
  // another number, say 2, is passed on unchanged.
  switch (const std::int64_t kind = check_mark.ToInteger()) {
    case kCheckMarkOn:
      return JuxLib::CJuxInteger::FromInt64(1);
    case kCheckMarkMarkedIn:
    case kCheckMarkMarkedOut:
      return CJuxValue();
    case kCheckMarkIcon:
      icon = AddressOf(*JuxRef_CheckMarkIcon());
      return CJuxValue();
    default:
      return JuxLib::CJuxInteger::FromInt64(kind);
  }
}

// A template aggregate of a method's menu: texts, method and command of
// the menu object, with an action.
CJuxAggregate MethodTemplate(const JuxLib::CJuxTransaction& transaction,
                             const CJuxObject& menu_object) {
  CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_MenuEntry());
  for (const CJuxObject* attribute : {&*JuxRef_objcaption(), &*JuxRef_menudescription(),
                                      &*JuxRef_menuentrymethod(), &*JuxRef_menucommand()}) {
    // A field that cannot be copied is left out of the template instead of failing the menu.
    DropResult("copying a field of the method's menu",
               entry.SetAttribute(*attribute, menu_object.GetAttribute(transaction, *attribute)));
  }
  DropResult(
      "marking the method's menu as one with an action",
      entry.SetAttributeValue(*JuxRef_menuentrynoaction(), JuxLib::CJuxBoolean::FromBool(0)));
  return entry;
}

}  // namespace

// The parameter `menu_object` goes into the entries and may be blank; it hides the member of that
// name, which the command check below reaches through `this`.
HRESULT MenuTreeBuilder::AddEntries(JuxLib::CJuxValueArray& entries, const CJuxValue& aggregates,
                                    const AnsiStr& inherited_icon, bool check_flag,
                                    bool hide_disabled, const CJuxValue& arguments,
                                    const CJuxValue& menu_object) {
  // A single aggregate that is not in an array is walked as a list of one.
  const CJuxValue* values =
      aggregates.IsArray() ? JuxLib::CJuxValueArray::GetData(aggregates) : &aggregates;
  for (std::uint32_t i = 0, count = aggregates.GetValueCount(); i < count; ++i) {
    const CJuxAggregate aggregate = CJuxAggregate::FromValue(values[i]);
    CJuxValue kind = aggregate.GetAttributeValue(*JuxRef_menuentrykind(), 0);
    // Tested before anything else, because a separator has no command or callback and would be
    // dropped by the check below.
    if (JuxLib::HasValue(kind) && kind.ToInteger() == kMenuTypeSeparator) {
      if (const HRESULT hr = AddMenuSeparator(entries); FAILED(hr)) return hr;
      continue;
    }
    CJuxObject command =
        CJuxObject::FromValue(aggregate.GetAttributeValue(*JuxRef_menucommand(), 0));
    CJuxValue callback = aggregate.GetAttributeValue(*JuxRef_menuentrycallback(), 0);
    const CJuxValue condition = aggregate.GetAttributeValue(*JuxRef_menuentrycondition(), 0);
    // Such an aggregate adds no entry and only calls SetStarted. This holds for a sub-menu too:
    // its sub-entries are read further down, so it needs a command or a callback to get there.
    if (!JuxLib::HasValue(command) && !JuxLib::HasValue(callback)) {
      if (const HRESULT hr = SetStarted(entries); FAILED(hr)) return hr;
      continue;
    }
    // Only entries that run a command are checked; one with a callback stays even when
    // `hide_disabled` is set.
    if (!JuxLib::HasValue(callback) && hide_disabled &&
        FAILED(JuxTools::CheckMethod(transaction, command, this->menu_object, unwanted_hints,
                                     selection, check_flag, false))) {
      continue;
    }
    const AnsiStr text =
        JuxLib::CJuxString::ToAnsiStr(aggregate.GetStr(transaction, *JuxRef_objcaption()));
    const AnsiStr description =
        JuxLib::CJuxString::ToAnsiStr(aggregate.GetStr(transaction, *JuxRef_menudescription()));
    const CJuxValue icon_object = aggregate.GetAttributeValue(*JuxRef_objicon(), 0);
    // Without an icon of its own, or with icons switched off, the entry takes the one handed down
    // by its parent.
    AnsiStr icon =
        show_icons && JuxLib::HasValue(icon_object) ? AddressOf(icon_object) : inherited_icon;
    // Cleared only now, after the checks above: an entry without action still needs its command to
    // be kept and to be tested for hiding. Clearing it earlier would drop the entry.
    if (aggregate.GetAttributeValue(*JuxRef_menuentrynoaction(), 0).ToBoolean()) {
      command = CJuxObject();
      callback = CJuxValue();
    }
    const CJuxValue sub_entries = aggregate.GetAttribute(*JuxRef_menusubentries());
    if (sub_entries.GetValueCount() > 0) {
      JuxLib::CJuxDictionary sub_menu;
      JuxLib::CJuxValueArray sub_list;
      // Each step runs only if the one before succeeded, and `sub_list` has to be filled by the
      // recursion before GetMenuEntries gets it with `sub_menu`.
      HRESULT hr = AddDictionaryEntries(entries, sub_menu);
      if (SUCCEEDED(hr)) {
        hr = AddAggregationEntries(sub_menu, TextValue(text), TextValue(description),
                                   TextValue(icon), condition, CJuxValue());
      }
      if (SUCCEEDED(hr)) {
        // `icon` becomes the inherited icon one level down, so sub-entries without their own show
        // that of this entry.
        hr = AddEntries(sub_list, sub_entries, icon, check_flag, hide_disabled, arguments,
                        menu_object);
      }
      if (SUCCEEDED(hr)) hr = GetMenuEntries(sub_menu, sub_list);
      if (FAILED(hr)) return hr;
      continue;
    }
    if (!JuxLib::HasValue(kind)) kind = JuxLib::CJuxInteger::FromInt64(kMenuTypeEntry);
    // Has to come before AddEntry, since it may replace `icon`. Sub-menus have left the loop by
    // now, so their check marks are not read.
    const CJuxValue check_mark =
        CheckMarkOf(aggregate.GetAttributeValue(*JuxRef_menuentrycheckmark(), 0), icon);
    if (const HRESULT hr = AddEntry(
            entries,
            {.kind = kind,
             .text = text,
             .description = description,
             .icon = icon,
             .command = command,
             .hide_disabled = hide_disabled,
             .menu_object = menu_object,
             .callback = callback,
             .condition = condition,
             .state_callback = aggregate.GetAttributeValue(*JuxRef_menuentrystatecallback(), 0),
             .act_key = aggregate.GetAttributeValue(*JuxRef_menuentrykey(), 0),
             .display_effect = aggregate.GetAttributeValue(*JuxRef_menuentrydisplayeffect(), 0),
             .check_mark = check_mark});
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

HRESULT MenuTreeBuilder::AddMethodEntry(const CJuxObject& menu_object, const CJuxObject& method,
                                        JuxLib::CJuxValueArray& entries, CJuxValue& aggregates,
                                        bool& handled, bool& go_on, bool check_flag,
                                        bool hide_disabled, const CJuxValue& arguments) {
  // Without a method the output parameters keep the caller's values.
  if (!JuxLib::HasValue(method)) return S_OK;
  aggregates = JuxLib::CJuxValueArray::FromAggregate(MethodTemplate(transaction, menu_object));
  // Set before the method is checked: when it may not run, the caller still gets S_OK, the
  // template in `aggregates`, and both flags true.
  handled = true;
  go_on = true;
  if (FAILED(
          JuxTools::CheckMethod(transaction, method, this->menu_object, unwanted_hints, false))) {
    return S_OK;
  }
  JuxTools::JuxMethodEngineCall call(transaction, method, this->menu_object, method_key);
  HRESULT hr = call.SetParameter(kMethodAggregates, *JuxRef_MenuEntry(), aggregates);
  if (SUCCEEDED(hr)) hr = call.SetParameter(kMethodMenuObject, *JuxRef_ObjectRef(), menu_object);
  if (SUCCEEDED(hr)) hr = call.SetParameter(kMethodSelection, *JuxRef_ObjectList(), selection);
  if (SUCCEEDED(hr)) hr = call.SetParameter(kMethodArguments, *JuxRef_Dictionary(), arguments);
  if (SUCCEEDED(hr)) hr = call.Run();
  if (FAILED(hr)) {
    // Only the end of the application counts as not handled; after other failures `handled` stays
    // true beside the failed result.
    if (CJuxObject::FromValue(call.GetError()) == *JuxRef_ErrEndOfApplication()) handled = false;
    return hr;
  }
  // The method's answer replaces the template, also when nothing is added below, so the caller can
  // use it when `go_on` is true.
  aggregates = call.GetParameterValue(kMethodAggregates, *JuxRef_MenuEntry());
  go_on = call.GetParameterValue(kMethodContinue, *JuxRef_Boolean()).ToBoolean();
  if (!JuxLib::HasValue(aggregates) || go_on) return S_OK;
  return AddEntries(entries, aggregates, GetEntryIconAddress(transaction, menu_object, show_icons),
                    check_flag, hide_disabled, arguments, GetMethodMenuObject(*this, menu_object));
}

AnsiStr GetEntryIconAddress(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                            bool show_icons) {
  if (!show_icons) return AnsiStr();
  CJuxObject icon = JuxTools::GetObjectIcon(transaction, object);
  // Most entries have no icon of their own or of their class.
  if (!JuxLib::HasValue(icon)) return AnsiStr();
  // These two icons stand for no specific one, so the icon of the object's command is used
  // instead; if that says "inherited", the command's fallback command is asked. Should it answer
  // "inherited" as well, the result is blank.
  if (icon == *JuxRef_NoIcon() || icon == *JuxRef_GenericMenuIcon()) {
    const CJuxObject command = ObjectGetObject_menucommand(object, transaction);
    if (!JuxLib::HasValue(command)) return AnsiStr();
    icon = JuxTools::GetObjectIcon(transaction, command);
    if (icon == *JuxRef_InheritedIcon()) {
      icon = JuxTools::GetObjectIcon(transaction,
                                     ObjectGetObject_fallbackcommand(command, transaction));
      if (icon == *JuxRef_InheritedIcon()) return AnsiStr();
    }
  }
  // The command or its fallback may have no icon either, which also gives a blank address.
  return JuxLib::HasValue(icon) ? AddressOf(icon) : AnsiStr();
}

CJuxValue GetMethodMenuObject(const MenuBuilder& builder, const CJuxObject& menu_object) {
  // In weighted mode a menu object counts only if it has a source or weights of its own; with
  // neither, the entries get a blank one. Outside that mode it is passed through as it is.
  if (builder.weighted_mode &&
      !menu_object.HasAttributeValue(builder.transaction, *JuxRef_menuobjectsource()).ToBoolean() &&
      !menu_object.HasAttributeValue(builder.transaction, *JuxRef_menuweights()).ToBoolean()) {
    return CJuxValue();
  }
  return menu_object;
}
