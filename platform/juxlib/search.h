// Kernel searches: query texts (grammar in queryparser.h) run over the store
// with the rules of queryeval.h. The runtime's SearchObjects,
// SearchObjectsAsync and SearchLocalObjects are these.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/searchresult.h"

#include <string_view>

namespace JuxLib {

// The objects `query` finds in `transaction`, as an object list (empty when
// none). `scope` holds the entries "$name" refers to ("objects" for
// "EVALUATE $objects"). A query that does not parse or names nothing
// fitting gives the status value E_INVALIDARG.
CJuxValue SearchObjects(const CJuxTransaction& transaction, std::string_view query,
                        const CJuxDictionary* scope = nullptr);

// The same search behind a result handle; its GetErrors tells a query's
// fault with its offset.
CJuxSearchResult SearchObjectsAsync(const CJuxTransaction& transaction, std::string_view query,
                                    const CJuxDictionary* scope = nullptr);

// The objects of a class and of its derived classes that the user may read,
// in id order. The stand-in knows one domain, so every object is local.
// E_INVALIDARG (as a status value) when `classObject` is no class.
CJuxValue SearchLocalObjects(const CJuxTransaction& transaction, const CJuxValue& classObject);

}  // namespace JuxLib
