/*
 * Turns numbers into display text or edit inputs, and posted text back into numbers. The base
 * class does the work common to the number kinds and asks the subclass for the text, the width and
 * the parsing. ParseText and FormatValueAs share the context's retained inputs under one key made
 * from the attribute definition: a refused text stored by the first is shown by the second.
 * ReadQuery sends search bounds through the same ParseText, so a bad bound can be retained too.
 */
#include "values/uitextnumeric.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "query/numberqueryreader.h"
#include "values/inputelement.h"
#include "values/numbertext.h"
#include "values/retainedinput.h"
#include "wytgui/cleanstr.h"
#include "wytgui/numbers.h"
#include "wytgui/setup.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

constexpr std::int32_t kMostIntegerDigits = 20;

// A zero thousands character means the user's numbers are not grouped.
bool UsesGrouping() { return WytGuiBase::Setup::GetThousand() != 0; }

}  // namespace

HRESULT UITextNumeric::FormatValue(const CJuxValue& value) {
  return FormatValueAs(value, context_.IsEditState());
}

HRESULT UITextNumeric::FormatValueAs(const CJuxValue& value, bool edit) {
  // No value becomes an empty text, which writes nothing in view mode but still produces an input
  // in edit mode.
  std::string text = TextOf(value).value_or("");
  if (!edit) {
    return text.empty() ? S_OK : WriteTextElement(Element::kViewNumber, text.c_str());
  }
  // A retained text takes the place of the value's own, so the user sees the refused "12x" again
  // and can correct it. View mode has returned by now and shows only the real value.
  if (HasRetainedInputs(context_)) {
    const CJuxString retained = GetRetainedInput(context_, NumberInputKey(attribute_definition_));
    if (JuxLib::HasValue(retained)) text = CJuxString::GetChars(retained);
  }
  const std::int32_t width = InputWidth();
  return WriteInputElement(context_, writer_, Element::kEditNumber, text.c_str(), {width, width},
                           nullptr);
}

HRESULT UITextNumeric::ReadQuery(std::int32_t kind, const char* posted, const char* current,
                                 WytGuiBase::AnsiStr& out, const char* name) {
  // Names and texts are paired by index. Entry "2" fills the first bound and "3" the second, and
  // other names are skipped. The first bound that cannot be read ends the loop with its error.
  const auto read_bounds = [this](QueryCondition& cond) {
    JuxLib::CJuxValueArray texts;
    JuxLib::CJuxValueArray names;
    if (const HRESULT hr = context_.ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
      const std::string_view entry = JuxLib::CJuxString::GetWordChars(names[i]);
      CJuxValue* bound = entry == "2" ? &cond.value1 : entry == "3" ? &cond.value2 : nullptr;
      if (bound == nullptr) continue;
      if (const HRESULT hr = ParseText(JuxLib::CJuxString::GetChars(texts[i]), bound); FAILED(hr)) {
        return hr;
      }
    }
    return S_OK;
  };
  return ReadNumberQuery(kind, posted, current, name, read_bounds, out);
}

HRESULT UITextNumeric::ParseText(const char* text, CJuxValue* out) {
  const std::string key = NumberInputKey(attribute_definition_);
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = CJuxValue();
    // An empty post also ends an earlier refusal. A failed removal is only dropped, because the
    // value itself has been read.
    DropResult("forgetting a retained number", RemoveRetainedInput(context_, key));
    return S_OK;
  }
  const HRESULT hr = Read(text, out);
  if (SUCCEEDED(hr)) {
    // Without this, an older refused text would cover the newly accepted number at the next edit
    // formatting.
    DropResult("forgetting a retained number", RemoveRetainedInput(context_, key));
  } else if (!context_.IsReadOnly()) {
    // Without a view store the text is lost, and the error still stands.
    DropResult("retaining a posted number", SetRetainedInput(context_, key, text));
  }
  return hr;
}

UITextInteger::UITextInteger(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                             const CJuxValue& attribute_definition, bool is_signed,
                             std::int32_t digits, bool digit_grouping)
    : UITextNumeric(context, writer, attribute_definition, is_signed),
      digits_(digits > 0 ? digits : kMostIntegerDigits),
      digit_grouping_(digit_grouping) {}

// Ten signed digits with grouping give 10 + 1 + 9 / 3 = 14 characters.
std::int32_t UITextInteger::InputWidth() const {
  std::int32_t width = std::min(digits_, kMostIntegerDigits) + (is_signed_ ? 1 : 0);
  if (digit_grouping_) width += (digits_ - 1) / 3;
  return width;
}

std::optional<std::string> UITextInteger::TextOf(const CJuxValue& value) const {
  if (JuxLib::IsNullValue(value)) return std::nullopt;
  const std::int64_t number = value.ToInteger();
  if (digit_grouping_) {
    return WytGuiBase::CleanStr(WytGuiBase::Number2Str(WytGuiBase::Number(number), 0));
  }
  // Digits and a sign have no blanks to clean.
  if (is_signed_) return WytGuiBase::Hyper2Str(number);
  // The 64 bits are reread as unsigned, so a stored -1 prints as 18446744073709551615.
  return WytGuiBase::UHyper2Str(static_cast<std::uint64_t>(number));
}

HRESULT UITextInteger::Read(const char* text, CJuxValue* out) const {
  return ParseIntegerText(text, out, is_signed_, digits_, digit_grouping_);
}

UITextFloat::UITextFloat(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                         const CJuxValue& attribute_definition, bool is_signed, std::int32_t digits,
                         std::int32_t decimals, std::int32_t most_digits,
                         std::int32_t most_decimals)
    : UITextNumeric(context, writer, attribute_definition, is_signed),
      digits_(digits),
      decimals_(decimals),
      most_digits_(most_digits),
      most_decimals_(most_decimals) {}

// Ten digits, two decimals, signed and grouped give 10 + 2 + 1 + 1 + 3 = 17 characters. Grouping
// is counted only for the digits before the decimal character.
std::int32_t UITextFloat::InputWidth() const {
  const std::int32_t before = std::min(digits_, most_digits_);
  std::int32_t width = before + std::min(decimals_, most_decimals_) + 1 + (is_signed_ ? 1 : 0);
  if (UsesGrouping()) width += (before - 1) / 3;
  return width;
}

std::optional<std::string> UITextFloat::TextOf(const CJuxValue& value) const {
  if (JuxLib::IsNullValue(value)) return std::nullopt;
  return WytGuiBase::CleanStr(WytGuiBase::Double2Str(value.ToDouble(), decimals_));
}

HRESULT UITextFloat::Read(const char* text, CJuxValue* out) const {
  return ParseFloatText(text, out, is_signed_, digits_, decimals_);
}

std::optional<std::string> UITextNumber::TextOf(const CJuxValue& value) const {
  // Goes through text and not through a double, which would round a number of 24 digits. A value
  // that converts to no valid number counts as no value.
  const WytGuiBase::Number number(CJuxString::ConvertToString(value));
  if (!number.IsValid()) return std::nullopt;
  return WytGuiBase::CleanStr(WytGuiBase::Number2Str(number, decimals_));
}

HRESULT UITextNumber::Read(const char* text, CJuxValue* out) const {
  return ParseNumberText(text, out, is_signed_, digits_, decimals_);
}
