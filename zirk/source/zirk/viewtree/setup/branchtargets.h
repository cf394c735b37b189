// Targets restrict a property entry, a template branch or a target holder
// to certain objects and items. A target is an aggregate (JUX.1.1001.1.32448)
// of an object list (JUX.1.1001.1.32412; empty: every object), the name of
// the item it applies to (JUX.1.1001.1.32416; none: the view itself) and a
// text carried for the matched item (JUX.1.1001.1.32433, a branch name).
//
// A target applies to an object when its object list is empty or holds the
// object. Names compare exactly (byte for byte), a target without a name
// having the empty name; an item is matched by its own name or by its
// identifier path. Every test reads the targets that `targets` holds.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// Reads the target list JUX.1.1001.1.32423 of `definition` (an aggregate)
// and its count (1 for a single target). The status of the list; a refused
// read leaves both empty.
[[nodiscard]] HRESULT LoadBranchTargets(JuxLib::CJuxValueArray& targets, std::uint32_t& count,
                                        const JuxLib::CJuxValue& definition);

// Some target carries a JUX.1.1001.1.32433 value.
bool HasTargetText(const JuxLib::CJuxValueArray& targets);

// Without targets; else some target applies to `object` and names no item.
bool TargetsApplyToView(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object);

// The first target that applies to `object` and names `name` or
// `second_name`. With `out`: that target's JUX.1.1001.1.32433 text is
// copied into it and the answer is true. Without: true when that target
// carries no such text, else the search goes on.
bool MatchNamedTarget(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                      const char* name, const char* second_name, WytGuiBase::AnsiStr* out);

// Every target that applies to `object` and names one of the two names:
// without a JUX.1.1001.1.32433 value `plain` grows, with one its text is
// appended to `texts` and `with_text` grows (both start at 0). True when
// either count is not 0.
bool CountNamedTargets(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                       const char* name, const char* second_name, std::uint32_t* plain,
                       std::uint32_t* with_text, JuxLib::CJuxValueArray* texts);

// How a branch entry applies to an item (the flags of
// IsBranchEntryApplicable).
enum BranchEntryMatch : std::uint32_t {
  kEntryMatchPlain = 0x1,  // a target names the item without a branch name
  kEntryMatchNamed = 0x2,  // targets name the item with branch names
};

// Whether a branch entry of a field definition applies to the item that
// shows `object` under `name` and `identifier_path` (CountNamedTargets).
// The branch names of the matching targets are appended to `names`, their
// number goes to `name_count` and `flags` tells which kinds of targets
// matched (BranchEntryMatch).
bool IsBranchEntryApplicable(const JuxLib::CJuxValueArray& targets, const JuxLib::CJuxValue& object,
                             const char* name, const char* identifier_path, std::uint32_t* flags,
                             std::uint32_t* name_count, WytGuiBase::Queue& names);

// Whether a branch target record applies to the item: some target applies
// to `object`, names the item and carries no branch name.
bool IsBranchTargetApplicable(const JuxLib::CJuxValueArray& targets,
                              const JuxLib::CJuxValue& object, const char* name,
                              const char* identifier_path);
