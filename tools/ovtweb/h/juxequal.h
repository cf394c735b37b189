// Deep equality of kernel values in a transaction: aggregates attribute by
// attribute of their type, contents by size, hash and bytes, dictionaries
// entry by entry and lists element by element, where the kernel's own
// equality says no. A value that fails (unset, blank, error, null reference)
// equals only another failing value of the kernel's liking; a list of one
// equals its element.
//
// Values may form cycles: a dictionary is changed in place by all its
// holders, so it can hold itself (through a list, an aggregate or another
// dictionary). Every cycle passes through a dictionary, and a pair of
// dictionaries met again while it is still being compared counts as equal:
// the equality is coinductive. Two cycles of the same shape are equal, one
// that differs anywhere on its way round is not, and every comparison ends.
#pragma once

#include "h/juxvalue.h"

namespace JuxLib {

bool KernelValuesEqual(const CJuxValue& first, const CJuxValue& second,
                       const CJuxTransaction& transaction);

// The same kernel object, or objects of the same identifier.
bool ObjectsEqual(const CJuxObject& first, const CJuxObject& second,
                  const CJuxTransaction& transaction);
// Of the same type (by the kernel or by identifier) with every attribute that
// the type lists (JUX.1.1.1.157) deeply equal; other fields do not count.
bool AggregatesEqual(const CJuxAggregate& first, const CJuxAggregate& second,
                     const CJuxTransaction& transaction);
// Equal sizes, hash texts and file bytes.
bool ContentsEqual(const CJuxContent& first, const CJuxContent& second,
                   const CJuxTransaction& transaction);
// Equal entry counts and, for every key of `first`, deeply equal entries.
bool DictionariesEqual(const CJuxDictionary& first, const CJuxDictionary& second,
                       const CJuxTransaction& transaction);

}  // namespace JuxLib
