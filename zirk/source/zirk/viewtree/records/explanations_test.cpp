#include "viewtree/records/explanations.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "resources/languages/userlanguages.h"
#include "resources/testing/languagetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

struct EntryTexts {
  std::uint32_t kinds;
  const char* text;
  const char* address;
  const char* second_text;
  const char* title;
};

class ExplanationsTest : public LanguageTest {
 protected:
  // Help entries: a language (JUX.1.1.1.75) and its content aggregate
  // (JUX.1.1.1.4567); the source aggregate lists them in JUX.1.1.1.6217.
  static constexpr ObjectId kHelpEntryType = JuxLib::MakeId(2400, 230);
  static constexpr ObjectId kHelpSourceType = JuxLib::MakeId(2400, 231);
  static constexpr ObjectId kView = JuxLib::MakeId(2400, 232);
  static constexpr ObjectId kShown = JuxLib::MakeId(2400, 233);

  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
    JuxLib::ModelBuilder builder;
    builder.SetEntry("explanations");
    builder.AggregateType(kHelpEntryType, "HelpEntry", {JuxId_language, JuxId_langcontent});
    builder.AggregateType(kHelpSourceType, "HelpSource", {JuxId_explanationtexts});
    builder.Object(kView, JuxLib::Meta::kObject, "view");
    builder.Object(kShown, JuxLib::Meta::kObject, "shown");
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  void Add(const EntryTexts& texts) {
    auto* entry = new ExplanationEntry;
    entry->kinds = texts.kinds;
    entry->text = WytGuiBase::AnsiStr(texts.text);
    entry->address = WytGuiBase::AnsiStr(texts.address);
    entry->second_text = WytGuiBase::AnsiStr(texts.second_text);
    entry->title = WytGuiBase::AnsiStr(texts.title);
    set_.entries.Append(entry);
  }

  // Aggregate `i` of the set: "kinds|text|address|second|title", an
  // unset text shown as "-".
  std::string Describe(std::uint32_t i) const {
    CJuxAggregate aggregate;
    aggregate.Assign(set_.aggregates[i]);
    EXPECT_EQ(aggregate.GetTypeDefinition(), *JuxRef_Explanation());
    std::string described;
    const CJuxValue kinds = aggregate.GetAttribute(*JuxRef_explanationkinds());
    for (std::uint32_t k = 0; k < kinds.GetValueCount(); ++k) {
      described += std::to_string(CJuxValueArray::GetData(kinds)[k].ToInteger());
    }
    for (const CJuxObject* attribute : {JuxRef_explanationtext(), JuxRef_explanationaddress(),
                                        JuxRef_explanationsecond(), JuxRef_explanationtitle()}) {
      const CJuxValue text = aggregate.GetAttributeValue(*attribute, 0);
      described += "|" + std::string(JuxLib::HasValue(text) ? CJuxString::GetChars(text) : "-");
    }
    return described;
  }

  // A help entry in `language` (0: none) whose content is `text`.
  CJuxAggregate HelpEntry(ObjectId language, const char* text) const {
    CJuxAggregate entry = CJuxAggregate::Create(Object(kHelpEntryType));
    if (language != 0) {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_language(), Object(language)), S_OK);
    }
    if (text != nullptr) {
      JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(CJuxObject());
      EXPECT_EQ(content.SetContent(transaction_, text, 1, 0), S_OK);
      CJuxAggregate holder = CJuxAggregate::Create(Object(JuxId_langcontent));
      EXPECT_EQ(holder.SetAttributeValue(*JuxRef_contcontent(), content), S_OK);
      EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_langcontent), holder), S_OK);
    }
    return entry;
  }

  // Entries with the languages `languages` (0: none).
  CJuxValue LanguageEntries(const std::vector<ObjectId>& languages) const {
    CJuxValueArray entries;
    for (const ObjectId language : languages) entries.Append(HelpEntry(language, nullptr));
    return entries;
  }

  // A language list; 0 stands for an unset element.
  static CJuxValue Languages(const std::vector<ObjectId>& languages) {
    CJuxValueArray list;
    for (const ObjectId language : languages) {
      list.Append(language != 0 ? CJuxValue(Object(language)) : CJuxValue::Unset());
    }
    return list;
  }

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  ExplanationSet set_;
};

TEST_F(ExplanationsTest, EachEntryBecomesAnAggregateInOrder) {
  Add({ExplanationEntry::kHint | ExplanationEntry::kWarning, "both", "http://a", "second",
       "title"});
  Add({ExplanationEntry::kWarning, "warn", "", "", ""});
  Add({ExplanationEntry::kHint, "", "", "", "only a title"});
  Add({0, "", "", "", ""});
  EXPECT_EQ(BuildExplanationAggregates(set_, transaction_, CJuxObject(), CJuxValue(), CJuxValue()),
            S_OK);
  ASSERT_EQ(set_.aggregates.GetCount(), 4u);
  EXPECT_EQ(Describe(0), "14|both|http://a|second|title");
  EXPECT_EQ(Describe(1), "4|warn|-|-|-");
  EXPECT_EQ(Describe(2), "1|-|-|-|only a title");
  EXPECT_EQ(Describe(3), "|-|-|-|-");
  EXPECT_EQ(set_.status.GetResult(), S_FALSE);
}

TEST_F(ExplanationsTest, TheViewsActionAdjustsTheAggregates) {
  // The view's actions drop every aggregate but the first and record what
  // they were given.
  std::vector<std::string> calls;
  for (const ObjectId action : {JuxId_AdjustExplanations, JuxId_AdjustObjectExplanations}) {
    JuxLib::ActionRegistry::Get().Script(action, [&calls, action](JuxLib::ActionContext& call) {
      const CJuxValue given = JuxLib::GetParameterValue(call.method, 1);
      calls.push_back((action == JuxId_AdjustExplanations ? "values " : "objects ") +
                      std::to_string(given.GetValueCount()) + " " +
                      Address(CJuxValueArray::GetData(given)[0]));
      CJuxValueArray kept;
      kept.Append(CJuxValueArray::GetData(JuxLib::GetParameterValue(call.method, 2))[0]);
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), kept);
    });
  }
  Add({ExplanationEntry::kHint, "first", "", "", ""});
  Add({ExplanationEntry::kHint, "second", "", "", ""});
  BuildExplanationAggregates(set_, transaction_, Object(kView), CJuxValue(), Objects({kShown}));
  EXPECT_EQ(set_.aggregates.GetCount(), 1u);
  BuildExplanationAggregates(set_, transaction_, Object(kView), Object(kShown), CJuxValue());
  ASSERT_EQ(set_.aggregates.GetCount(), 1u);
  EXPECT_EQ(Describe(0), "1|first|-|-|-");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"values 1 " + Addr(kShown), "objects 1 " + Addr(kShown)}));
}

TEST_F(ExplanationsTest, AFailingActionLeavesNoAggregates) {
  JuxLib::ActionRegistry::Get().Script(JuxId_AdjustExplanations,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  Add({ExplanationEntry::kHint, "hint", "", "", ""});
  EXPECT_EQ(BuildExplanationAggregates(set_, transaction_, Object(kView), CJuxValue(), CJuxValue()),
            S_OK);
  EXPECT_EQ(set_.aggregates.GetCount(), 0u);
  EXPECT_EQ(set_.status.GetResult(), S_FALSE);
}

TEST_F(ExplanationsTest, LanguageEntryIsTheOneWhoseLanguageStandsFirst) {
  struct Case {
    std::vector<ObjectId> languages;  // 0: an unset element
    std::vector<ObjectId> entries;    // 0: an entry without language
    std::int32_t index;
  };
  const Case cases[] = {
      {{kGerman, kEnglish}, {kEnglish, kFrench, kGerman}, 2},  // the first language, though last
      {{kGerman, kEnglish}, {kEnglish, kGerman, kGerman}, 1},  // the first of two in one language
      {{kGerman, kEnglish}, {kFrench, kEnglish, kEnglish}, 1},
      {{kGerman, kEnglish}, {kFrench, kItalian}, -1},  // none known
      {{}, {kGerman}, -1},
      {{kGerman, kEnglish}, {0}, -1},  // no unset element in the list
      {{kGerman, 0}, {kFrench, 0}, 1},
      {{kGerman, 0}, {0, kGerman}, 1},
      {{0, kGerman}, {kGerman, 0}, 1},
      {{kGerman, kEnglish}, {}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLanguageEntryIndex(Languages(c.languages), LanguageEntries(c.entries)), c.index)
        << ::testing::PrintToString(c.languages) << " " << ::testing::PrintToString(c.entries);
  }
  EXPECT_EQ(FindLanguageEntryIndex(Object(kFrench), LanguageEntries({kGerman, kFrench})), 1)
      << "a single language counts as a list of one";
}

TEST_F(ExplanationsTest, TheUsersLanguageChainRanksTheEntries) {
  JuxLib::ModelBuilder builder;
  builder.SetEntry("speaker");
  builder.User(JuxLib::MakeId(2400, 234), "speaker", {kRole}, 0, kAustrian);
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  Login(JuxLib::MakeId(2400, 234));
  const CJuxValue& chain = RAZLang::GetLanguages(transaction_, false);
  EXPECT_EQ(FindLanguageEntryIndex(chain, LanguageEntries({kEnglish, kGerman})), 1);
  EXPECT_EQ(FindLanguageEntryIndex(RAZLang::GetLanguages(transaction_, true),
                                   LanguageEntries({kEnglish, kGerman})),
            -1);
}

TEST_F(ExplanationsTest, LanguageExplanationsTakeTheChosenHelpText) {
  Add({ExplanationEntry::kWarning, "replaced", "http://kept", "", ""});
  Add({ExplanationEntry::kHint, "replaced too", "", "", ""});
  CJuxValueArray texts;
  texts.Append(HelpEntry(kEnglish, "english help"));
  texts.Append(HelpEntry(kGerman, "deutsche Hilfe"));
  CJuxAggregate source = CJuxAggregate::Create(Object(kHelpSourceType));
  ASSERT_EQ(source.SetAttribute(Object(JuxId_explanationtexts), texts), S_OK);
  set_.source = source;
  EXPECT_EQ(BuildLanguageExplanations(set_, Languages({kGerman}), transaction_), S_OK);
  ASSERT_EQ(set_.aggregates.GetCount(), 2u);
  EXPECT_EQ(Describe(0), "|deutsche Hilfe|http://kept|-|-") << "no kinds";
  EXPECT_EQ(Describe(1), "|deutsche Hilfe|-|-|-");

  EXPECT_EQ(BuildLanguageExplanations(set_, Languages({kFrench}), transaction_), S_OK);
  EXPECT_EQ(Describe(0), "|-|http://kept|-|-") << "no help text in the language";
}

TEST_F(ExplanationsTest, LanguageExplanationsNeedASourceAndEntries) {
  set_.aggregates.Append(CJuxString::FromCStr("kept"));
  EXPECT_EQ(BuildLanguageExplanations(set_, Languages({kGerman}), transaction_), S_OK);
  EXPECT_EQ(set_.aggregates.GetCount(), 1u) << "no source";
  set_.source = CJuxAggregate::Create(Object(kHelpSourceType));
  EXPECT_EQ(BuildLanguageExplanations(set_, Languages({kGerman}), transaction_), S_OK);
  EXPECT_EQ(set_.aggregates.GetCount(), 1u) << "no entries";
}

TEST_F(ExplanationsTest, HelpTextOfTheChosenEntry) {
  CJuxValueArray texts;
  texts.Append(HelpEntry(kEnglish, "english help"));
  texts.Append(HelpEntry(kGerman, nullptr));
  WytGuiBase::AnsiStr text("old");
  EXPECT_EQ(GetLanguageHelpText(Languages({kEnglish}), transaction_, text, texts), S_OK);
  EXPECT_EQ(text.View(), "english help");
  EXPECT_EQ(GetLanguageHelpText(Languages({kGerman}), transaction_, text, texts), OLE_E_BLANK);
  EXPECT_EQ(text.View(), "") << "an entry without content";
  text = WytGuiBase::AnsiStr("old");
  EXPECT_EQ(GetLanguageHelpText(Languages({kFrench}), transaction_, text, texts), OLE_E_BLANK);
  EXPECT_EQ(text.View(), "");
}

}  // namespace
