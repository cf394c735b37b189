// CXMLRawText ("RIDUZI.XMLRawText"): writes an attribute value, or markup
// made for it, as raw markup. Three ways, tried in this order: a template
// the engine named is rendered by the kernel into a private file whose bytes
// go straight into the page's string buffer; a value (or the option
// "Content") naming an object with a content source gets a generated
// content as one RawText element; any other value becomes one RawText
// element itself, with "sys_id", "sys_url" and "sys_lookpath" expanded.
// Nothing is sanitised: raw markup is what this control is for.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLRawText : public CXMLRawTextBase {
 public:
  // Sites the control and fetches the site's patch service (E_NOINTERFACE
  // when there is none; the control then expands no placeholders).
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // The layout word 32, plus 16 when "Height" is exactly "100%".
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;
  [[nodiscard]] HRESULT GetTemplateLook(JuxLib::CJuxValue* component,
                                        JuxLib::CJuxValue* base_name) override;
  // A null or empty name clears the template name.
  [[nodiscard]] HRESULT SetTemplateName(const char* name) override;
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

 protected:
  ~CXMLRawText() override = default;

 private:
  [[nodiscard]] HRESULT ViewTemplate(const JuxLib::CJuxValue& value, HRESULT result);
  // The object whose content source makes the content; unset when the
  // generated-content way does not apply.
  JuxLib::CJuxObject ContentSourceOf(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT ViewContent(const JuxLib::CJuxValue& value,
                                    const JuxLib::CJuxObject& source, HRESULT result);
  [[nodiscard]] HRESULT ViewPlainValue(const JuxLib::CJuxValue& value, HRESULT result);
  // The argument dictionary of the template and content ways; `private_copy`
  // (the template way) checks and splits it first.
  [[nodiscard]] HRESULT BuildArguments(const JuxLib::CJuxValue& value, bool private_copy,
                                       JuxLib::CJuxDictionary& arguments);
  // The current object, else the current user.
  JuxLib::CJuxObject CallingObject();
  [[nodiscard]] HRESULT WriteRawText(const JuxLib::CJuxValue& text);

  // The field name an operation resets the context with: the context keeps
  // only a pointer to it.
  WytGuiBase::AnsiStr reset_prefix_;
};
