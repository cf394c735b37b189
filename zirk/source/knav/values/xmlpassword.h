// CXMLPassword ("RIDUZI.XMLPassword"): a string field holding a secret. The
// page never carries the stored text: it shows the mask "*****" for a set
// value, and the mask posted back unchanged keeps the stored secret.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLPassword : public CXMLPasswordBase {
 public:
  // The mask shown for a stored text.
  static constexpr char kMask[] = "*****";

  // The framework's binding; the layout word 4 and the definition's
  // maximum length JUX.1.1.1.176.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // A ViewString of the mask for a stored text; nothing for none. S_OK.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // A PasswordEdit holding the mask for a stored text. S_OK.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The mask keeps the current value; any other text replaces it (the
  // empty text with the blank value). S_OK.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;

 protected:
  ~CXMLPassword() override = default;

 private:
  // The option "usevalue" would put the stored text into the page: it is
  // read only to trace, once per control, that it is ignored.
  void TraceIgnoredUseValue();

  bool use_value_traced_ = false;
};
