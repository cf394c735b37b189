// The object use cases as the kernel calls them: bound to the engine library
// itself (libovtzirk.so), not to this test's copy of the engine.
#include "generation/objectusecases/explorationusecases.h"
#include "juxlib/testing/callaction.h"
#include "steps/testing/tracefile.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// Action ids that SetUp binds to the exported functions by library and function name, so the tests
// reach them through the action call instead of a direct C++ call.
constexpr ObjectId kGetObjectSymbol = MakeId(1001, 900601);
constexpr ObjectId kCheckNodeName = MakeId(1001, 900602);
constexpr ObjectId kCalculateAvailableClasses = MakeId(1001, 900603);
constexpr ObjectId kGetApplication = MakeId(1001, 900604);
constexpr ObjectId kObjectAccessTypesGet = MakeId(1001, 900605);

// Builds a small model in which three levels carry a symbol each: kThing, its class kMiddleClass
// and that class's base kBaseClass. The use cases are bound to action ids, and Call runs them with
// an argument vector that also receives the results, so a test compares its vector before and
// after.
class ObjectUseCasesTest : public HistoryTest {
 protected:
  static constexpr ObjectId kVariantType = MakeId(500, 7400);
  static constexpr ObjectId kBaseClass = MakeId(500, 7401);
  static constexpr ObjectId kMiddleClass = MakeId(500, 7402);
  static constexpr ObjectId kThing = MakeId(500, 7403);
  static constexpr ObjectId kThingSymbol = MakeId(500, 7404);
  static constexpr ObjectId kBaseSymbol = MakeId(500, 7405);
  static constexpr ObjectId kMiddleSymbol = MakeId(500, 7406);
  static constexpr ObjectId kHolder = MakeId(500, 7407);
  static constexpr ObjectId kApplication = MakeId(500, 7408);
  // The content aggregate's extension text, which names a variant here.
  static constexpr ObjectId kExtension = MakeId(1, 81);

  void SetUp() override {
    HistoryTest::SetUp();
    {
      // Variants are made of the type, so it comes first.
      JuxLib::ModelBuilder types;
      // Committed by its own builder, because Variant() below creates aggregates of this type
      // while the second builder is still being filled.
      types.SetEntry("symboltypes");
      types.AggregateType(kVariantType, "SymbolVariant", {JuxId_symbolkind, JuxId_objcontent});
      ASSERT_TRUE(types.Commit()) << types.GetError();
    }
    JuxLib::ModelBuilder b;
    b.SetEntry("objectusecases");
    b.Class(kBaseClass, "Base", {Meta::kComponentObject}, {Meta::kObjIcon});
    b.Class(kMiddleClass, "Middle", {kBaseClass});
    // The icon attribute given to kBaseClass serves its instances, such as kThing. The symbol walk
    // also reads icons from the classes themselves, which are objects of kObjectClass, so that
    // class needs the attribute too.
    b.AddClassAttributes(Meta::kObjectClass, {Meta::kObjIcon});
    b.Object(kThing, kMiddleClass, "thing");
    b.Object(kThingSymbol, JuxId_SymbolObject, "thingsymbol");
    b.Object(kBaseSymbol, JuxId_SymbolObject, "basesymbol");
    b.Object(kMiddleSymbol, JuxId_SymbolObject, "middlesymbol");
    // Kinds are spread so that each level can be told apart: 1 is only on the thing, 2 is on both
    // Middle and Base to show that the nearer class wins, and 3 and 0 are only on Base.
    b.Set(kThingSymbol, JuxId_symbolvariants, List({Variant(1, "thing-1")}));
    b.Set(kMiddleSymbol, JuxId_symbolvariants, List({Variant(2, "middle-2")}));
    b.Set(kBaseSymbol, JuxId_symbolvariants,
          List({Variant(2, "base-2"), Variant(3, "base-3"), Variant(0, "base-0")}));
    b.Set(kThing, Meta::kObjIcon, List({Object(kThingSymbol)}));
    b.Set(kMiddleClass, Meta::kObjIcon, List({Object(kMiddleSymbol)}));
    b.Set(kBaseClass, Meta::kObjIcon, List({Object(kBaseSymbol)}));
    b.Attribute(kHolder, "holder", Meta::kObjectAttribute, Documents::kDocument);
    b.Object(kApplication, JuxId_WebApplication, "application");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    // Functions are bound by name, so renaming an export shows up here when the tests run and not
    // when they compile.
    actions.BindUseCase(kGetObjectSymbol, "ovtzirk", "OVTZIRKGetObjectSymbol");
    actions.BindUseCase(kCheckNodeName, "ovtzirk", "OVTZIRKCheckNodeName");
    actions.BindUseCase(kCalculateAvailableClasses, "ovtzirk", "OVTZIRKCalculateAvailableClasses");
    actions.BindUseCase(kGetApplication, "ovtzirk", "OVTZIRKGetApplication");
    actions.BindUseCase(kObjectAccessTypesGet, "ovtzirk", "OVTZIRKObjectAccessTypesGet");
    // The symbol lookup calls this action first and gives up when it fails, so it must succeed by
    // default; a test that needs the failure scripts it again.
    actions.Script(JuxId_GetThemeColors, [](JuxLib::ActionContext&) { return S_OK; });
  }

  // Makes one entry for a symbol's variant list. The name goes into the content's extension text,
  // where VariantName finds it again, so a test can tell which variant came back.
  static CJuxValue Variant(std::int64_t kind, const char* name) {
    CJuxAggregate content = CJuxAggregate::Create(Object(JuxId_ContentAggregate));
    content.SetAttributeValue(Object(kExtension), Text(name), 0);
    CJuxAggregate variant = CJuxAggregate::Create(Object(kVariantType));
    variant.SetAttributeValue(Object(JuxId_symbolkind), JuxLib::CJuxEnum::FromInt64(kind), 0);
    variant.SetAttributeValue(Object(JuxId_objcontent), content, 0);
    return variant;
  }
  static std::string VariantName(const CJuxValue& variant) {
    return TextOf(AggregateGetString_contextension(CJuxAggregate::FromValue(variant)));
  }

  // Runs `use_case` on `target` with `arguments`, all written back.
  HRESULT Call(ObjectId use_case, const CJuxObject& target, std::vector<CJuxValue>& arguments) {
    // The vector holds parameter 1 at index 0, so a result in parameter 3 is read from
    // arguments[2].
    return JuxLib::Testing::CallWithArguments(target, context_.transaction, Object(use_case),
                                              arguments);
  }

  // Reduces a list value to its ids in list order, so comparing with an expected vector checks
  // order and duplicates as well as content.
  static std::vector<ObjectId> Ids(const CJuxValue& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
  }
};

// Each case is one stop of the walk. For kind 2 the thing's own symbol offers only kind 1 and is
// passed over, Middle answers "middle-2", and Base's "base-2" is never reached.
TEST_F(ObjectUseCasesTest, TheSymbolIsTheFirstAlongTheClassChainThatOffersTheKind) {
  const struct {
    const char* what;
    ObjectId target;
    CJuxValue kind;
    ObjectId symbol;
    const char* variant;
  } cases[] = {
      {"the object's own", kThing, JuxLib::CJuxEnum::FromInt64(1), kThingSymbol, "thing-1"},
      {"its class's", kThing, JuxLib::CJuxEnum::FromInt64(2), kMiddleSymbol, "middle-2"},
      {"a base class's", kThing, JuxLib::CJuxEnum::FromInt64(3), kBaseSymbol, "base-3"},
      {"a blank kind matches kind 0", kThing, CJuxValue(), kBaseSymbol, "base-0"},
      {"a symbol object answers itself", kThingSymbol, JuxLib::CJuxEnum::FromInt64(1), kThingSymbol,
       "thing-1"},
      {"no one offers it", kThing, JuxLib::CJuxEnum::FromInt64(9), 0, ""},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so a result left by the case before cannot pass for an answer.
    std::vector<CJuxValue> arguments{c.kind, CJuxValue(), CJuxValue()};
    ASSERT_EQ(Call(kGetObjectSymbol, Object(c.target), arguments), S_OK) << c.what;
    const CJuxObject symbol = CJuxObject::FromValue(arguments[1]);
    // Id 0 in the table stands for "no symbol"; a blank object is mapped to it before its id is
    // asked for.
    EXPECT_EQ(JuxLib::HasValue(symbol) ? symbol.GetID() : 0, c.symbol) << c.what;
    EXPECT_EQ(VariantName(arguments[2]), c.variant) << c.what;
  }
}

// Covers the way out of the walk that does not depend on reaching a class without a base.
TEST_F(ObjectUseCasesTest, ACyclicClassChainEndsWithOneTraceLine) {
  JuxLib::ModelBuilder b;
  b.SetEntry("cycle");
  // Closes the loop: Middle is based on Base, and Base now on Middle. The walk visits thing,
  // Middle and Base, then meets Middle a second time and stops.
  b.Set(kBaseClass, Meta::kBaseClasses, List({Object(kMiddleClass)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  TraceFile trace("symbolcycle.log");
  // No symbol in the model offers kind 9, so the walk cannot end early on a match and has to run
  // into the loop.
  std::vector<CJuxValue> arguments{JuxLib::CJuxEnum::FromInt64(9), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Call(kGetObjectSymbol, Object(kThing), arguments), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(arguments[1]));
  int recursions = 0;
  for (const std::string& line : trace.Lines()) {
    if (line.find("Recursion detected while reading symbol of class") == std::string::npos)
      continue;
    ++recursions;
    // The trace names the element met twice, which is Middle and not Base, where the step back
    // began.
    EXPECT_NE(line.find(Object(kMiddleClass).GetReference().GetChars()), std::string::npos) << line;
  }
  EXPECT_EQ(recursions, 1);
}

TEST_F(ObjectUseCasesTest, AFailingUserActionWritesNoSymbol) {
  // Takes the place of the succeeding script from SetUp. Kind 1 would be found on the thing
  // itself, so only the failing action can keep the outputs unwritten.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetThemeColors,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  std::vector<CJuxValue> arguments{JuxLib::CJuxEnum::FromInt64(1), Text("untouched"),
                                   Text("untouched")};
  EXPECT_EQ(Call(kGetObjectSymbol, Object(kThing), arguments), E_ACCESSDENIED);
  // The marker texts show that the outputs were left alone; blank values would also appear after a
  // walk that found nothing.
  EXPECT_EQ(TextOf(arguments[1]), "untouched");
  EXPECT_EQ(TextOf(arguments[2]), "untouched");
}

TEST_F(ObjectUseCasesTest, ExploringANodeAnswersThroughTheRunningRequestOnly) {
  // Calls the function directly with a method built by hand, since the request is passed as an
  // interface pointer in parameter 1. The method is an out argument, so the checks after the call
  // can read its parameters.
  auto explore = [&](const CJuxValue& request, JuxLib::CJuxMethod& method) {
    // Indexes here are one below the parameter numbers: parameters[3] is read back as parameter 4
    // and parameters[9] as parameter 10.
    std::vector<CJuxValue> parameters(10);
    parameters[0] = request;
    parameters[2] = Object(kThing);
    parameters[3] = Text("unwritten");
    parameters[9] = Text("unwritten");
    method = JuxLib::MakeMethod(CJuxObject(), Object(kThing), {}, parameters);
    CJuxObject target = Object(kThing);
    return OVTZIRKExploreNode(&target, &context_.transaction, &method);
  };
  JuxLib::CJuxMethod method;
  EXPECT_EQ(explore(JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()), method), S_OK);
  EXPECT_EQ(JuxLib::GetParameterValueCount(method, 4), 0u) << "no entries yet";
  EXPECT_NE(TextOf(JuxLib::GetParameterValue(method, 10)), "unwritten") << "the tree object";

  // Without a request the call must fail and leave both markers standing, which shows that no
  // other request is used in its place.
  EXPECT_TRUE(FAILED(explore(CJuxValue(), method)));
  EXPECT_EQ(TextOf(JuxLib::GetParameterValue(method, 4)), "unwritten");
  EXPECT_EQ(TextOf(JuxLib::GetParameterValue(method, 10)), "unwritten");
}

// The table fixes the matching rules: "?" takes one character, "*" may take none ("a*" matches
// "a"), case counts ("A*" does not match "abc"), and a backslash makes the star literal, so "a\*"
// matches "a*" but not "ab". A given name outranks the object's own: "thing" fails against "other"
// although the object is called thing.
TEST_F(ObjectUseCasesTest, NodeNamesMatchWildcardsAgainstTheGivenOrTheObjectsName) {
  const struct {
    const char* pattern;
    const char* name;
    bool expected;
  } cases[] = {
      {"a?c", "abc", true},      {"a*", "a", true},    {"A*", "abc", false},  {"*", "", true},
      {"thin?", "", true},       {"th*g", "", true},   {"x*", "", false},     {"", "", false},
      {"thing", "other", false}, {"a\\*", "a*", true}, {"a\\*", "ab", false},
  };
  for (const auto& c : cases) {
    // Parameter 1 is the answer; pattern, name and object follow it.
    std::vector<CJuxValue> arguments{CJuxValue(), Text(c.pattern), Text(c.name), Object(kThing)};
    ASSERT_EQ(Call(kCheckNodeName, Object(kThing), arguments), S_OK);
    EXPECT_EQ(arguments[0].ToBoolean(), c.expected) << c.pattern << " / " << c.name;
  }
}

TEST_F(ObjectUseCasesTest, AvailableClassesAreFilteredByTheAccessTypeOfTheKind) {
  std::vector<ObjectId> asked;
  // Stands in for the rights filter: it notes the access type asked for in parameter 2 and answers
  // with a fixed list, so the test sees both what was asked and whether the answer is passed on.
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [&](JuxLib::ActionContext& call) {
    asked.push_back(CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 2)).GetID());
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                List({Object(Documents::kLetter)}));
  });
  for (const auto& [kind, access] :
       {std::pair{1, JuxId_AccessCreateClasses}, std::pair{3, JuxId_AccessSearchClasses}}) {
    // Cleared for each kind, so the comparison below also proves that the filter ran exactly once
    // per call.
    asked.clear();
    std::vector<CJuxValue> arguments{Object(kHolder), JuxLib::CJuxEnum::FromInt64(kind),
                                     JuxLib::CJuxBoolean::FromBool(true), CJuxValue()};
    EXPECT_EQ(Call(kCalculateAvailableClasses, Object(Documents::kFolderObject), arguments), S_OK);
    EXPECT_EQ(asked, std::vector<ObjectId>{access}) << kind;
    EXPECT_EQ(Ids(arguments[3]), std::vector<ObjectId>{Documents::kLetter}) << kind;
  }
}

// A refusal has to reach the caller as its own error code, with the output left as it was and no
// unfiltered list in it.
TEST_F(ObjectUseCasesTest, ARefusedRightsFilterHandsOutNoClasses) {
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  std::vector<CJuxValue> arguments{Object(kHolder), JuxLib::CJuxEnum::FromInt64(1), CJuxValue(),
                                   Text("untouched")};
  EXPECT_EQ(Call(kCalculateAvailableClasses, Object(Documents::kFolderObject), arguments),
            E_ACCESSDENIED);
  EXPECT_EQ(TextOf(arguments[3]), "untouched");
}

// Finding no application counts as success, so a caller has to look at the outputs and not at the
// result code.
TEST_F(ObjectUseCasesTest, AClassWithoutApplicationsWritesNothing) {
  std::vector<CJuxValue> arguments{Object(kThing), Text("untouched"), Text("untouched")};
  EXPECT_EQ(Call(kGetApplication, Object(kMiddleClass), arguments), S_OK);
  EXPECT_EQ(TextOf(arguments[1]), "untouched");
  EXPECT_EQ(TextOf(arguments[2]), "untouched");
}

// The list in parameter 1 is both input and output. The cases show that the theme type goes after
// existing entries, is not added twice, and that the class flag matters: an application asked as a
// class gets nothing, because it is not the application class itself.
TEST_F(ObjectUseCasesTest, TheThemeAccessTypeIsAddedOnceToWebApplications) {
  const CJuxValue theme = Object(JuxId_AccessSelectTheme);
  const CJuxValue other = Object(Documents::kFolderObject);
  const struct {
    const char* what;
    ObjectId target;
    bool is_class;
    CJuxValue types;
    std::vector<ObjectId> expected;
  } cases[] = {
      {"an application",
       kApplication,
       false,
       List({other}),
       {Documents::kFolderObject, JuxId_AccessSelectTheme}},
      {"an application holding it", kApplication, false, List({theme}), {JuxId_AccessSelectTheme}},
      {"another object", kThing, false, List({other}), {Documents::kFolderObject}},
      {"the application class", JuxId_WebApplication, true, CJuxValue(), {JuxId_AccessSelectTheme}},
      {"an application, asked as a class", kApplication, true, CJuxValue(), {}},
  };
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{c.types, JuxLib::CJuxBoolean::FromBool(c.is_class)};
    EXPECT_EQ(Call(kObjectAccessTypesGet, Object(c.target), arguments), S_OK) << c.what;
    EXPECT_EQ(Ids(arguments[0]), c.expected) << c.what;
  }
}

}  // namespace
