// The generic field control on a recording site, over a small model with
// an attribute definition of every value kind: the site adds the view's
// store (the retained input lives there) and the item's context value 3
// (its column width).
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "pages/testdata/pagemodel.h"
#include "values/xmlbase.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace knav_testing {

// Lets field tests run a control against a site whose answers are plain public members that the
// test sets beforehand. The site answers two services itself and leaves the other queries to
// RecordingSite, from which the written XML is also read back. FieldModel commits the definitions
// and objects that controls are bound to, on top of PageModel, so its ids are of use only after
// Load has succeeded. BasicFieldTest ties both together: SetUp loads the model, Field or Bound
// sites and binds a control, Option changes its parameters, and Written returns the XML it
// produced.
class FieldSite : public RecordingSite, public IReadValuesServiceEx, public IClassAppService {
 public:
  // Posted sub-values as (name suffix, text) pairs; a failure to answer.
  std::vector<std::pair<std::string, std::string>> posted;
  // A failure code here makes ReadValuesEx return before it touches either array, so `posted` is
  // then ignored.
  HRESULT posted_result = S_OK;
  // The application mode of the running application.
  std::int32_t application_mode = 0;
  // Class applications by class (or aspect) and key address.
  std::map<std::pair<std::string, std::string>, JuxLib::CJuxValue> class_applications;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service == IReadValuesServiceEx::kIid || service == IClassAppService::kIid) {
      // Counted under the formatted GUID, so a test can check how often a control asked for the
      // service.
      ++queries[FormatGuid(service)];
      // The out pointer is untyped, so it must hold the address of exactly the interface asked
      // for; the two bases lie at different addresses within the object.
      if (service == IReadValuesServiceEx::kIid) {
        *ppv = static_cast<IReadValuesServiceEx*>(this);
      } else {
        *ppv = static_cast<IClassAppService*>(this);
      }
      // The caller gets a counted reference that it must release, as COM requires for an interface
      // returned through an out pointer.
      static_cast<IServiceProvider*>(this)->AddRef();
      return S_OK;
    }
    return RecordingSite::QueryService(service, riid, ppv);
  }
  HRESULT ReadValuesEx(JuxLib::CJuxValueArray* values, JuxLib::CJuxValueArray* names,
                       std::uint8_t) override {
    if (FAILED(posted_result)) return posted_result;
    // Names and texts are appended in step, so index i in one array belongs to index i in the
    // other. A pair {"_op", "3"} gives one entry in each. The arrays are not cleared first.
    for (const auto& [name, text] : posted) {
      EXPECT_EQ(S_OK, names->Append(JuxLib::CJuxString::FromCStr(name.c_str())));
      EXPECT_EQ(S_OK, values->Append(JuxLib::CJuxString::FromCStr(text.c_str())));
    }
    return S_OK;
  }
  HRESULT GetRequestValueNumber(std::int32_t* number) override {
    *number = application_mode;
    return S_OK;
  }
  HRESULT GetClassAppValue(const JuxLib::CJuxObject& class_object, const JuxLib::CJuxObject& key,
                           JuxLib::CJuxValue* value) override {
    // Both addresses form the key, so a test has to register a value under exactly the class and
    // key addresses the control will ask with.
    const auto found = class_applications.find(
        {class_object.GetAddress().GetChars(), key.GetAddress().GetChars()});
    if (found == class_applications.end()) {
      // A failed lookup is reported twice, as the status held in the value and as the return code,
      // so a caller that looks at only one of them still learns that there is no value.
      JuxLib::SetStatusValue(*value, OLE_E_BLANK);
      return OLE_E_BLANK;
    }
    *value = found->second;
    return S_OK;
  }
  HRESULT GetClassAppValueEx(const JuxLib::CJuxObject& class_object, const JuxLib::CJuxObject& key,
                             std::int32_t, JuxLib::CJuxValue* value) override {
    // The number argument is ignored, so both variants answer from the same map.
    return GetClassAppValue(class_object, key, value);
  }

  // When false, GetCustomDictionary fails with E_UNEXPECTED and leaves its out value untouched,
  // which plays a view without a store.
  bool offer_view_store = true;
  JuxLib::CJuxDictionary view_store = JuxLib::CJuxDictionary::Create();
  JuxLib::CJuxValue column_width;  // context value 3
  // To offer a width, a test must set this to S_OK as well as filling column_width. With the
  // default, value 3 returns the same code as an unknown id.
  HRESULT column_width_result = E_NOTIMPL;

  HRESULT GetCustomDictionary(JuxLib::CJuxValue* dictionary) override {
    if (!offer_view_store) return E_UNEXPECTED;
    *dictionary = view_store;
    return S_OK;
  }
  HRESULT GetProperty(std::int32_t id, JuxLib::CJuxValue* value) override {
    // Value 3 is the one id answered here. Its value is assigned even when column_width_result is
    // a failure, so the caller has to go by the code.
    if (id != 3) return E_NOTIMPL;
    *value = column_width;
    return column_width_result;
  }
};

// The kernel's code of a refused posted text (JUX.1.1.1.1058).
inline HRESULT RefusedCode() { return JuxLib::GetErrorCode(JuxLib::Meta::kErrInvalidValue); }

// The text of a value, empty for none.
inline std::string ValueText(const JuxLib::CJuxValue& value) {
  // The converted string must outlive the characters read from it.
  const JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(value);
  // The characters may be null when there is no text, and building a std::string from a null
  // pointer is undefined, hence the check below.
  const char* chars = JuxLib::CJuxString::GetChars(text);
  return chars != nullptr ? chars : "";
}

// A request or branch dictionary with its "sys_branchexpr".
inline JuxLib::CJuxDictionary CommandRequest(const char* expression) {
  JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  // EXPECT_EQ records a failure but does not leave the function, so the dictionary is returned
  // either way.
  EXPECT_EQ(S_OK,
            request.SetEntryValue("sys_branchexpr", JuxLib::CJuxString::FromCStr(expression)));
  return request;
}

// What `site` had written since the last call, as XML without the
// document's wrapper.
inline std::string WrittenElements(RecordingSite& site) {
  std::string text = site.Xml();
  // Everything up to and including the XML declaration is cut, then line feeds at both ends. For
  // example, "<?xml version=\"1.0\"?>\n<a/>\n" becomes "<a/>". Line feeds between elements stay,
  // so expected strings must contain them.
  const std::size_t start = text.find("?>");
  // The offset 2 skips the two characters of "?>". Text without a declaration is kept whole.
  if (start != std::string::npos) text = text.substr(start + 2);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  while (!text.empty() && text.front() == '\n') text.erase(0, 1);
  return text;
}

// The attribute definitions and objects of the field tests.
struct FieldModel {
  // The ids share the first number 610 and differ in the second, so a new definition needs a
  // second number not yet used in this list; the list is not in numeric order.
  static constexpr JuxLib::ObjectId kTitle = JuxLib::MakeId(610, 1);     // string, no digits
  static constexpr JuxLib::ObjectId kNote = JuxLib::MakeId(610, 2);      // string, 300
  static constexpr JuxLib::ObjectId kCode = JuxLib::MakeId(610, 3);      // string, 10
  static constexpr JuxLib::ObjectId kCount = JuxLib::MakeId(610, 4);     // integer, signed, 25
  static constexpr JuxLib::ObjectId kPages = JuxLib::MakeId(610, 5);     // integer, unsigned, 5
  static constexpr JuxLib::ObjectId kScore = JuxLib::MakeId(610, 6);     // float 20.20 unsigned
  static constexpr JuxLib::ObjectId kPrice = JuxLib::MakeId(610, 7);     // float 5.2 signed
  static constexpr JuxLib::ObjectId kApproved = JuxLib::MakeId(610, 8);  // boolean
  static constexpr JuxLib::ObjectId kState = JuxLib::MakeId(610, 9);     // enumeration
  static constexpr JuxLib::ObjectId kAuthor = JuxLib::MakeId(610, 10);   // object
  static constexpr JuxLib::ObjectId kWhen = JuxLib::MakeId(610, 11);     // date-time
  static constexpr JuxLib::ObjectId kFile = JuxLib::MakeId(610, 12);     // content
  static constexpr JuxLib::ObjectId kTags = JuxLib::MakeId(610, 13);     // strings, multiple
  static constexpr JuxLib::ObjectId kBig = JuxLib::MakeId(610, 14);      // integer, signed, 20
  static constexpr JuxLib::ObjectId kPhase = JuxLib::MakeId(610, 15);    // enumeration, 1 excluded
  static constexpr JuxLib::ObjectId kAuthors = JuxLib::MakeId(610, 17);  // objects, multiple
  static constexpr JuxLib::ObjectId kHeading = JuxLib::MakeId(610, 18);  // string, 40
  static constexpr JuxLib::ObjectId kWhens = JuxLib::MakeId(610, 16);    // date-times, multiple
  static constexpr JuxLib::ObjectId kStates = JuxLib::MakeId(610, 20);   // the enumeration type
  static constexpr JuxLib::ObjectId kPhases = JuxLib::MakeId(610, 21);   // the same, 1 excluded
  static constexpr JuxLib::ObjectId kAnna = JuxLib::MakeId(610, 30);
  static constexpr JuxLib::ObjectId kKeepers = JuxLib::MakeId(610, 34);  // may read vaults
  static constexpr JuxLib::ObjectId kVault = JuxLib::MakeId(610, 35);    // readable by keepers
  static constexpr JuxLib::ObjectId kVaultGrant = JuxLib::MakeId(610, 36);
  static constexpr JuxLib::ObjectId kSecret = JuxLib::MakeId(610, 31);      // not readable
  static constexpr JuxLib::ObjectId kPerson = JuxLib::MakeId(610, 32);      // class of both
  static constexpr JuxLib::ObjectId kNameless = JuxLib::MakeId(610, 33);    // no reference
  static constexpr JuxLib::ObjectId kMeeting = JuxLib::MakeId(610, 40);     // date-time, 08:30
  static constexpr JuxLib::ObjectId kBirthday = JuxLib::MakeId(610, 41);    // date only
  static constexpr JuxLib::ObjectId kPhone = JuxLib::MakeId(610, 42);       // string
  static constexpr JuxLib::ObjectId kPaperClass = JuxLib::MakeId(610, 43);  // author, authors
  static constexpr JuxLib::ObjectId kPaper = JuxLib::MakeId(610, 44);
  static constexpr JuxLib::ObjectId kAttachment = JuxLib::MakeId(610, 45);  // content aggregate

  static void Load() {
    PageModel::Load();
    // A failed ASSERT in PageModel::Load leaves only that function. Without this check the builder
    // would go on over a model that was not loaded.
    if (::testing::Test::HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("fieldmodel");
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kNote, "note", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kCode, "code", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kHeading, "heading", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kCount, "count", Meta::kIntegerAttribute, Meta::kIntegerType);
    b.Attribute(kPages, "pages", Meta::kIntegerAttribute, Meta::kIntegerType);
    b.Attribute(kScore, "score", Meta::kFloatAttribute, Meta::kFloatType);
    b.Attribute(kPrice, "price", Meta::kFloatAttribute, Meta::kFloatType);
    b.Attribute(kApproved, "approved", Meta::kBooleanAttribute, Meta::kBooleanType);
    b.EnumerationType(kStates, "States",
                      {{1, "DRAFT", {{JuxLib::Meta::Sys(9), "Draft"}}},
                       {2, "REVIEW", {{JuxLib::Meta::Sys(9), "Review"}}},
                       {3, "FINAL", {{JuxLib::Meta::Sys(9), "Final"}}}});
    b.Attribute(kState, "state", Meta::kEnumAttribute, kStates);
    // A second type with the same three entries is needed because the exclusion is set on the
    // type, not on the attribute. Excluding an entry of kStates would change what kState offers
    // too.
    b.EnumerationType(kPhases, "Phases",
                      {{1, "DRAFT", {{Meta::Sys(9), "Draft"}}},
                       {2, "REVIEW", {{Meta::Sys(9), "Review"}}},
                       {3, "FINAL", {{Meta::Sys(9), "Final"}}}});
    // With number 1 excluded, 2 and 3 remain to be offered for kPhase, while kState keeps all
    // three.
    b.Set(kPhases, JuxId_enumexcluded, ExcludedEntry(1));
    b.Attribute(kPhase, "phase", Meta::kEnumAttribute, kPhases);
    b.Attribute(kBig, "big", Meta::kIntegerAttribute, Meta::kIntegerType);
    // Twenty digits is one more than the largest signed 64-bit integer has (9223372036854775807,
    // 19 digits), so the digit limit alone does not keep an input within that range.
    b.Set(kBig, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(20));
    b.Set(kBig, JuxId_attrsigned, JuxLib::CJuxBoolean::FromBool(true));
    // The final true makes the attribute hold several values; kAuthors and kTags are declared the
    // same way.
    b.Attribute(kWhens, "whens", Meta::kDateTimeAttribute, Meta::kDateTimeType, true);
    b.Attribute(kAuthor, "author", Meta::kObjectAttribute, Meta::kObjectType);
    b.Attribute(kAuthors, "authors", Meta::kObjectAttribute, JuxId_ObjectList, true);
    b.Attribute(kWhen, "when", Meta::kDateTimeAttribute, Meta::kDateTimeType);
    b.Attribute(kFile, "file", Meta::kContentAttribute, Meta::kContentType);
    b.Attribute(kTags, "tags", Meta::kStringAttribute, Meta::kStringType, true);
    b.Attribute(kMeeting, "meeting", Meta::kDateTimeAttribute, Meta::kDateTimeType);
    // The default time is given in seconds since midnight: 8 * 3600 + 30 * 60 = 30600, which is
    // 08:30.
    b.Set(kMeeting, JuxId_defaulttime, JuxLib::CJuxInteger::FromInt64(30600));
    b.Attribute(kBirthday, "birthday", Meta::kDateTimeAttribute, Meta::kDateTimeType);
    b.Set(kBirthday, JuxId_dateonly, JuxLib::CJuxBoolean::FromBool(true));
    b.Attribute(kPhone, "phone", Meta::kStringAttribute, Meta::kStringType);
    // The string limits differ on purpose of the tests' cases: 300 here, 10 for kCode and 40 for
    // kHeading. kTitle, kPhone and kTags get no digits entry at all.
    b.Set(kNote, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(300));
    b.Set(kCode, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(10));
    b.Set(kHeading, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(40));
    b.Set(kCount, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(25));
    b.Set(kCount, JuxId_attrsigned, JuxLib::CJuxBoolean::FromBool(true));
    b.Set(kCount, JuxId_defaultinteger, JuxLib::CJuxInteger::FromInt64(7));
    // No sign entry is set for kPages, unlike kCount and kBig, which makes it the unsigned integer
    // of the model.
    b.Set(kPages, JuxId_attrdigits, JuxLib::CJuxInteger::FromInt64(5));
    b.Set(kScore, JuxId_floatdigits, JuxLib::CJuxInteger::FromInt64(20));
    b.Set(kScore, JuxId_floatdecimals, JuxLib::CJuxInteger::FromInt64(20));
    b.Set(kPrice, JuxId_floatdigits, JuxLib::CJuxInteger::FromInt64(5));
    b.Set(kPrice, JuxId_floatdecimals, JuxLib::CJuxInteger::FromInt64(2));
    b.Set(kPrice, JuxId_attrsigned, JuxLib::CJuxBoolean::FromBool(true));
    b.Class(kPerson, "Person", {Meta::kComponentObject}, {});
    b.Object(kAnna, kPerson, "anna");
    b.Names(JuxLib::ObjectKey{kAnna, 0}, {{Meta::Sys(9), "Anna Berg"}});
    b.Role(kKeepers, "keepers");
    b.Class(kVault, "Vault", {Meta::kComponentObject}, {});
    // Reading kVault objects is granted to the role kKeepers. This model puts no user into that
    // role, so a test that needs a permitted reader has to arrange the membership itself.
    b.Grant(kVaultGrant, {kKeepers}, {kVault}, {Meta::kRightRead});
    // kSecret is an instance of kVault, so the grant above concerns it; kAnna and kNameless are
    // instances of kPerson and are not covered by it.
    b.Object(kSecret, kVault, "secret");
    b.Attribute(kAttachment, "attachment", Meta::kAggregateAttribute, JuxId_ContentAggregate);
    b.Class(kPaperClass, "Paper", {Meta::kComponentObject}, {kAuthor, kAuthors, kAttachment});
    b.Object(kPaper, kPaperClass, "paper");
    // Created without a reference text but given a name below, so a test can tell output built
    // from the name from output built from the reference. kAnna has both.
    b.Object(kNameless, kPerson);
    b.Names(JuxLib::ObjectKey{kNameless, 0}, {{Meta::Sys(9), "Nobody"}});
    // Everything above goes in with this one commit. On failure the builder's message is printed
    // and ASSERT returns from Load, so callers have to check HasFatalFailure.
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // An excluded-entry list holding the number `number`.
  static JuxLib::CJuxValue ExcludedEntry(std::int64_t number) {
    // Only the number is filled in; the entry carries neither reference text nor names, so it can
    // be matched by number alone.
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(JuxLib::Meta::kEnumEntry));
    EXPECT_EQ(S_OK,
              entry.SetAttributeValue(*JuxRef_enumvalue(), JuxLib::CJuxInteger::FromInt64(number)));
    return JuxLib::CJuxValueArray::FromAggregates(&entry, 1);
  }

  static JuxLib::CJuxValue Float(double number) {
    JuxLib::CJuxValue value;
    JuxLib::StoreFloat(value, number);
    return value;
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }
};

// Value controls bound on a site of class `Site`, with their parameters.
template <class Site>
class BasicFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FieldModel::Load();
    // A fatal failure inside Load does not end SetUp by itself; this return keeps the site from
    // being prepared for a model that did not load.
    if (HasFatalFailure()) return;
    site->flags = 1;  // a flag word of 0 is asked again
    // Setup is reached through a static call, so settings changed by one test could otherwise
    // carry over into the next.
    WytGuiBase::Setup::Reset();
  }

  ComPtr<ComObject<CXMLBase>> Field(JuxLib::ObjectId definition) {
    ComPtr<ComObject<CXMLBase>> control = ComObject<CXMLBase>::Create();
    // The control gets its site before it is bound, so the site's services can already be reached
    // while BindAttribute runs.
    EXPECT_EQ(S_OK, control->SetSite(site->GetUnknown()));
    const JuxLib::CJuxValue attribute = FieldModel::Object(definition);
    EXPECT_EQ(S_OK, control->BindAttribute(&attribute, "field", 0));
    // Option writes into this dictionary, so it is put in place before the control is handed to
    // the test.
    control->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    return control;
  }

  // A control of class `Control` bound to `definition`, with empty
  // parameters.
  template <class Control>
  ComPtr<ComObject<Control>> Bound(JuxLib::ObjectId definition) {
    // Takes the same steps as Field in the same order, for a control class the test chooses; a
    // change to one of them belongs in the other too.
    ComPtr<ComObject<Control>> control = ComObject<Control>::Create();
    EXPECT_EQ(S_OK, control->SetSite(site->GetUnknown()));
    const JuxLib::CJuxValue attribute = FieldModel::Object(definition);
    EXPECT_EQ(S_OK, control->BindAttribute(&attribute, "field", 0));
    control->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    return control;
  }

  static void Option(UICtx& control, const char* name, const JuxLib::CJuxValue& value) {
    EXPECT_EQ(S_OK, control.control_parameters.SetEntryValue(name, value));
    // Setting the entry changes only the dictionary; this call is what tells the control that its
    // parameters are different now. Tests that write to control_parameters directly have to make
    // it themselves.
    control.MarkParametersChanged();
  }

  // What the control wrote since the last call, as XML without the
  // document's wrapper.
  std::string Written() { return WrittenElements(*site.Get()); }

  // GoogleTest constructs a new fixture object for each test, so this initializer gives every test
  // its own site with default answers and nothing recorded.
  ComPtr<ComObject<Site>> site = ComObject<Site>::Create();
};

// A field control of `definition` on a field site.
using FieldTest = BasicFieldTest<FieldSite>;

}  // namespace knav_testing
