#include "lists/xmllistview.h"

HRESULT CXMLListView::HandleColumnCommand(const JuxLib::CJuxDictionary&, const JuxLib::CJuxValue&,
                                          std::string_view, std::string_view, std::uint8_t*,
                                          std::int32_t*) {
  return E_NOTIMPL;
}

HRESULT CXMLListView::SelectViewKind(const JuxLib::CJuxValue&, std::string_view) {
  return E_NOTIMPL;
}

HRESULT CXMLListView::StoreSlideInterval(std::int64_t) { return S_OK; }

HRESULT CXMLListView::ClearTrailingFixMarks(JuxLib::CJuxValueArray&) { return E_NOTIMPL; }
