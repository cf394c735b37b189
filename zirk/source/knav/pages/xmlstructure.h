// CXMLStructure ("RIDUZI.XMLStructure"): shows an attribute as a tree
// without drawing it. When sited it has the engine make the tree control
// (through the site's container service) with the structure's own tree
// options and "IsCTLStructure" true; it wraps the tree's view in its
// Structure element and hands the tree its default actions and requests.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLStructure : public CXMLStructureBase {
 public:
  // Sites the structure and makes the inner tree control, also when the
  // default siting failed. E_NOINTERFACE (and no inner control) without a
  // container service; a failed creation is silent.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // The Structure element around the inner control's view; the inner
  // result is not passed on.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // Drops "sys_branchattr" and "sys_branchindex" from the request before
  // the inner control runs its default action; answers the removal's result.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;
  // The inner control's answer; S_OK when there is none to ask.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

 protected:
  ~CXMLStructure() override = default;

 private:
  // The tree options present among the structure's own, then
  // "IsCTLStructure"; each entry a one-element list.
  JuxLib::CJuxDictionary TreeParameters();
  // The inner control's interface `Role`; null without one.
  template <class Role>
  ComPtr<Role> Inner();
};
