// Template branches set up from branch definitions, the order of a view's
// definitions and the accelerators of key combinations.
#include "state/acceleratorentry.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ModelBuilder;
using JuxLib::ObjectId;
using WytGuiBase::AnsiStr;

constexpr ObjectId kEnglish = JuxLib::Testing::Documents::kEnglish;

class BranchDefinitionTest : public BranchModelTest {
 protected:
  static constexpr ObjectId kCtrlShiftF2 = MakeId(500, 7330);
  static constexpr ObjectId kAltDelete = MakeId(500, 7331);
  static constexpr ObjectId kNoKey = MakeId(500, 7332);
  static constexpr ObjectId kTarget = MakeId(500, 7333);

  void SetUp() override {
    BranchModelTest::SetUp();
    ModelBuilder b;
    b.Object(kCtrlShiftF2, JuxId_KeyCombination, "ctrlshiftf2");
    b.Set(kCtrlShiftF2, JuxId_keycode, JuxLib::CJuxEnum::FromInt64(113));
    b.Set(kCtrlShiftF2, JuxId_keycontrol, JuxLib::CJuxBoolean::FromBool(true));
    b.Set(kCtrlShiftF2, JuxId_keyshift, JuxLib::CJuxBoolean::FromBool(true));
    b.Object(kAltDelete, JuxId_KeyCombination, "altdelete");
    b.Set(kAltDelete, JuxId_keycode, JuxLib::CJuxEnum::FromInt64(46));
    b.Set(kAltDelete, JuxId_keyalt, JuxLib::CJuxBoolean::FromBool(true));
    b.Object(kNoKey, JuxId_KeyCombination, "nokey");
    b.Set(kNoKey, JuxId_keycontrol, JuxLib::CJuxBoolean::FromBool(true));
    b.Object(kTarget, JuxLib::Testing::Documents::kFolder, "target");
    b.Names(JuxLib::ObjectKey{kTarget, 0}, {{kEnglish, "Tom&Jerry"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static CJuxAggregate Definition(const char* caption) {
    CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_BranchDefinition));
    if (caption != nullptr) {
      definition.SetAttribute(Object(JuxId_objcaption),
                              ModelBuilder::LanguageList({{kEnglish, caption}}));
    }
    return definition;
  }
  static void Set(CJuxAggregate& definition, ObjectId attribute, const CJuxValue& value) {
    ASSERT_EQ(definition.SetAttributeValue(Object(attribute), value), S_OK);
  }
  static void SetList(CJuxAggregate& definition, ObjectId attribute, const CJuxValueArray& list) {
    ASSERT_EQ(definition.SetAttribute(Object(attribute), list), S_OK);
  }
  static CJuxValueArray Enums(std::initializer_list<std::int64_t> values) {
    CJuxValueArray list;
    for (std::int64_t value : values) list.Append(JuxLib::CJuxEnum::FromInt64(value));
    return list;
  }

  // The branch made from `definition` with id 7.
  TemplateBranch& Apply(const CJuxAggregate& definition, HRESULT expected = S_OK) {
    branches_.push_back(std::make_unique<TemplateBranch>());
    TemplateBranch& branch = *branches_.back();
    EXPECT_EQ(branch.ApplyDefinition(context_, JuxLib::CJuxTransaction(), CJuxValue(), definition,
                                     7, keys_, CJuxValue(), CJuxValue()),
              expected);
    return branch;
  }

  AccessKeys keys_;
  std::vector<std::unique_ptr<TemplateBranch>> branches_;
};

TEST_F(BranchDefinitionTest, Conditions) {
  struct Case {
    const char* condition;
    bool has_condition;
    bool default_state;
    ObjectId option;  // 0: blank
    bool sense;
    HRESULT parsed;  // status of the condition expression
    bool uses_row_value;
  } const cases[] = {
      {"", false, true, 0, false, E_POINTER, false},
      {"TRUE", false, true, 0, false, E_POINTER, false},
      {"fAlSe", false, false, 0, false, E_POINTER, false},
      {"true || zirkoptbranch == ", true, true, 0, true, E_POINTER, false},
      {"true || zirkoptbranch == JUX.1.500.1.7300", true, true, kShop, true, E_POINTER, false},
      {"false && zirkoptbranch == JUX.1.500.1.7300", true, false, kShop, false, E_POINTER, false},
      {"false && zirkoptbranch == JUX.1.500.1.99999", true, false, 0, false, E_POINTER, false},
      {"TRUE || zirkoptbranch == JUX.1.500.1.7300", true, true, 0, false, E_POINTER, false},
      {"BOOLEAN(1 = 1)", true, true, 0, false, S_OK, false},
      {"boolean(1 = 1)", true, true, 0, false, E_POINTER, false},
      {"juxrowvalue > 3", true, true, 0, false, E_POINTER, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    CJuxAggregate definition = Definition("Go");
    Set(definition, JuxId_conditiontext, Text(c.condition));
    const TemplateBranch& branch = Apply(definition);
    EXPECT_EQ(branch.condition_text.View(), c.condition);
    EXPECT_EQ(branch.has_condition, c.has_condition);
    EXPECT_EQ(branch.default_state, c.default_state);
    EXPECT_EQ(branch.shown, c.default_state);
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(branch.branch_option).GetID(), c.option);
    EXPECT_EQ(JuxLib::HasValue(branch.branch_option), c.option != 0);
    EXPECT_EQ(branch.branch_option_sense, c.sense);
    EXPECT_EQ(branch.condition.GetStatus(), c.parsed);
    EXPECT_EQ(branch.uses_row_value, c.uses_row_value);
  }
}

TEST_F(BranchDefinitionTest, AConditionExpressionListWinsOverTheText) {
  CJuxAggregate definition = Definition("Go");
  Set(definition, JuxId_conditiontext, Text("false"));
  CJuxValueArray lines;
  lines.Append(Text("juxrowvalue ="));
  lines.Append(Text("1"));
  SetList(definition, JuxId_conditionarguments, lines);
  const TemplateBranch& branch = Apply(definition);
  EXPECT_EQ(branch.condition_text.View(), "juxrowvalue =\n1");
  EXPECT_TRUE(branch.has_condition);
  EXPECT_TRUE(branch.uses_row_value);
  EXPECT_EQ(branch.condition.GetStatus(), S_OK);
}

TEST_F(BranchDefinitionTest, CaptionMarkersBecomeFlags) {
  struct Case {
    const char* caption;
    const char* cleaned;
    std::uint32_t flags;
  } const cases[] = {
      {"<<< Back", "Back", 0x1},
      {">>>Next[]", "Next", 0x6},
      {"[] Mid [] dle <<<", "Mid  dle", 0x5},
      {"  Plain  ", "Plain", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    CJuxAggregate definition = Definition(c.caption);
    Set(definition, JuxId_branchoptions, JuxLib::CJuxEnum::FromInt64(5));
    const TemplateBranch& branch = Apply(definition);
    EXPECT_EQ(branch.text.caption.View(), c.cleaned);
    EXPECT_EQ(branch.text.description.View(), c.cleaned);
    EXPECT_EQ(branch.text.flags, c.flags);
    EXPECT_EQ(branch.caption_template.GetText().View(), c.cleaned);
  }
}

TEST_F(BranchDefinitionTest, TextsOfTheDefinition) {
  CJuxAggregate definition = Definition("ignored");
  Set(definition, JuxId_captionobject, Object(kShop));
  Set(definition, JuxId_descriptiontext,
      ModelBuilder::LanguageList({{kEnglish, "Open the &shop"}}));
  Set(definition, JuxId_stepname, Text("shopbranch"));
  Set(definition, JuxId_templatetext, Text("<b>shop</b>"));
  Set(definition, JuxId_branchkind, JuxLib::CJuxEnum::FromInt64(3));
  Set(definition, JuxId_branchtargetobject, Object(kTarget));
  const TemplateBranch& branch = Apply(definition);
  EXPECT_EQ(branch.text.kind, 7);
  EXPECT_EQ(branch.name.View(), "shopbranch");
  EXPECT_EQ(branch.text.caption.View(), "Shop") << "the caption object's text, cleaned";
  EXPECT_EQ(branch.text.description.View(), "Open the shop");
  EXPECT_EQ(branch.description_template.GetText().View(), "Open the &shop");
  EXPECT_EQ(branch.text.display_text.View(), "<b>shop</b>");
  EXPECT_EQ(branch.display_template.GetText().View(), "<b>shop</b>");
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(branch.text.target_object).GetID(), kTarget);
  EXPECT_EQ(branch.text.target_name.View(), "Tom");
}

TEST_F(BranchDefinitionTest, WithoutCaptionAndDescriptionTheIconNamesTheBranch) {
  CJuxAggregate definition = Definition(nullptr);
  Set(definition, JuxId_iconobject, Object(kShop));
  Set(definition, JuxId_branchoptions, JuxLib::CJuxEnum::FromInt64(5));
  const TemplateBranch& branch = Apply(definition);
  EXPECT_TRUE(branch.text.caption.IsEmpty());
  EXPECT_EQ(branch.text.description.View(), " Shop ") << "its first key marker removed";
  EXPECT_EQ(branch.text.icon_address.View(), "JUX.1.500.1.7300");

  CJuxAggregate described = Definition(nullptr);
  Set(described, JuxId_iconobject, Object(kShop));
  Set(described, JuxId_descriptiontext, ModelBuilder::LanguageList({{kEnglish, "Tip"}}));
  EXPECT_EQ(Apply(described).text.description.View(), "Tip");
}

TEST_F(BranchDefinitionTest, OptionsAndDisplayKinds) {
  CJuxAggregate definition = Definition("Go");
  SetList(definition, JuxId_branchoptions,
          Enums({1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  Set(definition, JuxId_branchdefault, JuxLib::CJuxBoolean::FromBool(true));
  const TemplateBranch& all = Apply(definition);
  for (bool byte : {all.option1, all.option3, all.option5, all.option6, all.option7, all.option15,
                    all.option16, all.option20, all.option22, all.boolean_option}) {
    EXPECT_TRUE(byte);
  }
  EXPECT_EQ(all.text.flags, 0x4u | 0x100 | 0x10 | 0x1 | 0x2 | 0x80);

  struct Case {
    std::int64_t kind;
    std::uint32_t flags;
    bool kind8;
  } const kinds[] = {{6, 0x4, false}, {7, 0x20, false}, {8, 0, true}, {3, 0, false}};
  for (const Case& c : kinds) {
    SCOPED_TRACE(c.kind);
    CJuxAggregate kind = Definition("Go");
    Set(kind, JuxId_branchkind, JuxLib::CJuxEnum::FromInt64(c.kind));
    const TemplateBranch& branch = Apply(kind);
    EXPECT_EQ(branch.text.flags, c.flags);
    EXPECT_EQ(branch.display_kind8, c.kind8);
    EXPECT_FALSE(branch.option1);
  }
}

TEST_F(BranchDefinitionTest, AccessKeys) {
  keys_.used = AnsiStr("S");
  keys_.names = {AnsiStr("Print")};
  keys_.keys = {AnsiStr("F3")};
  struct Case {
    const char* name;
    const char* caption;
    ObjectId combination;  // 0: none
    bool option5;
    const char* key;
    std::int32_t modifiers;
    const char* hint;
    bool fixed;
    const char* caption_after;
  } const cases[] = {
      {"free key", "&Save", 0, false, "A", 2, "Key+A", false, "Save"},
      {"configured key", "&Print", 0, false, "F3", 2, "Key+F3", false, "&Print"},
      {"key combination", "&Copy", kCtrlShiftF2, false, "F2", 5, "Ctrl+Shift+F2", true, "&Copy"},
      {"alt key", "Remove", kAltDelete, false, "DELETE", 2, "Key+Del", true, "Remove"},
      {"combination without key", "&Move", kNoKey, false, "M", 2, "Key+M", false, "Move"},
      {"option 5", "&Quit", kCtrlShiftF2, true, "", 0, "", false, "Quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CJuxAggregate definition = Definition(c.caption);
    if (c.combination != 0) Set(definition, JuxId_branchkeycombination, Object(c.combination));
    if (c.option5) Set(definition, JuxId_branchoptions, JuxLib::CJuxEnum::FromInt64(5));
    const TemplateBranch& branch = Apply(definition);
    EXPECT_EQ(branch.text.access_key.View(), c.key);
    EXPECT_EQ(branch.text.key_modifiers, c.modifiers);
    EXPECT_EQ(branch.text.key_hint.View(), c.hint);
    EXPECT_EQ(branch.text.fixed_key, c.fixed);
    EXPECT_EQ(branch.text.caption.View(), c.caption_after);
  }
  EXPECT_EQ(keys_.used.View(), "SAM") << "only chosen letters are recorded";
  ASSERT_EQ(keys_.in_use.size(), 1u);
  EXPECT_EQ(keys_.in_use[0].View(), "F3");
}

TEST_F(BranchDefinitionTest, Icons) {
  struct Case {
    const char* name;
    const char* caption;
    std::int64_t option;  // 0: none
    bool icons_asked;
    bool with_icon;
  } const cases[] = {
      {"caption", "Go", 0, false, false},
      {"no caption", nullptr, 0, false, true},
      {"option 14", "Go", 14, false, true},
      {"dispatcher asks for icons", "Go", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context_.dispatcher_options = c.icons_asked ? Enums({3}) : CJuxValueArray();
    CJuxAggregate definition = Definition(c.caption);
    Set(definition, JuxId_iconobject, Object(kShopIcon));
    if (c.option != 0) Set(definition, JuxId_branchoptions, JuxLib::CJuxEnum::FromInt64(c.option));
    const TemplateBranch& branch = Apply(definition);
    EXPECT_EQ(branch.text.icon_address.View(), c.with_icon ? "JUX.1.500.1.7301" : "");
    EXPECT_TRUE(branch.shown);
  }
}

TEST_F(BranchDefinitionTest, ABranchWithNothingToShowIsHiddenUnlessATargetCarriesText) {
  const auto target = [](const char* text) {
    CJuxAggregate target = CJuxAggregate::Create(Object(MakeId(1001, 32448)));
    if (text != nullptr) target.SetAttributeValue(Object(JuxId_templatebranch), Text(text));
    return target;
  };
  struct Case {
    const char* name;
    const char* text;  // of the one target; none without
    bool with_target;
    bool shown;
  } const cases[] = {
      {"nothing", nullptr, false, false},
      {"a target without text", nullptr, true, false},
      {"a target with text", "save", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CJuxAggregate definition = Definition(nullptr);
    Set(definition, JuxId_branchoptions, JuxLib::CJuxEnum::FromInt64(5));
    if (c.with_target) {
      CJuxValueArray targets;
      targets.Append(target(c.text));
      SetList(definition, JuxId_branchtargets, targets);
    }
    const TemplateBranch& branch = Apply(definition);
    EXPECT_EQ(branch.target_count, c.with_target ? 1u : 0u);
    EXPECT_EQ(branch.shown, c.shown);
    EXPECT_TRUE(branch.default_state);
  }
}

class BranchOrderTest : public BranchDefinitionTest {
 protected:
  // Definitions "name" or "name>anchor".
  static CJuxValueArray Definitions(std::initializer_list<std::string> specs) {
    CJuxValueArray definitions;
    for (const std::string& spec : specs) {
      CJuxAggregate definition = Definition(nullptr);
      const std::size_t arrow = spec.find('>');
      definition.SetAttributeValue(Object(JuxId_stepname), Text(spec.substr(0, arrow).c_str()));
      if (arrow != std::string::npos) {
        definition.SetAttributeValue(Object(JuxId_branchanchor),
                                     Text(spec.substr(arrow + 1).c_str()));
      }
      definitions.Append(definition);
    }
    return definitions;
  }
  static std::string Names(const CJuxValueArray& definitions) {
    std::string names;
    for (std::uint32_t i = 0; i < definitions.GetCount(); ++i) {
      names += AggregateGetString_stepname(CJuxAggregate::FromValue(definitions[i])).GetChars();
    }
    return names;
  }
};

TEST_F(BranchOrderTest, AnchorsMoveDefinitions) {
  struct Case {
    const char* name;
    std::initializer_list<std::string> definitions;
    const char* order;
  } const cases[] = {
      {"no anchors", {"a", "b", "c"}, "abc"},
      {"anchor before", {"a", "b", "c>a"}, "cab"},
      {"anchor after", {"a>c", "b", "c"}, "bac"},
      {"unknown anchor and own name", {"a>x", "b>b", "c>C"}, "abc"},
      {"first of two names", {"a", "b>c", "c", "c"}, "abcc"},
      {"chain of anchors", {"a>b", "b>c", "c"}, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CJuxValueArray definitions = Definitions(c.definitions);
    EXPECT_EQ(OrderBranchDefinitions(definitions), S_OK);
    EXPECT_EQ(Names(definitions), c.order);
  }
}

TEST_F(BranchOrderTest, AnchorsNamingEachOtherEnd) {
  CJuxValueArray definitions = Definitions({"a>b", "b>a", "c"});
  EXPECT_EQ(OrderBranchDefinitions(definitions), S_OK);
  std::string order = Names(definitions);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, "abc");
}

TEST_F(BranchDefinitionTest, AcceleratorEntries) {
  struct Case {
    ObjectId combination;
    const char* key;
    std::int32_t modifiers;
    const char* display;
  } const cases[] = {
      {kCtrlShiftF2, "F2", 5, "Ctrl+Shift+F2"},
      {kAltDelete, "DELETE", 2, "Key+Del"},
      {kNoKey, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    AcceleratorEntry entry;
    entry.modifiers = 99;
    BuildAcceleratorEntry(entry, Object(c.combination), Object(kEnglish),
                          JuxLib::CJuxTransaction());
    EXPECT_EQ(entry.object.GetID(), c.combination);
    EXPECT_EQ(entry.language.GetID(), kEnglish);
    EXPECT_EQ(entry.key_name.View(), c.key);
    EXPECT_EQ(entry.modifiers, c.modifiers);
    EXPECT_EQ(entry.display_text.View(), c.display);
  }
}

}  // namespace
