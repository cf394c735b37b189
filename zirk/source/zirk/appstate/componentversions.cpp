/*
 * Builds a text of components and their versions that can be compared with one built later. The
 * engine's component comes first, then those of the objects and of the chain, and the "cd" entry
 * closes the list. One vector of ids goes through every add, so a component shared by several
 * objects appears once, at its first place.
 */
#include "appstate/componentversions.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <algorithm>

using JuxLib::CJuxObject;

namespace {

void AddComponentOf(const JuxLib::CJuxTransaction& transaction, std::string& list,
                    std::vector<std::int64_t>& listed, const CJuxObject& object) {
  // Tested before the component is looked up. An object that has no component is left out by
  // AddComponentVersion instead.
  if (!JuxLib::HasValue(object)) return;
  AddComponentVersion(transaction, list, listed, ObjectGetObject_objcomponent(object, transaction));
}

}  // namespace

void AppendVersionEntry(std::string& list, std::string_view first, std::string_view second) {
  if (!list.empty()) list += ',';
  list.append(first).append(":").append(second);
}

void AddComponentVersion(const JuxLib::CJuxTransaction& transaction, std::string& list,
                         std::vector<std::int64_t>& listed, const CJuxObject& component) {
  if (!JuxLib::HasValue(component)) return;
  const std::int64_t id = component.GetID();
  // Compared by id and before the version is read, so a repeated component costs no attribute
  // read.
  if (std::find(listed.begin(), listed.end(), id) != listed.end()) return;
  listed.push_back(id);
  // A component without the attribute is listed with version 0, not left out.
  const std::int64_t version =
      component.GetAttribute(transaction, *JuxRef_componentversion()).ToInteger();
  AppendVersionEntry(list, component.GetAddress().GetChars(), std::to_string(version));
}

JuxLib::CJuxString BuildComponentVersionList(const JuxLib::CJuxTransaction& transaction,
                                             std::span<const CJuxObject> chain,
                                             const JuxLib::CJuxValue& objects,
                                             std::uint8_t number) {
  std::string list;
  std::vector<std::int64_t> listed;
  AddComponentVersion(transaction, list, listed, *JuxRef_TxVarEngine());
  const JuxLib::CJuxValue* elements = JuxLib::CJuxValueArray::GetData(objects);
  for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
    AddComponentOf(transaction, list, listed, CJuxObject::FromValue(elements[i]));
  }
  for (const CJuxObject& node : chain) AddComponentOf(transaction, list, listed, node);
  // A digit comes out for 0 to 9 only: 3 gives "cd:3".
  AppendVersionEntry(list, "cd", std::string(1, static_cast<char>('0' + number)));
  return JuxLib::CJuxString::FromCStr(list.c_str());
}
