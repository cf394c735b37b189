// Page headers, page data, object information and breadcrumbs.
#include "pages/xmlpage.h"

HRESULT CXMLPage::WriteDocError(const char*, const char*, std::int32_t) { return E_NOTIMPL; }

HRESULT CXMLPage::WriteBreadCrumb(const JuxLib::CJuxValueArray*) { return E_NOTIMPL; }

HRESULT CXMLPage::WritePageHeader(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*,
                                  const JuxLib::CJuxValue*, const char*, const char*, const char*,
                                  const char*, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::SetAltText(std::int32_t, std::int32_t, std::int32_t, const char*) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::BeginPageData() { return E_NOTIMPL; }

HRESULT CXMLPage::BeginCaptionData(const char*) { return E_NOTIMPL; }

HRESULT CXMLPage::WriteCaptionData(const char*, const char*) { return E_NOTIMPL; }

HRESULT CXMLPage::EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) { return E_NOTIMPL; }

HRESULT CXMLPage::WriteObjectInfo(const JuxLib::CJuxValue*, const JuxLib::CJuxValueArray*,
                                  const JuxLib::CJuxValue*, const char*, std::int64_t) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::EndElement(std::uint64_t, std::uint64_t, std::uint64_t) { return E_NOTIMPL; }

HRESULT CXMLPage::WriteBreadCrumbItems(const JuxLib::CJuxValue*, bool) { return E_NOTIMPL; }

bool CXMLPage::IsPageImageEnabled() { return false; }
