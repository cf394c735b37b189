// CXMLStrList ("RIDUZI.XMLStrList"): a field whose input offers strings
// computed at run time, by the expression of the object that the option
// "Values" names or else by the engine's value hints. A string attribute
// holds the text picked (a selection, or with "Autocomplete" a text input
// with suggestions); any other attribute the position of the string in the
// list, from 0.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>
#include <string>

class CXMLStrList : public CXMLStrListBase {
 public:
  // The most suggestions an autocomplete input is offered.
  static constexpr std::uint32_t kMostSuggestions = 1000;

  // The framework's binding; free text for a string attribute, the layout
  // word 4 (6 for a multiple attribute).
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // The text: the value, or the string at its position. S_OK.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // EditString for free text, else EditEnum with the position. S_OK.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted text, or the posted position: one that is no decimal number
  // or names no string of the list is the kernel error JUX.1.1.1.1058 with
  // `value` unchanged; an empty text is the blank value.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // The OptionList of the strings, for the filter text after the command's
  // ":"; answers the context reset's result.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The strings, given `filter` (blank: none) for the expression's
  // "value"; `complete` as the expression sets its "iscomplete"; `object`
  // the expression's object (blank: the current object, handed back).
  [[nodiscard]] HRESULT GetListValues(JuxLib::CJuxValueArray* list, const JuxLib::CJuxValue& filter,
                                      JuxLib::CJuxValue* complete, JuxLib::CJuxValue* object);
  // The string at the value's position and that position; blank for a
  // position out of the list.
  void GetEntryText(std::string* text, const JuxLib::CJuxValue& value, JuxLib::CJuxValue* position);

  bool GetAutocompleteOption();
  bool GetWildcardSearchOption();

 protected:
  ~CXMLStrList() override = default;

 private:
  // The strings of the current object, with no filter.
  JuxLib::CJuxValueArray ListValues();
};
