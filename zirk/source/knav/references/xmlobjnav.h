// CXMLObjNav ("RIDUZI.XMLObjNav"): the field of an attribute that refers to
// objects chosen by browsing a tree. It writes no element of its own: when
// it is sited, the engine makes a delegate field from the control
// definition JUX.1.1.1.9020, and the control hands viewing, editing,
// reading back, grouping and requests to it. On top it writes a browse
// branch ("DO_BROWSE") before the field's search branch while its "Root"
// yields objects, answers that branch with the tree selection application,
// and publishes the quick-search context while the delegate writes its
// input.
//
// Its argument text (a control line's name) holds "Root" and "QueryRoot"
// (objects whose expression JUX.1.1.1.6605 yields the roots, in edit and
// in search mode), "Lists" (the tree's list expression), "QSExpr" (the
// quick search's expression) and "Change" (handed to the delegate).
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvaluearray.h"

#include <cstdint>

class CXMLObjNav : public CXMLObjNavBase {
 public:
  // The verb of the browse branch and of its default action.
  static constexpr const char* kBrowseVerb = "DO_BROWSE";

  // Sites the control and has the site's container service make the
  // delegate (the one made before is dropped first); a delegate the
  // container cannot make now is made by the first operation that needs it.
  // E_NOINTERFACE without site or container service, E_POINTER without
  // element stack or buffer; else S_OK.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // The framework's binding, then the arguments of `arguments` and the
  // layout word (4, 6 for a multiple attribute). An argument text that does
  // not parse, or a "Root" or "QueryRoot" address naming no object, is
  // reported (ReportControlError) and answered, and keeps every argument
  // as it was; otherwise S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* arguments,
                                      std::uint64_t reserved) override;

  // Writes the browse branch before a search branch ("DO_SEARCH",
  // "DO_SEARCH_QUERY"), and before any other branch with "ExtSearch"
  // false, while roots exist; then hands the branch to the delegate, unless
  // the user's environment switches search branches off (JUX.1.1.1.8293)
  // and the branch is a search branch. Always S_OK.
  [[nodiscard]] HRESULT WriteBranch(std::int32_t type, const char* operation, const char* argument1,
                                    const char* argument2, const char* argument3,
                                    const char* caption, const char* description, const char* key,
                                    const char* image, std::int32_t key_modifiers,
                                    const JuxLib::CJuxValue* menu_object,
                                    const char* menu_description,
                                    const char* argument_options) override;
  // The delegate's EndBranch, unless the branch was kept from it. S_OK.
  [[nodiscard]] HRESULT EndBranch(std::uint64_t reserved1, std::uint64_t reserved2,
                                  std::uint64_t reserved3) override;

  // The delegate's view. S_OK.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The delegate's edit, with the quick-search context in transaction
  // variable 3 of JUX.1.1001.1.32400 while it writes. S_OK.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The delegate's read; S_OK without one.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // The delegate's search read-back (a search field's posted object
  // turned into its condition); S_OK and `query` as it was without a
  // delegate that reads searches.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // The delegate's grouping; S_OK without one.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                    const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                    std::uint32_t last, std::int32_t mode,
                                    JuxLib::CJuxValue* text) override;
  // The delegate's request; S_OK without one.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;
  // "DO_BROWSE": the tree selection application in `object`, its
  // parameters in `request` (S_OK and nothing changed without roots; a
  // failed root evaluation or entry answered). Any other verb: the
  // delegate's default action, S_OK without one.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;
  // The services of the control's own site: how the delegate reaches the
  // engine. E_NOINTERFACE without a site.
  [[nodiscard]] HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override;

  // The roots of the field: "QueryRoot"'s expression in search mode (a
  // query operation, or flag-word bit 3), else "Root"'s, evaluated on the
  // shown object. A single value is one root, no value none. The status is
  // the evaluation's; an expression never bound gives no roots and S_OK.
  void EvaluateRoots(HRESULT* status, JuxLib::CJuxValueArray* roots);
  // The quick-search context, one line of raw text:
  // <QSobjnav><rs><r>root</r>...</rs><lx>lists</lx>[<qsexpr>...</qsexpr>]
  // <o>shown object</o> or, for an object made in this transaction,
  // <oc>its class</oc>, then </QSobjnav>. Its reader is the kernel's quick
  // search, which takes it unescaped. The status is always S_OK.
  void BuildQuickSearchContext(HRESULT* status, WytGuiBase::AnsiStr* text);

 protected:
  ~CXMLObjNav() override = default;

 private:
  // The delegate's interface `Interface`, the delegate made first when the
  // siting could not make it; null without a delegate or interface.
  template <class Interface>
  ComPtr<Interface> Delegate();
  // The delegate's parameter dictionary: "ExtSearch" (true unless given),
  // "ShowIcon" and "NoSort" when given, "Change" when bound.
  JuxLib::CJuxDictionary DelegateParameters();
  // Writes the browse branch through this control's own WriteBranch and
  // EndBranch.
  void WriteBrowseBranch(const char* argument2);
  // The user's environment shows search branches of object fields.
  bool SearchBranchesShown();
};
