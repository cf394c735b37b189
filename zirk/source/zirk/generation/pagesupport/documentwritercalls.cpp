/*
 * Turns argument records and plain parameters into calls on the page control's IDocumentWriter.
 * Each full wrapper hands a lambda to CallDocumentWriter, which enters the container's writer
 * scope, runs the lambda with the writer and returns its result, or returns the scope's failure
 * without running it. The two brief forms fill a record and go through the full wrapper, so there
 * is one place per operation where the long positional argument list is written out.
 */
#include "generation/pagesupport/documentwritercalls.h"

#include "h/contract/controlcontract.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lists/writerscope.h"

HRESULT InvokeEnterDocument(VCDocumentWriter& container, ViewProcessContext& context,
                            const EnterDocumentArguments& a) {
  // The record is captured by reference, which holds because CallDocumentWriter runs the lambda
  // before it returns. The positions matter: many neighbours share a type, so two swapped
  // arguments would still compile.
  return CallDocumentWriter(container, context, [&a](IDocumentWriter& writer) {
    return writer.EnterDocument(a.body_switch, a.switch_out, a.script, a.client_action, a.mode,
                                a.dashboard_header, a.auto_refresh, a.caption, a.description,
                                a.uri_base, a.default_branch, a.cancel_branch, a.refresh_pending,
                                a.context_object, a.event_names, a.event_arguments, a.event_focus,
                                a.header, a.footer, a.help_path, a.overlay_count, a.size, a.sound,
                                a.breadcrumb, a.editable, a.hidden_pages);
  });
}

HRESULT InvokeEnterDocumentBrief(VCDocumentWriter& container, ViewProcessContext& context,
                                 std::int32_t body_switch, std::int32_t switch_out,
                                 const char* script, const char* client_action,
                                 std::int32_t overlay_count, std::int32_t mode) {
  // A blank value is not the same as a null pointer: the writer gets the address of this local, so
  // it has to live until InvokeEnterDocument has returned.
  const JuxLib::CJuxValue no_context_object;
  EnterDocumentArguments arguments;
  arguments.body_switch = body_switch;
  arguments.switch_out = switch_out;
  arguments.script = script;
  arguments.client_action = client_action;
  // This function takes the overlay count before the mode, while EnterDocument takes the mode long
  // before the count. Both are 32-bit integers, so filling the fields by name keeps them from
  // being mixed up.
  arguments.mode = mode;
  arguments.context_object = &no_context_object;
  arguments.overlay_count = overlay_count;
  return InvokeEnterDocument(container, context, arguments);
}

HRESULT InvokeLeaveDocument(VCDocumentWriter& container, ViewProcessContext& context,
                            const LeaveDocumentArguments& a) {
  return CallDocumentWriter(container, context, [&a](IDocumentWriter& writer) {
    return writer.LeaveDocument(a.body_switch, a.uri_base, a.head_lines, a.state1, a.state2,
                                a.state3, a.state4, a.state5, a.focus_id, a.class_name,
                                a.resources);
  });
}

HRESULT InvokeLeaveDocumentBrief(VCDocumentWriter& container, ViewProcessContext& context,
                                 std::int32_t body_switch,
                                 const JuxLib::CJuxValueArray* resources) {
  LeaveDocumentArguments arguments;
  arguments.body_switch = body_switch;
  // The state parts start at index 1; the text at index 0 is not sent. The pointers are borrowed
  // from the context's texts, which must stay unchanged until the call below has returned.
  arguments.state1 = context.result_texts[1].GetChars();
  arguments.state2 = context.result_texts[2].GetChars();
  arguments.state3 = context.result_texts[3].GetChars();
  arguments.state4 = context.result_texts[4].GetChars();
  arguments.state5 = context.result_texts[5].GetChars();
  arguments.resources = resources;
  return InvokeLeaveDocument(container, context, arguments);
}

HRESULT InvokeWritePageHeader(VCDocumentWriter& container, ViewProcessContext& context,
                              const PageHeaderArguments& a) {
  return CallDocumentWriter(container, context, [&a](IDocumentWriter& writer) {
    // The seven numbers travel as an array in the record and are spread into separate parameters
    // here, index 0 first.
    return writer.WritePageHeader(a.first, a.second, a.third, a.first_text, a.second_text,
                                  a.third_text, a.fourth_text, a.numbers[0], a.numbers[1],
                                  a.numbers[2], a.numbers[3], a.numbers[4], a.numbers[5],
                                  a.numbers[6]);
  });
}

HRESULT InvokeSetAltText(VCDocumentWriter& container, ViewProcessContext& context,
                         std::int32_t first, std::int32_t second, std::int32_t third,
                         const char* text) {
  return CallDocumentWriter(container, context, [&](IDocumentWriter& writer) {
    return writer.SetAltText(first, second, third, text);
  });
}

HRESULT InvokeControlContainerEnter(VCDocumentWriter& container, ViewProcessContext& context,
                                    const char* script, const char* events,
                                    const JuxLib::CJuxValueArray& names,
                                    const JuxLib::CJuxValueArray& values,
                                    const JuxLib::CJuxValueArray& flags) {
  return CallDocumentWriter(container, context, [&](IDocumentWriter& writer) {
    // The lists come in as references, so the writer gets three non-null pointers even when a list
    // is empty.
    return writer.ControlContainerEnter(script, events, &names, &values, &flags);
  });
}

HRESULT InvokeControlContainerLeave(VCDocumentWriter& container, ViewProcessContext& context,
                                    std::int32_t write_state, std::int32_t second_state,
                                    std::int32_t count,
                                    const JuxLib::CJuxValueArray* serial_context,
                                    std::int32_t sound) {
  return CallDocumentWriter(container, context, [&](IDocumentWriter& writer) {
    // The serial context list is passed on as it came, null included.
    return writer.ControlContainerLeave(write_state, second_state, count, serial_context, sound);
  });
}

HRESULT InvokeWriteDocError(VCDocumentWriter& container, ViewProcessContext& context,
                            const char* message, const char* field, std::int32_t code) {
  return CallDocumentWriter(container, context, [&](IDocumentWriter& writer) {
    return writer.WriteDocError(message, field, code);
  });
}
