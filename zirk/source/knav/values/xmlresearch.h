// CXMLResearch ("RIDUZI.XMLResearch"): the research field of a search form,
// one text searched with LIKE in the attribute, in the searched objects'
// content, or in both (query/fulltextcondition.h).
#pragma once

#include "framework/controlclasses.h"

class CXMLResearch : public CXMLResearchBase {
 public:
  // The posted research text (any entry but "b", the last one counting) as
  // its condition. The content alone is searched unless an option entry
  // "b" is posted (its value "1" searches the content too) or the current
  // object is a search (JUX.1.1.1.6354) that searches in attributes
  // (JUX.1.1.1.17311). `query` as it was for an empty text; a failure to
  // fetch the entries is returned.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;

 protected:
  ~CXMLResearch() override = default;
};
