// The client plug-in configuration and language strings, as a page-data
// document, unless the client's copy is current.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "usecases/documentparameter.h"
#include "usecases/libraryusecases.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using Portal = CmGen::OVTDRELL_1_1001_Portal;

namespace {

// One element per entry of `entries`: its name and its value as text, and
// for configuration values the base-URL switch, always false.
void WriteEntries(const Portal& document, std::uint8_t element, const CJuxDictionary& entries,
                  bool configuration) {
  // The same for each entry, so it is built once; it is written only when `configuration` is set.
  const ElementValue no = ElementValue::Boolean(false);
  for (std::uint32_t i = 0; i < entries.GetEntryCount(); ++i) {
    const std::string key = entries.GetEntryKey(i).GetChars();
    const std::string value =
        JuxLib::CJuxString::GetChars(entries.GetEntryValue(key.c_str()).Scalar());
    const ElementValue key_value = ElementValue::FromText(key);
    const ElementValue value_value = ElementValue::FromText(value);
    // Writing fails only when the buffer does, which serialising reports.
    const HRESULT written = configuration
                                ? document.WriteElement(element, nullptr,
                                                        {{Portal::Attribute::kKey, key_value},
                                                         {Portal::Attribute::kValue, value_value},
                                                         {Portal::Attribute::kSetbaseurl, no}})
                                : document.WriteElement(element, nullptr,
                                                        {{Portal::Attribute::kKey, key_value},
                                                         {Portal::Attribute::kValue, value_value}});
    DropResult("plug-in information: an entry", written);
    // Each entry's element is closed before the next one opens. Left open, the next entry would
    // become its child instead of its sibling, and the caller could no longer reach the enclosing
    // element at the end.
    DropResult("plug-in information: closing an entry", CmGen::CloseSchemaElement(document));
  }
}

}  // namespace

// Parameter 1 is the key of the copy the client holds, parameter 2 takes the document. The
// configuration's own "key" entry is compared with the client's key; when they differ, the root
// element gets that key, the configuration entries, the language strings and the encoded
// configuration as an attribute.
OVT_EXPORT HRESULT OVTKNAVGetPluginInfo(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CRpcCtx<Portal> document;
  const std::string client_key =
      JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(*method, 1, *JuxRef_String()));
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue configuration;
  CJuxValue encoded;
  // Starts as an empty dictionary, so if the call leaves it alone there are no entries to write as
  // language strings.
  CJuxValue strings = JuxLib::CJuxRuntime::CreateDictionary();
  // A failed call leaves its outputs blank; the document shows what there is.
  DropResult("plug-in information: the kernel's answer",
             ObjectCallAction_PluginInformation(user, *transaction, configuration, encoded, strings,
                                                CJuxValue()));
  const CJuxDictionary config = CJuxDictionary::FromValue(configuration.Scalar());
  // Without a configuration the key is empty. A client that sends "k1" then still gets a document,
  // with an empty key and no configuration values, while a client that sends no key counts as
  // current.
  const std::string key =
      JuxLib::HasValue(config)
          ? std::string(JuxLib::CJuxString::GetChars(config.GetEntryValue("key").Scalar()))
          : std::string();
  // A current copy gets no document: serialising the empty tree fails.
  if (key != client_key) {
    const ElementValue key_value = ElementValue::FromText(key);
    DropResult("plug-in information: the document",
               document.WriteElement(Portal::Element::kPluginInfo, nullptr,
                                     {{Portal::Attribute::kKey, key_value}}));
    if (JuxLib::HasValue(config)) {
      WriteEntries(document, Portal::Element::kConfigValue, config, true);
    }
    // The language strings do not depend on the configuration: they are written even when it is
    // blank, as long as the keys differ.
    const CJuxDictionary language = CJuxDictionary::FromValue(strings.Scalar());
    if (JuxLib::HasValue(language)) {
      WriteEntries(document, Portal::Element::kLangString, language, false);
    }
    // The encoded configuration needs a second call that turns it into text for the client; an
    // empty result leaves the attribute out.
    CJuxValue tp_config;
    DropResult("plug-in information: the encoded configuration",
               ObjectCallAction_EncodeClientText(user, *transaction, encoded, tp_config,
                                                 CJuxValue(), CJuxValue()));
    const std::string tp_text = JuxLib::CJuxString::GetChars(tp_config.Scalar());
    if (!tp_text.empty()) {
      // The root element is still the open one here, because WriteEntries closes every element it
      // opens. The attribute has to be set before the root is closed below.
      DropResult("plug-in information: the configuration attribute",
                 document.GetElementStack()->SetAttribute(Portal::Attribute::kTpconfigvalue,
                                                          ElementValue::Text(tp_text.c_str())));
    }
    DropResult("plug-in information: closing the document", CmGen::CloseSchemaElement(document));
  }
  // This status alone becomes the result of the call; the results of the steps above go to
  // DropResult and do not stop the work.
  return SetDocumentParameter(document, *method, 2);
}
