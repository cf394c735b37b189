// Storing a value along an attribute path (attributepath.h): the walk down
// the path and the writes at its steps. «obj.address.city = 'x'» reads
// obj's address (creating the aggregate when it is empty), stores "x" into
// its city and writes the aggregate back into obj.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/texts/attributepath.h"

#include <cstdint>

// Stores `value` into the attribute `definition` of `target`, an object or
// an aggregate (any other value fails with the engine error "cannot store
// into value ..."). A target whose class or type lacks the attribute is
// left alone (0). An object is first prepared for the change (kernel action
// JUX.1.1.1.382). With `replace` the value, as a list, replaces all values;
// otherwise it is written at `index`, a negative index appending it.
// Answers the kernel's result.
[[nodiscard]] HRESULT StoreIntoValue(const JuxLib::CJuxTransaction& transaction,
                                     JuxLib::CJuxValue& target,
                                     const JuxLib::CJuxObject& definition, std::int32_t index,
                                     const JuxLib::CJuxValue& value, bool replace);

// A new aggregate for an aggregate attribute (class JUX.1.1.1.427) in `out`,
// answering its result; any other definition fails with the engine error
// "cannot create intermediate object for attribute \"<name>\"".
[[nodiscard]] HRESULT CreateIntermediateObject(const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxObject& definition,
                                               JuxLib::CJuxValue& out);

// Stores `value` at the end of `path`, walking from step `step` of it down
// from `target`. A step without a definition or a flag fails with
// OLE_E_BLANK (or the code the value carries); steps whose flag is not a
// non-zero integer, enumeration or boolean end the walk without a store. Before the last step the
// step's value is read: an empty one is created (CreateIntermediateObject), an object or aggregate
// is walked into and an aggregate written back afterwards; any other value
// fails with "cannot store into value ...". At the last step the value is
// stored at the step's index; with `append` it is appended instead, and
// without, a multi-valued attribute (the path's override, else the
// definition) gets its values replaced. A failed read of a step's value is
// returned unchanged.
[[nodiscard]] HRESULT StoreIntoValuePath(const AttributePath& path,
                                         const JuxLib::CJuxTransaction& transaction,
                                         JuxLib::CJuxValue& target, const JuxLib::CJuxValue& value,
                                         std::uint32_t step, bool append);
