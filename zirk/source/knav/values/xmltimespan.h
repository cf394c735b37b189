// CXMLTimeSpan ("RIDUZI.XMLTimeSpan"): an integer of seconds shown as a
// duration of days, hours, minutes and seconds, each unit with its label
// (timespansplit.h says how omitted units fold), and the posted unit
// fields read back, one per call, into a number of seconds again.
#pragma once

#include "framework/controlclasses.h"
#include "query/genqueryvalue.h"
#include "values/timespansplit.h"

#include <cstdint>

class CXMLTimeSpan : public CXMLTimeSpanBase, public IGenQueryValue {
 public:
  // Flag-word bit: a view shows inputs too (the time stamp's as well).
  static constexpr std::uint64_t kFlagViewAsInput = 2;

  // The layout word of a value control: 4, and 2 for a multiple attribute.
  static std::uint32_t ValueLayoutWord(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& definition);

  // The framework's binding, then the value layout word; the binding's
  // status.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // One unit field "0" (days), "1" (hours), "2" (minutes) or "3" (seconds)
  // over the span read so far (`value`) into `result` (null: into
  // `value`). Days start the sum afresh, as does the first shown unit after
  // omitted ones; an empty field adds nothing (blank when it starts the
  // sum). A text that is no unsigned number is refused (JUX.1.1.1.1058),
  // retained, the result untouched.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* result, const char* field_name) override;
  // On a search form: the current condition read back, then the posted
  // operator list (`field_name` "1") or the unit fields of the bounds
  // ("2_0" to "2_3", "3_0" to "3_3"; a unit other than 0 to 3 counts as the
  // one before) summed in seconds; query/numberconditionbuilder.h. A unit
  // text that is no number is refused (JUX.1.1.1.1058), `query` as it was.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // The search field's operator requests.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;
  // The search field's input: the TimeSpan element.
  HRESULT GenQueryValue(const JuxLib::CJuxValue& value, std::int32_t lower_bound,
                        std::int32_t upper_bound) override;
  // Nothing to do; S_OK.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;

  // The TimeSpan element of `value`, inputs in edit mode; the first failure
  // (the element is closed also then).
  [[nodiscard]] HRESULT WriteTimeSpan(const JuxLib::CJuxValue& value);
  TimeSpanOmissions GetOmissions();

 protected:
  ~CXMLTimeSpan() override = default;
};
