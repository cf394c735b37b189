/*
 * Builds the list of group modes from constant tables that pair a mode number with two text
 * getters. ListGroupModes picks the table entries by the attribute's class, and Append adds each
 * one to both arrays, so that an index into one fits the other.
 */
#include "h/columngroupmodes.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

#include <cstdint>
#include <initializer_list>

namespace {

// Holds getters rather than texts, so the string is looked up when a list is built and the tables
// can stay constexpr.
struct GroupMode {
  std::int64_t mode;
  JuxLib::CJuxStringCache* (*menu_text)();
  JuxLib::CJuxStringCache* (*list_text)();
};

constexpr GroupMode kByValue{1, JuxStringRef_StrGroupByValue, JuxStringRef_StrGroupValue};
constexpr GroupMode kByInitial{100, JuxStringRef_StrGroupByInitial, JuxStringRef_StrGroupInitial};
// The array order is the order offered, from the shortest period to the longest; the numbers do
// not ascend.
constexpr GroupMode kByDate[] = {
    {201, JuxStringRef_StrGroupByDay, JuxStringRef_StrGroupDay},
    {206, JuxStringRef_StrGroupByWeek, JuxStringRef_StrGroupWeek},
    {202, JuxStringRef_StrGroupByMonth, JuxStringRef_StrGroupMonth},
    {205, JuxStringRef_StrGroupByQuarter, JuxStringRef_StrGroupQuarter},
    {203, JuxStringRef_StrGroupByYear, JuxStringRef_StrGroupYear},
    {204, JuxStringRef_StrGroupByDecade, JuxStringRef_StrGroupDecade},
};

// The blank test comes first, so the class is asked only of an attribute that has a value.
bool HasClass(const JuxLib::CJuxObject& attribute, const JuxLib::CJuxObject& kind) {
  return JuxLib::HasValue(attribute) && attribute.HasClass(kind).ToBoolean();
}

void Append(const GroupMode& group, JuxLib::CJuxValueArray& modes, JuxLib::CJuxValueArray& texts,
            bool menu_texts) {
  const JuxLib::CJuxStringCache* text = menu_texts ? group.menu_text() : group.list_text();
  if (FAILED(modes.Append(JuxLib::CJuxEnum::FromInt64(group.mode)))) return;
  // The lists stay in step: a mode whose text cannot be kept goes again.
  if (FAILED(texts.Append(text->GetString()))) {
    // The mode just added is the last one: with three modes in the array, index 2 goes.
    DropResult("dropping a mode without its text", modes.Delete(modes.GetCount() - 1));
  }
}

}  // namespace

void ListGroupModes(const JuxLib::CJuxObject& attribute, JuxLib::CJuxValueArray& modes,
                    JuxLib::CJuxValueArray& texts, bool menu_texts) {
  Append(kByValue, modes, texts, menu_texts);
  if (HasClass(attribute, *JuxRef_DateTimeAttribute())) {
    for (const GroupMode& group : kByDate) Append(group, modes, texts, menu_texts);
    return;
  }
  if ((HasClass(attribute, *JuxRef_StringAttribute()) ||
       HasClass(attribute, *JuxRef_ObjectAttribute())) &&
      !(attribute == *JuxRef_currencyamount())) {
    Append(kByInitial, modes, texts, menu_texts);
  }
}
