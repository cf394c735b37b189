// Control double for container tests: one object answering every common and
// value interface a container binds, on the stack, counting its references
// without ever deleting itself. A test takes interfaces away (`missing`),
// hands out other objects for an id (`tear_offs`, e.g. a recording writer),
// gives the look its template answers and records the calls it gets as
// lines of text in call order.
#pragma once

#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FakeControl : public IControl,
                    public IPageElement,
                    public IDoDefault,
                    public ILayout,
                    public IDataLayout,
                    public ITemplate,
                    public ITemplateBranch,
                    public IViewValue,
                    public IEditValue,
                    public IViewQuery,
                    public IEditQuery,
                    public IViewGroup,
                    public IViewValueReadOnly,
                    public ICompareValues,
                    public ICompareGroups,
                    public IControlRequest {
 public:
  ULONG refs = 1;
  // Interfaces the control does not offer, by id.
  std::vector<IID> missing;
  // Other objects handed out for an id, with no reference counted here.
  std::vector<std::pair<IID, IUnknown*>> tear_offs;
  std::vector<std::string> calls;
  // Where the calls go: `calls`, or a log that several controls share.
  std::vector<std::string>* log = &calls;
  std::string name = "control";
  // What GetTemplateLook answers.
  HRESULT look_result = S_OK;
  JuxLib::CJuxValue look_component;
  JuxLib::CJuxValue look_base_name;
  // The answer of SetTemplateName, EditValue and ViewValue.
  HRESULT set_template_result = S_OK;
  HRESULT value_result = S_OK;
  IUnknown* site = nullptr;
  // GetSite answers `site` (one reference) instead of failing; SetSite
  // counts its calls.
  bool keeps_site = false;
  int site_sets = 0;

  void Take(const IID& iid) { missing.push_back(iid); }

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (std::find(missing.begin(), missing.end(), iid) != missing.end()) return E_NOINTERFACE;
    for (const auto& [id, object] : tear_offs) {
      if (id != iid) continue;
      object->AddRef();
      *ppv = object;
      return S_OK;
    }
    *ppv = Find(iid);
    if (*ppv == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }

  HRESULT SetSite(IUnknown* new_site) override {
    site = new_site;
    ++site_sets;
    return S_OK;
  }
  HRESULT GetSite(REFIID, void** out) override {
    *out = keeps_site ? site : nullptr;
    if (*out == nullptr) return E_FAIL;
    site->AddRef();
    return S_OK;
  }
  HRESULT BindAttribute(const JuxLib::CJuxValue*, const char*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT InitializeEx(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*, const char*, const char*,
                       const JuxLib::CJuxDictionary*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr*) override { return S_OK; }
  HRESULT GetDisplayValue(const JuxLib::CJuxValue*, JuxLib::CJuxValue*) override { return S_OK; }
  HRESULT EndPageElement(std::uint64_t, std::uint64_t) override { return S_OK; }
  HRESULT DoDefault(const JuxLib::CJuxDictionary*, JuxLib::CJuxValue*,
                    JuxLib::CJuxValue*) override {
    return S_OK;
  }
  HRESULT GetLayout(std::uint32_t*) override { return S_OK; }
  HRESULT GetDataLayout(std::uint32_t*) override { return S_OK; }
  HRESULT GetTemplateLook(JuxLib::CJuxValue* component, JuxLib::CJuxValue* base_name) override {
    log->push_back(name + " look");
    *component = look_component;
    *base_name = look_base_name;
    return look_result;
  }
  HRESULT SetTemplateName(const char* name) override {
    log->push_back(this->name + " template " + name);
    return set_template_result;
  }
  HRESULT WriteBranch(std::int32_t, const char*, const char*, const char*, const char*, const char*,
                      const char*, const char*, const char*, std::int32_t, const JuxLib::CJuxValue*,
                      const char*, const char*) override {
    return S_OK;
  }
  HRESULT EndBranch(std::uint64_t, std::uint64_t, std::uint64_t) override { return S_OK; }
  HRESULT ViewValue(const JuxLib::CJuxValue*) override {
    log->push_back(name + " view value");
    return value_result;
  }
  HRESULT ViewValueReadOnly(const JuxLib::CJuxValue*) override {
    log->push_back(name + " read-only value");
    return value_result;
  }
  HRESULT EditValue(const JuxLib::CJuxValue*, const char* field_name) override {
    log->push_back(name + " edit value " + field_name);
    return value_result;
  }
  HRESULT ReadValue(const char*, JuxLib::CJuxValue*, JuxLib::CJuxValue*, const char*) override {
    return S_OK;
  }
  HRESULT ViewQuery(const char*) override { return S_OK; }
  HRESULT EditQuery(const char*, const char*) override { return S_OK; }
  HRESULT ReadQuery(const char*, const char*, WytGuiBase::AnsiStr*, const char*) override {
    return S_OK;
  }
  HRESULT GetGroupKey(JuxLib::CJuxValue*) override { return S_OK; }
  HRESULT GroupValues(const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*, std::uint32_t,
                      std::uint32_t, std::int32_t, JuxLib::CJuxValue*) override {
    return S_OK;
  }
  std::int32_t CompareValues(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                             const JuxLib::CJuxValue&) override {
    return 0;
  }
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue&,
                             const JuxLib::CJuxValue&, std::int32_t) override {
    return 0;
  }
  HRESULT HandleRequest(const JuxLib::CJuxDictionary*, const JuxLib::CJuxValue*,
                        std::uint8_t*) override {
    return S_OK;
  }

 private:
  void* Find(const IID& iid) {
    if (iid == IUnknown::kIid || iid == IObjectWithSite::kIid || iid == IControl::kIid) {
      return static_cast<IControl*>(this);
    }
    if (iid == IPageElement::kIid) return static_cast<IPageElement*>(this);
    if (iid == IDoDefault::kIid) return static_cast<IDoDefault*>(this);
    if (iid == ILayout::kIid) return static_cast<ILayout*>(this);
    if (iid == IDataLayout::kIid) return static_cast<IDataLayout*>(this);
    if (iid == ITemplate::kIid) return static_cast<ITemplate*>(this);
    if (iid == ITemplateBranch::kIid) return static_cast<ITemplateBranch*>(this);
    if (iid == IViewValue::kIid) return static_cast<IViewValue*>(this);
    if (iid == IEditValue::kIid) return static_cast<IEditValue*>(this);
    if (iid == IViewQuery::kIid) return static_cast<IViewQuery*>(this);
    if (iid == IEditQuery::kIid) return static_cast<IEditQuery*>(this);
    if (iid == IViewGroup::kIid) return static_cast<IViewGroup*>(this);
    if (iid == IViewValueReadOnly::kIid) return static_cast<IViewValueReadOnly*>(this);
    if (iid == ICompareValues::kIid) return static_cast<ICompareValues*>(this);
    if (iid == ICompareGroups::kIid) return static_cast<ICompareGroups*>(this);
    if (iid == IControlRequest::kIid) return static_cast<IControlRequest*>(this);
    return nullptr;
  }
};
