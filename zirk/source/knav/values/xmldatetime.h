// CXMLDateTime ("RIDUZI.XMLDateTime"): a date-time value as text, as a
// date input with its calendar button beside a time input, read back from
// the two posted texts, and as the group header of a list grouped by it.
// The calendar popup's requests (day and month names, the holidays and
// non-working weekdays of the calendar that applies, the quick-selection
// menu) are answered here too. Texts show the stored fields as they are: no
// time-zone arithmetic, and values read back have zone 0.
#pragma once

#include "framework/controlclasses.h"
#include "query/genqueryvalue.h"

#include <cstdint>
#include <string>

class CXMLDateTime : public CXMLDateTimeBase, public IGenQueryValue {
 public:
  // Flag-word bit: the value is posted as one text.
  static constexpr std::uint64_t kFlagTextMode = 1ull << 45;

  // The framework's binding; date-only and the default time from a
  // date-time definition; layout word 4 (+2 multiple) + 0x40. The binding's
  // status, or the default time's when the definition has one.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // The date and time as one ViewString; nothing for no date-time. S_OK.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted date and time (sub-values "1" and "2"; in text mode the one
  // text) into `result` (null: into `value`). Both empty give the blank
  // value. Texts that are no date, no time, or no date-time together (a
  // time without a date) are refused (JUX.1.1.1.1058) and retained, the
  // value untouched; a read that succeeds forgets the retained texts.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* result, const char* field_name) override;
  // On a search form: the posted operator ("1", "1" to "7") and dates and
  // times ("2_1", "2_2", "3_1", "3_2") as one condition; a date without a
  // time searches the whole day («($ >= D 00:00:00 AND $ <= D 23:59:59)»).
  // A date or time that does not read is refused (JUX.1.1.1.1058), `query`
  // as it was.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // S_FALSE: the framework's answer.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;
  // The header of groups[first] in the group code's format.
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                    const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                    std::uint32_t last, std::int32_t mode,
                                    JuxLib::CJuxValue* text) override;
  // "IV_CALINFO", "IV_CALHOLIDAYINFO", "IV_CALMENU", else the operator
  // requests of a search field.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;
  // Nothing to do; S_OK.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;
  // The search field's input: the edit writer in query mode, the bounds
  // dropping midnight and the end of day.
  HRESULT GenQueryValue(const JuxLib::CJuxValue& value, std::int32_t lower_bound,
                        std::int32_t upper_bound) override;

  // EditDateTime with its EditTime; the first failure (every element opened
  // is closed also then).
  [[nodiscard]] HRESULT WriteDateTimeEdit(const JuxLib::CJuxValue& value, bool query,
                                          bool drop_midnight, bool drop_end_of_day);
  // The date, and the time of day, in the user's format; empty for no
  // date-time.
  std::string FormatDatePart(const JuxLib::CJuxValue& value);
  std::string FormatTimePart(const JuxLib::CJuxValue& value);
  // The calendar of the shown object (or the user) from the kernel action
  // JUX.1.1.1.19610; the action's result, S_OK and none where the model has
  // no such action.
  [[nodiscard]] HRESULT GetHolidayCalendar(JuxLib::CJuxValue* calendar);
  bool GetDateOnlyOption();
  bool GetOmitSecondsOption();

  // The calendar popup's answers; the first failure (elements opened are
  // closed also then).
  [[nodiscard]] HRESULT WriteCalendarInfo();
  [[nodiscard]] HRESULT WriteHolidayInfo();
  [[nodiscard]] HRESULT WriteCalendarMenu();

 protected:
  ~CXMLDateTime() override = default;

 private:
  // Writes a non-empty text as one ViewString.
  [[nodiscard]] HRESULT WriteViewString(const std::string& text);
  [[nodiscard]] HRESULT ReadPostedText(const char* posted, JuxLib::CJuxValue* out);
  [[nodiscard]] HRESULT ReadPostedFields(JuxLib::CJuxValue* out);
};
