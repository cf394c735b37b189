/*
 * Checks how the explanations of an object are put together from the definitions it holds and from
 * the links of a chain of help configurations. SetUp builds the classes, objects and chain; tests
 * then write definitions or links onto them and collect. Collect reads the chain anew on each
 * call, so its order, manual before wiki, is the priority in those tests. Describe reduces the
 * entries to strings, which lets a test compare content and order at once.
 */
#include "viewtree/objectexplanations.h"

#include "viewtree/explanationreader.h"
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

constexpr char kFirefox[] =
    "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0";

// Two help configurations, "manual" then "wiki" (whose successor is
// "manual" again); things whose class has explanation definitions, and a
// plain object whose class has none.
class ObjectExplanationsTest : public HistoryTest {
 protected:
  static constexpr ObjectId kConfigClass = MakeId(500, 7600);
  static constexpr ObjectId kLinkType = MakeId(500, 7601);
  static constexpr ObjectId kDefinitionType = MakeId(500, 7602);
  static constexpr ObjectId kTextType = MakeId(500, 7603);
  static constexpr ObjectId kThingClass = MakeId(500, 7604);
  static constexpr ObjectId kPlainClass = MakeId(500, 7605);
  static constexpr ObjectId kManual = MakeId(500, 7606);
  static constexpr ObjectId kWiki = MakeId(500, 7607);
  static constexpr ObjectId kThing = MakeId(500, 7608);
  static constexpr ObjectId kFallback = MakeId(500, 7609);
  static constexpr ObjectId kPlain = MakeId(500, 7610);
  static constexpr ObjectId kOwner = MakeId(500, 7611);
  static constexpr ObjectId kGrant = MakeId(500, 7612);
  // SetUp does not create this class but only adds attributes to it.
  static constexpr ObjectId kWebConfigClass = MakeId(1001, 380785);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("object explanations");
    b.Class(kConfigClass, "HelpConfiguration", {JuxLib::Meta::kObject},
            {JuxId_nexthelpconfiguration, JuxId_helplinks});
    b.AggregateType(kLinkType, "HelpLink",
                    {JuxId_linktarget, JuxId_linkuseragents, JuxId_linkaddress,
                     JuxId_linksecondtext, JuxId_linktitle, JuxId_linkowner});
    b.AggregateType(kDefinitionType, "HelpDefinition",
                    {JuxId_explanationhome, JuxId_explanationkinds, JuxId_explanationtexts});
    b.AggregateType(kTextType, "HelpText", {JuxId_language, JuxId_langcontent});
    b.Class(kThingClass, "Thing", {JuxLib::Meta::kObject}, {JuxId_branchhints});
    b.Class(kPlainClass, "Plain", {JuxLib::Meta::kObject});
    b.AddClassAttributes(kWebConfigClass, {JuxId_helproot, JuxId_defaulthelplinks});
    b.Object(kManual, kConfigClass, "manual");
    b.Object(kWiki, kConfigClass, "wiki");
    b.Object(kThing, kThingClass, "thing");
    b.Object(kFallback, kThingClass, "fallback");
    b.Object(kPlain, kPlainClass, "plain");
    b.Object(kOwner, kPlainClass, "owner");
    // The tests read these objects and also change them through Write, so the grant covers both
    // rights for the classes.
    b.Grant(kGrant, {Documents::kEditors},
            {kConfigClass, kThingClass, kPlainClass, kWebConfigClass},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    // The chain starts at the default web configuration, whose help root is manual. Manual and
    // wiki name each other as successor, so a reader that did not watch for repeats would never
    // end.
    b.Set(JuxId_DefaultWebConfiguration, JuxId_helproot, List({Object(kManual)}));
    b.Set(kManual, JuxId_nexthelpconfiguration, List({Object(kWiki)}));
    b.Set(kWiki, JuxId_nexthelpconfiguration, List({Object(kManual)}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A failed assertion leaves only this helper, not the test that called it.
  void Write(ObjectId object, ObjectId attribute, const CJuxValue& list) {
    ASSERT_EQ(Object(object).SetAttribute(context_.transaction, Object(attribute), list), S_OK);
  }

  // An id of 0 and a null or empty text mean that the attribute is left off the link, not set to
  // an empty value.
  struct LinkFields {
    ObjectId target;
    const char* user_agents;
    const char* address;
    const char* second;
    const char* title;
    ObjectId owner;
  };
  static CJuxValue Link(const LinkFields& fields) {
    CJuxAggregate link = CJuxAggregate::Create(Object(kLinkType));
    if (fields.target != 0) link.SetAttributeValue(Object(JuxId_linktarget), Object(fields.target));
    if (fields.owner != 0) link.SetAttributeValue(Object(JuxId_linkowner), Object(fields.owner));
    const std::pair<ObjectId, const char*> texts[] = {{JuxId_linkuseragents, fields.user_agents},
                                                      {JuxId_linkaddress, fields.address},
                                                      {JuxId_linksecondtext, fields.second},
                                                      {JuxId_linktitle, fields.title}};
    for (const auto& [attribute, text] : texts) {
      if (text != nullptr && *text != '\0') link.SetAttributeValue(Object(attribute), Text(text));
    }
    return link;
  }

  // A definition of `kinds` homed at `home` (0: none) whose text in the
  // user's language is `text`.
  CJuxValue Definition(std::initializer_list<std::int64_t> kinds, ObjectId home, const char* text) {
    CJuxAggregate definition = CJuxAggregate::Create(Object(kDefinitionType));
    JuxLib::CJuxValueArray kind_values;
    for (const std::int64_t kind : kinds) kind_values.Append(JuxLib::CJuxEnum::FromInt64(kind));
    definition.SetAttribute(Object(JuxId_explanationkinds), kind_values);
    if (home != 0) definition.SetAttributeValue(Object(JuxId_explanationhome), Object(home));
    // The text is nested: the content sits in a holder aggregate, the holder in a text entry next
    // to its language, and the entry in the definition's list of texts.
    CJuxAggregate entry = CJuxAggregate::Create(Object(kTextType));
    const CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
    if (JuxLib::HasValue(language)) entry.SetAttributeValue(Object(JuxId_language), language);
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(CJuxObject());
    EXPECT_EQ(content.SetContent(context_.transaction, text, 1, 0), S_OK);
    CJuxAggregate holder = CJuxAggregate::Create(Object(JuxId_langcontent));
    holder.SetAttributeValue(*JuxRef_contcontent(), content);
    entry.SetAttributeValue(Object(JuxId_langcontent), holder);
    definition.SetAttribute(Object(JuxId_explanationtexts), List({entry}));
    return definition;
  }

  // Binds the context to a request from a browser that names itself
  // `user_agent`.
  void RequestFrom(const char* user_agent) {
    HostRequestInput input;
    input.method = "GET";
    input.headers = {{"User-Agent", user_agent}};
    // The request is kept in the fixture, because the control is handed a plain pointer to it and
    // the collecting happens after this helper returns.
    host_ = HostRequest::Create(std::move(input));
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    context_.adapter = &adapter_;
  }

  JuxLib::CJuxValueArray Chain() {
    HRESULT hr = E_FAIL;
    JuxLib::CJuxValueArray chain = ReadExplanationChain(context_.transaction, hr);
    EXPECT_EQ(hr, S_OK);
    return chain;
  }

  // Each entry as its text, else its address, else its second text.
  std::vector<std::string> Collect(ObjectId object, ObjectId fallback, bool with_unbound) {
    ExplanationSet set;
    // Id 0 becomes a blank value, which means that there is no fallback.
    const CJuxValue fallback_value = fallback != 0 ? CJuxValue(Object(fallback)) : CJuxValue();
    EXPECT_EQ(CollectObjectExplanations(set, context_, Chain(), Object(object), Object(object),
                                        fallback_value, with_unbound),
              S_OK);
    return Describe(set);
  }
  static std::vector<std::string> Describe(const ExplanationSet& set) {
    std::vector<std::string> described;
    for (auto* node = set.entries.GetHead(); node != nullptr; node = node->next) {
      const ExplanationEntry& entry = *node->element;
      // An entry with neither text nor address nor second text comes out as an empty string, which
      // the check-only case relies on.
      const WytGuiBase::AnsiStr& shown = !entry.text.IsEmpty()      ? entry.text
                                         : !entry.address.IsEmpty() ? entry.address
                                                                    : entry.second_text;
      described.emplace_back(shown.View());
    }
    return described;
  }
};

TEST_F(ObjectExplanationsTest, TheChainFollowsSuccessorsUntilOneRepeats) {
  const JuxLib::CJuxValueArray chain = Chain();
  ASSERT_EQ(chain.GetCount(), 2u);
  EXPECT_EQ(CJuxObject::FromValue(chain[0]).GetID(), kManual);
  EXPECT_EQ(CJuxObject::FromValue(chain[1]).GetID(), kWiki);
}

TEST_F(ObjectExplanationsTest, ALinkGetsItsSchemeAndATitle) {
  const struct {
    bool with_configuration;
    LinkFields link;
    std::uint32_t kinds;
    const char* address;
    const char* title;
  } cases[] = {
      {true, {0, "", "www.example.org", "", "Manual", 0}, 0x10, "http://www.example.org", "Manual"},
      {true, {0, "", "https://example.org", "", "", 0}, 0x10, "https://example.org", "manual"},
      {true, {0, "", "http", "", "T", 0}, 0x10, "http", "T"},
      {true, {0, "", "htt", "", "T", 0}, 0x10, "http://htt", "T"},
      {true, {0, "", "HTTP://x", "", "T", 0}, 0x10, "http://HTTP://x", "T"},
      {true, {0, "", "", "call 5501", "", 0}, 0x10, "", "manual"},
      {true, {0, "", "", "", "Only a title", 0}, 0, "", ""},
      {false, {0, "", "x.org", "", "", kOwner}, 0x10, "http://x.org", "owner"},
      {false, {0, "", "x.org", "", "No owner", 0}, 0, "", ""},
  };
  for (const auto& c : cases) {
    ExplanationEntry entry;
    const CJuxObject configuration = c.with_configuration ? Object(kManual) : CJuxObject();
    EXPECT_EQ(ReadExplanationLink(entry, context_.transaction, configuration,
                                  CJuxAggregate::FromValue(Link(c.link))),
              S_OK);
    EXPECT_EQ(entry.kinds, c.kinds) << c.link.address;
    if (c.kinds == 0) continue;
    EXPECT_EQ(entry.address.View(), c.address);
    EXPECT_EQ(entry.title.View(), c.title) << c.link.address;
  }
}

TEST_F(ObjectExplanationsTest, LinksFitTheBrowsersUserAgentPattern) {
  const struct {
    const char* pattern;
    bool shown;
  } cases[] = {
      {"*Firefox/*", true},
      {"*Chrome/*", false},
      {"*firefox/*", false},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:1??.0)*", true},
      {"Mozilla/5.0 (iPhone*", false},
  };
  JuxLib::CJuxValueArray links;
  // Each pattern is also the link's address, so the collected addresses tell which patterns
  // matched; none begins with http, hence the prefix expected below.
  for (const auto& c : cases) links.Append(Link({kThing, c.pattern, c.pattern, "", "", 0}));
  Write(kManual, JuxId_helplinks, links);

  std::vector<std::string> expected;
  for (const auto& c : cases) {
    if (c.shown) expected.push_back(std::string("http://") + c.pattern);
  }
  RequestFrom(kFirefox);
  EXPECT_EQ(Collect(kThing, 0, false), expected);

  // Without an adapter there is no browser to compare with, and all five links are expected.
  context_.adapter = nullptr;
  EXPECT_EQ(Collect(kThing, 0, false).size(), std::size(cases)) << "no agent, no filter";
}

// Hints and links fall back separately. The thing has no hint at first, so the fallback's is used,
// but it has a link in wiki, so the fallback's link in manual is left out. The unbound link comes
// last even though manual precedes wiki in the chain.
TEST_F(ObjectExplanationsTest, TheFallbackStandsInOnlyForWhatTheObjectLacks) {
  Write(kFallback, JuxId_branchhints, List({Definition({1}, kManual, "fallback hint")}));
  Write(kManual, JuxId_helplinks,
        List({Link({kFallback, "", "fallback.org", "", "", 0}),
              Link({0, "", "unbound.org", "", "", 0})}));
  Write(kWiki, JuxId_helplinks, List({Link({kThing, "", "", "thing's number", "", 0})}));

  EXPECT_EQ(Collect(kThing, kFallback, true),
            (std::vector<std::string>{"fallback hint", "thing's number", "http://unbound.org"}));
  EXPECT_EQ(Collect(kThing, kFallback, false),
            (std::vector<std::string>{"fallback hint", "thing's number"}));
  // A class without explanation definitions does not reach the fallback's.
  EXPECT_EQ(Collect(kPlain, kFallback, false), (std::vector<std::string>{"http://fallback.org"}));

  // The thing's own hint replaces the fallback's even though it is homed at wiki, which comes
  // later in the chain than manual.
  Write(kThing, JuxId_branchhints, List({Definition({1}, kWiki, "own hint")}));
  EXPECT_EQ(Collect(kThing, kFallback, false),
            (std::vector<std::string>{"own hint", "thing's number"}));
}

// The rule works per kind: of the two definitions of kind 1 the one whose home comes first in the
// priority is taken, and the single one of kind 4 does not depend on the order. A definition homed
// outside the priority is dropped, so an empty priority yields nothing. Kind 2 is expected in none
// of the cases.
TEST_F(ObjectExplanationsTest, TheDefinitionHomedEarliestInThePriorityWins) {
  const CJuxValue definitions =
      List({Definition({1}, kWiki, "wiki hint"), Definition({1}, kManual, "manual hint"),
            Definition({4}, kWiki, "wiki warning"), Definition({2}, kManual, "other kind")});
  const struct {
    std::vector<ObjectId> priority;
    bool check_only;
    std::vector<std::string> expected;
  } cases[] = {
      {{kManual, kWiki}, false, {"manual hint", "wiki warning"}},
      {{kWiki, kManual}, false, {"wiki hint", "wiki warning"}},
      {{kWiki}, true, {"wiki hint", ""}},
      {{kOwner, kManual}, false, {"manual hint"}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxValueArray priority;
    for (const ObjectId id : c.priority) priority.Append(Object(id));
    ExplanationSet set;
    EXPECT_EQ(CollectExplanations(set, context_.transaction, priority, definitions, Object(kThing),
                                  c.check_only),
              S_OK);
    EXPECT_EQ(Describe(set), c.expected);
    // Check-only leaves the text of the second entry empty but still notes that language content
    // exists. The count guards the access to the second node when the comparison above has failed.
    if (c.check_only && set.entries.GetCount() == 2) {
      EXPECT_TRUE(set.entries.GetHead()->next->element->has_language_content);
    }
  }
}

}  // namespace
