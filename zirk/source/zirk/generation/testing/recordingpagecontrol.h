// A page control for tests of the page pipeline: answers the document,
// portal, stack-dashboard, template-branch and task writers, records every call
// with its arguments as texts, in order, and answers S_OK unless a call is
// set to fail. Lives on the stack; counts nothing.
//
// Arguments read: a text as itself ("" for an empty one), a null pointer as
// "null", a value as "blank" when unset, its text, "#<id>" for an object,
// else its integer; a value list as "list<count>".
#pragma once

#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RecordingPageControl : public IDocumentWriter,
                             public IPortalWriter,
                             public IStackDashboardWriter,
                             public ITemplateBranch,
                             public ITaskWriter {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> arguments;
  };
  std::vector<Call> calls;
  // Calls by name that answer the given failure (and are still recorded).
  std::map<std::string, HRESULT> failures;

  // The names of the calls, in order.
  std::vector<std::string> Names() const;
  // The calls named `name`, in order.
  std::vector<Call> CallsOf(const std::string& name) const;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  // ---- IDocumentWriter
  HRESULT EnterDocument(std::int32_t body_switch, std::int32_t switch_out, const char* script,
                        const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
                        std::int32_t auto_refresh, const char* caption, const char* description,
                        const char* uri_base, const char* default_branch, const char* cancel_branch,
                        std::int32_t refresh_pending, const JuxLib::CJuxValue* context_object,
                        const JuxLib::CJuxValueArray* event_names,
                        const JuxLib::CJuxValueArray* event_arguments,
                        const JuxLib::CJuxValueArray* event_focus, const JuxLib::CJuxValue* header,
                        const JuxLib::CJuxValue* footer, const char* help_path,
                        std::int32_t overlay_count, std::int32_t size, std::int32_t sound,
                        const JuxLib::CJuxValue* breadcrumb, std::int32_t editable,
                        std::int32_t hidden_pages) override;
  HRESULT LeaveDocument(std::int32_t body_switch, const char* uri_base,
                        const JuxLib::CJuxValueArray* head_lines, const char* state1,
                        const char* state2, const char* state3, const char* state4,
                        const char* state5, const char* focus_id, const char* class_name,
                        const JuxLib::CJuxValueArray* resources) override;
  HRESULT WriteDocError(const char* first, const char* second, std::int32_t number) override;
  HRESULT WriteBreadCrumb(const JuxLib::CJuxValueArray* entries) override;
  HRESULT WritePageHeader(const JuxLib::CJuxValue* first, const JuxLib::CJuxValue* second,
                          const JuxLib::CJuxValue* third, const char* first_text,
                          const char* second_text, const char* third_text, const char* fourth_text,
                          std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4,
                          std::int32_t n5, std::int32_t n6, std::int32_t n7) override;
  HRESULT SetAltText(std::int32_t first, std::int32_t second, std::int32_t third,
                     const char* text) override;
  HRESULT BeginPageData() override;
  HRESULT BeginCaptionData(const char* caption) override;
  HRESULT WriteCaptionData(const char* first, const char* second) override;
  HRESULT EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) override;
  HRESULT WriteObjectInfo(const JuxLib::CJuxValue* object, const JuxLib::CJuxValueArray* values,
                          const JuxLib::CJuxValue* value, const char* text,
                          std::int64_t number) override;
  HRESULT EndElement(std::uint64_t, std::uint64_t, std::uint64_t) override;
  HRESULT WriteHelpInformation(const char* first, const char* second, const char* third,
                               const char* fourth) override;
  HRESULT WriteDocInformation(const char* first, const char* second, const char* third) override;
  HRESULT WriteControlEvent(const char* event, const char* first, const char* source,
                            const char* second, const char* target) override;
  HRESULT ControlContainerEnter(const char* first, const char* second,
                                const JuxLib::CJuxValueArray* a, const JuxLib::CJuxValueArray* b,
                                const JuxLib::CJuxValueArray* c) override;
  HRESULT ControlContainerLeave(std::int32_t first, std::int32_t second, std::int32_t third,
                                const JuxLib::CJuxValueArray* values, std::int32_t fourth) override;

  // ---- IPortalWriter
  HRESULT WritePortal(const char* text) override;
  HRESULT EndPortal(const JuxLib::CJuxValue* value, std::uint64_t word, const char* first,
                    const char* second) override;

  // ---- IStackDashboardWriter
  HRESULT WriteStack(const JuxLib::CJuxValue* object) override;

  // ---- ITemplateBranch
  HRESULT WriteBranch(std::int32_t type, const char* operation, const char* argument1,
                      const char* argument2, const char* argument3, const char* caption,
                      const char* description, const char* key, const char* image,
                      std::int32_t key_modifiers, const JuxLib::CJuxValue* menu_object,
                      const char* menu_description, const char* argument_options) override;
  HRESULT EndBranch(std::uint64_t reserved1, std::uint64_t reserved2,
                    std::uint64_t reserved3) override;

  // ---- ITaskWriter (the task list read as "list<count>")
  HRESULT WriteTasks(const JuxLib::CJuxValue* tasks, const JuxLib::CJuxValue* task,
                     std::uint8_t changeable, std::uint8_t first_flag,
                     const JuxLib::CJuxValue* task_object,
                     const JuxLib::CJuxValueArray* extra_tasks) override;

 private:
  HRESULT Record(const char* name, std::vector<std::string> arguments);
};
