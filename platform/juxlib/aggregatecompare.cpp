/*
 * Compares two aggregates, either as a whole or only in the fields a key list names, using a
 * default transaction for both.
 */
#include "h/juxequal.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"

namespace JuxLib {

namespace {

bool IsAggregate(const CJuxValue& value) { return value.Scalar().GetTag() == JuxTag::kAggregate; }

}  // namespace

bool CJuxRuntime::CompareAggregatesEx(const CJuxValue& first, const CJuxValue& second,
                                      const CJuxValue& keys) {
  // Two values that are both no aggregate are unequal too, even if they are identical.
  if (!IsAggregate(first) || !IsAggregate(second)) return false;
  const CJuxAggregate a = CJuxAggregate::FromValue(first.Scalar());
  const CJuxAggregate b = CJuxAggregate::FromValue(second.Scalar());
  const CJuxTransaction committed;
  // Without this case an empty key list would skip the loop and call any two aggregates equal.
  if (keys.GetValueCount() == 0) return AggregatesEqual(a, b, committed);
  for (const CJuxValue* key = CJuxValueArray::GetData(keys); key != ValueArrayEnd(keys); ++key) {
    const CJuxObject attribute = CJuxObject::FromValue(*key);
    // A field never set reads as an empty list here. The types are not compared on this path.
    if (!KernelValuesEqual(a.GetAttribute(attribute), b.GetAttribute(attribute), committed)) {
      return false;
    }
  }
  return true;
}

}  // namespace JuxLib
