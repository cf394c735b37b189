#include "steps/viewsteps/readviewresults.h"

#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "steps/viewsteps/callrecord.h"
#include "viewtree/branches/branchorder.h"

#include <charconv>
#include <string_view>

namespace {

// The posted answer as a number; an engine error when it is missing or no
// decimal number of 0 or more.
HRESULT ReadPostedAnswer(APPControl& adapter, std::int64_t& next) {
  WytGuiBase::AnsiStr text;
  const HRESULT read = adapter.GetFormValue("p1", &text);
  if (FAILED(read)) return read;
  if (read == S_FALSE) return ReportEngineErrorText("the posted view answer \"p1\" is missing");
  const std::string_view chars = text.View();
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), number);
  if (chars.empty() || error != std::errc() || end != chars.data() + chars.size() || number < 0) {
    return ReportEngineErrorText("the posted view answer \"p1\" is not a number");
  }
  next = number;
  return S_OK;
}

}  // namespace

HRESULT ReadViewResults(const CallRecord& record, const ViewReadInput& input, ViewResult& result,
                        ViewAnswer& answer) {
  TimedEvent timed = TimeEngineOperation<kEventReadViewResults>();
  timed.Begin();
  answer.status = 0;
  if (record.adapter == nullptr) return E_POINTER;
  std::int64_t next = 0;
  if (const HRESULT read = ReadPostedAnswer(*record.adapter, next); FAILED(read)) return read;
  if (const HRESULT cleared =
          JuxLib::CJuxDictionary::FromValue(input.state).ClearEntry("sys_warnings");
      FAILED(cleared)) {
    return cleared;
  }
  result.code = JuxLib::CJuxInteger::FromInt64(next);
  answer.next = next;
  if (next == kCommandKeepViewB || next == kCommandKeepViewA) {
    result.keep_view_flag_b = next == kCommandKeepViewB;
    result.keep_view_flag_a = next == kCommandKeepViewA;
    return S_OK;
  }
  // In the order the page showed them: "p1" is a position in it.
  JuxLib::CJuxValueArray branches;
  const HRESULT ordered = OrderedViewBranches(record.transaction, record.view, branches);
  if (FAILED(ordered)) return ordered;
  answer.branches = branches;
  return S_OK;
}
