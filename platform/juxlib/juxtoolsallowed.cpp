/*
 * Applies the current user's read right to values: one function thins out a list, one judges a
 * single object, one judges a whole list along with its classes. They share MayRead for the
 * decision and RefuseReading for the error, so they agree on what counts as readable.
 */
#include "juxlib/juxtoolsallowed.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

namespace JuxTools {

namespace {

// Existence is asked before the right, so a ghost is unreadable whatever the grants say. A value
// that is no object has no key and fails first.
bool MayRead(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& value) {
  const std::optional<JuxLib::ObjectKey> key = JuxLib::Store::KeyOf(value.Scalar());
  const JuxLib::Store& store = JuxLib::Store::Get();
  return key && store.Exists(transaction, *key) &&
         store.CheckRight(transaction, *key, JuxLib::Meta::kRightRead);
}

HRESULT RefuseReading(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& value) {
  const std::optional<JuxLib::ObjectKey> key = JuxLib::Store::KeyOf(value.Scalar());
  return JuxLib::RaiseKernelError(
      JuxLib::Meta::kErrNoReadAccess,
      {key ? JuxLib::Store::Get().GetReferenceName(transaction, key->id) : std::string()});
}

}  // namespace

HRESULT FilterAllowedObjects(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& objects,
                             const JuxLib::CJuxValue& start, const JuxLib::CJuxValue&,
                             std::uint32_t, const char*, const JuxLib::CJuxValue&) {
  if (JuxLib::HasValue(start) && !MayRead(transaction, start)) {
    return RefuseReading(transaction, start);
  }
  // Entries are gathered apart and assigned at the end, so a failed append leaves the caller's
  // list unchanged.
  JuxLib::CJuxValueArray kept;
  const JuxLib::CJuxValue* values = JuxLib::CJuxValueArray::GetData(objects);
  for (std::uint32_t i = 0, count = objects.GetValueCount(); i < count; ++i) {
    if (!MayRead(transaction, values[i])) continue;
    const HRESULT hr = kept.Append(values[i]);
    if (FAILED(hr)) return hr;
  }
  objects = kept;
  return S_OK;
}

HRESULT IsAllowedObject(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& object,
                        const JuxLib::CJuxValue&, const JuxLib::CJuxValue& attribute, std::uint32_t,
                        const char*, const JuxLib::CJuxValue&) {
  // Comes before the read check, so this error wins when both attribute and object would be
  // refused.
  if (!JuxLib::Store::KeyOf(attribute.Scalar())) {
    return JuxLib::RaiseKernelError(JuxLib::Meta::kErrNoAttribute);
  }
  if (MayRead(transaction, object)) return S_OK;
  return RefuseReading(transaction, object);
}

HRESULT TestAllowedObjects(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& objects, const JuxLib::CJuxValue& target,
                           const JuxLib::CJuxValue&, std::uint32_t, const char*,
                           const JuxLib::CJuxValue&) {
  if (JuxLib::HasValue(target) && !MayRead(transaction, target)) {
    return RefuseReading(transaction, target);
  }
  // A single object is walked as a list of one by pointing at the value itself.
  const JuxLib::CJuxValue* values =
      objects.IsArray() ? JuxLib::CJuxValueArray::GetData(objects) : &objects;
  for (std::uint32_t i = 0, count = objects.GetValueCount(); i < count; ++i) {
    if (!MayRead(transaction, values[i])) return RefuseReading(transaction, values[i]);
    // Each object is followed by its own class before the next object is looked at, which decides
    // whose name the error carries.
    const JuxLib::CJuxObject class_object = JuxLib::CJuxObject::FromValue(values[i]).GetClass();
    if (!MayRead(transaction, class_object)) return RefuseReading(transaction, class_object);
  }
  return S_OK;
}

}  // namespace JuxTools
