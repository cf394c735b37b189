/*
 * Asks the kernel's actions for an object's wording and turns their output into one text.
 * DisplayLines and OptionOutput wrap the two actions and turn a failure into "nothing", so the two
 * public functions return no error. They differ when there are no lines: GetObjectDisplayText then
 * gives an empty text, GetEnhancedObjectText goes on to the option text.
 */
#include "references/objectdisplaytext.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <optional>
#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The lines of the display-lines action joined by line feeds; none when it
// fails or answers no line.
std::optional<std::string> DisplayLines(const JuxLib::CJuxTransaction& transaction,
                                        const CJuxObject& object, const CJuxValue& attribute) {
  CJuxValue lines = JuxLib::CJuxValueArray();
  if (FAILED(ObjectCallAction_GetObjectDisplayLines(object, transaction, CJuxValue(), CJuxValue(),
                                                    attribute, CJuxValue(), lines))) {
    return std::nullopt;
  }
  const std::uint32_t count = lines.GetValueCount();
  if (count == 0) return std::nullopt;
  std::string joined;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The line feed is written even when the line itself is no string, so each line keeps its
    // place: "a", a number and "b" give "a", an empty line and "b".
    if (i > 0) joined += '\n';
    // An answer that is no array is itself the single line.
    const CJuxValue& line = lines.IsArray() ? JuxLib::CJuxValueArray::GetData(lines)[i] : lines;
    if (line.GetType() == JuxLib::CJuxType::STRING) joined += CJuxString::ToString(line);
  }
  return joined;
}

// The option-text action's output; unset when it fails.
CJuxValue OptionOutput(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                       const CJuxValue& attribute) {
  CJuxValue text;
  if (FAILED(ObjectCallAction_GetObjectOptionText(object, transaction, CJuxValue(), CJuxValue(),
                                                  attribute, CJuxValue(), text))) {
    return {};
  }
  return text;
}

// The blank before the reference is added even when the option text is empty, so the reference
// "R1" alone gives " R1".
std::string OptionText(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                       const CJuxValue& attribute, const CJuxValue& reference) {
  std::string shown = CJuxString::ToString(OptionOutput(transaction, object, attribute));
  const std::string reference_text = CJuxString::ToString(reference);
  if (!reference_text.empty()) shown += " " + reference_text;
  return shown;
}

}  // namespace

CJuxValue GetObjectDisplayText(const std::int32_t* /*requester*/,
                               const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                               const CJuxValue& attribute, const CJuxValue& reference,
                               const CJuxValue& appearance) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown)) return {};
  const std::string text = appearance.ToInteger() == kMultiLineAppearance
                               ? DisplayLines(transaction, shown, attribute).value_or("")
                               : OptionText(transaction, shown, attribute, reference);
  return CJuxString::FromCStr(text.c_str());
}

// The name is stored first, so each early return already has a valid text to give back.
WytGuiBase::AnsiStr GetEnhancedObjectText(WytGuiBase::AnsiStr* text,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const CJuxValue& object, const CJuxValue& attribute,
                                          const WytGuiBase::AnsiStr& name, const CJuxValue& mode) {
  *text = name;
  const bool mode_set = JuxLib::HasValue(mode);
  // An unset mode counts as 1, the option text. A set mode of 3 ends at the test below with the
  // bare name.
  const std::int64_t number = mode_set ? mode.ToInteger() : 1;
  const CJuxObject shown = CJuxObject::FromValue(object);
  if ((number != 1 && number != kMultiLineAppearance) || !JuxLib::HasValue(shown)) return *text;
  if (number == kMultiLineAppearance) {
    // Mode 2 without lines does not return here but falls through, so the object still gets its
    // name and option text.
    if (const std::optional<std::string> lines = DisplayLines(transaction, shown, attribute)) {
      *text = WytGuiBase::AnsiStr(lines->c_str());
      return *text;
    }
  }
  const CJuxValue output = OptionOutput(transaction, shown, attribute);
  // An output can be tagged as an object and yet refer to none; it is treated like no output, and
  // the name stays without a trailing space.
  const bool empty_reference = output.GetTag() == JuxLib::JuxTag::kObject &&
                               !JuxLib::HasValue(CJuxObject::FromValue(output));
  if (JuxLib::HasValue(output) && !empty_reference) {
    // An output that is set but is no string adds only the space: "Bolt" becomes "Bolt ".
    const std::string extended =
        std::string(name.GetChars()) + " " +
        (output.GetType() == JuxLib::CJuxType::STRING ? CJuxString::ToString(output)
                                                      : std::string());
    *text = WytGuiBase::AnsiStr(extended.c_str());
  }
  return *text;
}
