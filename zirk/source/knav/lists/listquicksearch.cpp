// The list view's quick search. Its candidates are those of an object field
// (the object value context of values/, which lists/ does not reach): the
// generic field control, made by its ProgID for the list's attribute and
// sited where the list is, answers the request, on the same page output.
#include "com/bstr.h"
#include "com/cocreate.h"
#include "com/comptr.h"
#include "lists/xmllistview.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

constexpr const char* kFieldProgId = "RIDUZI.XMLBase";

// A generic field control named `name` for `attribute` on `site`, asked for
// its requests.
HRESULT CreateFieldControl(const CJuxValue& attribute, const CJuxValue& definition,
                           const CJuxDictionary& parameters, const char* name, IUnknown* site,
                           ComPtr<IControlRequest>& requests) {
  CLSID clsid = GUID_NULL;
  HRESULT hr = CLSIDFromProgID(Utf8ToUtf16(kFieldProgId).c_str(), &clsid);
  ComPtr<IControl> field;
  if (SUCCEEDED(hr)) {
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IControl::kIid, field.PutVoid());
  }
  if (SUCCEEDED(hr)) {
    hr = field->InitializeEx(&attribute, &definition, kFieldProgId, name, &parameters, 0);
  }
  if (SUCCEEDED(hr)) hr = field->SetSite(site);
  if (SUCCEEDED(hr)) hr = field.As(&requests);
  return hr;
}

}  // namespace

HRESULT CXMLListView::AnswerQuickSearch(const CJuxDictionary& request, const CJuxValue& branch) {
  ComPtr<IControlRequest> field;
  HRESULT hr = CreateFieldControl(attribute_definition, definition_object, control_parameters,
                                  own_name.GetChars(), site.Get(), field);
  if (FAILED(hr)) return hr;
  // The event value names the object searched from when it is one.
  const CJuxValue object =
      branch.Scalar().GetTag() == JuxLib::JuxTag::kObject ? branch.Scalar() : CJuxValue();
  std::uint8_t unused_rewrite = 0;
  return field->HandleRequest(&request, &object, &unused_rewrite);
}
