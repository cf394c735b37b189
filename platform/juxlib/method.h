// Kernel methods: the parameter block of one action or method call. The
// kernel makes one for every call; the implementation reads and writes the
// parameters by 1-based index, and the caller reads back what it asked for.
//
// A parameter holds the value word it was given: a scalar or a value list.
// Each may have a declared type object (the action's parameter definition);
// a type object tells the kind of value through its class (Meta::kStringType
// ... kInterfaceType, kAggregateType) and whether it is a list
// (Meta::kTypeMultiple); an attribute definition as type stands for its
// values' kind and multiplicity. Writes with a type convert to it
// (valueconvert.h); a type the store does not know takes the value as it is.
//
//   GetParameter(i[, type])        the values as a list; blank when absent
//   GetParameterValue(i[, type])   the first value; blank when absent
//   SetParameter(i, type, value)   replaces the parameter (each element
//                                  converted); failures leave it unchanged
//   SetParameterValue(i, type, v, k)  writes element k (the count appends)
//   ClearParameter(i)              the parameter becomes absent
//   GetParameterTypeDefinition(i)  the declared type; blank when none
//   GetParameterValueCount(i)      how many values it holds
//   CheckValue(i)                  a value was passed (not absent or blank)
//   GetInterface(i)                the interface of a tag-10 value, a
//                                  one-element list looked through; null
//                                  for any other value
// Index 0 and indexes past kMaxParameters answer E_INVALIDARG (reads:
// blank). Writes past the parameter count extend it.
//
// Coordination note (the lead may drop it once wired): CJuxMethod (declared
// in h/juxvalue.h) gets its members GetParameter, GetParameterValue,
// SetParameter, SetParameterValue, ClearParameter,
// GetParameterTypeDefinition, GetParameterValueCount, CheckValue and
// GetInterface as one-line forwards to the functions below, with the same
// arguments after the method.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace JuxLib {

struct JuxMethodImp {
  std::atomic<std::int32_t> refs{1};
  CJuxObject action;                  // the action or method object called
  CJuxObject target;                  // the object it runs on
  std::vector<CJuxObject> types;      // declared type of parameter i at i-1
  std::vector<CJuxValue> parameters;  // parameter i at i-1; unset when absent
};

inline constexpr std::uint32_t kMaxParameters = 256;

// A method of `action` on `target` with the given parameter definitions
// and arguments (the arguments are copied; absent ones are unset).
CJuxMethod MakeMethod(const CJuxObject& action, const CJuxObject& target,
                      std::vector<CJuxObject> types, std::vector<CJuxValue> arguments);

// A method as a kernel call makes it: the declared types by id, the
// arguments copied (a null one is absent). Blocks are reused per thread.
CJuxMethod MakeCallMethod(const CJuxObject& action, const CJuxObject& target,
                          const std::vector<ObjectId>& types, std::uint32_t count,
                          const CJuxValue* const* arguments);

// Another handle to the same method (one more reference).
CJuxMethod CopyMethod(const CJuxMethod& method);

CJuxObject GetMethodAction(const CJuxMethod& method);
CJuxObject GetMethodTarget(const CJuxMethod& method);
std::uint32_t GetParameterCount(const CJuxMethod& method);

CJuxValue GetParameter(const CJuxMethod& method, std::uint32_t index);
CJuxValue GetParameter(const CJuxMethod& method, std::uint32_t index, const CJuxObject& type);
CJuxValue GetParameterValue(const CJuxMethod& method, std::uint32_t index);
CJuxValue GetParameterValue(const CJuxMethod& method, std::uint32_t index, const CJuxObject& type);
// The first value as a boolean (a non-zero integer or enumeration counts as
// true); `unset` when the parameter holds no value.
bool GetParameterFlag(const CJuxMethod& method, std::uint32_t index, bool unset);
HRESULT SetParameter(CJuxMethod& method, std::uint32_t index, const CJuxObject& type,
                     const CJuxValue& value);
HRESULT SetParameterValue(CJuxMethod& method, std::uint32_t index, const CJuxObject& type,
                          const CJuxValue& value, std::uint32_t position = 0);
HRESULT ClearParameter(CJuxMethod& method, std::uint32_t index);
CJuxObject GetParameterTypeDefinition(const CJuxMethod& method, std::uint32_t index);
std::uint32_t GetParameterValueCount(const CJuxMethod& method, std::uint32_t index);
bool CheckValue(const CJuxMethod& method, std::uint32_t index);
CJuxInterface GetInterface(const CJuxMethod& method, std::uint32_t index);

// The raw parameter word (absent: unset), for the kernel's own callers.
const CJuxValue& GetParameterWord(const CJuxMethod& method, std::uint32_t index);

}  // namespace JuxLib
