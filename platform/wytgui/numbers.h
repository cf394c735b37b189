// Decimal number texts. The readers take an optional sign and decimal digits
// from the start of the text (leading blanks skipped) and stop at the first
// byte that is not part of the number; they answer 0 when a number was read
// and fits, and write the value and, when asked, the stop offset. A lone
// sign, no digits, more digits than allowed or an overflow answer -1 and
// leave the value untouched. Integer texts are plain digits; floating-point
// and decimal numbers use the separators of the thread's Setup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

// A decimal number of any size held as text: an optional "-", digits without
// leading zeros, and optionally "." and digits without trailing zeros. The
// default one is not valid (no number).
class Number {
 public:
  Number() = default;
  explicit Number(std::int64_t value);
  // Takes any plain decimal text ("-0012.50"); an invalid text gives an invalid Number.
  explicit Number(std::string_view text);

  bool IsValid() const { return !text_.empty(); }
  const std::string& GetText() const { return text_; }

  friend bool operator==(const Number&, const Number&) = default;

 private:
  std::string text_;
};

// Signed (or, without `isSigned`, unsigned) 64-bit; at most `maxDigits` digits.
int Str2Hyper(std::string_view text, std::int64_t& value, bool is_signed = true,
              int max_digits = 20, std::size_t* stop = nullptr);
int Str2UHyper(std::string_view text, std::uint64_t& value, int max_digits = 20,
               std::size_t* stop = nullptr);
// Signed 32-bit.
int Str2Long(std::string_view text, std::int32_t& value, std::size_t* stop = nullptr);
int Str2Int(std::string_view text, int& value, std::size_t* stop = nullptr);
// Unsigned 32-bit, at most 10 digits.
int Str2UInt(std::string_view text, std::uint32_t& value, std::size_t* stop = nullptr);

// Digits, then optionally the decimal separator and fraction digits; at most
// `maxDigits` before and `maxDecimals` after the separator.
int Str2Double(std::string_view text, double& value, bool is_signed = true, int max_digits = 15,
               int max_decimals = 15, std::size_t* stop = nullptr);
// As Str2Double, and thousand separators may stand between the integer digits.
int Str2Number(std::string_view text, Number& value, bool is_signed, int max_digits,
               int max_decimals, std::size_t* stop = nullptr);

std::string Hyper2Str(std::int64_t value);
std::string UHyper2Str(std::uint64_t value);
std::string Long2Str(std::int32_t value);
std::string Int2Str(int value);
std::string UInt2Str(std::uint32_t value);

// `decimals` fraction digits (rounded) after the decimal separator; no grouping.
std::string Double2Str(double value, int decimals);
// `decimals` fraction digits (rounded half away from zero) after the decimal
// separator, the integer digits grouped by the thousand separator. The empty
// text for an invalid number.
std::string Number2Str(const Number& value, int decimals);

}  // namespace WytGuiBase
