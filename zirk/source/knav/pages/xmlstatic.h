// CXMLStatic ("RIDUZI.XMLStatic"): a fixed piece of a view chosen by the
// option "Mode": "text" (a RawText element of the option "Value" or of the
// shown value), "picture" and "framedpicture" (the value through an inner
// picture control), "hr" (a horizontal rule); any other mode shows nothing.
// Modes compare byte for byte.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLStatic : public CXMLStaticBase {
 public:
  // Sites the control; in the picture modes also makes the inner picture
  // control (replacing the previous one). Only a failing default siting or a
  // site without IContainerService is reported.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // Reads the bound definition's attribute type once per binding.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // The layout word 32.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // A search form's view: the option "Value" in mode "text", the rule in
  // mode "hr", nothing otherwise (pages/staticquery.cpp).
  [[nodiscard]] HRESULT ViewQuery(const char* condition) override;

  // The options "Mode" and "Value" as strings.
  JuxLib::CJuxString GetModeOption();
  JuxLib::CJuxString GetValueOption();

 protected:
  ~CXMLStatic() override = default;

 private:
  // The text mode's text: the option "Value", else one made from `value`
  // by the attribute's class and type; unset when there is none.
  JuxLib::CJuxString TextOfValue(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT WriteText(const JuxLib::CJuxString& text);
  [[nodiscard]] HRESULT WriteHorizontalRule(const JuxLib::CJuxString& mode);
  // Replaces the inner view by a new picture control's; with `no_border`
  // it is handed "NoBorder" true. The result of fetching the service.
  [[nodiscard]] HRESULT MakeInnerPicture(bool no_border);
};
