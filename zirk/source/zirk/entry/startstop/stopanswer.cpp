/*
 * Turns a StopAnswer into the response body and its content type. WriteStopAnswer decides from the
 * response kind and the answer's contents whether to write at all, and then whether the body is
 * JSON, a script page or a page element wrapped in a script call. The writers hand an HRESULT
 * along and skip their work once it is a failure, so the first error is the one returned. The
 * answer is used up on the way: callbacks are extended and the switch-out flag may be taken, so it
 * serves for one write. WriteEndedRunAnswer fills an answer from what a run left in the request
 * and goes the same way.
 */
#include "entry/startstop/stopanswer.h"

#include "gate/returnurl.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "h/wstracebuffer.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "viewcache/switchoutflag.h"
#include "wytgui/escape.h"
#include "wytgui/valjson.h"

#include <string_view>
#include <vector>

using JuxLib::CJuxValue;

namespace {

using PageSchema = CmGen::OVTZIRK_1_1001_Page;
using Attribute = PageSchema::Attribute;
using Element = PageSchema::Element;

// Opens a script element that kHtmlEnd closes, so whatever is appended between the two must be
// script text.
constexpr std::string_view kHtmlBegin =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body><script type=\"text/javascript\">";
constexpr std::string_view kHtmlEnd = "</script></body></html>";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";

// A ";" would end the address in the client's parsing of the answer.
std::string EscapeSemicolons(std::string_view address) {
  // "/p?a=1;b=2" becomes "/p?a=1%3Bb=2"; other characters, percent signs included, stay as they
  // are. Callers keep the result apart and leave the answer's address unescaped.
  std::string escaped;
  for (const char c : address) {
    if (c == ';') {
      escaped += "%3B";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// An absent value lets an attribute be left out where an empty text would write it with no
// content. The text is passed as a C string and so ends at its first null character.
ElementValue TextOrAbsent(const std::string& text) {
  return text.empty() ? ElementValue() : ElementValue::Text(text.c_str());
}

// `text` in front of `script`, a line between them.
void Prepend(const std::string& text, std::string& script) {
  // "a" before "b" gives "a", a line break, "b"; an empty script becomes just "a", without a
  // trailing break.
  script = script.empty() ? text : text + "\n" + script;
}

// The thread's trace entries as JSON; empty when there are none.
std::string TraceEntries() {
  WytGuiBase::Val entries;
  // Anything but exactly S_OK counts as no trace, other success codes included. A failed
  // conversion also gives an empty text: the trace is an extra and does not make the answer fail.
  if (ThreadTraceGet(entries) != S_OK) return {};
  WytGuiBase::AnsiStr text;
  WytGuiBase::AnsiStr error;
  if (!WytGuiBase::Val2JSON(entries, text, error, 0, true) || text.View() == "[]") return {};
  return std::string(text.View());
}

// Refresh and sound do not count: on their own they cause no answer and only travel with one that
// is written for another reason. A close mode of 0 does count, because what matters is that it is
// set, not its value.
bool IsNeeded(const StopAnswer& answer) {
  return !answer.client_script.empty() || !answer.events_text.empty() ||
         !answer.json_callback.empty() || !answer.script_callback.empty() ||
         !answer.address.empty() || answer.close_mode.has_value() ||
         !JuxLib::IsEmptyValueList(answer.event_names);
}

// Closes the innermost element written.
HRESULT Close(PageSchema& page, HRESULT result) {
  // The element is written while the argument is evaluated, so the close always follows the write.
  // After a failed write nothing is closed and the failure passes through.
  return SUCCEEDED(result) ? CloseSchemaElement(page) : result;
}

HRESULT WriteQueuedEvents(CRpcCtx<PageSchema>& page, const StopAnswer& answer) {
  // The number of names drives the loop; arguments and flags are read at the same index, so the
  // three lists must run in parallel.
  const std::uint32_t count = answer.event_names.GetValueCount();
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < count && SUCCEEDED(result); ++i) {
    const CJuxValue name = JuxLib::GetListElement(answer.event_names, i);
    const CJuxValue argument = JuxLib::GetListElement(answer.event_arguments, i);
    const bool focus = JuxLib::GetListElement(answer.event_flags, i).ToBoolean();
    // Each event is closed at once, so the page element is the open one again for the next event
    // and for the attributes set later.
    result = Close(page, page.WriteDocQueuedEvent(ElementValue::FromString(name),
                                                  ElementValue::FromString(argument),
                                                  ElementValue::Boolean(focus)));
  }
  return result;
}

HRESULT WriteRefreshSelection(CRpcCtx<PageSchema>& page, const CJuxValue& objects) {
  // Set on the page element before any child is opened here, and set even when no object follows.
  HRESULT result = page.SetAttribute(Attribute::kRefreshpending, ElementValue::Boolean(true));
  for (const CJuxValue* object = JuxLib::CJuxValueArray::GetData(objects);
       object != JuxLib::ValueArrayEnd(objects) && SUCCEEDED(result); ++object) {
    // Values in the list that are not objects are passed over without an error.
    if (object->GetTag() != JuxLib::JuxTag::kObject) continue;
    const std::string address = JuxLib::CJuxObject::FromValue(*object).GetAddress().GetChars();
    const ElementValue text = ElementValue::Text(address.c_str());
    result = Close(page, page.WriteElement(Element::kRefreshSelection, &text, {}));
  }
  return result;
}

HRESULT WritePageElement(CRpcCtx<PageSchema>& page, const JuxLib::CJuxTransaction& transaction,
                         CZIRKControl* request, StopAnswer& answer) {
  const std::string redirect = EscapeSemicolons(answer.address);
  std::string final_script = answer.script_callback;
  // Works on a copy, so the answer's own script callback stays as it was.
  SecureRU(final_script);
  if (!answer.json_callback.empty()) final_script = answer.json_callback;
  const std::string trace = TraceEntries();
  // The address is tested first on purpose: without one the flag is not taken and stays in the
  // start dictionary.
  const bool switch_out = !answer.address.empty() && TakeSwitchOutFlag(answer.start);
  HRESULT result = page.WriteElement(
      Element::kPage, nullptr,
      {{Attribute::kRedirect, TextOrAbsent(redirect)},
       {Attribute::kIsswitchout, switch_out ? ElementValue::Boolean(true) : ElementValue()}});
  if (SUCCEEDED(result)) result = WriteQueuedEvents(page, answer);
  if (SUCCEEDED(result) && answer.refresh && request != nullptr) {
    result = WriteRefreshSelection(page, request->RefreshList());
  }
  // The environment flag JUX.1.1001.1.156270 is the user's choice of sounds.
  if (SUCCEEDED(result) && !JuxLib::IsEmptyValue(answer.sound) &&
      UserEnvironmentGetBoolean_envclientdebug(transaction)) {
    result = page.SetAttribute(Attribute::kSound, ElementValue::Int64(answer.sound.ToInteger()));
  }
  // These attributes are set after the children, which works because each child has been closed
  // and the page element is still open. It is left open on return; AppendJson closes it.
  const std::pair<std::uint8_t, ElementValue> tail[] = {
      {Attribute::kClientaction, TextOrAbsent(answer.events_text)},
      {Attribute::kScript, TextOrAbsent(answer.client_script)},
      {Attribute::kFinalscript, TextOrAbsent(final_script)},
      {Attribute::kTrace, TextOrAbsent(trace)},
      {Attribute::kClosemode,
       answer.close_mode ? ElementValue::Int64(*answer.close_mode) : ElementValue()},
  };
  for (const auto& [index, value] : tail) {
    // Absent values are skipped, so an attribute with nothing to say does not appear. A close mode
    // of 0 is present and is written as 0; an unset one is left out.
    if (SUCCEEDED(result) && value.kind != ElementValue::kAbsent) {
      result = page.SetAttribute(index, value);
    }
  }
  return result;
}

// Serialises the element written into `page` and appends the JSON text.
HRESULT AppendJson(CRpcCtx<PageSchema>& page, HRESULT written, StrBuffer& buffer) {
  // `written` comes from the caller's write, done before this body starts. The element must be
  // closed before the output is generated, and the text is appended only when every step
  // succeeded, so a failure adds no partial JSON to the response.
  HRESULT result = Close(page, written);
  if (SUCCEEDED(result)) result = page.GenerateOutput(ElementStack::kOutputJson, &page);
  StrBuffer* json = nullptr;
  if (SUCCEEDED(result)) result = page.GetBuffer(&json);
  if (SUCCEEDED(result)) result = json->GetStatus();
  if (SUCCEEDED(result)) buffer.Append(json->View());
  return result;
}

// The script of a page load's answer.
void AppendPageScript(StrBuffer& buffer, StopAnswer& answer) {
  for (const std::string* part : {&answer.events_text, &answer.client_script}) {
    if (!part->empty()) buffer.Append(*part).AppendNewline();
  }
  if (!answer.address.empty()) {
    // The navigation goes behind the callback's own script. An address "/p;q" goes into the quoted
    // string as "/p%3Bq".
    answer.script_callback += "window.zirknoconfirm=true;window.location.href=" +
                              WytGuiBase::ExtendedQuote(EscapeSemicolons(answer.address)) + ";";
  }
  // After the address is added, so that SecureRU sees the script in the form in which it is sent.
  SecureRU(answer.script_callback);
  for (const std::string* part : {&answer.script_callback, &answer.json_callback}) {
    if (!part->empty()) buffer.Append(*part).AppendNewline();
  }
  // Last, so that the callbacks come before the window closes. An unset mode does not equal 1 and,
  // like any other number, writes nothing.
  if (answer.close_mode == 1) buffer.Append("window.close()");
}

// What the buffer held so far runs before the callbacks of the HTML page.
void BeginHtmlPage(StrBuffer& buffer, StopAnswer& answer) {
  if (buffer.GetLength() > 0) {
    // A copy is needed, because the buffer the view looks into is reset below.
    const std::string written(buffer.View());
    Prepend(written, answer.script_callback);
    // The JSON callback gets the text too, since in the page element it takes the place of the
    // script callback, and the earlier text would be lost with that one.
    if (!answer.json_callback.empty()) Prepend(written, answer.json_callback);
  }
  buffer.Reset();
  buffer.Append(kHtmlBegin);
}

}  // namespace

HRESULT WriteStopAnswer(APPControl& adapter, const JuxLib::CJuxTransaction& transaction,
                        StopAnswer& answer) {
  CZIRKControl* request = adapter.DataControl();
  // Without a request control the kind falls back to the plain page request.
  const CZIRKControl::ResponseKind kind =
      request != nullptr ? request->GetResponseKind() : CZIRKControl::kXhrRequest;
  const bool needed = IsNeeded(answer);
  // A script answer without events text is not treated as one: it goes on like the other kinds and
  // gets the page element in JSON if there is something to say.
  const bool script_answer = kind == CZIRKControl::kScriptAnswer && !answer.events_text.empty();
  if (!script_answer && !needed && !answer.page_awaited && kind != CZIRKControl::kOtherXhr) {
    return S_OK;
  }
  const bool html =
      !script_answer && (kind == CZIRKControl::kPageLoad || kind == CZIRKControl::kOtherXhr);
  HRESULT result = S_OK;
  {
    // The access to the buffer lasts for this block only and has ended when the content type is
    // set on the adapter.
    const CZIRKControl::BufferAccess buffer = adapter.GetStrBuffer();
    if (buffer.get() == nullptr) return E_POINTER;
    if (html) BeginHtmlPage(*buffer, answer);
    CRpcCtx<PageSchema> page;
    if (script_answer) {
      result = AppendJson(
          page,
          page.WriteElement(Element::kPage, nullptr,
                            {{Attribute::kClientaction, TextOrAbsent(answer.events_text)}}),
          *buffer);
    } else if (kind == CZIRKControl::kPageLoad) {
      AppendPageScript(*buffer, answer);
    } else if (needed || answer.page_awaited) {
      // The JSON becomes the first argument of the call, as in switchResponse({...}, true); other
      // kinds get the bare JSON.
      if (html) buffer->Append("window.parent.zirkctl.switchResponse(");
      result = AppendJson(page, WritePageElement(page, transaction, request, answer), *buffer);
      if (html) buffer->Append(", true);");
    } else {
      // Only kind 3 gets here: with nothing needed or awaited, the test at the top has already
      // returned for the other kinds left.
      buffer->Append("window.parent.zirkctl.switchResponse(null, true);");
    }
    if (html) buffer->Append(kHtmlEnd);
    // The appends above are not checked one by one; the buffer's status is asked once here, and an
    // earlier failure keeps precedence over it.
    if (SUCCEEDED(result)) result = buffer->GetStatus();
  }
  if (FAILED(result)) return result;
  return adapter.SetContentType(WytGuiBase::AnsiStr(html ? kHtmlType : kJsonType));
}

HRESULT WriteEndedRunAnswer(const JuxLib::CJuxValue& control,
                            const JuxLib::CJuxTransaction& transaction) {
  APPControl adapter;
  if (const HRESULT bound = adapter.AttachValue(control); FAILED(bound)) return bound;
  const CZIRKControl* request = adapter.DataControl();
  // Tested before anything is taken, so a request that is left alone keeps its client script and
  // events.
  if (request == nullptr || request->GetResponseKind() != CZIRKControl::kXhrRequest) return S_OK;
  {
    const CZIRKControl::BufferAccess buffer = adapter.GetStrBuffer();
    // Text in the buffer means that the run has answered already. The block ends this access
    // before WriteStopAnswer asks for its own.
    if (buffer.get() == nullptr || buffer->GetLength() > 0) return S_OK;
  }
  StopAnswer answer;
  // Makes WriteStopAnswer write the page element even if the run left nothing. Address, close
  // mode, refresh and sound keep their defaults, so none of them shows up in this answer.
  answer.page_awaited = true;
  answer.client_script = std::string(adapter.TakeClientScript().View());
  answer.events_text = std::string(adapter.TakeQueuedEvents().View());
  if (const HRESULT read = adapter.GetQueuedEvents(&answer.event_names, &answer.event_arguments,
                                                   &answer.event_flags);
      FAILED(read)) {
    return read;
  }
  return WriteStopAnswer(adapter, transaction, answer);
}
