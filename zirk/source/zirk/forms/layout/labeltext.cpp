/*
 * Turns one label piece into a change of the text list. A piece with "obj" is settled by that
 * object alone, so its own text and "lang" are not read; any other piece becomes one new entry.
 */
#include "forms/layout/labeltext.h"

#include "forms/languagebycode.h"
#include "forms/layout/layoutnodes.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "language/texts/componentreference.h"

#include <string>

HRESULT ReadLabelText(JuxLib::CJuxValueArray& languages, const JuxLib::CJuxTransaction& transaction,
                      const WytOssXml::CXmlNode& element, JuxLib::CJuxValueArray& texts) {
  const std::string object_text = GetXmlAttribute(element, "obj");
  if (!object_text.empty()) {
    const JuxLib::CJuxObject object = ResolveComponentReference(transaction, object_text);
    if (!JuxLib::HasValue(object)) return S_OK;
    return texts.Assign(object.GetAttribute(transaction, *JuxRef_objnames()),
                        JuxLib::CJuxType::AGGREGATE);
  }
  JuxLib::CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_LanguageString());
  const std::string code = GetXmlAttribute(element, "lang");
  HRESULT hr = S_OK;
  // Without a code the entry's language stays unset and the text is still added.
  if (!code.empty()) {
    hr = entry.SetAttributeValue(*JuxRef_language(),
                                 FindLanguageByCode(languages, transaction, code), 0);
  }
  if (SUCCEEDED(hr)) {
    hr = entry.SetAttributeValue(*JuxRef_langstring(),
                                 JuxLib::CJuxString::FromCStr(element.GetText().c_str()), 0);
  }
  // Appending comes last, so a failure while filling the entry leaves `texts` as it was.
  if (SUCCEEDED(hr)) hr = texts.Append(entry);
  return hr;
}
