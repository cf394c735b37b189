// CXMLTimeStamp ("RIDUZI.XMLTimeStamp"): an integer of seconds after
// midnight shown as one time of day, and the posted time text read back; a
// text that does not read is kept and shown again in the input.
#pragma once

#include "framework/controlclasses.h"
#include "query/genqueryvalue.h"

class CXMLTimeStamp : public CXMLTimeStampBase, public IGenQueryValue {
 public:
  // The value layout word (CXMLTimeSpan::ValueLayoutWord) and the
  // definition, whose field keeps a refused text. S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted time over the hour, minute and second of `value` (when a
  // date-time) into `result` (null: into `value`): an empty text is the
  // blank value; a text that is no time is refused (JUX.1.1.1.1058) with
  // the result untouched and kept as the field's retained input, which a
  // text that reads (or an empty one) drops again.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* result, const char* field_name) override;
  // On a search form: the current condition read back, then the posted
  // operator list (`field_name` "1") or the times of day of the bounds
  // ("2" and "3", ReadTimeOfDay); query/numberconditionbuilder.h. A time
  // that does not read is refused, `query` as it was.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;
  HRESULT GenQueryValue(const JuxLib::CJuxValue& value, std::int32_t lower_bound,
                        std::int32_t upper_bound) override;

  // The TimeStamp element of `value`, an edited one showing the field's
  // retained input instead; the first failure (the element is closed also
  // then).
  [[nodiscard]] HRESULT WriteTimeStamp(const JuxLib::CJuxValue& value);

 protected:
  ~CXMLTimeStamp() override = default;

 private:
  JuxLib::CJuxValue attribute_definition_;
};
