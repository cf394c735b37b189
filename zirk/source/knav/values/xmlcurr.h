// CXMLCurr ("RIDUZI.XMLCurr"): a currency value, an aggregate of a currency
// (an enumeration of JUX.1.1.1.3608) and an amount, shown read-only or as a
// currency choice and an amount input, with the amount converted into the
// user's reference currency; read back from the posted inputs, compared and
// grouped in lists, and searched by ranges. Bound to a string attribute it
// shows the amount alone.
#pragma once

#include "framework/controlclasses.h"
#include "values/uitextnumeric.h"

#include <cstdint>
#include <string>

class CXMLCurr : public CXMLCurrBase {
 public:
  // Layout word values.
  static constexpr std::uint32_t kLayoutValue = 4;
  static constexpr std::uint32_t kLayoutMultiple = 2;
  static constexpr std::uint32_t kLayoutAmountOnly = 0x40;
  // Flag-word bit: the posted value is one "currency|amount" text.
  static constexpr std::uint64_t kFlagSingleText = 1ull << 45;

  // Reads the definition's type, digits and decimals and the currencies it
  // offers; keeps the definition without the framework's binding. S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  // Nothing for an unset or blank value; else as EditValue in view mode.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The currency and the amount (the user's default currency preselected
  // for an empty value), and the amount in the reference currency. The
  // first failure, with the elements opened before it closed.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted currency and amount into `value`: a text without an amount,
  // a currency that is no decimal number or an amount that is no number is
  // the kernel error JUX.1.1.1.1058 with `value` unchanged. `field_name` is
  // the sub-field's text.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // On a search form: the posted currency ("2_v"), operator ("1") and
  // amounts ("2", "3") as one condition (query/currencyconditionbuilder.h).
  // An entry without a name or of another name is reported ("currency parts
  // miss idtail", "currency parts have an unexpected idtail \"4\""); a
  // currency or amount that is no number is refused (JUX.1.1.1.1058);
  // `query` then as it was.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;

  // The key becomes the blank value (left as it is when it is one); S_OK.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;
  // The header of groups[first]: its currency and amount, in mode 100 the
  // first character; nothing for an index past the list.
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                    const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                    std::uint32_t last, std::int32_t mode,
                                    JuxLib::CJuxValue* text) override;
  // By the kernel's comparison action of currency values; when it has none,
  // fails or cannot compare, by the padded texts (an unset value first).
  std::int32_t CompareValues(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first,
                             const JuxLib::CJuxValue& second) override;
  // By the padded texts; mode 100 by their first character, case ignored.
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                             std::int32_t mode) override;
  // "IV_SHOWQR" (the range menu) and "CHANGEQR:<mode>" (the bounds' inputs).
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The text of a currency value: its currency's reference ("   " without
  // one), a blank and the amount; `padded` right-aligns the amount in the
  // width of the field's digits and decimals. Any other value's text.
  std::string GetCurrencyText(const JuxLib::CJuxValue& value, bool padded) const;

 protected:
  ~CXMLCurr() override = default;

 private:
  [[nodiscard]] HRESULT WriteCurrencyValue(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT WriteAmountOnly(const JuxLib::CJuxValue& value);
  // The choice of currencies, under the control name "v".
  [[nodiscard]] HRESULT WriteCurrencyChoice(const JuxLib::CJuxValue& currency);
  [[nodiscard]] HRESULT WriteAmountInput(const JuxLib::CJuxValue& amount);
  // The amount's number input: it shows again, and keeps, a posted text
  // that does not read.
  UITextNumber AmountInput();
  // ViewRefCurrency: the amount in `reference`, converted by the
  // configuration's method.
  [[nodiscard]] HRESULT WriteReferenceAmount(const JuxLib::CJuxValue& value,
                                             const JuxLib::CJuxValue& reference,
                                             const JuxLib::CJuxObject& configuration,
                                             bool omit_reference_text);
  std::int32_t CompareTexts(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                            std::int32_t mode) const;
  // The reference text of the currency item of `number`; "" for none.
  std::string CurrencyReference(std::int64_t number) const;
  std::int32_t Digits() const { return static_cast<std::int32_t>(digits.ToInteger()); }
  std::int32_t Decimals() const { return static_cast<std::int32_t>(decimals.ToInteger()); }
};
