/*
 * Empties the aggregate list of an explanation set and returns S_OK; the language entry lookup
 * returns -1 whatever its arguments are.
 */
#include "viewtree/explanations.h"

#include "viewtree/explanationset.h"

HRESULT BuildExplanationAggregates(ExplanationSet& set, const JuxLib::CJuxTransaction&,
                                   const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                   const JuxLib::CJuxValue&) {
  set.aggregates.Clear();
  return S_OK;
}

std::int32_t FindLanguageEntryIndex(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                                    std::uint32_t) {
  return -1;
}
