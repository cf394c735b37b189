// The text, list and path use cases, called through the kernel as
// model/ovtmosk.json binds them.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "juxlib/valueconvert.h"
#include "paths/flattenpath.h"
#include "paths/jsonvalues.h"
#include "testing/moskusecasetest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

// A list of `texts`, blank ones kept in their places.
CJuxValue Texts(const std::vector<CJuxValue>& texts) {
  // The list gets its full size first and is then filled by index, so a blank value takes up a
  // slot: Texts({a, blank, b}) has three elements, and the join case that expects "a;;b" depends
  // on that.
  CJuxValueArray list = CJuxValueArray::WithSize(static_cast<std::uint32_t>(texts.size()));
  for (std::uint32_t i = 0; i < texts.size(); ++i) EXPECT_EQ(list.Set(i, texts[i]), S_OK);
  return list;
}

CJuxValue Objects(const std::vector<CJuxValue>& objects) {
  return CJuxValueArray::FromObjects(objects.data(), static_cast<std::uint32_t>(objects.size()));
}

std::vector<std::string> TextsOf(const CJuxValue& list) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    // The characters are copied into a std::string, so the result does not depend on the list
    // staying alive. An element without text comes out as "", which is how the blank slices around
    // ";x;" are compared.
    texts.emplace_back(CJuxString::GetChars(JuxLib::GetListElement(list, i)));
  }
  return texts;
}

std::vector<std::int64_t> IdsOf(const CJuxValue& list) {
  std::vector<std::int64_t> ids;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    // Order and duplicates are kept, so a comparison of ids also catches an object listed twice or
    // in the wrong place.
    ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
  }
  return ids;
}

// Shortens the calls of the base fixture and names the two documents that the tests share. The
// transaction kernel_ comes from the base and is the same for all calls within a test, so a
// variable stored by one call can be read back afterwards.
class PathsTest : public MoskTesting::MoskUseCaseTest {
 protected:
  // Calls `method` ("OVTMOSK@1.1001:" is put before) with `arguments`;
  // they come back as the use case left them.
  HRESULT Run(const char* method, std::vector<CJuxValue>& arguments,
              const CJuxObject& target = CJuxObject()) {
    // The joined name is a temporary that lives until the end of this statement, so its c_str()
    // stays valid during Call. With the default blank target, Call uses the logged-in user.
    return Call(("OVTMOSK@1.1001:" + std::string(method)).c_str(), arguments, target);
  }
  CJuxObject Letter() { return JuxLib::Store::Get().MakeObject(Documents::kLetterObject); }
  CJuxObject Folder() { return JuxLib::Store::Get().MakeObject(Documents::kFolderObject); }
  std::string Address(const CJuxObject& object) { return object.GetAddress().GetChars(); }
  // The JSON test registers a handler that captures its local variables by reference. Resetting
  // the registry here drops the handler before another test could reach variables that are gone;
  // the base SetUp binds the model's methods again.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }
};

TEST_F(PathsTest, TextsLoseWhatIsRemovedAndListsJoinAndSplit) {
  struct Case {
    const char* method;
    std::vector<CJuxValue> arguments;
    std::size_t out;  // the 0-based argument written
    HRESULT result;
    std::vector<std::string> written;  // empty: nothing written
  };
  // `out` counts from 0 while the use cases count parameters from 1, so out 1 is parameter 2. The
  // ampersand cases use 0 because that use case rewrites its own input: "Save" without "v" goes
  // back into parameter 1 as "Sae".
  const Case cases[] = {
      {"DelAmpersandFromString", {Text("a&b"), CJuxValue()}, 0, S_OK, {"ab"}},
      {"DelAmpersandFromString", {Text("Save"), Text("v")}, 0, S_OK, {"Sae"}},
      {"DelAmpersandFromString", {CJuxValue(), Text("v")}, 0, OLE_E_BLANK, {}},
      {"GenStringFromStringList",
       {Texts({Text("a"), CJuxValue(), Text("b")}), CJuxValue(), CJuxValue()},
       1,
       S_OK,
       {"a;;b"}},
      {"GenStringFromStringList",
       {Texts({Text("a"), Text("b")}), CJuxValue(), Text(", ")},
       1,
       S_OK,
       {"a, b"}},
      {"GenStringFromStringList", {CJuxValueArray(), CJuxValue(), CJuxValue()}, 1, S_OK, {}},
      {"GenStringListFromString", {Text("a;b"), CJuxValue(), CJuxValue()}, 1, S_OK, {"a", "b"}},
      {"GenStringListFromString", {Text("a,b"), CJuxValue(), Text(",")}, 1, S_OK, {"a", "b"}},
      {"GenStringListFromString", {Text(";x;"), CJuxValue(), CJuxValue()}, 1, S_OK, {"", "x", ""}},
      {"GenStringListFromString", {CJuxValue(), CJuxValue(), CJuxValue()}, 1, OLE_E_BLANK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Run writes the outputs into the vector it is given, so each case works on a copy of its
    // constant arguments.
    std::vector<CJuxValue> arguments = c.arguments;
    const CJuxValue before = arguments[c.out];
    EXPECT_EQ(Run(c.method, arguments), c.result);
    // An empty `written` means the argument must still hold the very word it had before the call.
    // That covers failures, and also the join of an empty list, which succeeds with S_OK but has
    // no text to write.
    if (c.written.empty()) {
      EXPECT_EQ(arguments[c.out].GetWord(), before.GetWord()) << "nothing written";
    } else {
      EXPECT_EQ(TextsOf(arguments[c.out]), c.written);
    }
  }
}

TEST_F(PathsTest, ObjectListsBecomeTextsAndTextsObjects) {
  // This object stands for one that the use case skips. It still counts as the first of its list,
  // so the Folder after it keeps its comma and the expected text below is "[,", the Folder's
  // address and "]".
  const CJuxObject ghost = JuxLib::CJuxRuntime::GetObjectA("JUX.1.500.1.999", false);
  std::vector<CJuxValue> addresses{Objects({Letter(), Folder()}), CJuxValueArray(), CJuxValue()};
  EXPECT_EQ(Run("GenStringFromArray", addresses), S_OK);
  EXPECT_EQ(TextsOf(addresses[2]),
            std::vector<std::string>{"[" + Address(Letter()) + "," + Address(Folder()) + "]"});
  std::vector<CJuxValue> after_ghost{Objects({ghost, Folder()}), CJuxValueArray(), CJuxValue()};
  EXPECT_EQ(Run("GenStringFromArray", after_ghost), S_OK);
  EXPECT_EQ(TextsOf(after_ghost[2]), std::vector<std::string>{"[," + Address(Folder()) + "]"});
  // Following the title gives "Dear Anna" for the Letter and nothing for the Folder. The separator
  // belongs to the second place and not to its text, so the result ends in ";".
  const CJuxObject title = JuxLib::Store::Get().MakeObject(Documents::kTitle);
  std::vector<CJuxValue> titles{Objects({Letter(), Folder()}), Objects({title}), CJuxValue()};
  EXPECT_EQ(Run("GenStringFromArray", titles), S_OK);
  EXPECT_EQ(TextsOf(titles[2]), std::vector<std::string>{"Dear Anna;"});
  // This definition is the special case that yields an object's identification instead of an
  // attribute value.
  std::vector<CJuxValue> identifications{Objects({Letter()}), Objects({*JuxRef_objaddresslabel()}),
                                         CJuxValue()};
  EXPECT_EQ(Run("GenStringFromArray", identifications), S_OK);
  EXPECT_EQ(TextsOf(identifications[2]),
            std::vector<std::string>{Letter().GetIdentification().GetChars()});

  // Both slices carry the prefix "x:", which parameter 4 names and which has to be dropped before
  // the address is looked up. Parameter 3 stays blank, so the text is cut at the default ",".
  const std::string text = "x:" + Address(Letter()) + ",x:" + Address(Folder());
  std::vector<CJuxValue> found{Text(text.c_str()), CJuxValue(), CJuxValue(), Text("x:")};
  EXPECT_EQ(Run("GetObjectsFromString", found), S_OK);
  EXPECT_EQ(IdsOf(found[1]), (std::vector<std::int64_t>{Letter().GetID(), Folder().GetID()}));
  // A blank text is no failure here: the call returns S_OK and the output stays the blank value it
  // was, whose own status is OLE_E_BLANK.
  std::vector<CJuxValue> none{CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetObjectsFromString", none), S_OK);
  EXPECT_EQ(none[1].GetResult(), OLE_E_BLANK) << "nothing written";

  // The second list repeats the Folder and holds the Letter that the first already has. One Folder
  // is appended after the Letter, so duplicates within the second list are dropped too.
  std::vector<CJuxValue> merged{Objects({Letter()}), Objects({Folder(), Letter(), Folder()})};
  EXPECT_EQ(Run("MergeUniqueObjectArrays", merged), S_OK);
  EXPECT_EQ(IdsOf(merged[0]), (std::vector<std::int64_t>{Letter().GetID(), Folder().GetID()}));
}

TEST_F(PathsTest, PathTextsBecomePathsThatReadAndFlatten) {
  const CJuxObject owner = JuxLib::Store::Get().MakeObject(Documents::kOwner);
  // Gives the Letter an owner value, the Folder, for GetValuesFromPath to find further down.
  // Without it the walk would have nothing to return.
  ASSERT_EQ(Letter().SetAttribute(kernel_, owner, Objects({Folder()})), S_OK);
  const std::string two = Address(owner) + "|" + Address(owner);
  // Two addresses make two elements, while the index text has four numbers. The flattened index of
  // the second element is expected to be 3, the last of the four, so each element here takes a
  // pair: 0 and 1, then 0 and 3.
  std::vector<CJuxValue> made{Text(two.c_str()), Text("0|1|0|3"), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetPropertyPathFromString", made), S_OK);
  EXPECT_EQ(made[2].GetValueCount(), 2u);
  std::vector<std::int64_t> indices;
  for (std::uint32_t i = 0; i < made[3].GetValueCount(); ++i) {
    indices.push_back(JuxLib::GetListElement(made[3], i).ToInteger());
  }
  EXPECT_EQ(indices, (std::vector<std::int64_t>{0, 1, 0, 3}));

  CJuxValueArray definitions;
  CJuxValueArray value_indices;
  EXPECT_EQ(MoskPaths::FlattenPropertyPath(made[2], made[3], definitions, value_indices), S_OK);
  EXPECT_EQ(IdsOf(definitions), (std::vector<std::int64_t>{owner.GetID(), owner.GetID()}));
  EXPECT_EQ(JuxLib::GetListElement(value_indices, 1).ToInteger(), 3);

  const std::string one = Address(owner);
  // No index text is given, so path[3] comes back as an empty list. The walk below must still find
  // the value with it.
  std::vector<CJuxValue> path{Text(one.c_str()), CJuxValue(), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetPropertyPathFromString", path), S_OK);
  std::vector<CJuxValue> values{path[2], path[3], CJuxValue()};
  // The path is followed from the called object, so the Letter has to be the target; the default
  // target would start at the user.
  EXPECT_EQ(Run("GetValuesFromPath", values, Letter()), S_OK);
  EXPECT_EQ(IdsOf(values[2]), std::vector<std::int64_t>{Folder().GetID()});

  // Reuses the two-element path from above. The variables are read from kernel_ because that is
  // the transaction the use case was called with, and both lists must have one entry per element.
  std::vector<CJuxValue> stored{made[2], made[3]};
  EXPECT_EQ(Run("SetAttrPathAndIndex", stored), S_OK);
  EXPECT_EQ(IdsOf(kernel_.GetVariable(*JuxRef_TxVarKernel(), 15, *JuxRef_ObjectList())),
            (std::vector<std::int64_t>{owner.GetID(), owner.GetID()}));
  EXPECT_EQ(kernel_.GetVariable(*JuxRef_TxVarKernel(), 16, *JuxRef_IntegerList()).GetValueCount(),
            2u);

  // Parameter 1 starts as the Folder and must come back as the owner definition named by the
  // path's last step.
  std::vector<CJuxValue> corrected{Folder(), made[2], made[3]};
  EXPECT_EQ(Run("CorrectPropertyDefinition", corrected), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(corrected[0]).GetID(), owner.GetID());
}

TEST_F(PathsTest, BadPathTextsGiveWhatTheKernelMakesOfThem) {
  // The empty slice between the bars of "A||B" becomes an element as well, hence three elements
  // against two for "x|y". The index text has two slices in both rounds, and neither is a number.
  for (const char* text : {"A||B", "x|y"}) {
    SCOPED_TRACE(text);
    std::vector<CJuxValue> made{Text(text), Text("one|two"), CJuxValue(), CJuxValue()};
    EXPECT_EQ(Run("GetPropertyPathFromString", made), S_OK);
    EXPECT_EQ(made[2].GetValueCount(), std::string(text) == "x|y" ? 2u : 3u);
    EXPECT_EQ(JuxLib::GetListElement(made[3], 0).ToInteger(), 0) << "letters read as 0";
    std::vector<CJuxValue> stored{made[2], made[3]};
    EXPECT_EQ(Run("SetAttrPathAndIndex", stored), S_OK) << "a path that does not flatten";
  }
  const std::string owner = Address(JuxLib::Store::Get().MakeObject(Documents::kOwner));
  std::string many = owner;
  // The text starts with one address and the loop adds 99,999 more, which makes 100,000. It also
  // serves as the index text, since each slice yields one index whether or not it reads as a
  // number.
  for (int i = 1; i < 100000; ++i) many += "|" + owner;
  std::vector<CJuxValue> made{Text(many.c_str()), Text(many.c_str()), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetPropertyPathFromString", made), S_OK);
  EXPECT_EQ(made[2].GetValueCount(), 100000u);
  EXPECT_EQ(made[3].GetValueCount(), 100000u);
  CJuxValueArray definitions;
  CJuxValueArray value_indices;
  EXPECT_EQ(MoskPaths::FlattenPropertyPath(made[2], made[3], definitions, value_indices), S_OK)
      << "no recursion over the elements";
  EXPECT_EQ(definitions.GetValueCount(), 100000u);
}

TEST_F(PathsTest, AnErrorObjectGivesItsTextWithTheArguments) {
  // Parameters 3 to 7 are the elements 2 to 6. The expected text contains "bad" but not "more", so
  // this error's text uses just the first of them.
  std::vector<CJuxValue> arguments{*JuxRef_ErrTimePhrase(),
                                   CJuxValue(),
                                   Text("bad"),
                                   Text("more"),
                                   CJuxValue(),
                                   CJuxValue(),
                                   CJuxValue()};
  EXPECT_EQ(Run("GetModifiedErrorText", arguments), S_OK);
  EXPECT_EQ(TextsOf(arguments[1]), std::vector<std::string>{"The time phrase cannot be read: bad"});
  // Two arguments are enough, because the blank error object ends the call before the texts are
  // read.
  std::vector<CJuxValue> blank{CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetModifiedErrorText", blank), OLE_E_BLANK);
  EXPECT_EQ(blank[1].GetResult(), OLE_E_BLANK);
}

// python3's json reads `text` strictly.
bool IsStrictJson(const std::string& text) {
  // All calls use this one file name, so they have to run one after another.
  const std::string path = testing::TempDir() + "/state.json";
  // The stream is a temporary, destroyed at the end of this statement; that flushes and closes the
  // file before python3 opens it.
  std::ofstream(path) << text;
  // Python's json accepts NaN and Infinity by default. It passes them to parse_constant, which
  // here exits with 1, so they count as invalid.
  const std::string command =
      "python3 -c 'import json,sys; json.load(open(sys.argv[1]), "
      "parse_constant=lambda c: sys.exit(1))' " +
      path;
  // Zero means that python3 ran and accepted the text. A python3 that cannot be started therefore
  // also reads as not strict.
  const bool strict = std::system(command.c_str()) == 0;
  std::remove(path.c_str());
  return strict;
}

TEST_F(PathsTest, LongJsonValuesAreReplacedByTheirSize) {
  // The size counts the bytes as written, escapes included: ab\"cd has 6 and x\\\"y also has 6. A
  // value as long as the limit stays, so with limit 3 "abc" is kept and "abcd" replaced. The last
  // value exceeds its limit of 1 but has no closing quote, so it is left alone.
  const struct {
    std::string json;
    std::size_t limit;
    std::string shortened;
  } cases[] = {
      {R"({"a":"abcd","b":"abc"})", 3,
       R"({"a":"--------Size JSON-Value(4 BYTES)--------","b":"abc"})"},
      {R"({"a":"ab\"cd"})", 3, R"({"a":"--------Size JSON-Value(6 BYTES)--------"})"},
      // An escaped backslash before the quote: the value ends there.
      {R"({"a":"x\\","b":"yyyy"})", 3,
       R"({"a":"x\\","b":"--------Size JSON-Value(4 BYTES)--------"})"},
      {R"({"a":"x\\\"y","b":"z"})", 5,
       R"({"a":"--------Size JSON-Value(6 BYTES)--------","b":"z"})"},
      {R"({"n":12,"a":"open)", 1, R"({"n":12,"a":"open)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string text = c.json;
    MoskPaths::ShortenJsonValues(text, c.limit);
    EXPECT_EQ(text, c.shortened);
    // The unterminated case is not valid JSON to begin with, so just the complete ones are
    // checked, before and after shortening.
    if (c.json.ends_with("}")) {
      EXPECT_TRUE(IsStrictJson(c.json));
      EXPECT_TRUE(IsStrictJson(text));
    }
  }
  // A value of 20,000,000 bytes is also past the 10 MB mark, where the replacement ends
  // differently from the one for smaller values.
  std::string huge = "{\"big\":\"" + std::string(20000000, 'x') + "\"}";
  MoskPaths::ShortenJsonValues(huge, 100);
  EXPECT_EQ(huge, R"({"big":"--------Size JSON-Value(20000000 BYTES)<--------Exceeds-10MB-"})");
}

TEST_F(PathsTest, TheKernelsJsonOfTheDictionariesComesBackShortened) {
  std::string answer;
  HRESULT answered = S_OK;
  // The handler takes the kernel's place for this action and reads `answer` and `answered` by
  // reference, so the steps below change its reply by assigning to them. On failure it returns
  // before writing, which leaves the JSON blank.
  JuxLib::ActionRegistry::Get().Script(JuxId_EncodeClientText, [&](JuxLib::ActionContext& call) {
    if (FAILED(answered)) return answered;
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), Text(answer.c_str()));
  });
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxValue dictionaries = CJuxValueArray::FromDictionaries(&dictionary, 1);
  // The limit in parameter 2 is blank, so the default of 100 applies: the 150 bytes of "state" are
  // replaced and "short" stays.
  answer = R"({"state":")" + std::string(150, 's') + R"(","short":"s"})";
  std::vector<CJuxValue> arguments{dictionaries, CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetStateValueWithSizeJSON", arguments, Letter()), S_OK);
  EXPECT_EQ(TextsOf(arguments[2]),
            std::vector<std::string>{R"({"state":"--------Size JSON-Value(150 BYTES)--------",)"
                                     R"("short":"s"})"});
  // The 20 bytes after the last quote exceed the limit of 5, but no quote closes them, so the text
  // must come back unchanged.
  answer = "not json \":\"" + std::string(20, 'v');
  std::vector<CJuxValue> not_json{dictionaries, JuxLib::CJuxInteger::FromInt64(5), CJuxValue()};
  EXPECT_EQ(Run("GetStateValueWithSizeJSON", not_json, Letter()), S_OK);
  EXPECT_EQ(TextsOf(not_json[2]), std::vector<std::string>{answer}) << "no closing quote";
  answered = E_ACCESSDENIED;
  std::vector<CJuxValue> refused{dictionaries, CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetStateValueWithSizeJSON", refused, Letter()), E_ACCESSDENIED);
  EXPECT_EQ(refused[2].GetResult(), OLE_E_BLANK);
  // The handler would still refuse at this point. S_OK therefore shows that an empty list of
  // dictionaries never reaches the kernel.
  std::vector<CJuxValue> empty{CJuxValueArray(), CJuxValue(), CJuxValue()};
  EXPECT_EQ(Run("GetStateValueWithSizeJSON", empty, Letter()), S_OK);
  EXPECT_EQ(empty[2].GetResult(), OLE_E_BLANK);
}

}  // namespace
