// APPControl: the adapter through which a use case, an engine state or any
// other code inside a request reaches the request object. It is bound once,
// to the interface the kernel hands over (the request entry's control
// value, a step use case's parameter 10), follows a child control to the
// request's main control, and offers the few operations the engine needs.
//
// Which control answers:
//   - the request's data (client script, queued events, the no-refresh
//     switches, content type, post-commit values): the bound child when
//     there is one, else the main control;
//   - the buffers and the host: always the main control. Through a child
//     that is unexpected (another thread writes on the request's behalf): it
//     is traced, and the output still lands in the main control's buffers,
//     under the request's lock when it comes from another thread.
// Without a control, the operations answer E_POINTER (or nothing).
#pragma once

#include "com/comptr.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "request/zirkcontrol.h"
#include "wytgui/ansistr.h"

#include <string_view>

struct CallRecord;
struct ViewCallInput;

class APPControl {
 public:
  APPControl() = default;
  APPControl(const APPControl&) = delete;
  APPControl& operator=(const APPControl&) = delete;

  // Binds to the request object behind `object`: asks it for IOVTZIRKControlAccess when it is not
  // the one held. Null unbinds and answers S_OK. An object without the
  // interface reports "cannot access control" as an engine error, leaves
  // the adapter unbound and returns that error.
  [[nodiscard]] HRESULT Attach(IUnknown* object);
  // The same for a kernel interface value (tag 10, a one-element list looked
  // through); any other value reports "cannot access control".
  [[nodiscard]] HRESULT AttachValue(const JuxLib::CJuxValue& value);

  // The request's main control and the bound child; null when none.
  CZIRKControl* GetControl() const { return control_; }
  CZIRKControl* GetChild() const { return child_; }
  // The main control's element stack; null when none. Kept beside the
  // control, which holds one stack for its life: the engine's service
  // object asks for it on every element a writer opens or closes.
  ElementStack* GetElementStack() const { return stack_; }

  // The main control's own IECB, with a reference added.
  [[nodiscard]] HRESULT GetIECB(IECB** ecb);
  // The host's IECB operation 23, inside the kernel's serial context
  // "OVTZIRK@1.1001 (SerialContext)".
  [[nodiscard]] HRESULT CallHostIECB(IUnknown* argument);

  // The main control's response and description buffers; the access holds
  // no buffer without a control.
  CZIRKControl::BufferAccess GetStrBuffer();
  CZIRKControl::BufferAccess GetDscBuffer();
  // The main control's answer (CZIRKControl::GetResponse).
  [[nodiscard]] HRESULT GetResponse(WytGuiBase::AnsiStr* body, WytGuiBase::AnsiStr* content_type);

  // Move the pending client script, or the queued-events text, to the
  // caller; the control's text becomes empty. Empty without a control.
  WytGuiBase::AnsiStr TakeClientScript();
  WytGuiBase::AnsiStr TakeQueuedEvents();
  // Copies of the three queued-event lists (a list is not copied onto
  // itself).
  [[nodiscard]] HRESULT GetQueuedEvents(JuxLib::CJuxValue* names, JuxLib::CJuxValue* values,
                                        JuxLib::CJuxValue* flags);
  // The switches that keep the page from refreshing after a script, or
  // after a client action.
  [[nodiscard]] HRESULT MarkScriptWithoutRefresh();
  [[nodiscard]] HRESULT MarkActionWithoutRefresh();
  [[nodiscard]] HRESULT SetContentType(const WytGuiBase::AnsiStr& text);
  [[nodiscard]] HRESULT SetPostCommitUI(const JuxLib::CJuxValue& first,
                                        const JuxLib::CJuxValue& second);

  // The request's query argument `name` (CZIRKControl::GetQueryArgumentStatus).
  [[nodiscard]] HRESULT GetQueryValue(std::string_view name, WytGuiBase::AnsiStr* value);

  // The request history: what the host's status record of the request
  // shows (application, use case, source and destination views), sent as
  // telemetry too. Each writes under the record's lock; S_OK always.
  // (request/requesthistory.cpp)
  [[nodiscard]] HRESULT HistoryAttachApplication(const JuxLib::CJuxValue& application);
  [[nodiscard]] HRESULT HistorySetApplication(const JuxLib::CJuxValue& application);
  [[nodiscard]] HRESULT HistorySetUseCase(std::string_view use_case, bool overwrite,
                                          bool send_telemetry);
  [[nodiscard]] HRESULT HistorySetApplicationCall(const JuxLib::CJuxTransaction& transaction,
                                                  const JuxLib::CJuxObject& application,
                                                  bool overwrite, bool send_telemetry);
  [[nodiscard]] HRESULT HistorySetSrcAppView(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& view,
                                             const JuxLib::CJuxValue& object);
  [[nodiscard]] HRESULT HistorySetDstAppView(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& view,
                                             const JuxLib::CJuxValue& object);
  // The host's status record the history goes to: the request control's,
  // none for a bound child (its request's history is not this adapter's)
  // or without a control.
  RequestStatusRecord* HistoryRecord() const;

  // ---- The bodies of the client steps (steps/flow/clientstepbodies.cpp), run
  // for `step` with the view processing context of `record` over `input`
  // (telemetry 217 around each). A true "sys_refresh" of the input's
  // variables is consumed; without it the request is marked not to refresh.
  // RunAjaxScript appends the expanded script of the step (JUX.1.1.1.332,
  // its content JUX.1.1.1.77) to the client script text, a line feed
  // between scripts, U+2028 written "\n"; no script changes nothing, a
  // failing expansion is the answer. RunClientAction queues the text the
  // kernel computes for the step (JUX.1.1001.1.145737 on the current user)
  // as a client event; a failing computation queues nothing, leaves
  // "sys_refresh" alone and is traced. It answers S_OK always.
  [[nodiscard]] HRESULT RunAjaxScript(const CallRecord& record, const ViewCallInput& input,
                                      const JuxLib::CJuxValue& step);
  [[nodiscard]] HRESULT RunClientAction(const CallRecord& record, const ViewCallInput& input,
                                        const JuxLib::CJuxValue& step);

  // ---- What the engine reads of the request (request/appcontrolqueries.cpp)
  // The request's dispatcher; blank without a control.
  JuxLib::CJuxValue GetDispatcher() const;
  // The posted form value `name` (CZIRKControl::GetFormValue); E_POINTER
  // without a control.
  [[nodiscard]] HRESULT GetFormValue(std::string_view name, WytGuiBase::AnsiStr* value);
  // The entries recorded for after a commit (EngineState::
  // SetPostCommitUIParameters); the empty list without a control.
  JuxLib::CJuxValue GetUIParameterList() const;
  // Whether the request holds an error application that is set.
  bool HasErrorApplication() const;
  // The request's serial-context value (the theme it shows), read under the
  // kernel's serial context (request/serialcontext.h); blank without a
  // control.
  JuxLib::CJuxValue GetSerialContextValue() const;
  // The request's serial context list while the request writes a page
  // (its kind, read under the serial context, is not 0); null otherwise or
  // without a control. (request/appcontrolqueries.cpp)
  JuxLib::CJuxValueArray* GetSerialContext() const;

  // The data control keeps the setting of `application` (its enumeration
  // JUX.1.1001.1.156250) while it runs; an application without one leaves
  // the setting as it was. E_POINTER without a control.
  // (request/applicationsetting.cpp)
  [[nodiscard]] HRESULT KeepApplicationEnumeration(const JuxLib::CJuxTransaction& transaction,
                                                   const JuxLib::CJuxObject& application);

  // ---- Queued client events and the request kind (request/clientevents.cpp)
  // Queues the client event `name` (an empty name queues nothing): without
  // `allow_duplicates` an event of that name already queued takes the new
  // value; otherwise name, value and `flag` are appended. E_POINTER without
  // a control.
  [[nodiscard]] HRESULT QueueEvent(const JuxLib::CJuxValue& name, const JuxLib::CJuxValue& value,
                                   bool flag, bool allow_duplicates);
  // Stores the kind of the request, which decides the answer's content
  // type. E_POINTER without a control.
  [[nodiscard]] HRESULT SetRequestKind(CZIRKControl::ResponseKind kind);

  // The control whose request data the adapter works on: the preferred
  // (child) control when one is bound, else the request control.
  CZIRKControl* DataControl() const { return child_ != nullptr ? child_ : control_; }

 private:
  // The main control, writing `trace_line` when a child is bound.
  CZIRKControl* MainControl(const char* trace_line) const;
  void Unbind();

  ComPtr<IOVTZIRKControlAccess> access_;
  CZIRKControl* control_ = nullptr;
  CZIRKControl* child_ = nullptr;
  ElementStack* stack_ = nullptr;
};

// The holder through which a use case reaches the running request: the
// adapter itself, bound by Attach.
using ControlAccessHolder = APPControl;
