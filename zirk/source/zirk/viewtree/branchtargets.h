// Branch targets and entries of a field definition: which apply to an
// item, and the targets a record carries.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"

#include <cstdint>

// Reads the target list JUX.1.1001.1.32423 of `definition` and its count
// (1 for a scalar). The status of the list. (viewtree/branchtargets.cpp)
HRESULT LoadBranchTargets(JuxLib::CJuxValueArray& targets, std::uint32_t& count,
                          const JuxLib::CJuxValue& definition);
// Some target carries a JUX.1.1001.1.32433 value.
bool HasTargetText(const JuxLib::CJuxValueArray& targets);
// Whether a branch entry of a field definition applies to the item (its
// object, own name and identifier path); the names it applies under are
// appended to `names`.
bool IsBranchEntryApplicable(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                             const char* name, const char* identifier_path, std::uint32_t* flags,
                             std::uint32_t* name_count, WytGuiBase::Queue& names);
// Whether a branch target record applies to the item.
bool IsBranchTargetApplicable(const JuxLib::CJuxValueArray& targets,
                              const JuxLib::CJuxValue& object, const char* name,
                              const char* identifier_path);
