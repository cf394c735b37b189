// The tree's search: "SEARCH" looks below the node the user started from
// for a node whose text the kernel matches with the search text,
// "SEARCHOBJECT" for the node of the object whose address is the text. The
// kernel may hand the way from a root to the hit as the search path (one
// aggregate per level: the level's object in `startobject`, its value
// object in `startview`); the search then follows it, else it walks the
// tree depth-first within the "OpenAll" limits. Every node and group on
// the way to the hit is opened (the request's save flag is set when that
// changed the open state), and the answer is
//
//   TreeSearchResult id=<the hit's index path joined by "_">
//     Node ... (the start node written again, only when the state changed)
//
// A "SEARCH" that finds nothing sets "sys_errorcaption" and returns the
// kernel error that says why (ErrOpenAllTooDeep, ErrOpenAllTooMany, else
// ErrTreeSearchNotFound); a "SEARCHOBJECT" that finds nothing writes
// nothing and succeeds. Objects the node reference names count as none
// where the user may not read them.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "lists/xmltreecontrol.h"

#include <functional>
#include <string_view>

// The parts of a search request's argument.
struct TreeSearchRequest {
  // Part 0: the search text, or the hit's address with `by_object`.
  std::string_view text;
  // Part 1: the node reference of the start node (fields 0 its index
  // path, 2 its key, 3 its object, 5 its view object, 7 its value object).
  std::string_view node_reference;
  // Part 3: "1" keeps the search path above the start node.
  std::string_view no_trim;
  // The verb is exactly "SEARCHOBJECT".
  bool by_object = false;
};

// Writes the start node again with the new open state: the node request of
// the start node's reference with every flag clear, its children taken
// from `search_cache`. The request's dispatch supplies it.
using TreeStartNodeWriter = std::function<HRESULT(const JuxLib::CJuxValue& search_cache)>;

// Runs one search on `tree` (its open state already loaded). `search_path`
// is what the kernel computed for the request (a list of aggregates, may
// be blank or empty); it is trimmed in place. `*save_flag` is set when the
// search changed the open state and is left alone otherwise. Returns the
// first failure of writing the answer, the kernel error of a "SEARCH" that
// found nothing, else S_OK.
[[nodiscard]] HRESULT SearchTree(CXMLTree& tree, JuxLib::CJuxDictionary parameters,
                                 JuxLib::CJuxValue* search_path, const TreeSearchRequest& request,
                                 const TreeStartNodeWriter& write_start_node, bool* save_flag);
