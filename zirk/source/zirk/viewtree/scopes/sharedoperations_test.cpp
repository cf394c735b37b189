/*
 * Checks the small helpers shared by the view tree's steps on hand-made inputs, looking at side
 * effects as well as results. Tests that need objects or a transaction use the fixture and the
 * helpers it inherits; the plain TEST cases work on values alone. Several outputs are filled with
 * a stale value before the call, so that a helper which clears its output can be told from one
 * which leaves it alone. Two tests first commit objects of their own through a ModelBuilder.
 */
#include "h/kerneltokenreader.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "language/texts/attributepath.h"
#include "steps/scopes/currentcontrolvalue.h"
#include "steps/state/engstate.h"
#include "viewtree/scopes/entrytext.h"
#include "viewtree/scopes/kernelactioncalls.h"
#include "viewtree/scopes/listtext.h"
#include "viewtree/scopes/mappedobjects.h"
#include "viewtree/scopes/objecttreenode.h"
#include "viewtree/scopes/placeholder.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/scopes/slashpath.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

class SharedOperationsTest : public EvaluationTest {
 protected:
  // Keeps order and duplicates, which the placeholder test needs because it pairs names with
  // values by index.
  static CJuxValueArray Texts(std::initializer_list<const char*> texts) {
    CJuxValueArray list;
    for (const char* text : texts) list.Append(Text(text));
    return list;
  }
};

// "a/b/c" gives "a" and "b/c": later slashes stay in the rest. "a/" and "a" both end as head "a"
// with a blank rest, so the result doesn't tell whether a trailing slash was there.
TEST(SplitAtSlash, CutsAtTheFirstSlash) {
  const struct {
    const char* text;
    const char* head;
    const char* rest;  // null: blank
  } cases[] = {
      {"a/b/c", "a", "b/c"}, {"abc", "abc", nullptr}, {"a/", "a", nullptr},
      {"/b", "", "b"},       {"", "", nullptr},
  };
  for (const auto& c : cases) {
    AnsiStr text(c.text);
    // Starts as a string so that the cases without a rest prove it is cleared, not merely left
    // blank.
    CJuxValue rest = JuxLib::CJuxString::FromCStr("stale");
    SplitAtSlash(rest, text);
    EXPECT_EQ(text.View(), c.head) << c.text;
    EXPECT_EQ(JuxLib::HasValue(rest), c.rest != nullptr) << c.text;
    // The characters are read only where a string is expected; the blank cases end with the check
    // above.
    if (c.rest != nullptr) {
      EXPECT_STREQ(JuxLib::CJuxString::GetChars(rest), c.rest) << c.text;
    }
  }
}

TEST_F(SharedOperationsTest, AnEntryTextIsItsValueWhenParsedElseItsText) {
  ItemProperty parsed;
  parsed.expression = Parse("1 + 1");
  parsed.text = AnsiStr("1 + 1");
  // Set by hand next to the expression, so the 2 expected below is this stored value.
  parsed.value = JuxLib::CJuxInteger::FromInt64(2);
  ItemProperty literal;
  literal.text = AnsiStr("Focus");
  // Has an expression like `parsed`, but one whose parse fails, and it gets no value. The text
  // must win here although an expression is present.
  ItemProperty broken;
  broken.expression = Parse("1 +");
  broken.text = AnsiStr("1 +");
  ItemProperty empty;
  EXPECT_EQ(GetEntryText(&parsed).ToInteger(), 2);
  EXPECT_EQ(TextOf(GetEntryText(&literal)), "Focus");
  EXPECT_EQ(TextOf(GetEntryText(&broken)), "1 +") << "a failed parse shows the text";
  // An entry with neither expression nor text gives a blank value, and so does a null entry;
  // callers need no check of their own for either.
  EXPECT_FALSE(JuxLib::HasValue(GetEntryText(&empty)));
  EXPECT_FALSE(JuxLib::HasValue(GetEntryText(nullptr)));
}

TEST_F(SharedOperationsTest, APlaceholderIsFoundWithoutItsAmpersand) {
  // Parallel to `values` by index. "title" stands at 1 and 3, with "Memo" and "second" as values,
  // so the expected "Memo" shows that the first match wins.
  const CJuxValueArray names = Texts({"&amp", "title", "count", "title"});
  CJuxValueArray values = Texts({"x", "Memo"});
  values.Append(JuxLib::CJuxInteger::FromInt64(4));
  values.Append(Text("second"));
  const struct {
    const char* name;
    const char* text;
    // The name loses its "&" only when an entry is found: "&title" becomes "title", while "&amp"
    // and "&" come back as they were. "Title" fails because the comparison respects case.
    const char* name_after;
    std::uint32_t collected;
  } cases[] = {
      {"&title", "Memo", "title", 1}, {"title", "Memo", "title", 1},
      {"&amp", "", "&amp", 0},     // only an entry spelled without "&" is found
      {"&count", "", "count", 1},  // no string: empty, but collected
      {"Title", "", "Title", 0},      {"&", "", "&", 0},
  };
  for (const auto& c : cases) {
    // A name that isn't found must empty this text, not keep it.
    AnsiStr text("stale");
    AnsiStr name(c.name);
    // New for each case, so the count is what this one lookup added: 1 for a found name, even when
    // its value is no string, and 0 otherwise.
    CJuxValueArray collected;
    LookupPlaceholder(text, name, values, names, collected);
    EXPECT_EQ(text.View(), c.text) << c.name;
    EXPECT_EQ(name.View(), c.name_after) << c.name;
    EXPECT_EQ(collected.GetCount(), c.collected) << c.name;
  }
}

TEST_F(SharedOperationsTest, ObjectTokensNameAddressesAndComponents) {
  const std::string letter = Object(Documents::kLetterObject).GetAddress().GetChars();
  const std::string component = "TEST@1.500";
  const struct {
    int kind;
    std::string text;
    bool with_components;
    JuxLib::ObjectId found;  // 0: blank
  } cases[] = {
      {KernelTokenReader::kConst, letter, false, Documents::kLetterObject},
      {KernelTokenReader::kIdentString, letter, false, 0},
      {KernelTokenReader::kConst, "JUX.", false, 0},  // looked up: names nothing
      {KernelTokenReader::kConst, "JUX", true, 0},
      {KernelTokenReader::kConst, "JUX.1.500.1.99999", false, 0},
      {KernelTokenReader::kConst, component, true, Documents::kComponent},
      {KernelTokenReader::kConst, component, false, 0},
      {KernelTokenReader::kConst, "NOSUCH@1.1", true, 0},
  };
  for (const auto& c : cases) {
    const CJuxObject found = ResolveObjectToken(c.kind, Text(c.text.c_str()), c.with_components);
    // Covers the misses too; the identity check below runs only where an object is expected.
    EXPECT_EQ(JuxLib::HasValue(found), c.found != 0) << c.text;
    if (c.found != 0) {
      EXPECT_TRUE(found == Object(c.found)) << c.text;
    }
  }
}

TEST_F(SharedOperationsTest, MappedObjectsAreCollectedOnceInListOrder) {
  constexpr JuxLib::ObjectId kMapper = JuxLib::MakeId(500, 710);
  JuxLib::ModelBuilder b;
  // The class must carry the mappings attribute before the object of that class can be given a
  // value for it further down.
  b.AddClassAttributes(Documents::kDocument, {JuxId_objectmappings});
  b.Object(kMapper, Documents::kDocument);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Builds one key-to-target entry. A target of 0 leaves the mapped object unset, which makes an
  // entry that matches by key but has nothing to collect.
  const auto mapping = [](JuxLib::ObjectId key, JuxLib::ObjectId target) {
    JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::Create(*JuxRef_ObjectMapping());
    EXPECT_EQ(aggregate.SetAttributeValue(*JuxRef_mappingkey(), Object(key)), S_OK);
    if (target != 0) {
      EXPECT_EQ(aggregate.SetAttributeValue(*JuxRef_mappedobject(), Object(target)), S_OK);
    }
    return aggregate;
  };
  // Four of the five entries have the key kOne, with targets kNine, kFive, kNine and none.
  // Dropping the repeat and the unset one leaves kNine, kFive. The entry from kFive to kOne has
  // kOne only as its target and must not count.
  CJuxValueArray mappings;
  mappings.Append(mapping(kOne, kNine));
  mappings.Append(mapping(kFive, kOne));
  mappings.Append(mapping(kOne, kFive));
  mappings.Append(mapping(kOne, kNine));
  mappings.Append(mapping(kOne, 0));
  ASSERT_EQ(Object(kMapper).SetAttribute(context_.transaction, *JuxRef_objectmappings(), mappings),
            S_OK);

  CJuxValueArray mapped;
  EXPECT_EQ(CollectMappedObjects(context_.transaction, Object(kMapper), Object(kOne), mapped),
            S_OK);
  EXPECT_EQ(mapped.GetCount(), 2u);
  EXPECT_TRUE(CJuxObject::FromValue(mapped[0]) == Object(kNine));
  EXPECT_TRUE(CJuxObject::FromValue(mapped[1]) == Object(kFive));

  // `mapped` still holds the two objects from the call before, so a count of 0 proves that the
  // array is emptied even without an object to read.
  EXPECT_EQ(CollectMappedObjects(context_.transaction, CJuxValue(), Object(kOne), mapped), S_OK);
  EXPECT_EQ(mapped.GetCount(), 0u) << "no object: cleared";
  EXPECT_EQ(CollectMappedObjects(context_.transaction, Object(kNine), Object(kOne), mapped), S_OK);
  EXPECT_EQ(mapped.GetCount(), 0u) << "an object without mappings";
}

TEST_F(SharedOperationsTest, TakingARequestEntryRemovesItFromVariablesAndScope) {
  context_.scope = JuxLib::CJuxRuntime::CreateDictionary();
  // These handles must share the dictionaries held by the context, since the expectations below
  // read them after the helper has worked on `context_`.
  const JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(context_.variables);
  JuxLib::CJuxDictionary scope = JuxLib::CJuxDictionary::FromValue(context_.scope);
  ASSERT_EQ(scope.SetEntryValue("sys_value", Text("s")), S_OK);
  ASSERT_EQ(scope.SetEntryValue("other", Text("o")), S_OK);
  // The same name now exists in both dictionaries with different values, so each removal is
  // checked separately.
  SetVariable("sys_value", Text("v"));
  EXPECT_EQ(TakeRequestEntry(context_, "sys_value"), S_OK);
  EXPECT_FALSE(variables.TestEntry("sys_value"));
  EXPECT_FALSE(scope.TestEntry("sys_value"));
  // An unknown name is no error and removes nothing: "other" remains as the single scope entry.
  EXPECT_EQ(TakeRequestEntry(context_, "nowhere"), S_OK);
  EXPECT_EQ(scope.GetEntryCount(), 1u);
  context_.scope = CJuxValue();
  EXPECT_EQ(TakeRequestEntry(context_, "other"), S_OK) << "a context without a scope";
}

// Runs all four combinations, because the two switches act independently: `has_definition` keeps
// the control id and parameters, and `clear_value` alone decides about the attribute. With both
// false, the id and parameters go and the attribute stays.
TEST(VCReset, DropsTheControlAndKeepsWhatADefinitionFixes) {
  for (const bool has_definition : {false, true}) {
    for (const bool clear_value : {false, true}) {
      VC container;
      // The fields get values that differ from those expected after the reset, so that a field
      // Reset skips would show.
      container.state = -5;
      container.multiple = 1;
      container.has_definition = has_definition;
      container.control_id = AnsiStr("RIDUZI.Edit");
      container.template_name = AnsiStr("edit.xsl");
      container.template_path = AnsiStr("/t");
      container.attribute = JuxLib::CJuxString::FromCStr("attr");
      container.parameters = JuxLib::CJuxString::FromCStr("p");
      container.owner_tag = &container;
      // The container takes over these nodes: Reset empties the list with DeleteOwned, so the test
      // holds no pointer to them and deletes nothing itself. The second Append gives the child a
      // child, to cover a nested tree.
      container.children.Append(new VC);
      container.children.GetHead()->element->children.Append(new VC);
      container.Reset(clear_value);
      // A reset container has state 1, not 0.
      EXPECT_EQ(container.state, 1);
      EXPECT_EQ(container.multiple, 0u);
      EXPECT_TRUE(container.template_name.IsEmpty());
      EXPECT_TRUE(container.template_path.IsEmpty());
      EXPECT_EQ(container.owner_tag, nullptr);
      EXPECT_EQ(container.children.GetCount(), 0u);
      EXPECT_EQ(container.control_id.IsEmpty(), !has_definition);
      EXPECT_EQ(JuxLib::HasValue(container.parameters), has_definition);
      EXPECT_EQ(JuxLib::HasValue(container.attribute), !clear_value);
    }
  }
}

TEST_F(SharedOperationsTest, TheLastStepTakesTheValueOnlyWhenItIsTheObjectNamed) {
  AttributePath path;
  const CJuxValue value = JuxLib::CJuxInteger::FromInt64(1);
  // An empty path has no last step; the call still succeeds and must not add a flag.
  EXPECT_EQ(SetValueForLastObject(path, Object(Documents::kTitle), value), S_OK);
  EXPECT_EQ(path.flags.GetCount(), 0u) << "an empty path";
  ASSERT_EQ(path.Append(Object(Documents::kOwner), false, 0), S_OK);
  ASSERT_EQ(path.Append(Object(Documents::kTitle), false, 0), S_OK);
  // kOwner is in the path, but as its first step. The match is made against the last step only, so
  // the call succeeds without storing the value.
  EXPECT_EQ(SetValueForLastObject(path, Object(Documents::kOwner), value), S_OK);
  EXPECT_FALSE(path.flags[1].ToBoolean()) << "not the last step";
  EXPECT_EQ(SetValueForLastObject(path, Object(Documents::kTitle), value), S_OK);
  // Still two flags: the value replaces the one in the last step's slot and isn't appended as a
  // third.
  EXPECT_EQ(path.flags.GetCount(), 2u);
  EXPECT_EQ(path.flags[1].ToInteger(), 1);
  EXPECT_FALSE(path.flags[0].ToBoolean());
}

// Terms are read from the parsed condition without evaluating it: 'Memo' + 'x' gives "Memo", and 7
// + 8 gives 7, not 15.
TEST_F(SharedOperationsTest, QueryTermsGiveTheFirstConstantOfEachCondition) {
  const std::string letter = Object(Documents::kLetterObject).GetAddress().GetChars();
  QueryTextTerms terms;
  terms.transaction = context_.transaction;
  // Paired by index with `conditions`; each text becomes the key under which its condition's
  // constant is stored.
  terms.attribute_texts = {"title", "owner", "none", "empty", "broken", "number"};
  terms.conditions = {"juxobj.title = 'Memo' + 'x'",
                      "juxobj.owner = '" + letter + "'",
                      "juxobj.title",
                      "",
                      "juxobj.title = (",
                      "7 + 8"};
  CJuxValue dictionary;
  EXPECT_EQ(terms.GetFieldValues(dictionary), S_OK);
  const JuxLib::CJuxDictionary values = JuxLib::CJuxDictionary::FromValue(dictionary);
  EXPECT_EQ(EntryText(values, "title"), "Memo");
  EXPECT_TRUE(CJuxObject::FromValue(values.GetEntryValue("owner")) ==
              Object(Documents::kLetterObject))
      << "an address constant is the object";
  EXPECT_EQ(values.GetEntryValue("number").ToInteger(), 7);
  // A condition that has no constant, is empty or doesn't parse leaves its key out. The call as a
  // whole still returned S_OK above, so one bad condition doesn't lose the others.
  EXPECT_FALSE(values.TestEntry("none")) << "no constant";
  EXPECT_FALSE(values.TestEntry("empty"));
  EXPECT_FALSE(values.TestEntry("broken")) << "does not parse";

  // Starts as a real dictionary, so that the blank status below must come from the call. The
  // return value stays S_OK; only the output tells that there was nothing to read.
  dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  terms.conditions.clear();
  EXPECT_EQ(terms.GetFieldValues(dictionary), S_OK);
  EXPECT_EQ(dictionary.GetResult(), OLE_E_BLANK) << "no conditions: blank";
}

// Position 0 is reserved for "not found", hence the count from one: ".a" stands at indexes 0 and 3
// and gives 1. The empty text is an ordinary entry, found at 3.
TEST(ListTextTest, TheFirstEqualTextCountsFromOne) {
  const std::vector<std::string> texts = {".a", ".a.b", "", ".a"};
  const struct {
    const char* text;
    std::uint32_t position;
  } cases[] = {{".a", 1}, {".a.b", 2}, {"", 3}, {".a.", 0}, {".A", 0}, {".", 0}};
  // The same texts in the other string type, since the search has to work on both kinds of list.
  std::vector<WytGuiBase::AnsiStr> names;
  for (const std::string& text : texts) names.emplace_back(text);
  for (const auto& c : cases) {
    EXPECT_EQ(FindListText(texts, c.text), c.position) << c.text;
    EXPECT_EQ(FindListText(names, c.text), c.position) << c.text;
  }
  EXPECT_EQ(FindListText(std::vector<std::string>{}, ""), 0u);
  QueryTextTerms terms;
  terms.attribute_texts = {".a", ".b"};
  // One condition for two texts: ".b" is found at position 2, past the end of this list, so the
  // lookup must check the second list's length as well.
  terms.conditions = {"$ = 1"};
  EXPECT_FALSE(terms.GetCondition(".b")) << "a path without its condition";
}

TEST_F(SharedOperationsTest, TheKernelActionWrappersWriteBackTheirOutputs) {
  // Each action writes "out<k>" into every argument k; only the outputs
  // come back.
  for (const JuxLib::ObjectId action :
       {JuxId_ListViewAction, JuxId_ColumnSettingAction, JuxId_ColumnValuesAction}) {
    JuxLib::ActionRegistry::Get().Script(action, [](JuxLib::ActionContext& call) {
      // Seven is the argument count of the longest wrapper called below. Inputs are overwritten
      // too, so a wrapper that copied everything back would be noticed.
      for (std::uint32_t k = 1; k <= 7; ++k) {
        JuxLib::SetParameter(call.method, k, CJuxObject(),
                             Text(("out" + std::to_string(k)).c_str()));
      }
      return S_OK;
    });
  }
  const CJuxObject object = Object(Documents::kLetterObject);
  // Parameters count from 1 and this array from 0, so a[1] receives "out2". A value that still
  // reads "in" was treated as input only.
  CJuxValue a[7];
  for (CJuxValue& v : a) v = Text("in");
  EXPECT_EQ(HRESULT(CallKernelAction16858(object, context_.transaction, a[0], a[1], a[2], a[3],
                                          a[4], a[5], a[6])),
            S_OK);
  EXPECT_EQ(TextOf(a[0]), "in");
  EXPECT_EQ(TextOf(a[1]), "out2");
  EXPECT_EQ(TextOf(a[2]), "in");
  CJuxValue b[3] = {Text("in"), Text("in"), Text("in")};
  EXPECT_EQ(HRESULT(CallKernelAction17824(object, context_.transaction, b[0], b[1], b[2])), S_OK);
  EXPECT_EQ(TextOf(b[0]), "out1");
  EXPECT_EQ(TextOf(b[1]), "in");
  CJuxValue c[4] = {Text("in"), Text("in"), Text("in"), Text("in")};
  EXPECT_EQ(HRESULT(CallKernelAction17778(object, context_.transaction, c[0], c[1], c[2], c[3])),
            S_OK);
  EXPECT_EQ(TextOf(c[1]), "in");
  EXPECT_EQ(TextOf(c[2]), "out3");
  EXPECT_EQ(TextOf(c[3]), "out4");
  // The registry is reached through a global accessor, so the scripts would otherwise stay in
  // place for tests that run later.
  JuxLib::ActionRegistry::Get().Reset();
}

TEST_F(SharedOperationsTest, AnObjectTreeNodeTakesTheObjectsTextsAndIcon) {
  constexpr JuxLib::ObjectId kEntry = JuxLib::MakeId(500, 711);
  constexpr JuxLib::ObjectId kIcon = JuxLib::MakeId(500, 712);
  constexpr JuxLib::ObjectId kPlain = JuxLib::MakeId(500, 713);
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Documents::kDocument,
                       {JuxId_menucommand, JuxId_objcaption, JuxLib::Meta::kObjIcon});
  b.Object(kIcon, JuxLib::Meta::kComponentObject, "entryicon");
  b.Object(kEntry, Documents::kDocument, "entry");
  // Captions in two languages; the title expected below is the English one, so the node must
  // choose by language.
  b.Set(kEntry, JuxId_objcaption,
        JuxLib::ModelBuilder::LanguageList(
            {{Documents::kEnglish, "Entry"}, {Documents::kGerman, "Eintrag"}}));
  b.Set(kEntry, JuxId_menucommand, Objects({Documents::kFolderObject}));
  b.Set(kEntry, JuxLib::Meta::kObjIcon, Objects({kIcon}));
  b.Object(kPlain, Documents::kDocument, "plain");
  // A real object is set here, unlike an absent icon, and the node must still end up without one.
  b.Set(kPlain, JuxLib::Meta::kObjIcon, Objects({JuxId_NoIcon}));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  // The links and count are set beforehand to show that Init clears them. `child` lives on the
  // stack, so Init may only drop the pointers, not delete what they point to.
  ObjectTreeNode child;
  ObjectTreeNode node;
  node.child = &child;
  node.next = &child;
  node.child_count = 3;
  node.Init(context_.transaction, Object(kEntry));
  EXPECT_EQ(node.child, nullptr);
  EXPECT_EQ(node.next, nullptr);
  EXPECT_EQ(node.child_count, 0u);
  EXPECT_TRUE(node.object == Object(kEntry));
  EXPECT_TRUE(CJuxObject::FromValue(node.object_value) == Object(Documents::kFolderObject));
  EXPECT_EQ(TextOf(node.title), "Entry");
  // The icon is kept as the object's reference text, not as the object.
  EXPECT_EQ(TextOf(node.icon), Object(kIcon).GetReference().GetChars());

  // Reuses the filled node, so the icon and object value of the first entry must be gone and not
  // carried over.
  node.Init(context_.transaction, Object(kPlain));
  EXPECT_FALSE(JuxLib::HasValue(node.icon)) << "the no-icon object counts as none";
  EXPECT_FALSE(JuxLib::HasValue(node.object_value));
}

TEST_F(SharedOperationsTest, TheCurrentControlValueIsTheNewestEngineStates) {
  EXPECT_FALSE(JuxLib::HasValue(GetCurrentControlValue())) << "no engine state runs";
  {
    // An engine state is current for as long as it lives. The braces set the lifetimes: `inner`
    // hides `outer`, and its destructor makes `outer` current again.
    EngineState outer(S_OK, context_.transaction, Text("outer"), CJuxObject(), CJuxValueArray(),
                      CJuxValue());
    {
      EngineState inner(S_OK, context_.transaction, Text("inner"), CJuxObject(), CJuxValueArray(),
                        CJuxValue());
      EXPECT_EQ(TextOf(GetCurrentControlValue()), "inner");
    }
    EXPECT_EQ(TextOf(GetCurrentControlValue()), "outer");
  }
  // With the last state destroyed, the value is blank as at the start, not a leftover of "outer".
  EXPECT_FALSE(JuxLib::HasValue(GetCurrentControlValue()));
}

}  // namespace
