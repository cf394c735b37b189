#include "generation/testing/recordingpagecontrol.h"

#include <utility>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::string Arg(const char* text) { return text != nullptr ? text : "null"; }
std::string Arg(std::int64_t number) { return std::to_string(number); }
std::string Arg(const CJuxValue* value) {
  if (value == nullptr) return "null";
  if (!JuxLib::HasValue(*value)) return "blank";
  if (value->GetTag() == JuxLib::JuxTag::kObject) {
    return "#" + std::to_string(JuxLib::CJuxObject::FromValue(*value).GetID());
  }
  if (const char* text = JuxLib::CJuxString::GetChars(*value)) return text;
  return std::to_string(value->ToInteger());
}
std::string Arg(const CJuxValueArray* list) {
  return list != nullptr ? "list" + std::to_string(list->GetCount()) : "null";
}

}  // namespace

std::vector<std::string> RecordingPageControl::Names() const {
  std::vector<std::string> names;
  for (const Call& call : calls) names.push_back(call.name);
  return names;
}

std::vector<RecordingPageControl::Call> RecordingPageControl::CallsOf(
    const std::string& name) const {
  std::vector<Call> found;
  for (const Call& call : calls) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

HRESULT RecordingPageControl::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (riid == IUnknown::kIid || riid == IDocumentWriter::kIid) {
    *ppv = static_cast<IDocumentWriter*>(this);
  } else if (riid == IPortalWriter::kIid) {
    *ppv = static_cast<IPortalWriter*>(this);
  } else if (riid == IStackDashboardWriter::kIid) {
    *ppv = static_cast<IStackDashboardWriter*>(this);
  } else if (riid == ITemplateBranch::kIid) {
    *ppv = static_cast<ITemplateBranch*>(this);
  } else if (riid == ITaskWriter::kIid) {
    *ppv = static_cast<ITaskWriter*>(this);
  }
  return *ppv != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT RecordingPageControl::Record(const char* name, std::vector<std::string> arguments) {
  calls.push_back({name, std::move(arguments)});
  const auto failure = failures.find(name);
  return failure != failures.end() ? failure->second : S_OK;
}

HRESULT RecordingPageControl::EnterDocument(
    std::int32_t body_switch, std::int32_t switch_out, const char* script,
    const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
    std::int32_t auto_refresh, const char* caption, const char* description, const char* uri_base,
    const char* default_branch, const char* cancel_branch, std::int32_t refresh_pending,
    const CJuxValue* context_object, const CJuxValueArray* event_names,
    const CJuxValueArray* event_arguments, const CJuxValueArray* event_focus,
    const CJuxValue* header, const CJuxValue* footer, const char* help_path,
    std::int32_t overlay_count, std::int32_t size, std::int32_t sound, const CJuxValue* breadcrumb,
    std::int32_t editable, std::int32_t hidden_pages) {
  return Record("EnterDocument", {Arg(body_switch),
                                  Arg(switch_out),
                                  Arg(script),
                                  Arg(client_action),
                                  Arg(mode),
                                  Arg(dashboard_header),
                                  Arg(auto_refresh),
                                  Arg(caption),
                                  Arg(description),
                                  Arg(uri_base),
                                  Arg(default_branch),
                                  Arg(cancel_branch),
                                  Arg(refresh_pending),
                                  Arg(context_object),
                                  Arg(event_names),
                                  Arg(event_arguments),
                                  Arg(event_focus),
                                  Arg(header),
                                  Arg(footer),
                                  Arg(help_path),
                                  Arg(overlay_count),
                                  Arg(size),
                                  Arg(sound),
                                  Arg(breadcrumb),
                                  Arg(editable),
                                  Arg(hidden_pages)});
}

HRESULT RecordingPageControl::LeaveDocument(std::int32_t body_switch, const char* uri_base,
                                            const CJuxValueArray* head_lines, const char* state1,
                                            const char* state2, const char* state3,
                                            const char* state4, const char* state5,
                                            const char* focus_id, const char* class_name,
                                            const CJuxValueArray* resources) {
  return Record("LeaveDocument", {Arg(body_switch), Arg(uri_base), Arg(head_lines), Arg(state1),
                                  Arg(state2), Arg(state3), Arg(state4), Arg(state5), Arg(focus_id),
                                  Arg(class_name), Arg(resources)});
}

HRESULT RecordingPageControl::WriteDocError(const char* first, const char* second,
                                            std::int32_t number) {
  return Record("WriteDocError", {Arg(first), Arg(second), Arg(number)});
}

HRESULT RecordingPageControl::WriteBreadCrumb(const CJuxValueArray* entries) {
  return Record("WriteBreadCrumb", {Arg(entries)});
}

HRESULT RecordingPageControl::WritePageHeader(const CJuxValue* first, const CJuxValue* second,
                                              const CJuxValue* third, const char* first_text,
                                              const char* second_text, const char* third_text,
                                              const char* fourth_text, std::int32_t n1,
                                              std::int32_t n2, std::int32_t n3, std::int32_t n4,
                                              std::int32_t n5, std::int32_t n6, std::int32_t n7) {
  return Record("WritePageHeader", {Arg(first), Arg(second), Arg(third), Arg(first_text),
                                    Arg(second_text), Arg(third_text), Arg(fourth_text), Arg(n1),
                                    Arg(n2), Arg(n3), Arg(n4), Arg(n5), Arg(n6), Arg(n7)});
}

HRESULT RecordingPageControl::SetAltText(std::int32_t first, std::int32_t second,
                                         std::int32_t third, const char* text) {
  return Record("SetAltText", {Arg(first), Arg(second), Arg(third), Arg(text)});
}

HRESULT RecordingPageControl::BeginPageData() { return Record("BeginPageData", {}); }

HRESULT RecordingPageControl::BeginCaptionData(const char* caption) {
  return Record("BeginCaptionData", {Arg(caption)});
}

HRESULT RecordingPageControl::WriteCaptionData(const char* first, const char* second) {
  return Record("WriteCaptionData", {Arg(first), Arg(second)});
}

HRESULT RecordingPageControl::EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) {
  return Record("EndElementEmpty", {});
}

HRESULT RecordingPageControl::WriteObjectInfo(const CJuxValue* object, const CJuxValueArray* values,
                                              const CJuxValue* value, const char* text,
                                              std::int64_t number) {
  return Record("WriteObjectInfo", {Arg(object), Arg(values), Arg(value), Arg(text), Arg(number)});
}

HRESULT RecordingPageControl::EndElement(std::uint64_t, std::uint64_t, std::uint64_t) {
  return Record("EndElement", {});
}

HRESULT RecordingPageControl::WriteHelpInformation(const char* first, const char* second,
                                                   const char* third, const char* fourth) {
  return Record("WriteHelpInformation", {Arg(first), Arg(second), Arg(third), Arg(fourth)});
}

HRESULT RecordingPageControl::WriteDocInformation(const char* first, const char* second,
                                                  const char* third) {
  return Record("WriteDocInformation", {Arg(first), Arg(second), Arg(third)});
}

HRESULT RecordingPageControl::WriteControlEvent(const char* event, const char* first,
                                                const char* source, const char* second,
                                                const char* target) {
  return Record("WriteControlEvent",
                {Arg(event), Arg(first), Arg(source), Arg(second), Arg(target)});
}

HRESULT RecordingPageControl::ControlContainerEnter(const char* first, const char* second,
                                                    const CJuxValueArray* a,
                                                    const CJuxValueArray* b,
                                                    const CJuxValueArray* c) {
  return Record("ControlContainerEnter", {Arg(first), Arg(second), Arg(a), Arg(b), Arg(c)});
}

HRESULT RecordingPageControl::ControlContainerLeave(std::int32_t first, std::int32_t second,
                                                    std::int32_t third,
                                                    const CJuxValueArray* values,
                                                    std::int32_t fourth) {
  return Record("ControlContainerLeave",
                {Arg(first), Arg(second), Arg(third), Arg(values), Arg(fourth)});
}

HRESULT RecordingPageControl::WritePortal(const char* text) {
  return Record("WritePortal", {Arg(text)});
}

HRESULT RecordingPageControl::EndPortal(const CJuxValue* value, std::uint64_t, const char* first,
                                        const char* second) {
  return Record("EndPortal", {Arg(value), Arg(first), Arg(second)});
}

HRESULT RecordingPageControl::WriteStack(const CJuxValue* object) {
  return Record("WriteStack", {Arg(object)});
}

HRESULT RecordingPageControl::WriteBranch(
    std::int32_t type, const char* operation, const char* argument1, const char* argument2,
    const char* argument3, const char* caption, const char* description, const char* key,
    const char* image, std::int32_t key_modifiers, const CJuxValue* menu_object,
    const char* menu_description, const char* argument_options) {
  return Record("WriteBranch",
                {Arg(type), Arg(operation), Arg(argument1), Arg(argument2), Arg(argument3),
                 Arg(caption), Arg(description), Arg(key), Arg(image), Arg(key_modifiers),
                 Arg(menu_object), Arg(menu_description), Arg(argument_options)});
}

HRESULT RecordingPageControl::WriteTasks(const CJuxValue* tasks, const CJuxValue* task,
                                         std::uint8_t changeable, std::uint8_t first_flag,
                                         const CJuxValue* task_object,
                                         const CJuxValueArray* extra_tasks) {
  const std::int64_t task_count = tasks != nullptr ? tasks->GetValueCount() : -1;
  return Record("WriteTasks", {"list" + std::to_string(task_count), Arg(task), Arg(changeable),
                               Arg(first_flag), Arg(task_object), Arg(extra_tasks)});
}

HRESULT RecordingPageControl::EndBranch(std::uint64_t reserved1, std::uint64_t, std::uint64_t) {
  return Record("EndBranch", {Arg(static_cast<std::int64_t>(reserved1))});
}
