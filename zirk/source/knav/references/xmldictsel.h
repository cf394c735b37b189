// CXMLDictSel ("RIDUZI.XMLDictSel"): an aggregate attribute whose value is
// one entry of a kernel dictionary, an aggregate of key and text (the
// first two properties of its type). The field is an EditEnum of the key
// and text; its request answers the dictionary's entries as an option
// list, and the post turns the chosen key back into key and text.
//
// "Source" names the dictionary: an attribute definition (of the shown
// object; a control line gives its address), the name of a variable of the view scope (scope
// dictionary 2, else 3), or, absent, the field's value hint.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLDictSel : public CXMLDictSelBase {
 public:
  // The framework's binding, then the type's key and text properties and
  // its sort mode.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // The entry's text read-only.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // EditEnum with intvalue (the key), defaultstr (the text) and changeop.
  // S_OK.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted key with the dictionary's text into the aggregate (a new one
  // for no value); an empty post leaves it. A key the dictionary does not
  // hold is kept with a blank text; a key longer than a dictionary key
  // may be is refused, nothing stored.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // Every request: the dictionary's entries as an OptionList, ordered by
  // text (JUX.1.1.1.3937) unless the sort mode is 0; one empty Option when
  // there are none.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The dictionary "Source" names; blank when it names none. S_OK.
  [[nodiscard]] HRESULT GetSourceDictionary(JuxLib::CJuxDictionary* dictionary);
  // The key and text of an entry aggregate, as strings; blank for none.
  void GetEntryKeyAndText(const JuxLib::CJuxValue& entry, JuxLib::CJuxValue* key,
                          JuxLib::CJuxValue* text);

 protected:
  ~CXMLDictSel() override = default;
};
