// Test support for explanations: two help configurations, "manual" then
// "wiki" (whose successor is "manual" again, so the chain ends there);
// things whose class has explanation definitions, and plain objects whose
// class has none; links, definitions and a request from a chosen browser.
#pragma once

#include "viewtree/explanations/explanationset.h"
#include "viewtree/records/objectexplanations.h"
#include "viewtree/testing/historymodel.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline constexpr char kFirefox[] =
    "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0";

// Link and Definition build aggregates, Write puts them on an object within the context's
// transaction, and Chain and Collect read back what the engine finds there. SetUp commits only the
// classes, the objects and the order of the configurations; links and definitions are left to the
// test.
class ExplanationTest : public HistoryTest {
 protected:
  // Ids 7600 to 7612 under 500 are taken here, so a test that adds its own objects needs others.
  static constexpr JuxLib::ObjectId kConfigClass = JuxLib::MakeId(500, 7600);
  static constexpr JuxLib::ObjectId kLinkType = JuxLib::MakeId(500, 7601);
  static constexpr JuxLib::ObjectId kDefinitionType = JuxLib::MakeId(500, 7602);
  static constexpr JuxLib::ObjectId kTextType = JuxLib::MakeId(500, 7603);
  static constexpr JuxLib::ObjectId kThingClass = JuxLib::MakeId(500, 7604);
  static constexpr JuxLib::ObjectId kPlainClass = JuxLib::MakeId(500, 7605);
  static constexpr JuxLib::ObjectId kManual = JuxLib::MakeId(500, 7606);
  static constexpr JuxLib::ObjectId kWiki = JuxLib::MakeId(500, 7607);
  static constexpr JuxLib::ObjectId kThing = JuxLib::MakeId(500, 7608);
  static constexpr JuxLib::ObjectId kFallback = JuxLib::MakeId(500, 7609);
  static constexpr JuxLib::ObjectId kPlain = JuxLib::MakeId(500, 7610);
  static constexpr JuxLib::ObjectId kOwner = JuxLib::MakeId(500, 7611);
  static constexpr JuxLib::ObjectId kGrant = JuxLib::MakeId(500, 7612);
  // Unlike the ids above, this class is not created in SetUp, which only adds attributes to it; it
  // has to be in the model already.
  static constexpr JuxLib::ObjectId kWebConfigClass = JuxLib::MakeId(1001, 380785);

  void SetUp() override {
    // Runs first because the model below builds on what is already loaded, such as the web
    // configuration class it extends.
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
    // Lists the classes of all objects created above and the web configuration class. A class
    // added to this model has to be entered here as well if editors are to read or change its
    // objects.
    b.Grant(kGrant, {Documents::kEditors},
            {kConfigClass, kThingClass, kPlainClass, kWebConfigClass},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    // The chain starts at this root, so "manual" comes before "wiki".
    b.Set(JuxId_DefaultWebConfiguration, JuxId_helproot, List({Object(kManual)}));
    b.Set(kManual, JuxId_nexthelpconfiguration, List({Object(kWiki)}));
    // Closes the loop: following the successors gives manual, wiki, manual and so on, so a reader
    // that did not notice a repeated configuration would never finish.
    b.Set(kWiki, JuxId_nexthelpconfiguration, List({Object(kManual)}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  void Write(JuxLib::ObjectId object, JuxLib::ObjectId attribute, const JuxLib::CJuxValue& list) {
    // A failure here returns from this helper only; the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_EQ(Object(object).SetAttribute(context_.transaction, Object(attribute), list), S_OK);
  }

  // An id of 0 and a null or empty text mean that the link does not have that attribute.
  struct LinkFields {
    JuxLib::ObjectId target;
    const char* user_agents;
    const char* address;
    const char* second;
    const char* title;
    JuxLib::ObjectId owner;
  };
  static JuxLib::CJuxValue Link(const LinkFields& fields) {
    JuxLib::CJuxAggregate link = JuxLib::CJuxAggregate::Create(Object(kLinkType));
    // Left unset rather than set to an empty object, so the link looks like one where nobody
    // filled in the target.
    if (fields.target != 0) link.SetAttributeValue(Object(JuxId_linktarget), Object(fields.target));
    if (fields.owner != 0) link.SetAttributeValue(Object(JuxId_linkowner), Object(fields.owner));
    const std::pair<JuxLib::ObjectId, const char*> texts[] = {
        {JuxId_linkuseragents, fields.user_agents},
        {JuxId_linkaddress, fields.address},
        {JuxId_linksecondtext, fields.second},
        {JuxId_linktitle, fields.title}};
    for (const auto& [attribute, text] : texts) {
      // The null check guards the read of the first character.
      if (text != nullptr && *text != '\0') link.SetAttributeValue(Object(attribute), Text(text));
    }
    return link;
  }

  // A definition of `kinds` homed at `home` (0: none) whose text in the
  // user's language is `text`.
  JuxLib::CJuxValue Definition(std::initializer_list<std::int64_t> kinds, JuxLib::ObjectId home,
                               const char* text) {
    JuxLib::CJuxAggregate definition = JuxLib::CJuxAggregate::Create(Object(kDefinitionType));
    JuxLib::CJuxValueArray kind_values;
    for (const std::int64_t kind : kinds) kind_values.Append(JuxLib::CJuxEnum::FromInt64(kind));
    // Set even when `kinds` is empty, while a missing home is left out altogether.
    definition.SetAttribute(Object(JuxId_explanationkinds), kind_values);
    if (home != 0) definition.SetAttributeValue(Object(JuxId_explanationhome), Object(home));
    // The text sits several levels deep and is built from the inside out: the content goes into a
    // holder, the holder into this entry next to its language, and the entry into the definition's
    // list of texts.
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kTextType));
    const JuxLib::CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
    // Without a current user language the entry carries none, and the text is then not tied to a
    // language.
    if (JuxLib::HasValue(language)) entry.SetAttributeValue(Object(JuxId_language), language);
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(JuxLib::CJuxObject());
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(content.SetContent(context_.transaction, text, 1, 0), S_OK);
    JuxLib::CJuxAggregate holder = JuxLib::CJuxAggregate::Create(Object(JuxId_langcontent));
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
    // Kept in a member so that the request is still held after this function returns, when the
    // test code uses it through the context.
    host_ = HostRequest::Create(std::move(input));
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    // Reached only when the attach succeeded, since ASSERT_EQ returns on failure; the context then
    // keeps the adapter it had.
    context_.adapter = &adapter_;
  }

  JuxLib::CJuxValueArray Chain() {
    // Starts as a failure, so a read that never sets the status is caught by the check below.
    HRESULT hr = E_FAIL;
    JuxLib::CJuxValueArray chain = ReadExplanationChain(context_.transaction, hr);
    EXPECT_EQ(hr, S_OK);
    return chain;
  }

  // Each entry as its text, else its address, else its second text.
  std::vector<std::string> Collect(JuxLib::ObjectId object, JuxLib::ObjectId fallback,
                                   bool with_unbound) {
    ExplanationSet set;
    // A fallback of 0 becomes an empty value, not an object with id 0. The explicit CJuxValue
    // gives both branches of the choice the same type.
    const JuxLib::CJuxValue fallback_value =
        fallback != 0 ? JuxLib::CJuxValue(Object(fallback)) : JuxLib::CJuxValue();
    // The same object fills both object arguments, and the chain is read anew on each call, so
    // links written since the last call are taken into account.
    EXPECT_EQ(CollectObjectExplanations(set, context_, Chain(), Object(object), Object(object),
                                        fallback_value, with_unbound),
              S_OK);
    return Describe(set);
  }
  // Keeps the order of the entries and any duplicates, so tests can compare both. An entry with
  // the text "Read" and an address appears as "Read" alone; one with all three fields empty still
  // yields an "", so the size equals the number of entries.
  static std::vector<std::string> Describe(const ExplanationSet& set) {
    std::vector<std::string> described;
    for (auto* node = set.entries.GetHead(); node != nullptr; node = node->next) {
      const ExplanationEntry& entry = *node->element;
      const WytGuiBase::AnsiStr& shown = !entry.text.IsEmpty()      ? entry.text
                                         : !entry.address.IsEmpty() ? entry.address
                                                                    : entry.second_text;
      // Copies the characters, which is needed because the set in Collect is gone once that method
      // returns.
      described.emplace_back(shown.View());
    }
    return described;
  }
};
