#include "generation/explanationusecases/explanationusecases.h"

#include "forms/nodematch.h"
#include "generation/objectusecases/formattributes.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/valueconvert.h"
#include "viewtree/explanations/explanationreader.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/records/explanations.h"
#include "viewtree/records/objectexplanations.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr char kExploreTreeForm[] = "DIVEREV@1.1:ExploreTree";
constexpr std::uint32_t kExploreViewFlag = 0x1;

// The object of the address before the first ";"; unset for none.
CJuxObject ObjectOfAddressText(const CJuxValue& parameter) {
  const std::string text(JuxLib::CJuxString::ToAnsiStr(parameter).View());
  const std::string address = text.substr(0, text.find(';'));
  if (address.empty()) return CJuxObject();
  return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
}

std::string JoinExplanationTexts(const ExplanationSet& set) {
  std::string joined;
  for (std::uint32_t i = 0; i < set.aggregates.GetValueCount(); ++i) {
    joined += JuxLib::CJuxString::ToAnsiStr(
                  AggregateGetString_explanationtext(CJuxAggregate::FromValue(set.aggregates[i])))
                  .View();
  }
  return joined;
}

// The page records of the explore-tree forms of `object`'s class: an
// explore view (flag 0x1) with item trees, each attribute shown once.
CJuxValueArray ExploreTreePages(const CJuxObject& object, const CJuxTransaction& transaction) {
  FormViewRequest request;
  request.object = object.GetClass();
  request.arguments = CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(kExploreTreeForm));
  request.flags = kExploreViewFlag;
  request.allow_item_tree = true;
  FormPageListOptions options;
  options.no_repeated_attributes = true;
  return ComputeFormPageList(object, transaction, request, options, {});
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetExplanation(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxObject object =
      ObjectOfAddressText(JuxLib::GetParameterValue(*method, 1, *JuxRef_String()));
  HRESULT hr = S_OK;
  const CJuxValueArray chain = ReadExplanationChain(*transaction, hr);
  if (FAILED(hr)) return hr;
  std::string text;
  if (chain.GetValueCount() > 0) {
    ExplanationSet set;
    if (JuxLib::HasValue(object)) {
      hr = CollectExplanations(set, *transaction, chain,
                               object.GetAttribute(*transaction, *JuxRef_branchhints()), object,
                               false);
    }
    if (SUCCEEDED(hr)) {
      const bool is_view =
          JuxLib::HasValue(object) && object.HasClass(*JuxRef_ApplicationViewStep()).ToBoolean();
      hr = BuildExplanationAggregates(set, *transaction, is_view ? object : CJuxObject(),
                                      CJuxValue(), CJuxValue());
    }
    if (FAILED(hr)) return hr;
    text = JoinExplanationTexts(set);
  }
  const CJuxValue answer =
      text.empty() ? CJuxValue() : CJuxValue(JuxLib::CJuxString::FromCStr(text.c_str()));
  return JuxLib::SetParameter(*method, 2, *JuxRef_String(), answer);
}

HRESULT DropTargetViews(const CJuxTransaction& transaction, const CJuxValue& pages,
                        CJuxValueArray& views) {
  for (std::uint32_t p = 0; p < pages.GetValueCount(); ++p) {
    const CJuxValue elements = CJuxAggregate::FromValue(JuxLib::GetListElement(pages, p))
                                   .GetAttribute(*JuxRef_formentries());
    for (std::uint32_t e = 0; e < elements.GetValueCount(); ++e) {
      const CJuxObject view =
          EntryView(transaction, CJuxAggregate::FromValue(JuxLib::GetListElement(elements, e)));
      if (JuxLib::HasValue(view) && IsDropTargetView(transaction, view) &&
          JuxLib::ValueArrayFindObject(views, view, 0) == JuxLib::kNotFound) {
        if (const HRESULT added = views.Append(view); FAILED(added)) return added;
      }
    }
  }
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKGetDropTargets(CJuxObject* object, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValueArray views;
  if (const HRESULT hr =
          DropTargetViews(*transaction, ExploreTreePages(*object, *transaction), views);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), views);
}
