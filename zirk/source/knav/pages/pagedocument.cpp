// The page document: its opening and closing.
#include "pages/xmlpage.h"

HRESULT CXMLPage::BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  return UIControlCtx::BindAttribute(attribute, name, reserved);
}

HRESULT CXMLPage::EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) {
  return UIControlCtx::EndPageElement(reserved1, reserved2);
}

HRESULT CXMLPage::EnterDocument(std::int32_t, std::int32_t, const char*, const char*, std::int32_t,
                                std::int32_t, std::int32_t, const char*, const char*, const char*,
                                const char*, const char*, std::int32_t, const JuxLib::CJuxValue*,
                                const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*,
                                const JuxLib::CJuxValueArray*, const JuxLib::CJuxValue*,
                                const JuxLib::CJuxValue*, const char*, std::int32_t, std::int32_t,
                                std::int32_t, const JuxLib::CJuxValue*, std::int32_t,
                                std::int32_t) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::LeaveDocument(std::int32_t, const char*, const JuxLib::CJuxValueArray*,
                                const char*, const char*, const char*, const char*, const char*,
                                const char*, const char*, const JuxLib::CJuxValueArray*) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::GetObjectRoleList(JuxLib::CJuxValueArray* roles) {
  roles->Clear();
  return S_OK;
}
