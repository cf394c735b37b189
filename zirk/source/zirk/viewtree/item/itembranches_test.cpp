#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/recordingfieldcontrol.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using WytGuiBase::AnsiStr;
using WytGuiBase::Queue;

// The lines of the recorded walk over the branches Plain, First (default),
// Pin (takes the caller's icon) and Second (default).
const std::string kDefaultIcon = "i:JUX.1.1.1.16709";
const std::string kPlain = "open Plain f0 i: l: k:/0";
const std::string kFirstNow = "open First f0 " + kDefaultIcon + " l: k:/0";
const std::string kFirstHeld = "open First f4 i:pin.png l: k:/0";
const std::string kPin = "open Pin f16 i:pin.png l: k:/0";
const std::string kSecondNow = "open Second f0 " + kDefaultIcon + " l: k:/0";
const std::string kSecondPlain = "open Second f0 i: l: k:/0";

class ItemBranchesTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    context_.current_template_branch = &control_;
  }

  // A shown branch of the item's applications, named after its caption in
  // lower case.
  TemplateBranch& Add(const char* caption, std::uint32_t flags = 0, std::int32_t kind = 5001) {
    auto* branch = new TemplateBranch;
    branch->text.kind = kind;
    branch->text.flags = flags;
    branch->text.caption = AnsiStr(caption);
    std::string name = caption;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    branch->name = AnsiStr(name);
    EXPECT_TRUE(item_.application_branches.Append(branch));
    return *branch;
  }

  HRESULT Walk(const TemplateBranchWalk& walk) {
    return item_.WriteTemplateBranches(context_, item_.application_branches, walk);
  }

  // The captions of the branches opened, in order.
  Calls Opened() const {
    Calls captions;
    for (const std::string& call : control_.calls) {
      if (call.starts_with("open ")) captions.push_back(call.substr(5, call.find(' ', 5) - 5));
    }
    return captions;
  }

  RecordingFieldControl control_;
};

TEST_F(ItemBranchesTest, DefaultBranchesAreWrittenAtOnceHeldBackOrLeftOut) {
  Add("Plain");
  Add("First", TemplateText::kDefaultFlag);
  Add("Pin", TemplateText::kCallerIconFlag);
  Add("Second", TemplateText::kDefaultFlag);
  const struct {
    const char* name;
    TemplateBranchWalk walk;
    Calls calls;
    bool left_open;
  } cases[] = {
      {"each default at once, with the default icon and without its flag",
       {.caller_text = "pin.png"},
       {kPlain, "end f0", kFirstNow, "end f0", kPin, "end f16", kSecondNow, "end f0"},
       false},
      {"the first default held back and left open last; the second an ordinary one",
       {.defer_default = true, .caller_text = "pin.png"},
       {kPlain, "end f0", kPin, "end f16", kSecondPlain, "end f0", kFirstHeld},
       true},
      {"defaults left out",
       {.skip_default = true, .caller_text = "pin.png"},
       {kPlain, "end f0", kPin, "end f16"},
       false},
      {"a held-back default is not left out, nor is the one after it",
       {.defer_default = true, .skip_default = true, .caller_text = "pin.png"},
       {kPlain, "end f0", kPin, "end f16", kSecondPlain, "end f0", kFirstHeld},
       true},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    item_.open_branch = nullptr;
    EXPECT_EQ(Walk(c.walk), S_OK) << c.name;
    EXPECT_EQ(control_.calls, c.calls) << c.name;
    EXPECT_EQ(item_.open_branch != nullptr, c.left_open) << c.name;
  }
  ASSERT_EQ(item_.DetachControl(&context_), S_OK);
  EXPECT_EQ(control_.calls.back(), "end f4") << "the caller ends the held-back branch";

  control_.calls.clear();
  ASSERT_EQ(Walk({.defer_default = true, .caller_text = "pin.png"}), S_OK);
  EXPECT_EQ(control_.calls.back(), kFirstHeld)
      << "written at once before, the record kept its own icon";
}

TEST_F(ItemBranchesTest, TheNameIsTheLinkTextUpToKind5000AndTheKeyGoesOnlyWithKeys) {
  TemplateBranch& save = Add("Save", 0, 5000);
  save.text.access_key = AnsiStr("S");
  save.text.key_modifiers = 2;
  Add("Open", 0, 5001);
  ASSERT_EQ(Walk({}), S_OK);
  ASSERT_EQ(Walk({.with_key = true}), S_OK);
  EXPECT_EQ(control_.calls,
            (Calls{"open Save f0 i: l:save k:/0", "end f0", "open Open f0 i: l: k:/0", "end f0",
                   "open Save f0 i: l:save k:S/2", "end f0", "open Open f0 i: l: k:/0", "end f0"}));
}

TEST_F(ItemBranchesTest, HiddenBranchesSearchOnlyBranchesAndApplicationExpressions) {
  Add("Hidden").shown = false;
  Add("Listed").option16 = true;
  TemplateBranch& app = Add("App", 0, TemplateText::kApplicationKind);
  app.text.application = Object(Documents::kFolder);
  TemplateBranch& unparsed = Add("Unparsed", 0, TemplateText::kApplicationKind);
  unparsed.text.application = Object(Documents::kFolder);
  TemplateBranch& no_app = Add("NoApp", 0, TemplateText::kApplicationKind);
  no_app.text.application_expression = Parse("isedit");
  const struct {
    const char* expression;
    bool query_mode;
    Calls opened;
  } cases[] = {
      {"BOOLEAN(isvalue && root.pages = 3)", false, {"Listed", "App", "Unparsed", "NoApp"}},
      {"isedit", false, {"Listed", "Unparsed", "NoApp"}},
      {"isedit", true, {"App", "Unparsed", "NoApp"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    app.shown = true;
    app.text.application_expression = Parse(c.expression);
    EXPECT_EQ(Walk({.query_mode = c.query_mode}), S_OK) << c.expression;
    EXPECT_EQ(Opened(), c.opened) << c.expression << " query mode " << c.query_mode;
  }
}

TEST_F(ItemBranchesTest, TheFirstFailureEndsTheWalkAndReachesTheCaller) {
  Add("A");
  Add("B");
  const struct {
    const char* failing;
    Calls calls;
  } cases[] = {
      {"open", {"open A f0 i: l: k:/0"}},
      {"end", {"open A f0 i: l: k:/0", "end f0"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    control_.failures = {{c.failing, E_ACCESSDENIED}};
    EXPECT_EQ(Walk({}), E_ACCESSDENIED) << c.failing;
    EXPECT_EQ(control_.calls, c.calls) << c.failing;
    EXPECT_EQ(item_.open_branch, nullptr) << c.failing << ": nothing stays open";
  }
  control_.failures.clear();
  control_.calls.clear();
  EXPECT_EQ(Walk({}), S_OK) << "no branch is taken for nested after a failure";

  TemplateBranch& app = Add("App", 0, TemplateText::kApplicationKind);
  app.text.application = Object(Documents::kFolder);
  app.text.application_expression = Parse("1 / 0");
  control_.calls.clear();
  EXPECT_TRUE(FAILED(Walk({}))) << "an expression that cannot be read";
  EXPECT_EQ(Opened(), (Calls{"A", "B"}));
}

TEST_F(ItemBranchesTest, ANestedBranchAndAMissingInterfaceAreEngineErrors) {
  Add("A").text.description = AnsiStr("Does a");
  RecordingFieldControl open;
  item_.open_branch = &open;
  EXPECT_TRUE(FAILED(Walk({})));
  EXPECT_EQ(item_.open_branch, static_cast<ITemplateBranch*>(&open)) << "the open one stays open";
  item_.open_branch = nullptr;
  context_.current_template_branch = nullptr;
  EXPECT_TRUE(FAILED(Walk({})));
  EXPECT_TRUE(control_.calls.empty());
  EXPECT_TRUE(open.calls.empty());
  EXPECT_EQ(EngineErrors(), (std::vector<std::string>{
                                "nested branch detected: caption \"A\", description \"Does a\"",
                                "template branch interface is not available"}));
}

TEST_F(ItemBranchesTest, BranchTextsAreCollectedPerTargetOfEachShownBranch) {
  const auto target = [](const char* text) {
    JuxLib::CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
    EXPECT_EQ(AggregateSet_explanationtext(aggregate, JuxLib::CJuxString::FromCStr(text)), S_OK);
    return aggregate;
  };
  TemplateBranch& two = Add("Two");
  two.text.icon_address = AnsiStr("JUX.1.1.1.2");
  ASSERT_EQ(two.targets.Append(target("first")), S_OK);
  ASSERT_EQ(two.targets.Append(target("second")), S_OK);
  TemplateBranch& hidden = Add("Hidden");
  hidden.shown = false;
  ASSERT_EQ(hidden.targets.Append(target("hidden")), S_OK);
  Add("None");
  TemplateBranch& one = Add("One");
  ASSERT_EQ(one.targets.Append(target("only")), S_OK);

  Queue captions, icons, targets;
  ASSERT_EQ(item_.CollectBranchTexts(captions, icons, targets), S_OK);
  const auto texts = [](const Queue& queue) {
    Calls all;
    for (auto* node = queue.GetHead(); node != nullptr; node = node->next) {
      all.emplace_back(node->element.View());
    }
    return all;
  };
  EXPECT_EQ(texts(captions), (Calls{"Two", "Two", "One"}));
  EXPECT_EQ(texts(icons), (Calls{"JUX.1.1.1.2", "JUX.1.1.1.2", ""}));
  EXPECT_EQ(texts(targets), (Calls{"first", "second", "only"}));
}

}  // namespace
