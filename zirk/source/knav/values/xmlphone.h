// CXMLPhone ("RIDUZI.XMLPhone"): a phone number held as a string. The input
// shows it split into country code, area code and local number; the three
// posted parts are composed into the stored text again: "+<country> ",
// "(<area>) " and the local number, each part only when it has content.
#pragma once

#include "framework/controlclasses.h"

class CXMLPhone : public CXMLPhoneBase {
 public:
  // As the time span's binding: the framework's, then the value layout word.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // The whole text in "value1"; S_OK.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The three parts in "value1" to "value3"; S_OK.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted parts (control names "1", "2", "3"; another name is ignored,
  // the last of a name counts) composed into `result` (null: into `value`).
  // Posted parts that cannot be read return that failure, the value
  // untouched.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* result, const char* field_name) override;
  // On a search form: the posted parts composed as posted into one number,
  // searched with LIKE when it holds a wildcard (* % ? _), else with "=";
  // `query` as it was when no part is posted. Always S_OK.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;

  // The text of `value` split: the country code after a "+" up to a blank
  // or "(", the area code between "(" and ")" (the whole rest without a
  // ")"), the rest cleaned as the local number. S_OK.
  virtual HRESULT SplitPhoneNumber(const JuxLib::CJuxValue& value, JuxLib::CJuxString* country,
                                   JuxLib::CJuxString* area, JuxLib::CJuxString* local);
  // The stored text of the three parts; unless `keep`, country and area are
  // reduced to their digits. The blank value when no part has content. S_OK.
  virtual HRESULT ComposePhoneNumber(const JuxLib::CJuxValue& country,
                                     const JuxLib::CJuxValue& area, const JuxLib::CJuxValue& local,
                                     JuxLib::CJuxValue* result, bool keep);

 protected:
  ~CXMLPhone() override = default;

 private:
  [[nodiscard]] HRESULT WritePhone(bool edit, const char* first, const char* second,
                                   const char* third, const char* change);
};
