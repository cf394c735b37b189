// The index reader of posted fields. A posted field name is one letter and
// one or more decimal indices, every index after the first introduced by
// "_" ("f3", "f3_0", "f3_12_2"); the writers number their input fields so,
// and each level of reading takes one index: the item's position on its
// page, then the row of a list, then the column of a table row.
//
//   PostedFieldList page;
//   HRESULT hr = ReadPostedIndex(fields, page, true, true);  // fields.index: the page
#pragma once

#include "com/hresult.h"

struct PostedFieldList;

// Reads the next index of `source` at its offset and fills `group` with the
// run of fields that share it (their names equal over the index and
// followed by the name's end or "_"); `group`'s offset then stands behind
// the index and its current name is the run's first name. `restart` begins
// at `source`'s first field. S_OK when a group was read, S_FALSE when the
// source holds no further field (its index becomes kExhausted). An index
// that is no decimal number fails with the engine error "cannot read index:
// field = <name>, offset = <offset>" and leaves the source on that field;
// with `check_order`, an index lower than the one read before fails with
// "unexpected input sequence: pop index <previous> followed by index <new>"
// (an exhausted source never does).
[[nodiscard]] HRESULT ReadPostedIndex(PostedFieldList& source, PostedFieldList& group, bool restart,
                                      bool check_order);
