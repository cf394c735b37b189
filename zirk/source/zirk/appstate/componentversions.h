// The component list that the state fixing saves with the page state: the
// kernel components an answer was built from, each with its version number,
// so that a later request can tell whether they changed in between.
//   "JUX.1.1001.1.32400:7,JUX.1.5.1.9:2,cd:0"
// Entries are an object's address, ":" and its version (attribute
// JUX.1.1.1.134 in decimal); each object once; the last entry is "cd", ":"
// and one character.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Appends "," (unless `list` is empty), `first`, ":" and `second`.
void AppendVersionEntry(std::string& list, std::string_view first, std::string_view second);

// Adds the entry of `component` unless it is empty or in `listed`, which
// then holds it.
void AddComponentVersion(const JuxLib::CJuxTransaction& transaction, std::string& list,
                         std::vector<std::int64_t>& listed, const JuxLib::CJuxObject& component);

// The list of the engine's component, then the components (attribute
// JUX.1.1.1.144) of each object of `objects` and of `chain`, in that order,
// and the entry "cd" with the digit `number` ('0' + number).
JuxLib::CJuxString BuildComponentVersionList(const JuxLib::CJuxTransaction& transaction,
                                             std::span<const JuxLib::CJuxObject> chain,
                                             const JuxLib::CJuxValue& objects, std::uint8_t number);
