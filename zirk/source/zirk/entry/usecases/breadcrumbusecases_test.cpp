// The breadcrumb use cases as the kernel calls them: bound to the engine
// library itself (libovtzirk.so), not to this test's copy of the engine.
#include "juxlib/testing/callaction.h"
#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kMakeBreadcrumb = MakeId(1001, 900501);
constexpr ObjectId kIsInBreadCrumb = MakeId(1001, 900502);
constexpr ObjectId kIsInSearchPath = MakeId(1001, 900503);

class BreadcrumbUseCasesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kMakeBreadcrumb, "ovtzirk", "OVTZIRKMakeBreadcrumb");
    actions.BindUseCase(kIsInBreadCrumb, "ovtzirk", "OVTZIRKIsInBreadCrumb");
    actions.BindUseCase(kIsInSearchPath, "ovtzirk", "OVTZIRKIsInSearchPath");
  }

  // Runs `use_case` with `arguments`, all written back.
  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kFolderObject),
                                              context_.transaction, Object(use_case), arguments);
  }

  // The kernel reads a breadcrumb text into {"breadcrumb": `entries`}.
  static void ReadTextAs(const CJuxValue& entries) {
    JuxLib::ActionRegistry::Get().Script(JuxId_DecodeClientText, [=](JuxLib::ActionContext& call) {
      CJuxDictionary read = JuxLib::CJuxRuntime::CreateDictionary();
      read.SetEntry("breadcrumb", entries);
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), read);
    });
  }
  static CJuxValue Fields(ObjectId object, const char* text = nullptr) {
    CJuxDictionary fields = JuxLib::CJuxRuntime::CreateDictionary();
    fields.SetEntry("object", List({Object(object)}));
    fields.SetEntry("view", List({Object(JuxId_PlaceholderView)}));
    if (text != nullptr) fields.SetEntry("_", List({Text(text)}));
    return fields;
  }
};

TEST_F(BreadcrumbUseCasesTest, MakeBreadcrumbCutsTheTrailAtAnObjectItMayNotShow) {
  const struct {
    const char* what;
    ObjectId stop;
  } cases[] = {{"an object the user may not read", kSecret}, {"a ghost", MakeId(500, 7399)}};
  for (const auto& c : cases) {
    ReadTextAs(List({Fields(Documents::kFolderObject, "Folder"), Fields(kDrawing), Fields(c.stop),
                     Fields(Documents::kLetterObject)}));
    std::vector<CJuxValue> arguments{Text("bc-text"), CJuxValue(), CJuxValue()};
    EXPECT_EQ(Call(kMakeBreadcrumb, arguments), S_OK) << c.what;
    ASSERT_EQ(arguments[1].GetValueCount(), 2u) << c.what;
    EXPECT_TRUE(arguments[2].ToBoolean()) << c.what;
    const CJuxValue first = JuxLib::GetListElement(arguments[1], 0);
    EXPECT_TRUE(BreadcrumbEntryObject(first) == Object(Documents::kFolderObject));
    EXPECT_TRUE(BreadcrumbEntryView(first) == Object(JuxId_PlaceholderView));
    EXPECT_EQ(TextOf(AggregateGetString_entrytext(JuxLib::CJuxAggregate::FromValue(first))),
              "Folder");
    EXPECT_EQ(LoadBreadcrumbTrail(context_.transaction).GetCount(), 2u) << c.what;
  }

  std::vector<CJuxValue> none{CJuxValue(), Text("untouched"), Text("untouched")};
  EXPECT_EQ(Call(kMakeBreadcrumb, none), S_OK);
  EXPECT_EQ(none[1].GetValueCount(), 0u);
  EXPECT_FALSE(none[2].ToBoolean());
}

TEST_F(BreadcrumbUseCasesTest, PositionsAreTestedThroughTheKernel) {
  const CJuxValue trail = List(
      {NewBreadcrumbEntry(Object(Documents::kFolderObject)), NewBreadcrumbEntry(Object(kDrawing))});
  std::vector<CJuxValue> arguments{JuxLib::CJuxInteger::FromInt64(2),
                                   Object(kDrawing),
                                   CJuxValue(),
                                   trail,
                                   CJuxValue(),
                                   CJuxValue()};
  EXPECT_EQ(Call(kIsInBreadCrumb, arguments), S_OK);
  EXPECT_EQ(arguments[0].ToInteger(), 2);
  EXPECT_TRUE(arguments[4].ToBoolean());
  EXPECT_FALSE(arguments[5].ToBoolean());

  const CJuxValue addresses = List({Object(kDrawing).GetAddress()});
  for (const std::int64_t position : {1, 2}) {
    std::vector<CJuxValue> search{CJuxValue(), JuxLib::CJuxInteger::FromInt64(position),
                                  Object(kDrawing), addresses};
    EXPECT_EQ(Call(kIsInSearchPath, search), S_OK);
    EXPECT_EQ(search[0].ToBoolean(), position == 1) << position;
  }
}

}  // namespace
