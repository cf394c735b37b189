// CXMLURLNav ("RIDUZI.XMLURLNav"): a string field holding a web address,
// shown as a link with its display name and protocol, edited as an input
// with a button that the page script's control callback serves.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLURLNav : public CXMLURLNavBase {
 public:
  // The framework's binding; the layout word 6 for a multiple attribute,
  // else 4.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // ReadURLNav with the address and the options "DisplayName", "FireHidden"
  // (always written) and "Protocol"; also for an empty address.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // EditURLNav and its button; the first failure (the element is closed
  // before a failure of the branch service is answered).
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // A posted text as a string, the empty text as the blank value. S_OK.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // On a search form: the posted operator and text, at most 254
  // characters, as the condition over "$".
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // The search field's operator requests, for strings.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The link input of a value, inside no element of its own.
  [[nodiscard]] HRESULT WriteLinkEdit(const JuxLib::CJuxValue& value);

 protected:
  ~CXMLURLNav() override = default;

 private:
  JuxLib::CJuxString TextOption(const char* name);
};
