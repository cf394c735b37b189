// The view scope's dictionaries as the controls peek at them: 2 the local
// variables, 3 the fallback variables, which carry entries from the
// request that writes a page to the request that reads its post.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstdint>
#include <string>

inline constexpr std::int32_t kLocalScopeDictionary = 2;
inline constexpr std::int32_t kKeptScopeDictionary = 3;

// Scope dictionary `number` of the view `context` is written in (the peek
// service's value); blank without service or dictionary.
JuxLib::CJuxDictionary GetScopeDictionary(UICtx& context, std::int32_t number);

// The address of the object `value` holds; empty for none.
std::string ObjectAddressText(const JuxLib::CJuxValue& value);
