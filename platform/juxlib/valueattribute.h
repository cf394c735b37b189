// Attributes through a value (members of CJuxValue, declared with the value
// word in h/juxvalue.h). The value's scalar decides what holds them: an
// object reads and writes the store through the transaction exactly as
// CJuxObject does (juxobject.h: access checks, conversion, errors); an
// aggregate its own fields as CJuxAggregate does (aggregate.h), without the
// transaction. Any other value holds no attributes: reads answer blank, the
// count 0 and HasAttribute false, writes DISP_E_TYPEMISMATCH.
//
//   GetAttribute            all values of the attribute, as a list
//   GetAttributeValue       value `index`; blank past the end
//   GetAttributeValueCount  the number of values; 0 on any failure
//   HasAttribute            boolean: the object's class defines the
//                           attribute, the aggregate's type lists it (an
//                           aggregate without a type: it holds the field)
//   SetAttribute            replaces all values
//   SetAttributeValue       writes value `index`: the count appends, a blank
//                           value removes that element
//
// An aggregate is a value: writes change the aggregate that this value
// holds, never a copy another holder shares (a one-element list stays one).
//
// GetStr(transaction, path, language, flags)
//   The display text of the values at the end of an attribute path: one
//   attribute definition or a list of them, read in order. Each step reads
//   the attribute of every object and aggregate the previous step reached;
//   unset values end their branch. The texts of the values the last step
//   reads join with ", ": a string as it is, a multilingual text and an
//   enumeration entry in `language` (blank: the user's), an object by its
//   display name in it, any other scalar in the kernel's text
//   (valueconvert.h). Nothing at the end of the path gives blank. Failures
//   come back as the status of the text: the errors of the reads, and
//   kErrNoPathValue when a step meets a value that holds no attributes
//   (E_INVALIDARG for a path that holds no attribute definition). `flags`
//   are accepted as callers pass them (0).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

namespace JuxLib {

// A path step on a value without attributes; its text names the value.
inline constexpr ObjectId kErrNoPathValue = MakeId(1, 2951);

}  // namespace JuxLib
