/*
 * Turns the progress record of an object into one element and decides whether the page should ask
 * again. ViewValue picks the object, ReadRecord fills a ProgressTexts from its record, and the
 * element is then written from those texts and the control's options. The polling flag is set from
 * the record first and can afterwards only be cleared, by the stopped mark or by a negative
 * refresh time.
 */
#include "values/xmlprogress.h"

#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"
#include "wytgui/escape.h"

#include <optional>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using ProgressAttribute = CmGen::OVTZIRK_1_1001_SchemaProgress::Attribute;
using ProgressElement = CmGen::OVTZIRK_1_1001_SchemaProgress::Element;

namespace {

// Used when the option "RefreshTime" is not set.
constexpr std::int64_t kDefaultRefreshTime = 1000;

// What the record shows, as texts and numbers that outlive the writer's
// arguments.
struct ProgressTexts {
  // Optional, so that a count of 0 is written as a number while a missing record leaves the
  // attribute out.
  std::optional<std::int32_t> count;
  std::optional<std::int32_t> count_max;
  std::string count_format;
  std::string description;
  std::string object;
  std::string start;
  std::string end;
  std::string result;
  std::string info;
  bool polling = false;
};

// A pattern is stored as an object whose name holds the text. The result is empty when no such
// object is set, and the callers take that as having no pattern.
std::string PatternText(const CJuxTransaction& transaction, const CJuxValue& pattern_object) {
  const CJuxObject pattern = CJuxObject::FromValue(pattern_object.Scalar());
  if (!JuxLib::HasValue(pattern)) return {};
  return CJuxString::ToString(pattern.GetStr(transaction, *JuxRef_objnames()));
}

std::string ProgressDateText(const CJuxValue& date) {
  return JuxLib::IsNullValue(date.Scalar()) ? std::string() : CJuxString::ConvertToString(date);
}

void ReadRecord(const JuxLib::CJuxTransaction& transaction, const CJuxAggregate& record,
                ProgressTexts& texts) {
  // The end is read before the count because it decides which count is shown. A record with count
  // 3, maximum 10 and an end date shows 10, and the test for polling, 10 < 10, then fails as well.
  const CJuxValue end = record.GetAttribute(*JuxRef_progressend()).Scalar();
  const std::int64_t count_max = record.GetAttribute(*JuxRef_progresscountmax()).ToInteger();
  const std::int64_t count =
      JuxLib::HasValue(end) ? count_max : record.GetAttribute(*JuxRef_progresscount()).ToInteger();
  texts.start = ProgressDateText(record.GetAttribute(*JuxRef_progressstart()));
  texts.end = ProgressDateText(end);
  const std::string count_pattern =
      PatternText(transaction, record.GetAttribute(*JuxRef_progresscountpattern()));
  // The formatted count exists only with a pattern: "%s done" with 10 of 10 gives "10 / 10 done".
  // Otherwise the text stays empty and just the two numbers are written.
  if (!count_pattern.empty()) {
    texts.count_format = FillProgressPattern(
        count_pattern, std::to_string(count) + " / " + std::to_string(count_max));
  }
  texts.description =
      CJuxString::ToString(record.GetAttribute(*JuxRef_progressdescription()).Scalar());
  texts.count = static_cast<std::int32_t>(count);
  texts.count_max = static_cast<std::int32_t>(count_max);
  const CJuxObject object =
      CJuxObject::FromValue(record.GetAttribute(*JuxRef_progressobject()).Scalar());
  if (JuxLib::HasValue(object)) {
    const std::string name = CJuxString::ToString(object.GetName(transaction));
    const std::string object_pattern =
        PatternText(transaction, record.GetAttribute(*JuxRef_progressobjectpattern()));
    // Without a pattern the object's bare name is shown.
    texts.object = object_pattern.empty() ? name : FillProgressPattern(object_pattern, name);
  }
  texts.result = CJuxString::ToString(record.GetAttribute(*JuxRef_progressresult()).Scalar());
  texts.info =
      JoinProgressLines(record.GetAttribute(*JuxRef_progressinfo()), CXMLProgress::kShownInfoLines);
  // A job counts as running while it is below its maximum. A record with both numbers 0 therefore
  // does not poll.
  texts.polling = count < count_max;
}

}  // namespace

std::string FillProgressPattern(std::string pattern, const std::string& text) {
  const std::size_t at = pattern.find("%s");
  // One replacement and no second search, so a "%s" inside the inserted text is not expanded
  // again.
  if (at != std::string::npos) pattern.replace(at, 2, text);
  return pattern;
}

std::string JoinProgressLines(const CJuxValue& lines, std::uint32_t count) {
  const std::uint32_t total = lines.GetValueCount();
  std::string joined;
  // The comparison keeps the unsigned subtraction from wrapping: 300 lines with a count of 120
  // start at index 180, while 50 lines start at 0.
  for (std::uint32_t i = total > count ? total - count : 0; i < total; ++i) {
    if (!joined.empty()) joined += "<br/>";
    // Each line is escaped before it is joined, so the separators remain markup and the content of
    // the lines does not.
    joined += WytGuiBase::EscapeHTML(CJuxString::ToString(JuxLib::GetListElement(lines, i)));
  }
  return joined;
}

HRESULT CXMLProgress::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLProgress");
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // A null pointer is treated like an empty value, and both lead to the current object on the next
  // line.
  CJuxObject object = CJuxObject::FromValue(value != nullptr ? value->Scalar() : CJuxValue());
  if (!JuxLib::HasValue(object)) object = CJuxObject::FromValue(GetCurrentObject().Scalar());
  ProgressTexts texts;
  // Having the attribute and having a record are separate questions. An object without the
  // attribute never polls, while one that has it but no record yet is a job still to begin, and
  // polls.
  if (JuxLib::HasValue(object) &&
      object.HasAttribute(transaction, *JuxRef_progress()).ToBoolean()) {
    const CJuxAggregate record =
        CJuxAggregate::FromValue(object.GetAttribute(transaction, *JuxRef_progress()).Scalar());
    if (JuxLib::HasValue(record)) {
      ReadRecord(transaction, record, texts);
    } else {
      texts.polling = true;
    }
    // Checked after the record, so that it overrides both a running count and a job that has not
    // begun.
    if (object.GetAttribute(transaction, *JuxRef_progressstopped()).ToBoolean()) {
      texts.polling = false;
    }
  }
  const std::int64_t refresh_time = GetIntegerOption(*this, "RefreshTime", kDefaultRefreshTime);
  // A negative time switches polling off and also leaves out the refresh attribute below; 0 is a
  // valid time and is written.
  if (refresh_time < 0) texts.polling = false;
  // An option that is off gives a default ElementValue and so no attribute, rather than one that
  // says false.
  const auto flag = [this](const char* name) {
    return GetBooleanOption(*this, name, false) ? ElementValue::Boolean(true) : ElementValue();
  };
  const auto number = [](std::optional<std::int32_t> n) {
    return n ? ElementValue::Int32(*n) : ElementValue();
  };
  if (const HRESULT hr = WriteElement(
          ProgressElement::kProgress, nullptr,
          {{ProgressAttribute::kCount, number(texts.count)},
           {ProgressAttribute::kCountmax, number(texts.count_max)},
           {ProgressAttribute::kCountfmt, ElementValue::FromText(texts.count_format)},
           {ProgressAttribute::kDescription, ElementValue::FromText(texts.description)},
           {ProgressAttribute::kObject, ElementValue::FromText(texts.object)},
           {ProgressAttribute::kStart, ElementValue::FromText(texts.start)},
           {ProgressAttribute::kEnd, ElementValue::FromText(texts.end)},
           {ProgressAttribute::kResult, ElementValue::FromText(texts.result)},
           {ProgressAttribute::kInfo, ElementValue::FromText(texts.info)},
           {ProgressAttribute::kUpdate,
            texts.polling ? ElementValue::Boolean(true) : ElementValue()},
           {ProgressAttribute::kRefreshtime,
            refresh_time < 0 ? ElementValue()
                             : ElementValue::Int32(static_cast<std::int32_t>(refresh_time))},
           {ProgressAttribute::kDosubmit, flag("DoSubmit")},
           {ProgressAttribute::kHidecounter, flag("HideCounter")},
           {ProgressAttribute::kHideprogressbar, flag("HideProgressbar")}});
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}
