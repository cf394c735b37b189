// The control context and bases on a recording site: a test double of the
// engine service object over a real element stack and buffer that counts
// each service query.
#include "com/comobject.h"
#include "framework/schemabasewriter.h"
#include "framework/testdata/recordingsite.h"
#include "framework/uixmlcontrolctx.h"
#include "h/elementstack.h"
#include "h/juxrefs.h"
#include "h/rpcctx.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "lists/settingskey.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using JuxLib::CJuxValue;
using knav_testing::RecordingSite;

// A control class of the least kind: the bases alone.
class TestControl : public ComObjectRoot, public UIXmlControlCtx<CmGen::CommonSchema> {
 public:
  using Interfaces =
      ComInterfaces<IControl, IObjectWithSite, IPageElement, ILayout, ITemplateBranch>;
};

// Tests take a new site for each case, since query counts and answers are held per site and would
// otherwise carry over from one case to the next.
ComPtr<ComObject<RecordingSite>> NewSite() { return ComObject<RecordingSite>::Create(); }
ComPtr<ComObject<TestControl>> NewControl() { return ComObject<TestControl>::Create(); }

// Building a std::string from a null pointer is undefined, so a null prefix becomes printable text
// before it goes into a trace message.
std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

TEST(UICtxTest, EachServiceIsFetchedOncePerSite) {
  auto site = NewSite();
  // The word must not be zero here: a zero word counts as not fetched and would be asked for
  // again, which would spoil the count of flag calls below.
  site->flags = 2;
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  for (int i = 0; i < 3; ++i) {
    // The fourth argument is false, so the reset keeps the services and cached data. That is why
    // three rounds still end with one query for each service.
    control->ResetState(0, 0, nullptr, false, true);
    control->GetFlags();
    control->GetFieldName();
    control->GetTransaction();
    control->GetRequestValue();
    control->GetResponseBuffer();
    control->GetRequestMode();
  }
  EXPECT_EQ(site->Queries<IElementStackService>(), 1);
  EXPECT_EQ(site->Queries<IStrBufferService>(), 1);
  EXPECT_EQ(site->Queries<IFlagService>(), 1);
  EXPECT_EQ(site->Queries<IEditService>(), 1);
  EXPECT_EQ(site->Queries<IContextService>(), 1);
  EXPECT_EQ(site->Queries<IRequestService>(), 1);
  EXPECT_EQ(site->flag_calls, 3);  // once per operation: each reset clears the word
  EXPECT_NE(control->GetResponseBuffer(), nullptr);
}

// Every cache is filled first, then one reset runs with the row's arguments. The checks compare
// against the row's drop and mark values, so they fail both when something is cleared too little
// and when it is cleared too much.
TEST(UICtxTest, ResetStateClearsPerOperationStateAndDropsCachedDataOnRequest) {
  struct Case {
    std::uint8_t edit;
    std::uint8_t query;
    const char* prefix;
    bool drop;
    bool mark;
  };
  // The columns are the edit byte, the query byte, the name prefix, whether cached data is dropped
  // and whether the parameters are marked as changed. The last row is the one that drops.
  const Case cases[] = {
      {0, 0, nullptr, false, true},   // view value, writer operations
      {1, 0, "f_1", false, true},     // edit value
      {1, 0, nullptr, false, false},  // read value
      {0, 1, nullptr, false, false},  // view query
      {1, 1, "f_2", false, false},    // edit query
      {0, 0, nullptr, true, true},    // site, end of page element
  };
  for (const Case& c : cases) {
    auto site = NewSite();
    // 8 is 1 << 3, the flag bit that makes a query context, so rows with a query byte of 0 also
    // expect IsQueryContext to be true.
    site->flags = 8;
    auto control = NewControl();
    ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    // Starting from a default value means that a status of S_FALSE found after the reset can only
    // come from the reset's own mark.
    control->parameters_changed = CJuxValue();
    control->GetFlags();
    control->SetControlName("own");
    control->GetFieldName();
    control->GetTransaction();
    control->GetCurrentObject();
    control->GetResponseBuffer();
    // This slot is filled by hand rather than through a getter. It stands for cached data that
    // outlives even a dropping reset, as the check for "help" in every row shows.
    control->CachedValue(UICtx::kPageHelp) = JuxLib::CJuxString::FromCStr("help");

    EXPECT_EQ(control->ResetState(c.edit, c.query, c.prefix, c.drop, c.mark), S_OK);

    SCOPED_TRACE(Text(c.prefix) + (c.drop ? " drop" : "") + (c.mark ? " mark" : ""));
    // The member is read directly because GetFlags would ask the site again and hide the cleared
    // word.
    EXPECT_EQ(control->flag_word, 0u);
    EXPECT_EQ(control->edit_byte, c.edit);
    EXPECT_EQ(control->query_byte, c.query);
    EXPECT_EQ(control->name_prefix, c.prefix);
    EXPECT_TRUE(control->own_name.IsEmpty());
    EXPECT_TRUE(control->field_name.IsEmpty());
    EXPECT_EQ(control->transaction.IsNull(), c.drop);
    // Comparing with c.drop tests both directions: the current object is blank after a drop and
    // still held after a plain reset.
    EXPECT_EQ(control->CachedValue(UICtx::kCurrentObject).GetWord() == CJuxValue::kBlankWord,
              c.drop);
    // The buffer pointer and its status change together: null with S_FALSE after a drop, otherwise
    // both as the earlier fetch left them.
    EXPECT_EQ(control->str_buffer == nullptr, c.drop);
    EXPECT_EQ(control->str_buffer_status == S_FALSE, c.drop);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(control->CachedValue(UICtx::kPageHelp)), "help");
    // Both tag and result are needed to recognize the mark. In rows without it the combined
    // condition must be false, so the value set before the reset has to stay unmarked.
    EXPECT_EQ(control->parameters_changed.GetTag() == JuxLib::JuxTag::kStatus &&
                  control->parameters_changed.GetResult() == S_FALSE,
              c.mark);
    // The query byte or flag bit 3 make a query context.
    EXPECT_EQ(control->IsQueryContext(), true);
  }
}

TEST(UICtxTest, FieldNameIsThePrefixAndTheOwnName) {
  auto site = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  // With no prefix given, the name comes from the site's edit service, which accounts for the
  // single query counted at the end.
  EXPECT_STREQ(control->GetFieldName(), "3_0_12");
  control->SetControlName("from");
  EXPECT_STREQ(control->GetFieldName(), "3_0_12_from");
  // The reset supplies a new prefix and also clears the own name, so the next result is "5_1" and
  // not "5_1_from".
  control->ResetState(1, 0, "5_1", false, true);
  EXPECT_STREQ(control->GetFieldName(), "5_1");
  control->SetControlName("to");
  EXPECT_STREQ(control->GetFieldName(), "5_1_to");
  // The given prefix never asks the engine.
  EXPECT_EQ(site->Queries<IEditService>(), 1);
}

// Shows which answers count as cached: a flag word only when it is not zero, a context number only
// when it is not negative.
TEST(UICtxTest, ZeroFlagsAndNegativeContextNumbersAreAskedAgain) {
  auto site = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  EXPECT_EQ(control->GetFlags(), 0u);
  EXPECT_EQ(control->GetFlags(), 0u);
  EXPECT_EQ(site->flag_calls, 2);
  // No reset is needed for the new word to be seen, because the zero answers before it were not
  // kept.
  site->flags = 0x10;
  EXPECT_EQ(control->GetFlags(), 0x10u);
  EXPECT_EQ(control->GetFlags(), 0x10u);
  // Two calls returned 0 and one returned 0x10; the fourth GetFlags was answered from the cached
  // word.
  EXPECT_EQ(site->flag_calls, 3);

  // -5 is the site's initial answer. Being negative it is not kept, so the second call reaches the
  // site as well.
  EXPECT_EQ(*control->GetContextNumber(), -5);
  EXPECT_EQ(*control->GetContextNumber(), -5);
  EXPECT_EQ(site->context_number_calls, 2);
  // Zero is a valid context number, unlike a zero flag word, so it is cached after one call: two
  // calls for -5 plus one for 0 make three.
  site->context_number = 0;
  EXPECT_EQ(*control->GetContextNumber(), 0);
  EXPECT_EQ(*control->GetContextNumber(), 0);
  EXPECT_EQ(site->context_number_calls, 3);
}

TEST(UICtxTest, Bit55AsksForTheCurrentObjectOnEveryCall) {
  auto site = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  control->GetCurrentObject();
  // The site's answer changes without a reset, so getting "first" again proves that the cached
  // object is used.
  site->current_object = JuxLib::CJuxString::FromCStr("second");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(control->GetCurrentObject()), "first");
  EXPECT_EQ(site->current_object_calls, 1);

  // The reset below does not drop cached data, so "first" would still be there to return. Seeing
  // "second" is therefore the effect of the flag alone.
  site->flags = UICtx::kFlagRefetchObject;
  control->ResetState(0, 0, nullptr, false, true);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(control->GetCurrentObject()), "second");
  control->GetCurrentObject();
  // One call came from the first part, and both calls made under the flag reached the site, which
  // gives 1 + 2 = 3.
  EXPECT_EQ(site->current_object_calls, 3);
}

TEST(UICtxTest, DropFlagsAnswerZeroWithoutAskingUnlessBit32IsSet) {
  auto site = NewSite();
  // A word of 1 is not zero and lacks the drop flags bit, so "0" is answered without a query for
  // the service.
  site->flags = 1;
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  EXPECT_STREQ(control->GetDropFlags(CJuxValue(), CJuxValue()).GetChars(), "0");
  EXPECT_EQ(site->Queries<IDropFlagsService>(), 0);
  site->flags = UICtx::kFlagDropFlags;
  // The word 1 is cached, so without this reset the changed site flags would go unnoticed and the
  // service would not be asked for.
  control->ResetState(0, 0, nullptr, false, false);
  // The site has no drop flags service: "0" again.
  EXPECT_STREQ(control->GetDropFlags(CJuxValue(), CJuxValue()).GetChars(), "0");
  EXPECT_EQ(site->Queries<IDropFlagsService>(), 1);
}

// Covers the way from a definition's list of layout numbers to the single number that GetLayout
// returns. The control has no site, so neither InitializeEx nor GetLayout may depend on one.
TEST(UIControlCtxTest, LayoutListOneAndThreeGivesSeventeen) {
  JuxLib::Testing::LoadEngineModel();
  constexpr JuxLib::ObjectId kDefinition = JuxLib::MakeId(500, 9001);
  JuxLib::ModelBuilder b;
  // The attribute is added to the class first, then an object of that class is made, and only then
  // is the list set on it.
  b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_controllayout});
  b.Object(kDefinition, JuxLib::Meta::kComponentObject, "layoutdefinition");
  JuxLib::CJuxValueArray list;
  ASSERT_EQ(S_OK, list.Append(JuxLib::CJuxEnum::FromInt64(1)));
  ASSERT_EQ(S_OK, list.Append(JuxLib::CJuxEnum::FromInt64(3)));
  b.Set(kDefinition, JuxId_controllayout, list);
  // The definition is fetched from the store only after the commit has succeeded; a failed commit
  // prints the builder's own error.
  ASSERT_TRUE(b.Commit()) << b.GetError();

  auto control = NewControl();
  const CJuxValue definition = JuxLib::Store::Get().MakeObject(kDefinition);
  const JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(control->InitializeEx(nullptr, &definition, "RIDUZI.XMLText", "name", &parameters, 0),
            S_OK);
  std::uint32_t layout = 0;
  EXPECT_EQ(control->GetLayout(&layout), S_OK);
  EXPECT_EQ(layout, 17u);
  // The out pointer is optional here, in contrast to GetSite, which answers E_POINTER to null.
  EXPECT_EQ(control->GetLayout(nullptr), S_OK);
  EXPECT_STREQ(control->control_name.GetChars(), "name");
}

TEST(UIControlCtxTest, GetSiteNeedsAnOutPointerAndASite) {
  auto control = NewControl();
  // A starting value that is not null lets the later check prove that a failing GetSite clears the
  // out pointer.
  void* out = &out;
  // There is no site yet either, so this also fixes the order of the checks: the out pointer is
  // tested before the site.
  EXPECT_EQ(control->GetSite(IServiceProvider::kIid, nullptr), E_POINTER);
  EXPECT_EQ(control->GetSite(IServiceProvider::kIid, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  auto site = NewSite();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  ComPtr<IServiceProvider> provider;
  EXPECT_EQ(control->GetSite(IServiceProvider::kIid, provider.PutVoid()), S_OK);
  // The cast picks the IServiceProvider base of the site, because the comparison is between
  // interface pointers and the object has more than one base.
  EXPECT_EQ(provider.Get(), static_cast<IServiceProvider*>(site.Get()));
}

TEST(UIXmlControlCtxTest, SiteWithoutElementStackAnswersEPointer) {
  auto control = NewControl();
  // Without a site there is no element stack or string buffer to bind the schema writer to, and
  // SetSite reports that as E_POINTER.
  EXPECT_EQ(control->SetSite(nullptr), E_POINTER);
  EXPECT_EQ(control->GetStatus(), E_POINTER);
  // Unbound: the branch is written nowhere, and still S_OK.
  EXPECT_EQ(control->WriteBranch(1, "op", "", "", "", "", "", "", "", 0, nullptr, "", ""), S_OK);
  // Closing is also harmless when nothing was opened: the unbound control skips the pop.
  EXPECT_EQ(control->EndBranch(0, 0, 0), S_OK);
}

TEST(UIXmlControlCtxTest, WriteBranchWritesTheGivenAttributesAndEndBranchCloses) {
  // The engine model has to be loaded before the reference to the controllayout object is used as
  // the menu below.
  JuxLib::Testing::LoadEngineModel();
  auto site = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  const CJuxValue menu = *JuxRef_controllayout();
  // The second argument is empty, the third is null and so is the empty description's effect: none
  // of the three shows up in the output.
  EXPECT_EQ(control->WriteBranch(7, "open", "a1", "", nullptr, "Open", "", "o", "img.png", 2, &menu,
                                 "Menu", "opt"),
            S_OK);
  EXPECT_EQ(control->EndBranch(0, 0, 0), S_OK);
  // The order here is not the order in which WriteBranchElement sets the attributes. It sets the
  // key modifiers before the image and the type, yet they come out after both.
  EXPECT_EQ(site->Json(),
            "{\"br$localop\":\"open\",\"br$arg1\":\"a1\",\"br$caption\":\"Open\","
            "\"br$acckey\":\"o\",\"br$img\":\"img.png\",\"br$type\":7,\"br$modkeys\":2,"
            "\"br$menu\":\"JUX.1.1001.1.439079\",\"br$menudesc\":\"Menu\","
            "\"br$argidentopt\":\"opt\"}");
}

TEST(UIControlCtxTest, AControlMovedToASecondSiteWritesThereAndTheSameSiteKeepsServices) {
  auto first = NewSite();
  auto second = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(first->GetUnknown()), S_OK);
  control->GetFlags();
  // Siting on the same object again must keep the fetched services, so the counts for the first
  // site stay at one.
  ASSERT_EQ(control->SetSite(first->GetUnknown()), S_OK);
  control->GetFlags();
  EXPECT_EQ(first->Queries<IElementStackService>(), 1);
  EXPECT_EQ(first->Queries<IFlagService>(), 1);

  // A different site makes the control let go of the first site's services; each is then asked for
  // once on the new one.
  ASSERT_EQ(control->SetSite(second->GetUnknown()), S_OK);
  control->GetFlags();
  EXPECT_EQ(second->Queries<IElementStackService>(), 1);
  EXPECT_EQ(second->Queries<IFlagService>(), 1);
  EXPECT_EQ(control->WriteBranch(1, "go", "", "", "", "", "", "", "", 0, nullptr, "", ""), S_OK);
  EXPECT_EQ(control->EndBranch(0, 0, 0), S_OK);
  // The empty strings are left out, but the key modifiers are written although they are 0, because
  // numbers are not treated as absent.
  EXPECT_EQ(second->Json(), "{\"br$localop\":\"go\",\"br$type\":1,\"br$modkeys\":0}");
  EXPECT_EQ(first->Json(), "");
}

TEST(UICtxTest, RequestModeCustomizationAndSettingsKeyThroughTheSite) {
  JuxLib::Testing::LoadEngineModel();
  auto control = NewControl();
  // Without a site the mode falls back to 0. That fallback is not kept, since the same control
  // answers 3 once it is sited.
  EXPECT_EQ(control->GetRequestMode(), 0);
  CJuxValue customization;
  EXPECT_EQ(control->GetCustomization(&customization), E_NOINTERFACE);

  auto site = NewSite();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  EXPECT_EQ(control->GetRequestMode(), 3);
  EXPECT_EQ(control->GetRequestMode(), 3);
  EXPECT_EQ(site->Queries<IContextService>(), 1);

  JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  // The old text makes it visible that a request without a container entry overwrites the key with
  // a blank and still returns S_OK.
  CJuxValue key = JuxLib::CJuxString::FromCStr("old");
  EXPECT_EQ(GetSettingsKey(&key, *control.Get(), request), S_OK);
  EXPECT_EQ(key.GetWord(), CJuxValue::kBlankWord);
  // With an object stored under this entry, the settings key becomes the text of that object's
  // address.
  ASSERT_EQ(S_OK, request.SetEntryValue("sys_container", *JuxRef_controllayout()));
  EXPECT_EQ(GetSettingsKey(&key, *control.Get(), request), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(key), "JUX.1.1001.1.439079");
}

// Writers a control builds on its own context write into its site's output
// through the services the context fetched, or nowhere when it has none.
TEST(ControlWritersTest, WritersOnAControlContextWriteIntoTheControlsOutput) {
  auto site = NewSite();
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  // Both writers are built after SetSite because they bind to what the context holds at that time;
  // on an unsited control they stay unbound, as the next test shows.
  CRpcCtx<CmGen::CommonSchema> common(*control.Get());
  SchemaBaseWriter base(*control.Get());
  EXPECT_EQ(common.GetStatus(), S_OK);
  EXPECT_EQ(base.GetStatus(), S_OK);
  EXPECT_EQ(base.GetControlContext(), static_cast<UICtx*>(control.Get()));

  // This element is left open, so the query value written next lands inside it. The two are then
  // closed in reverse order, the inner one through its own writer first.
  ASSERT_EQ(common.WriteOptionList({}, ElementValue::Boolean(true)), S_OK);
  ASSERT_EQ(base.WriteQueryValue(ElementValue::Text("x")), S_OK);
  ASSERT_EQ(CmGen::CloseSchemaElement(base), S_OK);
  ASSERT_EQ(CmGen::CloseSchemaElement(common), S_OK);
  EXPECT_EQ(site->Json(), R"({"c$iscomplete":1,"b$queryValue":["x"]})");
  // The count stays at one for two writers and the control together, so the writers reuse the
  // services that the context already fetched.
  EXPECT_EQ(site->Queries<IElementStackService>(), 1);
  EXPECT_EQ(site->Queries<IStrBufferService>(), 1);
  ElementNode* own = nullptr;
  EXPECT_EQ(common.GetCurrentElement(&own), E_UNEXPECTED) << "the context's own tree stays empty";
}

// Construction records E_POINTER as the status, while a later write answers E_UNEXPECTED. Callers
// that test for one code will not see the other.
TEST(ControlWritersTest, OnAnUnsitedControlTheWritersAreUnbound) {
  auto control = NewControl();
  CRpcCtx<CmGen::CommonSchema> common(*control.Get());
  SchemaBaseWriter base(*control.Get());
  EXPECT_EQ(common.GetStatus(), E_POINTER);
  EXPECT_EQ(common.WriteOptionList({}, ElementValue::Boolean(true)), E_UNEXPECTED);
  EXPECT_EQ(base.GetStatus(), E_POINTER);
  // The class number needs no binding and is available on an unbound writer too.
  EXPECT_EQ(base.GetClassNumber(), SchemaBaseWriter::kClassNumber);
  EXPECT_EQ(base.WriteQueryValue(ElementValue::Text("x")), E_UNEXPECTED);
}

}  // namespace

namespace {

TEST(UICtxTest, TheShownObjectIsTheAppViewKeptUntilAFullReset) {
  JuxLib::Testing::LoadEngineModel();
  const CJuxValue view = JuxLib::CJuxString::FromCStr("view");
  struct Case {
    bool offered;
    HRESULT result;
    bool shown;
  };
  // The rows are a service that answers, a service that fails and a site without the service. Only
  // the first yields an object to show.
  for (const Case& c :
       {Case{true, S_OK, true}, Case{true, E_FAIL, false}, Case{false, S_OK, false}}) {
    auto site = NewSite();
    site->app_view = view;
    site->app_view_result = c.result;
    // Withholding the interface makes the site refuse the query, which is a different case from a
    // service that is there and returns a failure.
    if (!c.offered) site->withheld.push_back(IGetAppViewService::kIid);
    auto control = NewControl();
    ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    const CJuxValue* shown = control->GetShownObject();
    EXPECT_EQ(JuxLib::HasValue(*shown), c.shown);
    // The failure code travels inside the returned value, so a caller can tell a failed call from
    // a missing service.
    if (c.offered && FAILED(c.result)) {
      EXPECT_EQ(shown->GetResult(), E_FAIL);
    }
    // The second call separates the cases: an offered service is kept even if its answer failed,
    // giving one query, while a missing one is queried twice.
    control->GetShownObject();
    EXPECT_EQ(site->Queries<IGetAppViewService>(), c.offered ? 1 : 2)
        << "a missing one is asked again";
    if (c.shown) {
      // The fourth argument is true, so this reset drops the shown object and the site's new view
      // can be seen.
      control->ResetState(0, 0, nullptr, true, true);
      site->app_view = JuxLib::CJuxString::FromCStr("other");
      EXPECT_STREQ(JuxLib::CJuxString::GetChars(*control->GetShownObject()), "other");
    }
  }
}

TEST(UICtxTest, ScopePropertyFlagsComeFromTheContextService) {
  auto control = NewControl();
  // No site and an unset flag give the same blank result, so the result alone does not tell them
  // apart.
  EXPECT_EQ(control->GetScopePropertyFlag(58).GetResult(), OLE_E_BLANK) << "no site";
  auto site = NewSite();
  // Only number 61 is set, which lets the last check show that number 58 stays blank on the same
  // site.
  site->property_flags[61] = JuxLib::CJuxBoolean::FromBool(1);
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  EXPECT_TRUE(control->GetScopePropertyFlag(61).ToBoolean());
  EXPECT_EQ(control->GetScopePropertyFlag(58).GetResult(), OLE_E_BLANK);
}

// The names of the controls' descriptions reach the slots that answer them.
TEST(UICtxTest, DescribedOperationsAnswerThroughTheirSlots) {
  auto site = NewSite();
  site->properties[3] = JuxLib::CJuxString::FromCStr("120px");
  site->display_mode = JuxLib::CJuxString::FromCStr("cv");
  // The display mode is read through the parent value service, so the site has to offer that
  // service for GetDisplayMode to succeed.
  site->offer_parent_value = true;
  site->engine_flag = 7;
  site->engine_flag_value = JuxLib::CJuxInteger::FromInt64(9);
  // The site's key joins the selector and the variable name, matching the call PeekVariable(2,
  // "sys_mode").
  site->peek_variables["2:sys_mode"] = JuxLib::CJuxString::FromCStr("edit");
  auto control = NewControl();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  UICtx& context = *control.Get();
  const auto text = [](const CJuxValue& value) { return JuxLib::CJuxString::ToString(value); };

  CJuxValue value;
  EXPECT_EQ(context.GetContextProperty(3, &value), S_OK);
  EXPECT_EQ(text(value), "120px");
  // S_FALSE is a success code, so callers that use only FAILED will not notice the absent
  // property.
  EXPECT_EQ(context.GetContextProperty(6, &value), S_FALSE) << "a property the scope lacks";
  EXPECT_EQ(context.GetDisplayMode(&value), S_OK);
  EXPECT_EQ(text(value), "cv");
  std::uint8_t flag = 0;
  EXPECT_EQ(context.GetEngineFlag(&flag, &value), S_OK);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(value.ToInteger(), 9);
  EXPECT_EQ(context.PeekVariable(2, "sys_mode", &value), S_OK);
  EXPECT_EQ(text(value), "edit");
  EXPECT_EQ(site->Queries<IPeekService>(), 1);
  EXPECT_EQ(context.PeekVariable(2, "sys_mode", &value), S_OK);
  EXPECT_EQ(site->Queries<IPeekService>(), 2) << "asked for each use";

  // The view store is the engine's one dictionary of the view.
  CJuxValue store;
  ASSERT_EQ(context.GetViewStore(&store), S_OK);
  ASSERT_TRUE(store.IsDictionary());
  // The entry is written through a dictionary made from the first value and read back through a
  // second fetch, which works only if both refer to the same dictionary.
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(store).SetEntryValue(
                "kept", JuxLib::CJuxString::FromCStr("12x")),
            S_OK);
  CJuxValue again;
  ASSERT_EQ(context.GetViewStore(&again), S_OK);
  EXPECT_EQ(text(JuxLib::CJuxDictionary::FromValue(again).GetEntry("kept")), "12x");

  // The site offers no class application service, so the call ends before the value is touched.
  EXPECT_EQ(context.GetClassApplication(JuxLib::CJuxObject(), JuxLib::CJuxObject(), &value),
            E_NOINTERFACE);
}

TEST(UICtxTest, ReadOnlyIsTheResetsByteOrFlagBitThree) {
  // Bit 0 is set in every row to keep the flag word from being zero. The words are 1, 1, 9 and 5,
  // and of these only 9 has bit 3 set; the last row guards against testing the neighbouring bit 2.
  const struct {
    std::uint8_t read_only;
    std::uint64_t flags;
    bool expected;
  } cases[] = {
      {0, 1, false}, {1, 1, true}, {0, 1 | (1ull << 3), true}, {0, 1 | (1ull << 2), false}};
  for (const auto& c : cases) {
    auto site = NewSite();
    site->flags = c.flags;
    auto control = NewControl();
    ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    UICtx& context = *control.Get();
    // The second argument is the same byte that the reset test above calls the query byte; here it
    // acts as the read-only byte.
    ASSERT_EQ(context.ResetState(1, c.read_only, nullptr, false, false), S_OK);
    EXPECT_EQ(context.IsReadOnly(), c.expected) << int(c.read_only) << " " << c.flags;
  }
}

}  // namespace
