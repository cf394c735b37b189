// Values along a UI path: the chain of attribute steps, with the row indices
// the client reports for the lists on the way, that addresses a value deep
// inside an object (an attribute of an aggregate inside a multi-valued
// aggregate attribute of the object, and so on). The engine and the
// controls walk UI paths with this same code.
//
// A UI path is a list of UI path aggregates (type JUX.1.1001.1.32340); each
// holds its path elements (JUX.1.1001.1.32313, aggregates of type
// JUX.1.1001.1.32341) with the attribute definition to follow
// (JUX.1.1001.1.32314). The steps are all elements of aggregate 0, then all
// of aggregate 1, and so on. The index list carries two integers per UI path
// aggregate: the one at 2a + 1 is the row index used at the last element of
// aggregate a, when the list is that long; every other step reads index 0.
// A path that names no attribute (a missing or empty element list, a
// missing definition) ends the walk with OLE_E_BLANK, or with the error its
// value carries, before anything is read or written at that step.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

// The values at the end of `ui_path` below `start` (the object or aggregate
// holding the first step's attribute), walking from step (`part`,
// `element`); callers start at (0, 0). At an indexed end `result` becomes
// the one value at the index, otherwise the attribute's whole value list. An
// unset value on the way is the end of the data: S_OK with `result`
// untouched. `equal_flag` becomes true when `result` equals the single value
// read at the end; `last_holder` (when given) receives the value holding
// the last attribute.
[[nodiscard]] HRESULT GetValueByUIPath(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& start, JuxLib::CJuxValue& result,
                                       const JuxLib::CJuxValue& ui_path,
                                       const JuxLib::CJuxValue& indices, std::uint32_t part,
                                       std::uint32_t element, JuxLib::CJuxValue& equal_flag,
                                       JuxLib::CJuxValue* last_holder);

// Stores `values` (a value list) at the end of `ui_path` below `start`,
// walking from step (`part`, `element`). A missing aggregate on the way is
// created, and every level is written back into its holder, so a change
// below an aggregate reaches `start`; an object on the way is prepared for
// the change (kernel action JUX.1.1.1.382), deeper objects first, also when
// a deeper level failed. At the end a single-valued attribute, or with
// `replace` an unindexed one, takes `values` as its whole list; an indexed
// multi-valued one takes them at the index; otherwise they are appended.
// The first failure, after which no level above is written back.
[[nodiscard]] HRESULT SetPathValue(const JuxLib::CJuxTransaction& transaction,
                                   JuxLib::CJuxValue& start, const JuxLib::CJuxValue& values,
                                   const JuxLib::CJuxValue& ui_path,
                                   const JuxLib::CJuxValue& indices, bool replace,
                                   std::uint32_t part, std::uint32_t element);
