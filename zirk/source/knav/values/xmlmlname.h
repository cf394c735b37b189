// CXMLMLName ("RIDUZI.XMLMLName"): a multilingual name, a list of entries
// each pairing a language with a text. In single-language mode the text
// that best fits the user's language is shown and edited as a string; in
// multilingual mode every entry shows with its language, each language
// offered gets an input row, a row adds a further language, and the posted
// rows become the entries. Names compare and group by the best-fitting
// text.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>
#include <string>

class CXMLMLName : public CXMLMLNameBase {
 public:
  // The most languages a fallback chain is followed through.
  static constexpr std::uint32_t kMostFallbacks = 64;

  // Keeps the definition and the entries' text length. S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // Decides the mode for the next page (DecideInputMode).
  [[nodiscard]] HRESULT EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) override;
  // 4, and 1 more in multilingual mode.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;

  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted text of the user's language, or the posted rows, into
  // `value`; rows of no known language, without text or of a language
  // taken already are dropped.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // On a search form: the posted operator and text, at most 254
  // characters, as the condition over "$.JUXSYSTEM@1.1:langstring".
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  std::int32_t CompareValues(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first,
                             const JuxLib::CJuxValue& second) override;
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                             std::int32_t mode) override;
  // "ADD" is handled by the page (the flag set, nothing written); any other
  // verb is a search field's operator request.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The user's language and the languages standing in for it, nearest
  // first; looked up again with `force` or when none is known. A chain that
  // comes back to a language in it ends there.
  void RefreshUserLanguage(bool force);

 protected:
  ~CXMLMLName() override = default;

 private:
  // The mode: "multlanginp", else the user's setting.
  void DecideInputMode();
  [[nodiscard]] HRESULT WriteMultilingualValue(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT WriteEditRows(const JuxLib::CJuxValueArray& entries);
  [[nodiscard]] HRESULT WriteAddRow(const JuxLib::CJuxValueArray& addable);
  // The entries reordered to the offered languages, each offered one with
  // a row.
  JuxLib::CJuxValueArray OfferedRows(const JuxLib::CJuxValueArray& entries,
                                     const JuxLib::CJuxValueArray& offered);
  JuxLib::CJuxValueArray OfferedLanguages();
  // The languages entries may be in (JuxTools::GetLocalObjects).
  JuxLib::CJuxValueArray KnownLanguages(const JuxLib::CJuxValue& owner);
  // The index of the best-fitting entry: 0 when none fits.
  std::uint32_t PreferredIndex(const JuxLib::CJuxValue& entries);
  std::string PreferredText(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT ReadSingleText(const char* text, JuxLib::CJuxValue* value);
  [[nodiscard]] HRESULT ReadRows(const JuxLib::CJuxValueArray& texts,
                                 const JuxLib::CJuxValueArray& names, JuxLib::CJuxValue* value);
  std::int32_t MaxLength() const;
};
