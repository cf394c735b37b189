/*
 * Checks the kernel tools against the sample documents: ghosts, attribute multiplicity, attribute
 * kinds, icons, language tags, method checks and the recursive attribute action. The base fixture
 * loads the documents before a test and resets the action registry after it. The two derived
 * fixtures run that set-up first and then commit objects of their own through a ModelBuilder, so
 * their tests read the committed result through new transactions. Kernel errors are read back
 * after a call, next to its HRESULT.
 */
#include "juxlib/juxtools.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Testing::Documents;

constexpr ObjectId kActionClass = MakeId(1, 432);
constexpr ObjectId kPrint = MakeId(500, 40);
constexpr ObjectId kUnknownAction = MakeId(500, 41);
constexpr ObjectId kMemoA = MakeId(500, 140);
constexpr ObjectId kMemoB = MakeId(500, 141);
constexpr ObjectId kMemoC = MakeId(500, 142);

CJuxObject Obj(ObjectId id) { return Store::Get().MakeObject(id); }
// Handler without any effect, bound where a test needs an implementation to exist rather than to
// do something.
HRESULT Succeed(ActionContext&) { return S_OK; }
using JuxLib::Testing::Chars;

class JuxToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
  // Action bindings sit in a registry reached through a global accessor, so one made by a test
  // would otherwise still be there for the next.
  void TearDown() override { ActionRegistry::Get().Reset(); }
};

TEST_F(JuxToolsTest, Ghosts) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  const CJuxObject letter = Obj(Documents::kLetterObject);
  EXPECT_FALSE(IsGhost(tx, letter));
  // The deletion stays inside `tx`: the same letter is a ghost when asked through `tx` and none
  // through another transaction.
  ASSERT_EQ(tx.DeleteObject(letter), S_OK);
  EXPECT_TRUE(IsGhost(tx, letter));
  EXPECT_FALSE(IsGhost(CJuxTransaction(), letter)) << "the deletion is not committed";
  // An id that has no object counts as a ghost just like a deleted object. A blank value, or a
  // text merely spelled like an address, is no object at all and so no ghost.
  EXPECT_TRUE(IsGhost(tx, Obj(MakeId(500, 999))));
  EXPECT_FALSE(IsGhost(tx, CJuxValue()));
  EXPECT_FALSE(IsGhost(tx, CJuxString::FromCStr("JUX.1.500.1.999")));
}

TEST_F(JuxToolsTest, Multiplicity) {
  const CJuxTransaction tx;
  const CJuxObject pages = Obj(Documents::kPages);
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject string_type = Obj(Meta::Sys(11));
  const CJuxObject string_list = Obj(Meta::Sys(12));
  EXPECT_TRUE(IsMultipleAttribute(tx, pages));
  EXPECT_FALSE(IsMultipleAttribute(tx, title));
  // A type passed as third argument takes the place of the attribute's own: title is single by
  // itself, yet multiple when asked with the list type.
  EXPECT_TRUE(IsMultipleAttribute(tx, title, string_list));
  EXPECT_FALSE(IsMultipleAttribute(tx, title, string_type));
  EXPECT_FALSE(IsMultipleAttribute(tx, string_list, string_list)) << "no attribute definition";
  EXPECT_FALSE(IsMultipleAttribute(tx, Obj(Documents::kLetter)));
  EXPECT_TRUE(IsMultipleTypeOrAttribute(tx, string_list));
  EXPECT_FALSE(IsMultipleTypeOrAttribute(tx, string_type));
  EXPECT_TRUE(IsMultipleTypeOrAttribute(tx, pages));
  EXPECT_FALSE(IsMultipleTypeOrAttribute(tx, CJuxValue()));
  EXPECT_TRUE(IsUniqueAttribute(tx, title));
  EXPECT_FALSE(IsUniqueAttribute(tx, title, string_list));
  EXPECT_FALSE(IsUniqueAttribute(tx, pages));
  // Unique is not the plain opposite of multiple: for something that is no attribute definition
  // both questions answer false.
  EXPECT_FALSE(IsUniqueAttribute(tx, string_type)) << "no attribute definition";
}

TEST_F(JuxToolsTest, ContentAndDictionaryAttributesAreToldByTheirKind) {
  // The icon test uses ids 150 and 151 again for other things, so both tests rely on the set-up
  // not carrying over what an earlier one committed.
  constexpr ObjectId kBody = MakeId(500, 150);
  constexpr ObjectId kSettings = MakeId(500, 151);
  ModelBuilder b;
  b.Attribute(kBody, "body", Meta::kContentAttribute);
  b.Attribute(kSettings, "settings", Meta::kDictionaryAttribute);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxTransaction tx;
  EXPECT_TRUE(IsContentOrDictionaryAttribute(tx, Obj(kBody)));
  EXPECT_TRUE(IsContentOrDictionaryAttribute(tx, Obj(kSettings)));
  EXPECT_FALSE(IsContentOrDictionaryAttribute(tx, Obj(Documents::kTitle)));
  EXPECT_FALSE(IsContentOrDictionaryAttribute(tx, Obj(Meta::Sys(11)))) << "no attribute definition";
  EXPECT_FALSE(IsContentOrDictionaryAttribute(tx, CJuxValue()));
}

TEST_F(JuxToolsTest, ObjectIconsFallBackToTheClass) {
  constexpr ObjectId kIconed = MakeId(500, 150);
  constexpr ObjectId kOwnIcon = MakeId(500, 151);
  constexpr ObjectId kClassIcon = MakeId(500, 152);
  constexpr ObjectId kPlain = MakeId(500, 153);
  constexpr ObjectId kMarked = MakeId(500, 154);
  ModelBuilder b;
  // The icon attribute is listed twice: on kObjectClass for the value set on the class kIconed
  // itself, and on kIconed for the values of its instances.
  b.Attribute(Meta::kObjIcon, "objicon", Meta::kObjectAttribute);
  b.AddClassAttributes(Meta::kObjectClass, {Meta::kObjIcon});
  b.Class(kIconed, "Iconed", {Meta::kComponentObject}, {Meta::kObjIcon});
  b.Object(kOwnIcon, kIconed, "ownicon");
  b.Object(kClassIcon, kIconed, "classicon");
  b.Object(kPlain, Documents::kFolder, "plain");
  b.Object(kMarked, kIconed, "marked");
  b.Set(kIconed, Meta::kObjIcon, ModelBuilder::ObjectList({kClassIcon}));
  b.Set(kMarked, Meta::kObjIcon, ModelBuilder::ObjectList({kOwnIcon}));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  const CJuxTransaction tx;
  EXPECT_EQ(GetObjectIcon(tx, Obj(kMarked)).GetID(), kOwnIcon);
  // kOwnIcon is an instance of kIconed without an icon of its own, so the class's kClassIcon comes
  // back. kMarked has one set, and that goes before the class's.
  EXPECT_EQ(GetObjectIcon(tx, Obj(kOwnIcon)).GetID(), kClassIcon) << "the class's icon";
  // With an icon neither on the object nor on its class the result is blank, the same as for a
  // value that is no object.
  EXPECT_FALSE(HasValue(GetObjectIcon(tx, Obj(kPlain))));
  EXPECT_FALSE(HasValue(GetObjectIcon(tx, CJuxString::FromCStr("x"))));
}

TEST_F(JuxToolsTest, LanguageTags) {
  struct Case {
    const char* code;
    const char* tag;
  };
  // The first part of a tag is put in lower case, a four-letter part after it gets a capital and a
  // two-letter one becomes upper case. Underscore and semicolon both turn into hyphens, so "de_ch"
  // gives "de-CH" and "en-US;q" gives "en-US-q".
  const std::vector<Case> cases{
      {"EN", "en"},           {"de_ch", "de-CH"},     {"zh-hant-tw", "zh-Hant-TW"},
      {"sr_Latn", "sr-Latn"}, {"en-US;q", "en-US-q"}, {"", ""}};
  ModelBuilder b;
  b.SetEntry("languages");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    b.Language(MakeId(500, 600 + static_cast<std::uint32_t>(i)), "lang" + std::to_string(i),
               cases[i].code);
  }
  ASSERT_TRUE(b.Commit()) << b.GetError();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Must compute the same id as the building loop, 600 plus the index: case 2, "zh-hant-tw", is
    // object 602.
    const CJuxObject language = Obj(MakeId(500, 600 + static_cast<std::uint32_t>(i)));
    EXPECT_EQ(Chars(GetLanguageTag(CJuxTransaction(), language)), cases[i].tag) << cases[i].code;
  }
  EXPECT_EQ(Chars(GetLanguageTag(CJuxTransaction(), Obj(Documents::kEnglish))), "en");
  // A letter is no language; the returned value then carries OLE_E_BLANK as its result instead of
  // a text.
  EXPECT_EQ(GetLanguageTag(CJuxTransaction(), Obj(Documents::kLetterObject)).GetResult(),
            OLE_E_BLANK);
}

// A print action for documents; only editors may read it.
class CheckMethodTest : public JuxToolsTest {
 protected:
  void SetUp() override {
    JuxToolsTest::SetUp();
    ModelBuilder b;
    b.SetEntry("actions");
    b.Object(kPrint, kActionClass, "print");
    // The grant names the action class, so it covers the print action through its class and not by
    // its own id.
    b.Grant(MakeId(500, 301), {Documents::kEditors}, {kActionClass}, {Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Bound for kDocument: a letter finds this implementation through its class, a folder does
    // not.
    ActionRegistry::Get().Bind(kPrint, ActionBinding{ActionHandler(Succeed), {}, false},
                               Documents::kDocument);
  }
  static CJuxValue Selection(std::initializer_list<ObjectId> ids) {
    CJuxValueArray list;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one.
    for (ObjectId id : ids) EXPECT_EQ(S_OK, list.Append(Obj(id)));
    return list;
  }
  // Initialised when the fixture is constructed, before SetUp commits the action, so it refers to
  // an object that comes into being later.
  const CJuxObject print_ = Obj(kPrint);
};

TEST_F(CheckMethodTest, CallableWhereTheClassHasAnImplementation) {
  const CJuxTransaction tx;
  const CJuxValue hints = CJuxValueArray();
  struct Case {
    ObjectId method;
    ObjectId object;
    CJuxValue selection;
    ObjectId error;  // 0: callable
  };
  // A selection is checked as well as the object: with the folder selected the call is refused
  // although the letter alone would be callable. A missing object and a missing method give the
  // same error.
  const std::vector<Case> cases{
      {kPrint, Documents::kLetterObject, CJuxValue(), 0},
      {kPrint, Documents::kLetter, CJuxValue(), 0},
      {kPrint, Documents::kFolderObject, CJuxValue(), kErrNoImplementation},
      {kPrint, Documents::kLetterObject, Selection({Documents::kLetterObject}), 0},
      {kPrint, Documents::kLetterObject, Selection({Documents::kFolderObject}),
       kErrNoImplementation},
      {kPrint, MakeId(500, 999), CJuxValue(), Meta::kErrNoObject},
      {kUnknownAction, Documents::kLetterObject, CJuxValue(), Meta::kErrNoObject},
  };
  for (const Case& c : cases) {
    // The kernel error outlasts the call that raised it. Without this, a callable row after a
    // refused one would still find the old error.
    ClearKernelError();
    const HRESULT result =
        CheckMethod(tx, Obj(c.method), Obj(c.object), hints, c.selection, false, false);
    EXPECT_EQ(SUCCEEDED(result), c.error == 0) << Address::FromID(c.object).ToString();
    EXPECT_EQ(GetKernelError().error, c.error) << Address::FromID(c.object).ToString();
  }
  EXPECT_EQ(CheckMethod(tx, print_, Obj(Documents::kLetterObject), hints, true), S_OK);
  // This overload takes the object before the method, the reverse of the calls above. An empty
  // selection refuses nothing.
  EXPECT_EQ(CheckMethod(Obj(Documents::kLetterObject), print_, Selection({})), S_OK);
}

TEST_F(CheckMethodTest, TheUserMustBeAllowedToReadTheMethod) {
  Testing::ScopedSession session;
  session.Set(Documents::kAnna);
  // Both users make the same call, so the different outcome comes from the user alone.
  EXPECT_EQ(
      CheckMethod(CJuxTransaction(), print_, Obj(Documents::kLetterObject), CJuxValue(), false),
      S_OK);
  session.Set(Documents::kBob);
  EXPECT_TRUE(FAILED(
      CheckMethod(CJuxTransaction(), print_, Obj(Documents::kLetterObject), CJuxValue(), false)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoReadAccess);
}

// Memos pointing at each other through "owner": a -> b -> c -> a, and a -> folder.
class RecursiveTest : public JuxToolsTest {
 protected:
  void SetUp() override {
    JuxToolsTest::SetUp();
    ModelBuilder b;
    b.SetEntry("memos");
    // All memos are created before any link is set: the links form a ring, so no order of creating
    // and linking them one by one would have every target ready.
    for (ObjectId memo : {kMemoA, kMemoB, kMemoC}) b.Object(memo, Documents::kDocument);
    b.Set(kMemoA, Documents::kOwner, Obj(kMemoB));
    b.Set(kMemoB, Documents::kOwner, Obj(kMemoC));
    b.Set(kMemoC, Documents::kOwner, Obj(kMemoA));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // Keeps the list's order, so the comparisons below also check the order in which the memos were
  // reached.
  static std::vector<ObjectId> Ids(const CJuxValue& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(CJuxValueArray::GetData(list)[i]).GetID());
    }
    return ids;
  }
};

TEST_F(RecursiveTest, TheActionFollowsTheAttributeOnceThroughEachObject) {
  CJuxValue attribute = Obj(Documents::kOwner);
  CJuxValue reached;
  // First the attribute to follow, then the value that receives the result. As these are pointers,
  // the second call can swap the first argument and keep the other.
  CJuxValue* arguments[] = {&attribute, &reached};
  ASSERT_EQ(Obj(kMemoA).CallActionEx(CJuxTransaction(), Obj(kActionGetAttributeRecursive), 2, 2,
                                     arguments),
            S_OK);
  // From a the walk reaches b and c; c leads back to a, where it ends. The starting memo is not
  // part of the result.
  EXPECT_EQ(Ids(reached), (std::vector<ObjectId>{kMemoB, kMemoC}));

  CJuxValue not_an_attribute = Obj(Documents::kLetter);
  arguments[0] = &not_an_attribute;
  EXPECT_TRUE(FAILED(Obj(kMemoA).CallActionEx(CJuxTransaction(), Obj(kActionGetAttributeRecursive),
                                              2, 2, arguments)));
}

TEST_F(RecursiveTest, ExpressionsCallItByName) {
  const CJuxExpression expression =
      CJuxRuntime::Parse("juxobj.GetAttributeRecursive(TEST@1.500:owner)", kParseCompile);
  // Parse hands back an expression even when it fails, with the outcome in its status, so that is
  // checked before evaluating.
  ASSERT_EQ(expression.GetStatus(), S_OK);
  const CJuxValue none;
  // The fifth argument is the object that "juxobj" stands for. Starting from b, the same ring
  // yields c and then a.
  const CJuxValue result = expression.Evaluate(CJuxTransaction(), none, none, 0, Obj(kMemoB), none);
  EXPECT_EQ(Ids(result), (std::vector<ObjectId>{kMemoC, kMemoA}));
}

}  // namespace
}  // namespace JuxTools
