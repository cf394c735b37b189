// Storing values at the end of a property path: the attribute of the
// target, of an aggregate held in it (at any depth) or of an object it
// refers to, that a path of segments and steps designates.
//
// A path is a list of segment aggregates; a segment holds its steps in
// "pathelements" (walking order), a step names one attribute definition in
// "pathattribute". Every step of a segment but the last descends into an
// aggregate value; the last step of a segment names the value that the next
// segment continues from (an object reference or an aggregate) or, in the
// last segment, the attribute that receives the values.
//
// The index list holds two entries per segment, counted from 0: entry 2i+1
// chooses which value of segment i's last attribute is followed (in the last
// segment: replaced); without it value 0 is followed and the segment counts
// as having no index. The entry next to last is the line after which
// new-line mode inserts. Every other step follows value 0.
//
// The walk creates an aggregate for every step that has no usable value yet,
// writes the values at the end and then writes each changed value back into
// its holder, from the deepest level up to the target; a level whose deeper
// call failed writes nothing back, so the target keeps its old aggregates.
// Before an object's attribute changes, the object is prepared for the
// change ("PrepareChange", its status not looked at).
//
// At the end of the path, A being the last step's attribute:
//   single-valued A                  the values replace A's values
//   multi-valued A, index given      the values go to A's value at the index
//   multi-valued A, replace, no index the values replace A's values
//   multi-valued A, no index         the values are appended to A's values
// New-line mode applies when the segment before the last holds exactly one
// step and that step names a multi-valued aggregate attribute P: the values
// go into a new line (a copy of the current line, or with replace a fresh
// aggregate of P) inserted into the parent's P right after the line the
// next-to-last index entry names; the current line is left as it was.
// Otherwise new-line mode writes as above.
//
// Bad paths answer E_INVALIDARG and change nothing: a path without
// segments, a segment without steps, an index list shorter than the path,
// a negative (or larger than 32-bit) index, and new-line mode with an index
// list of fewer than two entries. A step without attribute definition
// answers its status (OLE_E_BLANK); a failed append or insertion E_FAIL.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

namespace MoskObjects {

struct PathStoreModes {
  // No index: replace the whole value of a multi-valued attribute instead of
  // appending; new line: start from a fresh aggregate instead of a copy.
  bool replace = false;
  bool new_line = false;
};

// Stores `values` (a list) at the end of `path` from `target` (an object or
// an aggregate, which then holds the change) in `transaction`.
[[nodiscard]] HRESULT StoreInPropertyPath(const JuxLib::CJuxTransaction& transaction,
                                          JuxLib::CJuxValue& target,
                                          const JuxLib::CJuxValue& values,
                                          const JuxLib::CJuxValueArray& path,
                                          const JuxLib::CJuxValueArray& indices,
                                          PathStoreModes modes);

// `found` := some step of `path` names an attribute whose values are
// aggregate lines (class AggregateAttribute). The status of the first step
// list that cannot be read (the walk stops there), else S_OK.
[[nodiscard]] HRESULT PathHasAggregateStep(const JuxLib::CJuxValueArray& path, bool& found);

}  // namespace MoskObjects
