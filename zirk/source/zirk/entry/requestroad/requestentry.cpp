/*
 * Runs one web request from the kernel's call to the answer. The exported function finds the host
 * channel, creates the control and attaches the channel to it; a road object then carries the
 * result, the transaction and the stop flag through the stages, which must run in the order
 * written because later ones use what earlier ones set. After the stages the use case is ended,
 * the operation letter cleared and the answer written, and finally the channel is detached and the
 * thread's trace ended.
 */
#include "entry/requestroad/requestentry.h"

#include "entry/requestroad/pagesettings.h"
#include "entry/requestroad/requestanswer.h"
#include "entry/requestroad/requestlogin.h"
#include "entry/requestroad/requestoperations.h"
#include "entry/requestroad/requestroad.h"
#include "entry/requestroad/requestsecurity.h"
#include "entry/requestroad/requestsession.h"
#include "entry/requestroad/requeststartup.h"
#include "gate/requestgate.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/wstracebuffer.h"
#include "input/hosttext.h"
#include "input/requestinput.h"
#include "juxlib/juxruntime.h"
#include "request/requestsessionargument.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/enginecacheregistry.h"
#include "viewtree/cachedviews/appviewnodes.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

namespace {

// The gate's two answers of its own: 428 for a stale client state, the
// redirect to the user's start object.
void PassGate(RequestRoad& road) {
  road.Carry(CheckStateIdHeaders(road.transaction, &road.stopped, road.control));
  // A stop means the 428 is already prepared; going on could put the redirect over it.
  if (road.stopped) return;
  road.Carry(RedirectToStartObject(road.transaction, &road.stopped, road.control, road.application,
                                   road.ovtargs.View()));
}

// The road from the arguments to the operation.
void Run(RequestRoad& road) {
  ReadRoadArguments(road);
  LogIn(road);
  SetUpSession(road);
  PassGate(road);
  // A stopped road skips only the remaining stages: the use case still ends and the prepared
  // answer is still written.
  if (road.stopped) return;
  StartUp(road);
  SecureRequest(road);
  SetUpPage(road);
  RunOperation(road);
}

// The request, with its control attached to the host channel.
HRESULT ProcessWithControl(CZIRKControl& control, const CJuxTransaction& transaction,
                           const CJuxObject& object, const CJuxObject& user, HRESULT runtime) {
  RequestRoad road(control, transaction, user, runtime);
  DropResult("exchanging the session argument", ExchangeSessionArgument(control));
  control.GetHostLock();
  road.result = InitTmpDirectory(road.control_value);
  // This early return sends no answer at all, not even an error answer; the caller gets just the
  // result.
  if (!road.Good()) return road.result;

  const RunningRequestScope running_input(control.GetRequestInput());
  Run(road);
  if (road.Good()) road.result = ObjectCallAction_EndUseCase(object, transaction);
  // The letter is cleared only after the use case has ended, since actions called during that end
  // still read it.
  RecordOperation(road, 0);
  // A direct call that wrote its own answer must not be followed by a second one.
  const HRESULT result = road.answered_directly ? road.result : AnswerRequest(road);
  // The bias belongs to the thread, not the request, and would otherwise carry over to whatever
  // the thread runs next.
  JuxLib::CJuxRuntime::ResetThreadTimeZoneBias();
  return result;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKProcessRequest(JuxLib::CJuxObject* object,
                                         JuxLib::CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  ComPtr<IWSInOut> host = RequestChannelOf(JuxLib::GetParameterValue(*method, 1));
  EngineCache::CheckVersion();
  DropSurplusCachedViews();
  // A failed start is not handled here: the result travels into the road, which begins with it.
  const HRESULT runtime = JuxLib::CJuxRuntime::BootStatic();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  DropResult("starting the thread trace",
             ThreadTraceInit(static_cast<std::uint64_t>(user.GetID())));
  HRESULT result;
  if (!host) {
    result = ReportEngineErrorText("cannot access web server interface");
  } else if (ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create()) {
    control->AttachRequest(host.Get());
    {
      TimedEvent request = TimeEngineOperation<kEventZirkRequest>();
      request.Begin();
      result = ProcessWithControl(*control.Get(), *transaction, *object, user, runtime);
    }
    DropResult("detaching the request channel", control->DetachRequest(nullptr));
  } else {
    result = ReportEngineErrorText("cannot create application control");
  }
  // Past the pointer check every branch comes through here, so a trace that was started is also
  // ended when no control could be made.
  DropResult("ending the thread trace", ThreadTraceExit());
  return result;
}
