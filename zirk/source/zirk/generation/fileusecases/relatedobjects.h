// The computed attributes of related objects and of apply-to lists.
//
//   OVTZIRKAttrRelatedGet     `object` is the start object; 1 the attribute
//                             being computed; out 2 every object the start
//                             object refers to through its object
//                             attributes, the aggregates it holds (to any
//                             depth) and the objects its expression text
//                             names, followed into objects of other classes
//   OVTZIRKAttrRelatedSet     out 2 an empty object list: nothing is set
//   OVTZIRKAttrApplyToGetDisp 3 the apply-to entries; out 2 one line for
//                             them: "<reference>!<text>{<branch>}" of the
//                             first, then ", ... [<count>]" for several
#pragma once

#include "com/hresult.h"
#include "generation/usecase.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

OVT_GENERATION_USE_CASE(OVTZIRKAttrRelatedGet);
OVT_GENERATION_USE_CASE(OVTZIRKAttrRelatedSet);
OVT_GENERATION_USE_CASE(OVTZIRKAttrApplyToGetDisp);

// The walk of one getter call. Each object is visited once (the start
// object from the beginning); the attribute being computed is never
// followed, so the getter does not call itself. Objects of the start class
// are listed but not followed further.
class RelatedObjectsCollector {
 public:
  RelatedObjectsCollector(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxObject& start, const JuxLib::CJuxObject& excluded);

  // Collects from the start object, then from every listed object of
  // another class, while nothing fails. The status.
  [[nodiscard]] HRESULT Run();

  // Appends the objects related to `object` that the user may see: its
  // class and every base class below the component-object class give the
  // attributes to follow (a class met twice ends the walk). A failing read
  // or rights filter appends nothing and is the answer.
  [[nodiscard]] HRESULT Collect(const JuxLib::CJuxObject& object);

  // Follows `definitions` on `holder` (an object or an aggregate), adding
  // objects not yet visited to `found`.
  [[nodiscard]] HRESULT CollectFromAttributes(const JuxLib::CJuxValue& holder,
                                              const JuxLib::CJuxValue& definitions,
                                              JuxLib::CJuxValueArray& found);

  const JuxLib::CJuxValueArray& GetResult() const { return result_; }

 private:
  // Adds `object` to the visited list and `found` unless it was visited.
  [[nodiscard]] HRESULT Visit(const JuxLib::CJuxValue& object, JuxLib::CJuxValueArray& found);
  [[nodiscard]] HRESULT CollectFromExpression(const JuxLib::CJuxValue& holder,
                                              JuxLib::CJuxValueArray& found);

  HRESULT status_;
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxObject start_;
  JuxLib::CJuxObject excluded_;
  JuxLib::CJuxObject start_class_;
  JuxLib::CJuxObject stop_class_;
  JuxLib::CJuxValueArray visited_;
  JuxLib::CJuxValueArray result_;
};
