// The number formatters: the text of an integer, float or decimal number,
// read-only as a ViewNumber or as an EditNumber input sized to the field's
// digits, and the posted text read back. A posted text that is no number
// is kept (the retained input, under NumberInputKey) and shown again in the
// input until the field's text is read back or posted empty.
//
//   UITextInteger number(context, writer, definition, true, 10, false);
//   HRESULT hr = number.FormatValue(value);
//   hr = number.ParseText("12x", &value);  // JUX.1.1.1.1058, "12x" retained
#pragma once

#include "com/hresult.h"
#include "framework/uitexttemplate.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <optional>
#include <string>

class UITextNumeric : public UITextTemplate {
 public:
  // Writes the value's text (view mode) or input (edit mode).
  [[nodiscard]] HRESULT FormatValue(const JuxLib::CJuxValue& value);
  // The posted text as the field's value; an empty text the blank value.
  // A text that is no number of the field is the kernel error
  // JUX.1.1.1.1058 with `out` unchanged.
  [[nodiscard]] HRESULT ParseText(const char* text, JuxLib::CJuxValue* out);
  // The condition of an integer (`kind` QS_INTEGER) or float (QS_FLOAT)
  // search field: the current condition read back, then the posted
  // operator list (`name` "1") or the posted bounds ("2" and "3") read
  // through ParseText; query/numberconditionbuilder.h. A failure is
  // returned with `out` as it was.
  [[nodiscard]] HRESULT ReadQuery(std::int32_t kind, const char* posted, const char* current,
                                  WytGuiBase::AnsiStr& out, const char* name);
  // FormatValue with the mode given instead of the context's edit mode.
  [[nodiscard]] HRESULT FormatValueAs(const JuxLib::CJuxValue& value, bool edit);

  // The input's width for the field's digits.
  virtual std::int32_t InputWidth() const = 0;

 protected:
  UITextNumeric(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                const JuxLib::CJuxValue& attribute_definition, bool is_signed)
      : UITextTemplate(context, writer),
        attribute_definition_(attribute_definition),
        is_signed_(is_signed) {}
  ~UITextNumeric() = default;

  // The value's text; none for no value.
  virtual std::optional<std::string> TextOf(const JuxLib::CJuxValue& value) const = 0;
  // Reads a text that is not empty.
  [[nodiscard]] virtual HRESULT Read(const char* text, JuxLib::CJuxValue* out) const = 0;

  JuxLib::CJuxValue attribute_definition_;
  bool is_signed_;
};

class UITextInteger final : public UITextNumeric {
 public:
  // `digits` not above 0 counts as the 20 a 64-bit number has.
  UITextInteger(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                const JuxLib::CJuxValue& attribute_definition, bool is_signed, std::int32_t digits,
                bool digit_grouping);
  // min(digits, 20), one more when signed, and room for the grouping
  // characters of all the digits when grouped.
  std::int32_t InputWidth() const override;

 private:
  std::optional<std::string> TextOf(const JuxLib::CJuxValue& value) const override;
  [[nodiscard]] HRESULT Read(const char* text, JuxLib::CJuxValue* out) const override;

  std::int32_t digits_;
  bool digit_grouping_;
};

// Floats and decimal numbers: digits before and decimals after the decimal
// character, each up to the number kind's limit.
class UITextFloat : public UITextNumeric {
 public:
  UITextFloat(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
              const JuxLib::CJuxValue& attribute_definition, bool is_signed, std::int32_t digits,
              std::int32_t decimals)
      : UITextFloat(context, writer, attribute_definition, is_signed, digits, decimals, 15, 15) {}
  // Both parts, the decimal character, the sign when signed, and the
  // grouping characters when the user's numbers are grouped.
  std::int32_t InputWidth() const override;

 protected:
  UITextFloat(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
              const JuxLib::CJuxValue& attribute_definition, bool is_signed, std::int32_t digits,
              std::int32_t decimals, std::int32_t most_digits, std::int32_t most_decimals);

  std::int32_t digits_;
  std::int32_t decimals_;

 private:
  std::optional<std::string> TextOf(const JuxLib::CJuxValue& value) const override;
  [[nodiscard]] HRESULT Read(const char* text, JuxLib::CJuxValue* out) const override;

  std::int32_t most_digits_;
  std::int32_t most_decimals_;
};

// A decimal number held as text, up to 24 digits and 14 decimals.
class UITextNumber final : public UITextFloat {
 public:
  UITextNumber(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
               const JuxLib::CJuxValue& attribute_definition, bool is_signed, std::int32_t digits,
               std::int32_t decimals)
      : UITextFloat(context, writer, attribute_definition, is_signed, digits, decimals, 24, 14) {}

 private:
  std::optional<std::string> TextOf(const JuxLib::CJuxValue& value) const override;
  [[nodiscard]] HRESULT Read(const char* text, JuxLib::CJuxValue* out) const override;
};
