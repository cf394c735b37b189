/*
 * Finds the type object of a value. JuxGetType reduces a list type to its element type, then takes
 * the id from a fixed table or, for aggregates, from the aggregates themselves. An id of 0 stands
 * for "no type" throughout and ends as a blank object.
 */
#include "juxlib/valuetype.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

#include <algorithm>
#include <array>

namespace JuxLib {
namespace {

struct TypeObjects {
  CJuxType type;
  ObjectId scalar;
  ObjectId list;
};

constexpr std::array<TypeObjects, 9> kTypeObjects{{
    {CJuxType::STRING, Meta::Sys(11), Meta::Sys(12)},
    {CJuxType::INTEGER, Meta::Sys(13), Meta::Sys(14)},
    {CJuxType::FLOAT, Meta::Sys(15), Meta::Sys(16)},
    {CJuxType::BOOLEAN, Meta::Sys(17), Meta::Sys(17)},
    {CJuxType::DATETIME, Meta::Sys(19), Meta::Sys(19)},
    {CJuxType::CONTENT, Meta::Sys(21), Meta::Sys(21)},
    {CJuxType::OBJECT, Meta::Sys(38), Meta::Sys(40)},
    {CJuxType::INTERFACE, Meta::Sys(3551), Meta::Sys(3551)},
    {CJuxType::DICTIONARY, Meta::Sys(5438), Meta::Sys(5439)},
}};

// The type every aggregate of `value` (a scalar or a list) has; 0 when
// they differ or have none.
ObjectId SharedAggregateType(const CJuxValue& value) {
  const CJuxValue* first = CJuxValueArray::GetData(value);
  const CJuxValue* end = ValueArrayEnd(value);
  // The first element is read without a count check, so the value must hold at least one. If it is
  // no aggregate, all_of fails on it and the answer is 0.
  const JuxAggregateImp* imp = GetAggregateImp(*first);
  const ObjectId type = imp != nullptr ? imp->type : 0;
  const bool shared = std::all_of(first, end, [&](const CJuxValue& aggregate) {
    const JuxAggregateImp* other = GetAggregateImp(aggregate);
    return other != nullptr && other->type == type;
  });
  return shared ? type : 0;
}

}  // namespace

CJuxObject JuxGetType(const CJuxValue& value) {
  const CJuxType type = value.GetType();
  const bool list = IsListType(type);
  // List types lie at VALUEARRAY plus the element's type, so the difference is the element type.
  const CJuxType element =
      list ? static_cast<CJuxType>(static_cast<int>(type) - static_cast<int>(CJuxType::VALUEARRAY))
           : type;
  ObjectId id = 0;
  if (element == CJuxType::AGGREGATE) {
    id = SharedAggregateType(value);
  } else {
    // A type without a row leaves the id at 0.
    for (const TypeObjects& objects : kTypeObjects) {
      if (objects.type == element) id = list ? objects.list : objects.scalar;
    }
  }
  return id != 0 ? Store::Get().MakeObject(id) : CJuxObject();
}

}  // namespace JuxLib
