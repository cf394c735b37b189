// CXMLViewCont ("RIDUZI.XMLViewCont"): one value of a view as an embedded
// frame of the client. The frame shows a page or document address, a
// document through an online-office service, or a preview of the shown
// object drawn by a picture child or a PDF viewer child (both made through
// the site's container service when the control is sited). One ViewCont
// element per value; the children write inside it.
//
// A client request "SHOWPDF" makes the next rendering of the view show the
// document instead of the preview image, once.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>
#include <string>

class CXMLViewCont : public CXMLViewContBase {
 public:
  // The frame address and the flags that travel with it.
  struct FrameAddress {
    std::string url;
    // A finished address the client opens as it is.
    bool friendly = false;
    // The title starts with the bound attribute's name.
    bool with_attribute_name = true;
  };

  // Sites the control and makes both children anew. E_NOINTERFACE when the
  // site offers no container service (no child then), else E_POINTER when
  // it lacks the element stack or string buffer.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // The default binding; the layout word becomes 16.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // Records the client's choice for the next rendering in the view's
  // customisation; `answer` becomes false for "STARTANNOTATE" only. S_OK.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch,
                                      std::uint8_t* answer) override;

  // The frame address of `value` (a text, an object, the variable the
  // option "FriendlyUrl" names, or the content of the bound attribute),
  // read in `transaction`. An address with a scheme other than http and
  // https is refused (traced) and comes back empty. E_FAIL when the bound
  // attribute is no content attribute; the value-path request's failure.
  // Defined in viewcontaddress.cpp.
  [[nodiscard]] HRESULT ResolveViewUrl(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& value, FrameAddress* address);
  // The bound attribute's name (with `with_attribute_name`), a blank and the
  // name of `object`; missing names are left out.
  std::string BuildTitle(const JuxLib::CJuxObject& object, bool with_attribute_name);

  // "Width" and "Height" as texts ("100%" and "400" by default).
  std::string GetWidthOption();
  std::string GetHeightOption();
  bool GetEnablePreviewOption();

 protected:
  ~CXMLViewCont() override = default;

 private:
  struct Rendering;

  // Replaces `slot` by a new child of `definition`; null when it cannot be
  // made.
  void MakeChild(IContainerService& service, ComPtr<IUnknown>& slot,
                 const JuxLib::CJuxObject& definition, const JuxLib::CJuxDictionary& parameters);
  // The frame of the online-office service; false when it does not apply.
  bool TryOnlineOffice(Rendering& rendering, HRESULT& result);
  [[nodiscard]] HRESULT WriteAddressFrame(Rendering& rendering, HRESULT result);
  void WriteChildren(Rendering& rendering);
  static std::string TraceText(const Rendering& rendering);
  // Sets an attribute of the open element; an absent value is left out.
  [[nodiscard]] HRESULT SetFrameAttribute(std::uint8_t index, const ElementValue& value);
  [[nodiscard]] HRESULT FriendlyUrlAddress(const char* variable, FrameAddress* address);
  [[nodiscard]] HRESULT ContentAddress(const JuxLib::CJuxTransaction& transaction,
                                       FrameAddress* address);
  bool BooleanOption(const char* name);
};
