/*
 * Starts one application from the post-commit queue and keeps the request's client events in order
 * around it. TakeAndStart parks the three event lists, takes an entry and starts it; leaving that
 * function puts the parked events back. Only then does ShowPostCommitApplication read what is
 * still queued and store it in the context's values.
 */
#include "generation/pipeline/showpostcommitapplication.h"

#include "generation/answers/resultapplication.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/postcommitapplication.h"
#include "viewcache/viewprocesscontext.h"

#include <array>
#include <utility>

using JuxLib::CJuxValue;

namespace {

// `list` followed by the elements of `parked`.
HRESULT JoinParked(CJuxValue& list, const CJuxValue& parked) {
  // The result is built aside and assigned last, so a failure leaves `list` as it was. With c in
  // `list` and a, b in `parked`, the outcome is c, a, b.
  JuxLib::CJuxValueArray joined;
  HRESULT result = S_OK;
  if (!JuxLib::IsEmptyValueList(list)) result = joined.Assign(list);
  JuxLib::CJuxValueArray elements;
  if (SUCCEEDED(result)) result = elements.Assign(parked);
  for (std::uint32_t j = 0; j < elements.GetCount() && SUCCEEDED(result); ++j) {
    result = joined.Append(elements[j]);
  }
  if (SUCCEEDED(result)) list = joined;
  return result;
}

// The request's three queued client event lists, parked for the life of
// the scope and put back behind the events queued meanwhile.
class ParkedClientEvents {
 public:
  // Keeps pointers to the control's own lists, so the control must outlive this object. Each list
  // is blank once the constructor is done.
  explicit ParkedClientEvents(CZIRKControl& control)
      : lists_{&control.QueuedEventNames(), &control.QueuedEventValues(),
               &control.QueuedEventFlags()} {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      parked_[i] = std::exchange(*lists_[i], CJuxValue());
    }
  }
  ~ParkedClientEvents() {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      if (JuxLib::IsEmptyValueList(parked_[i])) continue;
      DropResult("putting back the parked client events", JoinParked(*lists_[i], parked_[i]));
    }
  }
  // A copy would put the same events back a second time.
  ParkedClientEvents(const ParkedClientEvents&) = delete;
  ParkedClientEvents& operator=(const ParkedClientEvents&) = delete;

 private:
  std::array<CJuxValue*, 3> lists_;
  std::array<CJuxValue, 3> parked_;
};

HRESULT TakeAndStart(ViewProcessContext& context, CZIRKControl& control, bool at_level) {
  // It has a name so that it lives until the function returns; each return below then restores the
  // events.
  const ParkedClientEvents parked(control);
  const CJuxValue level =
      at_level ? CJuxValue(JuxLib::CJuxInteger::FromInt64(context.caller_values[0].GetValueCount()))
               : CJuxValue();
  JuxLib::CJuxObject application;
  CJuxValue parameters;
  HRESULT result =
      TakePostCommitApplication(&control, context.transaction, application, parameters, level);
  // Without an application the commit byte stays as it is. With one it is cleared before the
  // start, even when the take reports a failure and nothing is started.
  if (!JuxLib::HasValue(application)) return result;
  control.ClearCommitted();
  if (FAILED(result)) return result;
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(parameters);
  return StartResultApplication(context, application, dictionary);
}

}  // namespace

HRESULT ShowPostCommitApplication(ViewProcessContext& context, bool at_level) {
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  if (control == nullptr) return E_POINTER;
  const HRESULT result = TakeAndStart(context, *control, at_level);
  // This runs after a failed take or start too. An empty queue leaves an earlier
  // "sys_postcommitui" entry alone, and a failure to store the rest does not change the result.
  const CJuxValue remaining = context.adapter->GetUIParameterList();
  if (!JuxLib::IsEmptyValueList(remaining)) {
    DropResult("keeping the queued applications",
               JuxLib::CJuxDictionary::FromValue(context.parameters)
                   .SetEntry("sys_postcommitui", remaining));
  }
  return result;
}
