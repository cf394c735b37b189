// The file lists of look objects (the style and script files of a control,
// a theme or a dispatcher): the merge of one level's entries into what the
// levels below gave, and the effective list of a look used below an
// object, with the overrides of that object's base chain.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <vector>

// Merges the file entries `entries` (aggregates with a file name
// JUX.1.1001.1.32519 and a file object JUX.1.1001.1.156123) into
// `accumulated`. An empty `accumulated` takes `entries` whole. Otherwise
// each entry replaces the first one of the same name (byte by byte) whose
// file object is equal, or absent on both; an entry without such a match
// goes to the end, except "helpers.scss" and "sizes.scss", which go first.
void MergeFileEntries(JuxLib::CJuxValueArray& accumulated, const JuxLib::CJuxValueArray& entries);

// How an object names its base: ObjectGetObject_dispatcherbase,
// ObjectGetObject_basetheme.
using BaseReader = JuxLib::CJuxObject (*)(const JuxLib::CJuxObject&,
                                          const JuxLib::CJuxTransaction&);

// `start`, its base, that one's base ... while each is an object not met
// before, so that a chain coming back ends there.
std::vector<JuxLib::CJuxObject> BaseChain(const JuxLib::CJuxTransaction& transaction,
                                          JuxLib::CJuxObject start, BaseReader base);

// The file list (JUX.1.1001.1.32517) of `look` as seen below `start`: when
// the look has overrides (JUX.1.1001.1.156281, each for the object
// JUX.1.1001.1.32533 with its own file list), the base chain of `start`
// (JUX.1.1001.1.32520; a repeated object ends it) is walked from its root
// to `start`, merging the first override of each chain object. With
// `change_time`, the look's change time (JUX.1.1.1.6788) goes there.
JuxLib::CJuxValueArray EffectiveLookFileList(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& look,
                                             const JuxLib::CJuxObject& start,
                                             JuxLib::CJuxValue* change_time);
