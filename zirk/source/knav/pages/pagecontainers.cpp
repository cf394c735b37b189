// Control containers, a partial answer, and the hidden-frame answer of
// request mode 3 around the serialised data.
#include "framework/controltelemetry.h"
#include "h/contract/engineservices.h"
#include "h/strbuffer.h"
#include "pages/pagewriting.h"
#include "pages/xmlpage.h"

#include <string_view>

using PageWriting::NonEmpty;
using PageWriting::RunningResult;
using Attribute = CmGen::OVTZIRK_1_1001_Page::Attribute;

namespace {

// The head ends inside an open call and the tail begins with its closing bracket, so what is
// written between them becomes the argument of switchResponse in the parent window. The two must
// stay a pair, and the data between them must not be able to end the script element.
constexpr std::string_view kHiddenFrameHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
    "</head><body>"
    "<script type=\"text/javascript\">//<![CDATA["
    "\n"
    "window.parent.zirkctl.switchResponse(";
constexpr std::string_view kHiddenFrameTail =
    ");"
    "\n"
    "//]]></script></body></html>";

void SendContainerState(const char* name, const WytGuiBase::AnsiStr& state) {
  SendStateValueEvent(kControlEventControlContainerLeave, name, state.View());
}

}  // namespace

// Also used by the page document, which puts the same frame around its own answer.
void WriteHiddenFrameHead(StrBuffer& buffer) { buffer.Append(kHiddenFrameHead); }

void WriteHiddenFrameTail(StrBuffer& buffer) { buffer.Append(kHiddenFrameTail); }

// Opens the container and leaves it open; ControlContainerLeave adds the remaining attributes and
// closes it. The frame head goes out first, ahead of any result, and Leave writes the matching
// tail under the same request mode.
HRESULT CXMLPage::ControlContainerEnter(const char* script, const char* client_action,
                                        const JuxLib::CJuxValueArray* event_names,
                                        const JuxLib::CJuxValueArray* event_arguments,
                                        const JuxLib::CJuxValueArray* event_focus) {
  if (GetRequestMode() == PageWriting::kHiddenFrameMode) {
    if (StrBuffer* buffer = GetResponseBuffer()) WriteHiddenFrameHead(*buffer);
  }
  RunningResult rc(*this, WriteControlContainer());
  rc.SetIgnored(Attribute::kScript, NonEmpty(script));
  rc.SetIgnored(Attribute::kClientaction, NonEmpty(client_action));
  PageWriting::WriteQueuedEvents(*this, rc, event_names, event_arguments, event_focus);
  return rc.Get();
}

HRESULT CXMLPage::ControlContainerLeave(std::int32_t save, std::int32_t abort,
                                        std::int32_t overlay_count,
                                        const JuxLib::CJuxValueArray* resources,
                                        std::int32_t sound) {
  RunningResult rc(*this);
  if (save != 0) {
    // The states start empty and stay so when no customize service is found; the failure is then
    // held in rc.
    WytGuiBase::AnsiStr states[4];
    ComPtr<ICustomizeService> customize;
    rc.Keep(GetCustomizeService(customize));
    if (rc.Ok()) {
      // The service is told about the abort, since the states it returns differ in use: with abort
      // set, just the first two are written below.
      rc.Keep(customize->FixState(&states[0], &states[1], &states[2], &states[3], abort != 0));
    }
    rc.Set(Attribute::kState1, NonEmpty(states[0].GetChars()));
    rc.Set(Attribute::kState2, NonEmpty(states[1].GetChars()));
    SendContainerState("State S1", states[0]);
    SendContainerState("State S2", states[1]);
    if (abort != 0) {
      // The state was saved without the transaction's parts: drop its changes.
      JuxLib::CJuxTransaction transaction = GetTransaction();
      // This does not look at rc, so the changes are dropped even when FixState failed. Without a
      // save the abort switch has no effect, because this branch is not reached.
      if (!transaction.IsNull()) transaction.Abort();
    } else {
      rc.Set(Attribute::kState3, NonEmpty(states[2].GetChars()));
      rc.Set(Attribute::kState4, NonEmpty(states[3].GetChars()));
      SendContainerState("State S3", states[2]);
      SendContainerState("State S4", states[3]);
    }
  }
  // Zero is a real count and is written; a negative value such as -1 means that no count is given.
  if (overlay_count >= 0) rc.Set(Attribute::kOverlaycnt, ElementValue::Int32(overlay_count));
  if (resources != nullptr) {
    const WytGuiBase::AnsiStr names = BuildResourceList(*resources);
    rc.Set(Attribute::kLookelements, NonEmpty(names.GetChars()));
  }
  if (sound != 0) rc.Set(Attribute::kSound, ElementValue::Int32(sound));
  if (rc.Ok()) {
    // Reading the trace hands its entries out: only for a page that carries them.
    const WytGuiBase::AnsiStr trace = GetTraceJSON();
    rc.Set(Attribute::kTrace, NonEmpty(trace.GetChars()));
  }
  const bool hidden_frame = GetRequestMode() == PageWriting::kHiddenFrameMode;
  // The container has to be closed before the element stack is turned into JSON.
  rc.Close();
  if (rc.Ok()) {
    rc.Keep(PageWriting::GeneratePageJson(CmGenBaseXml::GetElementStack(), GetStringBuffer(),
                                          hidden_frame));
  }
  // Written whatever rc holds: Enter has already sent the head, and without the tail the script
  // would stay open. A failed save therefore gives head and tail with nothing between.
  if (hidden_frame) {
    if (StrBuffer* buffer = GetResponseBuffer()) WriteHiddenFrameTail(*buffer);
  }
  return rc.Get();
}
