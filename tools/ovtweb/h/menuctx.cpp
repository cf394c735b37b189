/*
 * Turns menu operations into element writes on the context's element stack. A closed entry takes
 * one path: a write opens MenuEntry with its attributes, then CloseEntry pops it, so that the next
 * entry becomes its sibling. BeginMenu and BeginSubMenu skip the second step, and their caller
 * pops the element once its entries are written. Full entries also send their activities to
 * `activities_`, whose outcome stays out of the returned result.
 */
#include "h/menuctx.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/menutextoption.h"
#include "juxlib/juxruntime.h"

#include <charconv>
#include <string_view>
#include <system_error>

using WytGuiBase::AnsiStr;

namespace {

using Menu = CmGen::CommonMenu;
using Common = CmGen::CommonSchema;

// Fields of an activity aggregate.
constexpr const char* kActivityObject = "JUX.1.1001.1.156292";
constexpr const char* kActivityCount = "JUX.1.1001.1.156293";
constexpr const char* kActivityText = "JUX.1.1001.1.156294";

ElementValue TextValue(const AnsiStr& text) { return ElementValue::FromAnsiStr(text); }

// A whole base-10 number of 32 bits, else 0.
std::int32_t NumberOrZero(const AnsiStr& text) {
  std::string_view digits = text.View();
  std::int32_t number = 0;
  // from_chars takes a leading minus, but neither a plus sign nor leading blanks.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // `end` has to reach the end of the text: "4x" parses as 4 but stops before the x and so gives
  // 0. An empty text and "99999999999", which is beyond 32 bits, give 0 through `error`.
  return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The kernel's text of field `field` of an aggregate.
JuxLib::CJuxString FieldText(const JuxLib::CJuxAggregate& aggregate, const char* field) {
  // Serves the integer count as well as the text, since the value is turned into a string: a count
  // of 3 gives "3".
  JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(
      aggregate.GetAttributeValue(JuxLib::CJuxRuntime::GetObjectA(field, true), 0));
  return text;
}

}  // namespace

// The option is asked once, here; the entries then go by the stored flag.
CMenuCtx::CMenuCtx() : icon_flag_(QueryMenuTextOption()) {}

// The empty text makes the writers leave the attribute out, so they need no branch of their own
// for switched-off icons.
AnsiStr CMenuCtx::IconIfEnabled(const AnsiStr& icon) const { return icon_flag_ ? icon : AnsiStr(); }

HRESULT CMenuCtx::BeginMenu(const AnsiStr& text) {
  return WriteElement(Menu::Element::kMenu, nullptr, {{Menu::Attribute::kText, TextValue(text)}});
}

HRESULT CMenuCtx::BeginSubMenu(const AnsiStr& text, const AnsiStr& icon,
                               const AnsiStr& description) {
  const AnsiStr shown_icon = IconIfEnabled(icon);
  // There is no CloseEntry here: what is written next nests inside this entry until the caller
  // pops it.
  return WriteMenuEntry(ElementValue::Int64(kTypeSubMenu), TextValue(text), TextValue(shown_icon),
                        TextValue(description));
}

HRESULT CMenuCtx::AddEntry(std::int32_t type, const AnsiStr& text, const AnsiStr& callback,
                           const AnsiStr& icon, const AnsiStr& description, std::int32_t branch_id,
                           const AnsiStr& condition, bool is_html) {
  const AnsiStr shown_icon = IconIfEnabled(icon);
  // A default-constructed ElementValue leaves its attribute out. That is how a branch id of 0 and
  // a false `is_html` vanish, while the type is written whatever its number.
  return CloseEntry(WriteElement(
      Menu::Element::kMenuEntry, nullptr,
      {{Menu::Attribute::kType, ElementValue::Int32(type)},
       {Menu::Attribute::kText, TextValue(text)},
       {Menu::Attribute::kIcon, TextValue(shown_icon)},
       {Menu::Attribute::kDescription, TextValue(description)},
       {Menu::Attribute::kCallback, TextValue(callback)},
       {Menu::Attribute::kBranchid,
        branch_id != 0 ? ElementValue::Int32(branch_id) : ElementValue{}},
       {Menu::Attribute::kCondition, TextValue(condition)},
       {Menu::Attribute::kIshtml, is_html ? ElementValue::Boolean(true) : ElementValue{}}}));
}

HRESULT CMenuCtx::AddBranchEntry(std::int32_t type, const AnsiStr& text, const AnsiStr& callback,
                                 const AnsiStr& icon, const AnsiStr& description) {
  return AddEntry(type, text, callback, icon, description, kBranchId, AnsiStr(), false);
}

HRESULT CMenuCtx::AddBranchEntryEx(bool flag, const AnsiStr& text, const AnsiStr& callback,
                                   const AnsiStr& icon, const AnsiStr& description) {
  return AddTypedBranchEntry(flag, kTypeBranchEx, text, callback, icon, description);
}

HRESULT CMenuCtx::AddTypedBranchEntry(bool flag, std::int32_t type, const AnsiStr& text,
                                      const AnsiStr& callback, const AnsiStr& icon,
                                      const AnsiStr& description) {
  // Neither id is 0, so AddEntry writes a branch id in both cases: 5021 with the flag, 5001
  // without.
  return AddEntry(type, text, callback, icon, description, flag ? kBranchIdEx : kBranchId,
                  AnsiStr(), false);
}

HRESULT CMenuCtx::AddScriptEntry(const AnsiStr& text, const AnsiStr& script) {
  // Shares type number 1 with submenus, but is closed at once and therefore holds no child
  // entries.
  return CloseEntry(WriteElement(Menu::Element::kMenuEntry, nullptr,
                                 {{Menu::Attribute::kType, ElementValue::Int64(kTypeSubMenu)},
                                  {Menu::Attribute::kText, TextValue(text)},
                                  {Menu::Attribute::kCallback, TextValue(script)}}));
}

HRESULT CMenuCtx::AddSeparator() {
  return CloseEntry(WriteMenuEntry(ElementValue::Int64(kTypeSeparator)));
}

HRESULT CMenuCtx::AddEntryFull(std::int32_t type, const AnsiStr& text, const AnsiStr& app,
                               const AnsiStr& act, const AnsiStr& prototype, const AnsiStr& icon,
                               const AnsiStr& description, const AnsiStr& key,
                               std::int32_t target_window, bool use_new_transaction,
                               bool same_transaction, const AnsiStr& display_effect,
                               const AnsiStr& check_mark, const AnsiStr& state_callback,
                               const AnsiStr& condition, const JuxLib::CJuxValue& activities) {
  const AnsiStr shown_icon = IconIfEnabled(icon);
  // Unlike in AddEntry, zero and false are written here: a false `same_transaction` comes out as
  // 0, and so does a display effect of "abc".
  HRESULT hr = WriteElement(
      Menu::Element::kMenuEntry, nullptr,
      {{Menu::Attribute::kType, ElementValue::Int32(type)},
       {Menu::Attribute::kText, TextValue(text)},
       {Menu::Attribute::kIcon, TextValue(shown_icon)},
       {Menu::Attribute::kDescription, TextValue(description)},
       {Menu::Attribute::kApp, TextValue(app)},
       {Menu::Attribute::kAct, TextValue(act)},
       {Menu::Attribute::kPrototype, TextValue(prototype)},
       {Menu::Attribute::kKey, TextValue(key)},
       {Menu::Attribute::kTargetwindow, ElementValue::Int32(target_window)},
       {Menu::Attribute::kUsenewtransaction, ElementValue::Boolean(use_new_transaction)},
       {Menu::Attribute::kSametransaction, ElementValue::Boolean(same_transaction)},
       {Menu::Attribute::kDisplayeffect, ElementValue::Int32(NumberOrZero(display_effect))},
       {Menu::Attribute::kCheckmark, ElementValue::Int32(NumberOrZero(check_mark))},
       {Menu::Attribute::kStatecallback, TextValue(state_callback)},
       {Menu::Attribute::kCondition, TextValue(condition)}});
  // Leaving here keeps the activities of an entry that was not written out of `activities_`.
  if (FAILED(hr)) return hr;
  if (!JuxLib::IsEmptyValue(activities) && FAILED(WriteActivities(activities))) {
    // The list may have failed halfway, with elements still open, so it is cleared rather than
    // left for the output.
    DropResult("clearing the activities that failed to write", activities_.Clear());
  }
  // `hr` still holds the result of the entry's own write, so a failed list does not show in what
  // the caller gets.
  return CloseEntry(hr);
}

HRESULT CMenuCtx::CloseEntry(HRESULT written) {
  if (FAILED(written)) return written;
  // A successful write implies an element stack, as without one it answers E_UNEXPECTED; hence the
  // pointer is used unchecked. Popping after a failed write could close the enclosing element
  // instead.
  return GetElementStack()->PopElement(nullptr, true);
}

HRESULT CMenuCtx::WriteActivities(const JuxLib::CJuxValue& activities) {
  HRESULT hr = activities_.WriteElement(Common::Element::kActivityList, nullptr, {});
  // A single aggregate is read as a list of one.
  const JuxLib::CJuxValue* items = JuxLib::CJuxValueArray::GetData(activities);
  // Testing `hr` first skips the loop when the list could not be opened, and ends it at the first
  // activity that fails.
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < activities.GetValueCount(); ++i) {
    hr = WriteActivity(items[i]);
  }
  // Only a complete list is closed; after a failure AddEntryFull clears the context.
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(activities_) : hr;
}

HRESULT CMenuCtx::WriteActivity(const JuxLib::CJuxValue& activity) {
  const auto aggregate = JuxLib::CJuxAggregate::FromValue(activity);
  const JuxLib::CJuxString text = FieldText(aggregate, kActivityText);
  const JuxLib::CJuxString count = FieldText(aggregate, kActivityCount);
  const JuxLib::CJuxString address =
      JuxLib::CJuxObject::FromValue(
          aggregate.GetAttributeValue(JuxLib::CJuxRuntime::GetObjectA(kActivityObject, true), 0))
          .GetAddress();
  const ElementValue text_value = ElementValue::FromString(text);
  // The text becomes the element's own content, the other two its attributes:
  // {"c$address":...,"c$count":"3","_":"Letter"}.
  HRESULT hr = activities_.WriteActivity(text_value, ElementValue::FromString(address),
                                         ElementValue::FromString(count));
  // Closing the activity lets the next one become its sibling in the list.
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(activities_) : hr;
}
