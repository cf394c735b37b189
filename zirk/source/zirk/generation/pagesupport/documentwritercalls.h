// The page control's document operations, each called inside the writer
// scope of the view's document container: the operation runs only when the
// scope could be entered, and the answer is the operation's result or the
// scope's failure.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/lists/writerscope.h"
#include "viewtree/vc.h"

#include <cstdint>

struct ViewProcessContext;

// Runs `call` on the document writer of `container`'s page control inside
// its writer scope; the scope's failure when it cannot be entered.
template <class Call>
[[nodiscard]] HRESULT CallDocumentWriter(VCDocumentWriter& container, ViewProcessContext& context,
                                         Call&& call) {
  const WriterScope<IDocumentWriter> scope = VC::EnterWriterScope(context, container);
  if (FAILED(scope.Result())) return scope.Result();
  return call(*scope.get());
}

// The arguments of IDocumentWriter::EnterDocument, in its order; texts and
// values are not held.
struct EnterDocumentArguments {
  std::int32_t body_switch = 0;
  std::int32_t switch_out = 0;
  const char* script = nullptr;
  const char* client_action = nullptr;
  std::int32_t mode = 0;
  std::int32_t dashboard_header = 0;
  std::int32_t auto_refresh = 0;
  const char* caption = nullptr;
  const char* description = nullptr;
  const char* uri_base = nullptr;
  const char* default_branch = nullptr;
  const char* cancel_branch = nullptr;
  std::int32_t refresh_pending = 0;
  const JuxLib::CJuxValue* context_object = nullptr;
  const JuxLib::CJuxValueArray* event_names = nullptr;
  const JuxLib::CJuxValueArray* event_arguments = nullptr;
  const JuxLib::CJuxValueArray* event_focus = nullptr;
  const JuxLib::CJuxValue* header = nullptr;
  const JuxLib::CJuxValue* footer = nullptr;
  const char* help_path = nullptr;
  std::int32_t overlay_count = 0;
  std::int32_t size = 0;
  std::int32_t sound = 0;
  const JuxLib::CJuxValue* breadcrumb = nullptr;
  std::int32_t editable = 0;
  std::int32_t hidden_pages = 0;
};

// The arguments of IDocumentWriter::LeaveDocument, in its order.
struct LeaveDocumentArguments {
  std::int32_t body_switch = 0;
  const char* uri_base = nullptr;
  const JuxLib::CJuxValueArray* head_lines = nullptr;
  const char* state1 = nullptr;
  const char* state2 = nullptr;
  const char* state3 = nullptr;
  const char* state4 = nullptr;
  const char* state5 = nullptr;
  const char* focus_id = nullptr;
  const char* class_name = nullptr;
  const JuxLib::CJuxValueArray* resources = nullptr;
};

// The arguments of IDocumentWriter::WritePageHeader, in its order.
struct PageHeaderArguments {
  const JuxLib::CJuxValue* first = nullptr;
  const JuxLib::CJuxValue* second = nullptr;
  const JuxLib::CJuxValue* third = nullptr;
  const char* first_text = nullptr;
  const char* second_text = nullptr;
  const char* third_text = nullptr;
  const char* fourth_text = nullptr;
  std::int32_t numbers[7] = {};
};

// (generation/pagesupport/documentwritercalls.cpp)
[[nodiscard]] HRESULT InvokeEnterDocument(VCDocumentWriter& writer, ViewProcessContext& context,
                                          const EnterDocumentArguments& arguments);
// EnterDocument with only the portal byte, the switch-out flag, the script
// and queued-events texts, the overlay count and the answer mode; every
// other argument empty, the context object a blank value.
[[nodiscard]] HRESULT InvokeEnterDocumentBrief(VCDocumentWriter& writer,
                                               ViewProcessContext& context,
                                               std::int32_t body_switch, std::int32_t switch_out,
                                               const char* script, const char* client_action,
                                               std::int32_t overlay_count, std::int32_t mode);
[[nodiscard]] HRESULT InvokeLeaveDocument(VCDocumentWriter& writer, ViewProcessContext& context,
                                          const LeaveDocumentArguments& arguments);
// LeaveDocument with the portal byte, the context's result texts 2 to 6 as
// the state parts and `resources` (the request's serial context list); the
// rest empty.
[[nodiscard]] HRESULT InvokeLeaveDocumentBrief(VCDocumentWriter& writer,
                                               ViewProcessContext& context,
                                               std::int32_t body_switch,
                                               const JuxLib::CJuxValueArray* resources);
[[nodiscard]] HRESULT InvokeWritePageHeader(VCDocumentWriter& writer, ViewProcessContext& context,
                                            const PageHeaderArguments& arguments);
[[nodiscard]] HRESULT InvokeSetAltText(VCDocumentWriter& writer, ViewProcessContext& context,
                                       std::int32_t first, std::int32_t second, std::int32_t third,
                                       const char* text);
// ControlContainerEnter and ControlContainerLeave: the page data that answers
// a page already on the client opens with the script, the queued events
// text and the three event lists, and closes with the write-state byte, the
// second state byte, the count, the serial context list and the page sound.
[[nodiscard]] HRESULT InvokeControlContainerEnter(VCDocumentWriter& writer,
                                                  ViewProcessContext& context, const char* script,
                                                  const char* events,
                                                  const JuxLib::CJuxValueArray& names,
                                                  const JuxLib::CJuxValueArray& values,
                                                  const JuxLib::CJuxValueArray& flags);
[[nodiscard]] HRESULT InvokeControlContainerLeave(VCDocumentWriter& writer,
                                                  ViewProcessContext& context,
                                                  std::int32_t write_state,
                                                  std::int32_t second_state, std::int32_t count,
                                                  const JuxLib::CJuxValueArray* serial_context,
                                                  std::int32_t sound);
// One error message of the page: its text, the field it belongs to (empty
// for the page) and its code.
[[nodiscard]] HRESULT InvokeWriteDocError(VCDocumentWriter& writer, ViewProcessContext& context,
                                          const char* message, const char* field,
                                          std::int32_t code);
