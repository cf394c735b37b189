#include "usecases/objectpermission.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsallowed.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "usecases/xmlkernelvalue.h"
#include "wytxml/xmldocument.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The question's dictionary; E_INVALIDARG when the text reads as anything
// else, the reader's failure when it does not read.
HRESULT ReadQuestion(const JuxLib::CJuxTransaction& transaction, const std::string& text,
                     JuxLib::CJuxDictionary& question) {
  const auto document =
      WytOssXml::CXmlDocument::Create(WytOssXml::kXmlParserDom, WytOssXml::kXmlEncodingDefault);
  if (!document) return E_OUTOFMEMORY;
  if (HRESULT hr = document->LoadFromStr(text); FAILED(hr)) return hr;
  CJuxValue value;
  if (HRESULT hr =
          XmlToKernelValue(transaction, document->GetDocumentElement(), value, CJuxObject());
      FAILED(hr)) {
    return hr;
  }
  if (value.Scalar().GetTag() != JuxLib::JuxTag::kDictionary) return E_INVALIDARG;
  question = JuxLib::CJuxDictionary::FromValue(value.Scalar());
  return S_OK;
}

// "OK", or the reason the kernel tools refuse the object.
HRESULT CheckQuestion(const JuxLib::CJuxTransaction& transaction,
                      const JuxLib::CJuxDictionary& question, std::string& answer) {
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxString reference =
      JuxLib::CJuxString::FromValue(question.GetEntryValue("attrdef"));
  const char* chars = reference.GetChars();
  if (chars == nullptr || *chars == '\0') return E_INVALIDARG;
  const CJuxObject attribute =
      JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_AttributeDefinition(), chars, true);
  const auto object = CJuxObject::FromValue(question.GetEntryValue("obj"));
  if (!JuxLib::HasValue(attribute) || !JuxLib::HasValue(object)) return E_INVALIDARG;
  const HRESULT allowed =
      JuxTools::IsAllowedObject(transaction, object, JuxLib::CJuxRuntime::GetCurrentUser(),
                                attribute, 2, nullptr, CJuxObject());
  if (SUCCEEDED(allowed)) {
    answer = "OK";
  } else {
    const JuxLib::CJuxString reason = JuxLib::CJuxResult::GetResultString(allowed);
    const char* text = reason.GetChars();
    answer = text != nullptr ? text : "";
  }
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTKNAVIsObjectAllowed(CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                          JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue parameter =
      JuxLib::CheckValue(*method, 1) ? JuxLib::GetParameterValue(*method, 1) : CJuxValue();
  const std::string text = ReadXmlParameterText(*transaction, parameter);
  JuxLib::CJuxDictionary question;
  std::string answer;
  HRESULT hr = ReadQuestion(*transaction, text, question);
  if (SUCCEEDED(hr)) hr = CheckQuestion(*transaction, question, answer);
  if (FAILED(hr)) {
    JuxLib::SetParameter(*method, 2, *JuxRef_String(), CJuxValue());
    return hr;
  }
  JuxLib::SetParameter(*method, 2, *JuxRef_String(), JuxLib::CJuxString::FromCStr(answer.c_str()));
  return S_OK;
}
