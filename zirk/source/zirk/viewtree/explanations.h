// Explanation aggregates of an explanation set and the choice of a
// multilingual entry.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct ExplanationSet;

// Empties the set's aggregates and adds one aggregate of type
// JUX.1.1001.1.91440 per entry; with a view, the view's action completes
// them (emptied when it fails). 0. (viewtree/explanations.cpp)
HRESULT BuildExplanationAggregates(ExplanationSet& set, const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxValue& view, const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxValue& values);
// The index of the first entry of `list` from `start` whose language
// (JUX.1.1.1.75) is the one chosen through the language list, or -1.
std::int32_t FindLanguageEntryIndex(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxValue& list, std::uint32_t start);
