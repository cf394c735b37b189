// The rows of a multi-valued attribute at the end of a branch path: the
// list a list control shows inside an object, directly or nested in
// aggregates. The list view's item commands, the flat view's buttons and the
// access-list control change rows through these four operations alone; the
// access list knows them as InsertBranchEntry (InsertBranchRow),
// RemoveBranchEntry (DeleteBranchRow), MoveBranchEntryUp (MoveBranchRowUp)
// and MoveBranchEntryDown (MoveBranchRowDown).
//
// A branch path is the request's "sys_branchattr", one aggregate per step,
// whose path elements (JuxRef_pathelements) name the attribute definitions
// (JuxRef_pathattribute) followed inside one owner, and "sys_branchindex":
// for step k, element 2k + 1 is the row taken in the attribute of the
// step's last element; every other element takes its value 0. A command on
// one row extends the index path by the row's index. The owner of the first
// level is "sys_object"; the value at each level owns the next one. After
// the work at the end, every level writes its changed value back into its
// owner (an object is prepared for the change first, JuxRef_PrepareChange),
// so a change two steps deep reaches the aggregate that holds it and the
// object.
//
// In dictionary mode the first level is the entry of the view's value
// dictionary that `entry` names instead of an attribute of the owner; deeper
// levels are attributes as always.
//
//   BranchRows rows{.owner = object, .steps = steps, .indices = {0, 2}};
//   MoveBranchRowDown(transaction, rows);   // row 2 of the list trades with 3
//
// A path that names no attribute (a blank step, a step without elements, a
// missing definition outside dictionary mode) answers OLE_E_BLANK, an index
// that is no row number E_INVALIDARG, before anything changes; the first
// failure of a kernel call is returned, and no level above it is written.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>

struct ICheckValueService;

// Where the rows are.
struct BranchRows {
  JuxLib::CJuxValue owner;    // the first level's owner, "sys_object"
  JuxLib::CJuxValue steps;    // "sys_branchattr"
  JuxLib::CJuxValue indices;  // "sys_branchindex", extended by the row for a row command
  // Dictionary mode: the value dictionary and the name of its entry.
  JuxLib::CJuxDictionary* dictionary = nullptr;
  const char* entry = "";
};

// Row r trades places with row r - 1; nothing changes unless 0 < r < n.
[[nodiscard]] HRESULT MoveBranchRowUp(const JuxLib::CJuxTransaction& transaction,
                                      const BranchRows& rows);
// Row r trades places with row r + 1; nothing changes unless r + 1 < n.
[[nodiscard]] HRESULT MoveBranchRowDown(const JuxLib::CJuxTransaction& transaction,
                                        const BranchRows& rows);
// Removes row r (a blank written at its index), after `check` (the site's
// value check; asked only when the list is the first level) allowed it; a
// blank row changes nothing, a refused check keeps the row and is returned.
[[nodiscard]] HRESULT DeleteBranchRow(const JuxLib::CJuxTransaction& transaction,
                                      const BranchRows& rows, ICheckValueService* check);

// What InsertBranchRow puts where, and what it put.
struct BranchInsertion {
  // The row to insert, as given (a blank too); a list inserts each of its
  // values. None makes a new aggregate: through `creator`'s creation action
  // when given (CreateBranchAggregate), else of the attribute's type.
  std::optional<JuxLib::CJuxValue> value;
  std::optional<std::uint32_t> position;  // none appends
  std::optional<JuxLib::CJuxObject> creator;
  // Out: the inserted value and its index.
  JuxLib::CJuxValue inserted;
  std::uint32_t index = 0;
};

// Inserts a row into the list at the end of the path (`rows.indices` as the
// request gives it, not extended). A level without a value on the way gets
// a new aggregate. Object references the user may not read leave an
// aggregate row before it is stored.
[[nodiscard]] HRESULT InsertBranchRow(const JuxLib::CJuxTransaction& transaction,
                                      const BranchRows& rows, BranchInsertion& insertion);

// A new aggregate for `attribute` of `owner`: by the definition's creation
// action (JuxRef_attrcreateaction) called on `object` with the definition
// and the owner's current values, else an empty aggregate of its type.
[[nodiscard]] HRESULT CreateBranchAggregate(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& object,
                                            const JuxLib::CJuxObject& attribute,
                                            const JuxLib::CJuxValue& owner,
                                            JuxLib::CJuxValue* aggregate);
