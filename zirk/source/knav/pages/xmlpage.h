// CXMLPage ("RIDUZI.XMLPage"): the page control, first and last control of
// every generated page. EnterDocument opens the page document on the site's
// element stack, the view's controls write into it, and LeaveDocument closes
// and serialises it (or writes the start page of a first load). Between the
// two, the engine describes the view's structure through the other writer
// operations; the page also answers its own requests and default actions.
#pragma once

#include "framework/controlclasses.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class CMenuCtx;

class CXMLPage : public CXMLPageBase {
 public:
  // IControl and IPageElement: the page settles its role-area and
  // enterprise-search flags when bound, and drops its page-image flag when
  // its part of the page ends.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  [[nodiscard]] HRESULT EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) override;

  // The page document (pagedocument.cpp).
  [[nodiscard]] HRESULT EnterDocument(
      std::int32_t body_switch, std::int32_t switch_out, const char* script,
      const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
      std::int32_t auto_refresh, const char* caption, const char* description, const char* uri_base,
      const char* default_branch, const char* cancel_branch, std::int32_t refresh_pending,
      const JuxLib::CJuxValue* context_object, const JuxLib::CJuxValueArray* event_names,
      const JuxLib::CJuxValueArray* event_arguments, const JuxLib::CJuxValueArray* event_focus,
      const JuxLib::CJuxValue* header, const JuxLib::CJuxValue* footer, const char* help_path,
      std::int32_t overlay_count, std::int32_t size, std::int32_t sound,
      const JuxLib::CJuxValue* breadcrumb, std::int32_t editable,
      std::int32_t hidden_pages) override;
  [[nodiscard]] HRESULT LeaveDocument(std::int32_t body_switch, const char* uri_base,
                                      const JuxLib::CJuxValueArray* head_lines, const char* state1,
                                      const char* state2, const char* state3, const char* state4,
                                      const char* state5, const char* focus_id,
                                      const char* class_name,
                                      const JuxLib::CJuxValueArray* resources) override;
  // The role choice list of the caller's object: its role first, then the
  // roles offered for it; empty when there is none.
  [[nodiscard]] HRESULT GetObjectRoleList(JuxLib::CJuxValueArray* roles);

  // Page headers, page data, object information and breadcrumbs
  // (pageheader.cpp).
  [[nodiscard]] HRESULT WriteDocError(const char* first, const char* second,
                                      std::int32_t number) override;
  [[nodiscard]] HRESULT WriteBreadCrumb(const JuxLib::CJuxValueArray* entries) override;
  [[nodiscard]] HRESULT WritePageHeader(const JuxLib::CJuxValue* first,
                                        const JuxLib::CJuxValue* second,
                                        const JuxLib::CJuxValue* third, const char* first_text,
                                        const char* second_text, const char* third_text,
                                        const char* fourth_text, std::int32_t n1, std::int32_t n2,
                                        std::int32_t n3, std::int32_t n4, std::int32_t n5,
                                        std::int32_t n6, std::int32_t n7) override;
  [[nodiscard]] HRESULT SetAltText(std::int32_t first, std::int32_t second, std::int32_t third,
                                   const char* text) override;
  [[nodiscard]] HRESULT BeginPageData() override;
  [[nodiscard]] HRESULT BeginCaptionData(const char* caption) override;
  [[nodiscard]] HRESULT WriteCaptionData(const char* first, const char* second) override;
  [[nodiscard]] HRESULT EndElementEmpty(std::uint64_t reserved1, std::uint64_t reserved2,
                                        std::uint64_t reserved3) override;
  [[nodiscard]] HRESULT WriteObjectInfo(const JuxLib::CJuxValue* object,
                                        const JuxLib::CJuxValueArray* values,
                                        const JuxLib::CJuxValue* value, const char* text,
                                        std::int64_t number) override;
  [[nodiscard]] HRESULT EndElement(std::uint64_t reserved1, std::uint64_t reserved2,
                                   std::uint64_t reserved3) override;
  // Writes the breadcrumb trail of `items` (a list of aggregates); `keep_texts`
  // false derives the texts an item lacks.
  [[nodiscard]] HRESULT WriteBreadCrumbItems(const JuxLib::CJuxValue* items, bool keep_texts);
  // Whether pages show their image; cached in page_image_flag until the
  // page's part ends.
  bool IsPageImageEnabled();

  // Help, document information and control events (pageinformation.cpp).
  [[nodiscard]] HRESULT WriteHelpInformation(const char* first, const char* second,
                                             const char* third, const char* fourth) override;
  [[nodiscard]] HRESULT WriteDocInformation(const char* first, const char* second,
                                            const char* third) override;
  [[nodiscard]] HRESULT WriteControlEvent(const char* event, const char* first, const char* source,
                                          const char* second, const char* target) override;

  // Control containers, a partial answer (pagecontainers.cpp).
  [[nodiscard]] HRESULT ControlContainerEnter(const char* first, const char* second,
                                              const JuxLib::CJuxValueArray* a,
                                              const JuxLib::CJuxValueArray* b,
                                              const JuxLib::CJuxValueArray* c) override;
  [[nodiscard]] HRESULT ControlContainerLeave(std::int32_t first, std::int32_t second,
                                              std::int32_t third,
                                              const JuxLib::CJuxValueArray* values,
                                              std::int32_t fourth) override;

  // The page's own requests (pagerequests.cpp) and default actions
  // (pagedefault.cpp).
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;
  // Hides the view `object` names when it is shown and shows it when hidden;
  // a blank `object` is taken from the "JUX." address after the verb's
  // ":". The hidden views are then stored. S_OK whatever the store gives.
  [[nodiscard]] HRESULT ToggleHiddenView(const JuxLib::CJuxDictionary& request,
                                         const WytGuiBase::AnsiStr& verb,
                                         const JuxLib::CJuxValue& object);
  // Stores the "hiddenviews" of `customization` (none with `reset`) in the
  // user settings under the page's settings key; S_OK without a key.
  [[nodiscard]] HRESULT SaveHiddenViews(const JuxLib::CJuxDictionary& request,
                                        const JuxLib::CJuxValue& customization, bool reset);
  // The entries of the object-role menu and of the role menu, written into
  // the open Menu element of `menu` (pageroles.cpp).
  [[nodiscard]] HRESULT WriteObjectRoleMenu(CMenuCtx& menu);
  [[nodiscard]] HRESULT WriteRoleMenu(CMenuCtx& menu);
  // One entry of the role menu for `role`, one of the user's `own` roles or
  // of the `substitution` roles; `substituted_user` is blank for an own
  // role.
  [[nodiscard]] HRESULT WriteRoleEntry(CMenuCtx& menu, const JuxLib::CJuxAggregate& role,
                                       const JuxLib::CJuxValueArray& own,
                                       const JuxLib::CJuxValueArray& substitution,
                                       const JuxLib::CJuxObject& user,
                                       const JuxLib::CJuxObject& current_domain,
                                       const JuxLib::CJuxObject& substituted_user);

  // The page head of a first load and what page data carries beside the
  // element tree (pageoutput.cpp).
  //
  // Fills the response buffer with the start page of the client, handing it
  // the client state parts S1 to S3 and the extra head lines (may be null).
  [[nodiscard]] HRESULT GenerateAjaxOutput(const char* state1, const char* state2,
                                           const char* state3,
                                           const JuxLib::CJuxValueArray* head_lines);
  // The text of the Page "lookelements" attribute for these resource names;
  // empty when there is nothing to give.
  WytGuiBase::AnsiStr BuildResourceList(const JuxLib::CJuxValueArray& names);
  // The page's collected trace entries as JSON; empty when there are none.
  WytGuiBase::AnsiStr GetTraceJSON();

 protected:
  ~CXMLPage() override = default;

 private:
  // Parts of HandleRequest (pagerequests.cpp); `hr` is the running result.
  [[nodiscard]] HRESULT WriteDashboardMenu(const JuxLib::CJuxDictionary& request, HRESULT hr);
  [[nodiscard]] HRESULT ChangeTab(JuxLib::CJuxDictionary& request, const WytGuiBase::AnsiStr& verb,
                                  HRESULT hr);
  // Parts of DoDefault (pagedefault.cpp).
  [[nodiscard]] HRESULT RunCommandDictionary(const JuxLib::CJuxDictionary& request,
                                             const JuxLib::CJuxValue& command, HRESULT hr);
  [[nodiscard]] HRESULT RunBranchCommand(const WytGuiBase::AnsiStr& verb, HRESULT hr);
};
