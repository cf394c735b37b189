/*
 * Extends, classifies and adjusts attribute paths, where one position across the three lists
 * describes one step. Append adds to all of them or none. It leaves the mode alone, so
 * ClassifySingleObject has to run after the last step is added.
 */
#include "language/texts/attributepath.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/address.h"

#include <array>

using JuxLib::CJuxObject;

HRESULT AttributePath::Append(const CJuxObject& definition, bool flag, std::int32_t index) {
  const std::uint32_t count = GetCount();
  HRESULT hr = definitions.Append(definition);
  if (SUCCEEDED(hr)) hr = flags.Append(JuxLib::CJuxBoolean::FromBool(flag));
  if (SUCCEEDED(hr)) hr = indexes.Append(JuxLib::CJuxInteger::FromInt64(index));
  if (FAILED(hr)) {
    // Cuts to the count read before the first append, so a failure at the index also removes the
    // definition and flag already added. The caller gets the append's failure, not the outcome of
    // the undoing.
    DropResult("attribute path: undoing the definition", definitions.Trunc(count));
    DropResult("attribute path: undoing the flag", flags.Trunc(count));
    DropResult("attribute path: undoing the index", indexes.Trunc(count));
  }
  return hr;
}

void ClassifySingleObject(AttributePath& path) {
  static constexpr std::array<JuxLib::ObjectId, 3> kSingleObjectAttributes = {
      JuxId_objlabel, JuxId_objaddresslabel, JuxId_objclasslabel};
  path.mode = 0;
  if (path.GetCount() != 1) return;
  const std::int64_t id = CJuxObject::FromValue(path.definitions[0]).GetID();
  // The mode is the table position plus one, so JuxId_objaddresslabel at position 1 gives 2, and 0
  // stays free for no match.
  for (std::uint32_t i = 0; i < kSingleObjectAttributes.size(); ++i) {
    if (id == kSingleObjectAttributes[i]) path.mode = i + 1;
  }
}

HRESULT SetValueForLastObject(AttributePath& path, const CJuxObject& definition,
                              const JuxLib::CJuxValue& value) {
  const std::uint32_t count = path.GetCount();
  if (count == 0 || !(CJuxObject::FromValue(path.definitions[count - 1]) == definition)) {
    return S_OK;
  }
  const std::uint32_t last = count - 1;
  // The flag list may be shorter than the definitions. It is sized first so that Delete has an
  // element to remove at the last position.
  HRESULT hr = path.flags.GetCount() <= last ? path.flags.SetSize(count) : S_OK;
  if (SUCCEEDED(hr)) hr = path.flags.Delete(last);
  if (SUCCEEDED(hr)) hr = path.flags.Insert(last, value);
  return hr;
}
