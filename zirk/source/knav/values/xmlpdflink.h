// CXMLPDFLink ("RIDUZI.XMLPDFLink"): a link to a document rendered by a
// child control that the engine makes when the link is sited (the kernel
// control definition JUX.1.1.1.9020). The link writes one element around
// the child's view and hands reading back and grouping to the child.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLPDFLink : public CXMLPDFLinkBase {
 public:
  // Sites the link, then makes its child on the site's container service;
  // the child made before is released. E_POINTER without element stack or
  // buffer, E_NOINTERFACE without container service; a child that cannot be
  // made leaves none and is no failure.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // The framework's binding; the layout word 4. S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // PDFLink with "OpenLinkApp", the child's view inside; the first failure.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The child's read; S_OK and `value` as given without a child.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // The child's search read-back; S_OK and `query` as it was without a
  // child that reads searches.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // The child's grouping; S_OK and nothing without a child.
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                    const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                    std::uint32_t last, std::int32_t mode,
                                    JuxLib::CJuxValue* text) override;
  // The group key of the framework: 1.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;

  // The option "OpenLinkApp".
  JuxLib::CJuxValue GetOpenLinkAppOption();

 protected:
  ~CXMLPDFLink() override = default;
};
