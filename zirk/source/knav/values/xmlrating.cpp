/*
 * Shows a rating held as a fraction and reads it back from a form. ViewValue asks the context for
 * the kind of request: a text request gets the "n/5" text from GetDisplayValue, any other an
 * element with the unscaled rating. ReadValue parses the posted text as a float and caps it at 1.
 */
#include "values/xmlrating.h"

#include "framework/controltelemetry.h"
#include "framework/schemabasewriter.h"
#include "juxlib/valueconvert.h"
#include "values/uitextnumeric.h"
#include "values/uitextstringex.h"
#include "wytgui/numbers.h"
#include "wytgui/setup.h"

#include <cinttypes>
#include <cstdio>
#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using RatingAttribute = CmGen::OVTZIRK_1_1001_Rating::Attribute;
using RatingElement = CmGen::OVTZIRK_1_1001_Rating::Element;

namespace {

// A stored 1.0 is the full score, so 0.7 is shown as 3.5 of 5.
constexpr double kScoreScale = 5.0;

// A score is whole when its text as a float is that of its integer part.
bool IsWholeScore(double score) {
  char as_float[40];
  // Fifteen significant digits hide binary rounding noise: 3.0000000000000004 prints as "3" and
  // counts as whole, while 2.9 differs from its integer part "2".
  std::snprintf(as_float, sizeof as_float, "%.15g", score);
  return std::to_string(static_cast<std::int64_t>(score)) == as_float;
}

}  // namespace

HRESULT CXMLRating::GetDisplayValue(const CJuxValue* value, CJuxValue* shown) {
  if (shown == nullptr) return S_OK;
  *shown = CJuxValue();
  if (value == nullptr) return S_OK;
  const CJuxValue rating = value->Scalar();
  const auto type = rating.GetType();
  if (type != JuxLib::CJuxType::FLOAT && type != JuxLib::CJuxType::INTEGER) return S_OK;
  const double fraction = rating.ToDouble();
  // Written as a negation so that NaN is turned away together with zero and negative ratings.
  if (!(fraction > 0.0)) return S_OK;
  const double score = fraction * kScoreScale;
  // 0.8 scales to 4 and gives "4/5"; 0.7 scales to 3.5 and keeps one decimal.
  const std::string text = WytGuiBase::Double2Str(score, IsWholeScore(score) ? 0 : 1) + "/5";
  *shown = CJuxString::FromCStr(text.c_str());
  return S_OK;
}

HRESULT CXMLRating::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLRating");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  const CJuxValue rating = value != nullptr ? *value : CJuxValue();
  std::int32_t kind = 2;
  if (IContextService* context = ContextService()) {
    DropResult("reading the request kind", context->GetRequestKind(&kind));
  }
  if (kind == kTextRequestKind) {
    CJuxValue shown;
    DropResult("forming the shown text", GetDisplayValue(&rating, &shown));
    // An unrated or zero value writes nothing at all in a text request.
    if (!JuxLib::HasValue(shown)) return S_OK;
    SchemaBaseWriter writer(*this);
    return UITextStringEx(*this, writer, UITextStringEx::kDefaultMaxLength, nullptr)
        .FormatValue(shown);
  }
  // The attribute carries the stored fraction, not the score out of five.
  const std::string score =
      JuxLib::IsNullValue(rating.Scalar()) ? std::string() : CJuxString::ConvertToString(rating);
  if (const HRESULT hr = WriteElement(RatingElement::kRating, nullptr,
                                      {{RatingAttribute::kScore, ElementValue::FromText(score)},
                                       {RatingAttribute::kIsedit, ElementValue::Boolean(false)}});
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLRating::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLRating");
  std::string text = posted != nullptr ? posted : "";
  const char comma = WytGuiBase::Setup::GetComma();
  for (char& c : text) {
    // Points are replaced by the configured comma before parsing, so "0.5" becomes "0,5" where
    // that is a comma.
    if (c == '.') c = comma;
  }
  SchemaBaseWriter writer(*this);
  UITextFloat reader(*this, writer, attribute_definition, false, 1, 2);
  CJuxValue parsed;
  const HRESULT hr = reader.ParseText(text.c_str(), &parsed);
  // Empty or unreadable input returns here with the parser's result, and the caller's value stays
  // as it was.
  if (FAILED(hr) || !JuxLib::HasValue(parsed)) return hr;
  // A posted 3 is stored as 1.0, which keeps the shown score at five or below.
  if (parsed.ToDouble() > 1.0) JuxLib::StoreFloat(parsed, 1.0);
  *value = parsed;
  return hr;
}

HRESULT CXMLRating::HandleRequest(const JuxLib::CJuxDictionary*, const CJuxValue*, std::uint8_t*) {
  return S_OK;
}
