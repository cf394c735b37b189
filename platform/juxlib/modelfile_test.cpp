/*
 * Small JSON models go through LoadModelText or LoadModelFile, and what they declare is read back
 * through kernel objects that Find looks up in the process-wide Store. SetUp loads the meta model
 * before each test. Within a test the order of loads matters, as a later text may name components,
 * classes and attributes declared by an earlier one. Rejected texts are checked by E_FAIL and
 * often by a part of the error message too. The tests that bind built-ins or library methods reset
 * the shared ActionRegistry at their end.
 */
#include "juxlib/modelfile.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/clientcall.h"
#include "juxlib/contentimp.h"
#include "juxlib/juxobject.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/session.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace JuxLib {
namespace {

// A reference is a name with its component, such as FIRST:note, or an address such as
// JUX.1.1.1.465. One that does not resolve gives an empty object, which lets a test check for
// absence with HasValue.
CJuxObject Find(const char* reference) {
  const auto key = Store::Get().Resolve(reference);
  return key ? Store::Get().MakeObject(*key) : CJuxObject();
}
using JuxLib::Testing::Chars;

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Testing::LoadMetaModel(); }
};

TEST_F(ModelFileTest, SettingsGiveValuesToObjectsOfEarlierFiles) {
  std::string error;
  // The load is asserted, not just expected: the later texts and lookups use FIRST:note and
  // FIRST:board, which exist only if this one succeeded. The name before the colon is the
  // component's, declared in the same text.
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2200.1.1", "name": "FIRST", "version": "1.2200"}],
      "attributes": [{"address": "JUX.1.2200.1.2", "name": "note", "kind": "string", "type": "JUX.1.1.1.11"}],
      "classes": [{"address": "JUX.1.2200.1.3", "name": "Noted", "base": ["JUX.1.1.1.405"], "attributes": ["FIRST:note"]}],
      "objects": [{"address": "JUX.1.2200.1.4", "class": "FIRST:Noted", "name": "board"}]})",
                          "first", error),
            S_OK)
      << error;
  // This text declares nothing and reaches the board by name. The board was made without a value
  // for note, so the value read below can only come from the settings entry.
  ASSERT_EQ(LoadModelText(R"({"format": 1, "settings": [
      {"object": "FIRST:board", "values": {"FIRST:note": "from the second file"}}]})",
                          "second", error),
            S_OK)
      << error;
  EXPECT_EQ(Chars(Find("FIRST:board").GetAttributeValue(CJuxTransaction(), Find("FIRST:note"))),
            "from the second file");

  // A file's own objects take their values where they are made.
  EXPECT_EQ(LoadModelText(R"({"format": 1,
      "objects": [{"address": "JUX.1.2200.1.5", "class": "FIRST:Noted"}],
      "settings": [{"object": "JUX.1.2200.1.5", "values": {"FIRST:note": "x"}}]})",
                          "third", error),
            E_FAIL);
  EXPECT_NE(error.find("settings are for objects of other files"), std::string::npos) << error;
  EXPECT_EQ(LoadModelText(R"({"format": 1, "settings": [{"values": {}}]})", "fourth", error),
            E_FAIL);
}

TEST_F(ModelFileTest, SettingsAddAttributesToClassesOfEarlierFiles) {
  std::string error;
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2201.1.1", "name": "BASE", "version": "1.2201"}],
      "classes": [{"address": "JUX.1.2201.1.3", "name": "Plain", "base": ["JUX.1.1.1.405"], "attributes": []}],
      "objects": [{"address": "JUX.1.2201.1.4", "class": "BASE:Plain", "name": "thing"}]})",
                          "base", error),
            S_OK)
      << error;
  // MORE:own carries a value for an attribute that its class gains only through the settings of
  // the same text, listed further down. This relies on the class being extended before the
  // object's values are set. BASE:thing needs the same, and its class is extended by the entry
  // before its own.
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2202.1.1", "name": "MORE", "version": "1.2202"}],
      "attributes": [{"address": "JUX.1.2202.1.2", "name": "extra", "kind": "string", "type": "JUX.1.1.1.11"}],
      "objects": [{"address": "JUX.1.2202.1.4", "class": "BASE:Plain", "name": "own",
                   "values": {"MORE:extra": "its own"}}],
      "settings": [{"object": "BASE:Plain", "attributes": ["MORE:extra"]},
                   {"object": "BASE:thing", "values": {"MORE:extra": "added"}}]})",
                          "more", error),
            S_OK)
      << error;
  // The first load made this object before the attribute existed, yet it holds the new value:
  // adding an attribute to a class reaches the objects it already has.
  EXPECT_EQ(Chars(Find("BASE:thing").GetAttributeValue(CJuxTransaction(), Find("MORE:extra"))),
            "added");
  // The file's own object of that class holds the added attribute as well.
  EXPECT_EQ(Chars(Find("MORE:own").GetAttributeValue(CJuxTransaction(), Find("MORE:extra"))),
            "its own");
}

TEST_F(ModelFileTest, TheEnginesModelLoadsWithTheDemoModel) {
  std::string error;
  for (const char* file : {"/ovtzirk.json", "/demo.json"}) {
    ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + file, error), S_OK) << error;
  }
  const CJuxObject configuration = Find("JUX.1.1001.1.32597");
  EXPECT_TRUE(configuration.HasClass(Find("OVTZIRK@1.1001:WebConfiguration")).ToBoolean());
  EXPECT_EQ(Chars(Find("JUXSYSTEM@1.1:ErrEndOfApplication").GetAddress()), "JUX.1.1.1.465");
}

TEST_F(ModelFileTest, LoadsTheDemoModel) {
  std::string error;
  // The demo configures the engine's web configuration.
  for (const char* file : {"/ovtzirk.json", "/demo.json"}) {
    ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + file, error), S_OK) << error;
  }
  // Read as the demo's editor, whatever user an earlier test of the process left signed in.
  ASSERT_EQ(CJuxRuntime::Login(Find("OVTDEMO:anna")), S_OK);
  const CJuxTransaction tx;
  const CJuxObject welcome = Find("OVTDEMO@1.2000:welcome");
  ASSERT_TRUE(HasValue(welcome));
  EXPECT_TRUE(welcome.HasClass(Find("OVTDEMO:Document")).ToBoolean());
  EXPECT_EQ(Chars(welcome.GetAttributeValue(tx, Find("OVTDEMO:title"))), "Welcome to the demo");
  // Type and number are checked apart, as a plain integer 2 would pass the second check alone.
  EXPECT_EQ(welcome.GetAttributeValue(tx, Find("OVTDEMO:state")).GetType(), CJuxType::ENUM);
  EXPECT_EQ(welcome.GetAttributeValue(tx, Find("OVTDEMO:state")).ToInteger(), 2);
  EXPECT_EQ(welcome.GetAttributeValueCount(tx, Find("OVTDEMO:tags")), 2u);
  EXPECT_TRUE(welcome.GetAttributeValue(tx, Find("OVTDEMO:author")) == Find("OVTDEMO:anna"));
  CJuxContent body;
  ASSERT_EQ(S_OK, body.Assign(welcome.GetAttributeValue(tx, Find("OVTDEMO:body"))));
  EXPECT_EQ(Chars(body.GetContent(tx, 1, 65001)), "Hello and welcome.");
  EXPECT_TRUE(HasValue(Find("JUX.1.2000.1.102@2024-03-01T00:00:00")));

  Testing::ScopedSession session;
  session.Set(Find("OVTDEMO:bob").GetID(), Meta::Sys(192));
  EXPECT_EQ(Chars(Find("OVTDEMO:inbox").GetName(tx)), "Eingang");
  // The same object, transaction and attribute give no for bob and yes for anna, so the answer
  // follows the session's user at the time of the call and is not kept from an earlier check.
  EXPECT_FALSE(welcome.CheckGetAccess(tx, Find("OVTDEMO:title"))) << "bob is no editor";
  session.Set(Find("OVTDEMO:anna").GetID());
  EXPECT_TRUE(welcome.CheckGetAccess(tx, Find("OVTDEMO:title")));
}

TEST_F(ModelFileTest, ErrorsNameTheFileAndTheEntry) {
  // Each row pairs a text that must fail with a part of its error: the name given to the load,
  // then the section with an index from 0, then in most object errors the address in parentheses.
  // In the fourth row the first object is fine and the second names a missing class, so the
  // message has index 1 and address JUX.1.600.1.2.
  struct Case {
    const char* text;
    const char* message;  // part of the error
  } cases[] = {
      {"{\"format\": 1, ", "bad.json: not JSON"},
      {"[]", "bad.json: not a model file"},
      {R"({"format": 1, "things": []})", "bad.json: unknown section 'things'"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.600.1.1", "class": "JUX.1.1.1.402"},
                                    {"address": "JUX.1.600.1.2", "class": "JUX.1.600.1.77"}]})",
       "bad.json: objects[1] (JUX.1.600.1.2): unknown object 'JUX.1.600.1.77'"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.600.1.1", "class": "Language",
          "values": {"langdefault": "yes"}}]})",
       "bad.json: objects[0] (JUX.1.600.1.1): value \"yes\" does not fit"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.600.1.1", "class": "Language",
          "values": {"classbase": ["Object"]}}]})",
       "bad.json: objects[0] (JUX.1.600.1.1): cannot set"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.600.1.1", "class": "Language"},
                                    {"address": "JUX.1.600.1.1", "class": "Language"}]})",
       "bad.json: objects[1]: address given twice"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.1.1.402", "class": "Language"}]})",
       "bad.json: objects[0] (JUX.1.1.1.402): address JUX.1.1.1.402 is taken"},
      {R"({"format": 1, "objects": [{"address": "JUX.1.600.1.1", "class": "langcode"}]})",
       "bad.json: objects[0] (JUX.1.600.1.1): its class JUX.1.1.1.126 is no class"},
      {R"({"format": 1, "objects": [{"address": "JUX.x", "class": "Language"}]})",
       "bad.json: objects[0]: invalid address"},
      {R"({"format": 1, "strings": [{"address": "JUX.1.600.1.1", "text": {"xx": "?"}}]})",
       "bad.json: strings[0] (JUX.1.600.1.1): unknown language 'xx'"},
  };
  // Several rows use JUX.1.600.1.1 again. Were a failed load to leave that object behind, a later
  // row would report a taken address instead of its own error.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(LoadModelText(c.text, "bad.json", error), E_FAIL) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  // MakeId takes the 600 and the last 1 of the address JUX.1.600.1.1, the one those rows share.
  EXPECT_FALSE(Store::Get().Exists(CJuxTransaction(), ObjectKey{MakeId(600, 1), 0}))
      << "a failed file changes nothing";
  std::string error;
  EXPECT_EQ(LoadModelFile("/nonexistent/model.json", error), E_FAIL);
  EXPECT_NE(error.find("/nonexistent/model.json"), std::string::npos);
}

// A content value names its bytes as text, as Base64 or as a file below the
// model file's folder; a file elsewhere, or bad Base64, fails the load.
TEST_F(ModelFileTest, ContentsComeAsTextBase64OrAFileBesideTheModel) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "modelfile-contents";
  std::filesystem::create_directories(folder / "client" / "y");
  std::ofstream(folder / "client" / "y" / "render.js", std::ios::binary) << "render();";
  // This file really exists, so the rows that point to it fail because of where it lies and not
  // because it is missing.
  std::ofstream(folder.parent_path() / "outside.js", std::ios::binary) << "no";
  // Dots in a path are accepted while it stays in the folder: client/./y/render.js loads, but
  // client/../../outside.js goes down one level and up two and is refused. The bytes expected of
  // the Base64 row are split into two literals, because the letter a right after \xff would be
  // read as another hex digit of the escape.
  struct Case {
    const char* content;
    const char* bytes;  // null: the load fails
  } cases[] = {
      {R"({"text": "plain"})", "plain"},
      {R"({"base64": "AP9h"})",
       "\x00\xff"
       "a"},
      {R"({"file": "client/y/render.js"})", "render();"},
      {R"({"file": "client/./y/render.js"})", "render();"},
      {R"({"file": "../outside.js"})", nullptr},
      {R"({"file": "client/../../outside.js"})", nullptr},
      {R"({"file": "/etc/hostname"})", nullptr},
      {R"({"file": "client/y/missing.js"})", nullptr},
      {R"({"base64": "A P9h"})", nullptr},
      {R"({"size": 3})", nullptr},
  };
  std::string error;
  // The component, attribute and class take the numbers 100 to 102, so that the objects of the
  // loop, numbered from 1, do not meet them.
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2202.1.100", "name": "FILED", "version": "1.2202"}],
      "attributes": [{"address": "JUX.1.2202.1.101", "name": "body", "kind": "content", "type": "JUX.1.1.1.21"}],
      "classes": [{"address": "JUX.1.2202.1.102", "name": "Filed", "base": ["JUX.1.1.1.405"], "attributes": ["FILED:body"]}]})",
                          "filed", error),
            S_OK)
      << error;
  int n = 0;
  for (const Case& c : cases) {
    // The number goes up for refused cases as well, so each case has its own address and its own
    // model file; the first is JUX.1.2202.1.1 in m1.json.
    const std::string address = "JUX.1.2202.1." + std::to_string(++n);
    const std::string text = R"({"format": 1, "objects": [{"address": ")" + address +
                             R"(", "class": "FILED:Filed", "values": {"FILED:body": )" + c.content +
                             "}}]}";
    // The model is written into the folder itself, because file entries are resolved against the
    // folder of the model: client/y/render.js is looked up beside m3.json.
    const std::string model = (folder / ("m" + std::to_string(n) + ".json")).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadModelFile opens it.
    std::ofstream(model, std::ios::binary) << text;
    const HRESULT loaded = LoadModelFile(model, error);
    if (c.bytes == nullptr) {
      EXPECT_EQ(loaded, E_FAIL) << c.content;
      continue;
    }
    ASSERT_EQ(loaded, S_OK) << c.content << ": " << error;
    CJuxContent content;
    content.Assign(Find(address.c_str()).GetAttributeValue(CJuxTransaction(), Find("FILED:body")));
    std::string bytes;
    ASSERT_TRUE(GetContentImp(content) != nullptr && GetContentImp(content)->ReadBytes(bytes))
        << c.content;
    // A b as the third character of the content marks the base64 row, which needs its length
    // given: its bytes begin with a zero, where strlen would stop and return 0 instead of 3.
    EXPECT_EQ(bytes, std::string(c.bytes, c.content[2] == 'b' ? 3 : std::strlen(c.bytes)));
  }
  std::filesystem::remove_all(folder);
  std::filesystem::remove(folder.parent_path() / "outside.js");
}

// A dictionary entry holds literals, dictionaries and aggregates of a named
// type, as the kernel keeps a user's entry lists; anything else fails.
TEST_F(ModelFileTest, ADictionaryHoldsDictionariesAndAggregates) {
  std::string error;
  // The value of prefs shows three shapes of an entry: a literal, a dictionary that holds a list,
  // and a list with an aggregate, which names its type under "aggregate" and its attributes under
  // "values".
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2300.1.1", "name": "KEPT", "version": "1.2300"}],
      "attributes": [{"address": "JUX.1.2300.1.2", "name": "prefs", "kind": "dictionary", "type": "JUX.1.1.1.5438"},
                     {"address": "JUX.1.2300.1.3", "name": "left", "kind": "string", "type": "JUX.1.1.1.11"},
                     {"address": "JUX.1.2300.1.4", "name": "right", "kind": "integer", "type": "JUX.1.1.1.14", "multiple": true}],
      "aggregates": [{"address": "JUX.1.2300.1.5", "name": "Pair", "attributes": ["KEPT:left", "KEPT:right"]}],
      "classes": [{"address": "JUX.1.2300.1.6", "name": "Holder", "base": ["JUX.1.1.1.405"], "attributes": ["KEPT:prefs"]}],
      "objects": [{"address": "JUX.1.2300.1.7", "class": "KEPT:Holder", "name": "holder", "values": {"KEPT:prefs": {
          "plain": "x", "outer": {"inner": [1, 2]},
          "pairs": [{"aggregate": "KEPT:Pair", "values": {"KEPT:left": "a", "KEPT:right": [3, 4]}}]}}}]})",
                          "kept", error),
            S_OK)
      << error;
  const CJuxDictionary prefs = CJuxDictionary::FromValue(
      Find("KEPT:holder").GetAttributeValue(CJuxTransaction(), Find("KEPT:prefs")));
  EXPECT_EQ(Chars(prefs.GetEntryValue("plain")), "x");
  EXPECT_EQ(CJuxDictionary::FromValue(prefs.GetEntryValue("outer")).GetEntryValueCount("inner"),
            2u);
  const CJuxAggregate pair = CJuxAggregate::FromValue(prefs.GetEntryValue("pairs"));
  EXPECT_EQ(Chars(pair.GetAttributeValue(Find("KEPT:left"), 0)), "a");
  // The index counts from 0, so 1 picks the 4 out of [3, 4].
  EXPECT_EQ(pair.GetAttributeValue(Find("KEPT:right"), 1).ToInteger(), 4);

  // A list directly inside a list fails, and so does an aggregate whose type does not resolve.
  for (const char* value :
       {R"({"listed": [[1]]})", R"({"typed": {"aggregate": "KEPT:nothing"}})"}) {
    const std::string text = std::string(R"({"format": 1, "objects": [{"address": "JUX.1.2300.1.8",
        "class": "KEPT:Holder", "values": {"KEPT:prefs": )") +
                             value + "}}]}";
    EXPECT_EQ(LoadModelText(text, "bad.json", error), E_FAIL) << value;
  }
}

}  // namespace
// A tree's children method, bound by the file to the stand-in's built-in:
// one node dictionary per object value of the attribute, for the class's
// objects only, and only once the whole file has loaded.
TEST_F(ModelFileTest, BuiltInsBindMethodsForTheObjectsOfAClass) {
  std::string error;
  // The object top refers to left and right before the text declares them, so references within
  // one file do not depend on the order of its entries.
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2210.1.1", "name": "NODES", "version": "1.2210"}],
      "attributes": [{"address": "JUX.1.2210.1.2", "name": "below", "kind": "object", "type": "JUX.1.1.1.40", "multiple": true}],
      "classes": [{"address": "JUX.1.2210.1.3", "name": "Shelf", "base": ["JUX.1.1.1.405"], "attributes": ["NODES:below"]}],
      "objects": [{"address": "JUX.1.2210.1.4", "class": "JUX.1.1.1.432", "name": "belownodes"},
                  {"address": "JUX.1.2210.1.5", "class": "NODES:Shelf", "name": "top", "values": {"NODES:below": ["NODES:left", "NODES:right"]}},
                  {"address": "JUX.1.2210.1.6", "class": "NODES:Shelf", "name": "left"},
                  {"address": "JUX.1.2210.1.7", "class": "NODES:Shelf", "name": "right"},
                  {"address": "JUX.1.2210.1.8", "class": "JUX.1.1.1.405", "name": "other"}],
      "builtins": [{"method": "NODES:belownodes", "class": "NODES:Shelf", "builtin": "AttributeNodes", "attribute": "NODES:below"}]})",
                          "nodes", error),
            S_OK)
      << error;
  const CJuxTransaction tx;
  const CJuxObject method = Find("NODES:belownodes");
  // GetMethod prepares the call, CallMethod runs the bound handler on it, and the result is read
  // afterwards from the same call object, in the parameter that AttributeNodes sets.
  CJuxMethod call = GetMethod(Find("NODES:top"), tx, method);
  ASSERT_EQ(CallMethod(Find("NODES:top"), tx, call), S_OK);
  const CJuxValue nodes = GetParameter(call, 1);
  ASSERT_EQ(nodes.GetValueCount(), 2u);
  const CJuxValue* data = CJuxValueArray::GetData(nodes);
  EXPECT_TRUE(CJuxDictionary::FromValue(data[0]).GetEntryValue("ox") == Find("NODES:left"));
  EXPECT_TRUE(CJuxDictionary::FromValue(data[1]).GetEntryValue("ox") == Find("NODES:right"));
  // This object has no values for NODES:below, so the handler's loop does not run; it still
  // succeeds and sets parameter 1 to an empty list.
  CJuxMethod leaf = GetMethod(Find("NODES:left"), tx, method);
  ASSERT_EQ(CallMethod(Find("NODES:left"), tx, leaf), S_OK);
  EXPECT_EQ(GetParameter(leaf, 1).GetValueCount(), 0u);
  // The object is of JUX.1.1.1.405, the base of Shelf: a binding for a class does not reach
  // objects of its base.
  EXPECT_FALSE(HasImplementation(Find("NODES:other"), tx, method.GetID()))
      << "bound for the class, not for every object";

  // Apart from the built-in's name the entry is the one that loaded above, so the name alone makes
  // it fail.
  EXPECT_EQ(LoadModelText(R"({"format": 1, "builtins": [{"method": "NODES:belownodes",
      "class": "NODES:Shelf", "builtin": "Unknown", "attribute": "NODES:below"}]})",
                          "strange", error),
            E_FAIL);
  EXPECT_NE(error.find("builtins[0]: unknown built-in 'Unknown'"), std::string::npos) << error;
  // The registry is shared by the whole process, so the bindings made here are dropped before
  // another test runs.
  ActionRegistry::Get().Reset();
}

// Methods bound to a library's use cases by the file: called through the
// kernel with their declared parameter types, and by the browser only when
// the model lets it.
TEST_F(ModelFileTest, MethodsAreBoundToLibraryUseCases) {
  std::string error;
  // The three methods differ in what they declare: echo is marked clientCallable, double has
  // parameter types but no mark, and hidden runs echo's symbol with neither.
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2220.1.1", "name": "CALLS", "version": "1.2220"}],
      "objects": [{"address": "JUX.1.2220.1.2", "class": "Action", "name": "double"},
                  {"address": "JUX.1.2220.1.3", "class": "Action", "name": "echo"},
                  {"address": "JUX.1.2220.1.4", "class": "Action", "name": "hidden"}],
      "users": [{"address": "JUX.1.2220.1.9", "name": "caller"}],
      "methods": [
        {"method": "CALLS:double", "library": "ovtjuxlib_testusecase", "symbol": "OVTJUXTESTDouble",
         "parameters": ["JUX.1.1.1.13", "JUX.1.1.1.13"]},
        {"method": "CALLS:echo", "library": "ovtjuxlib_testusecase", "symbol": "OVTJUXTESTEcho",
         "parameters": ["JUX.1.1.1.11", "JUX.1.1.1.11"], "clientCallable": true},
        {"method": "CALLS:hidden", "library": "ovtjuxlib_testusecase", "symbol": "OVTJUXTESTEcho"}]})",
                          "calls", error),
            S_OK)
      << error;
  Testing::ScopedSession session;
  session.Set(MakeId(2220, 9));
  const CJuxTransaction tx(CJuxTransaction::kCreateNew);
  CJuxValue in = CJuxInteger::FromInt64(21);
  CJuxValue out;
  CJuxValue* arguments[] = {&in, &out};
  // The 2 is the argument count, and 0b10 marks the arguments to be written back, lowest bit
  // first: bit 0 is clear for in, bit 1 is set for out. With in at 21 the use case puts 42 into
  // out.
  ASSERT_EQ(Find("CALLS:double").CallActionEx(tx, Find("CALLS:double"), 2, 0b10, arguments), S_OK);
  EXPECT_EQ(out.ToInteger(), 42) << "parameter 2 written back";

  std::string answer;
  EXPECT_EQ(CallClientMethod(tx, "CALLS:echo", "{\"a\": 1}", answer), S_OK);
  EXPECT_EQ(answer, "echo:{\"a\": 1}");
  EXPECT_EQ(CallClientMethod(tx, "JUX.1.2220.1.3", "x", answer), S_OK) << "by address too";
  EXPECT_EQ(answer, "echo:x");
  // Unmarked methods, a name that does not resolve and the address of a user all give the same
  // E_ACCESSDENIED, so a caller cannot tell from the result whether the method exists.
  for (const char* refused :
       {"CALLS:hidden", "CALLS:double", "CALLS:nothing", "", "JUX.1.2220.1.9"}) {
    EXPECT_EQ(CallClientMethod(tx, refused, "x", answer), E_ACCESSDENIED) << refused;
    // The last successful call left echo:x in answer, so a refusal has to clear it.
    EXPECT_EQ(answer, "");
  }

  // The object entry is valid by itself and only the method entry fails, so the HasValue check
  // below shows that the object is given up along with it.
  EXPECT_EQ(LoadModelText(R"({"format": 1,
      "objects": [{"address": "JUX.1.2220.1.5", "class": "Action", "name": "missing"}],
      "methods": [{"method": "JUX.1.2220.1.5", "library": "ovtjuxlib_testusecase",
                   "symbol": "OVTJUXTESTMissing"}]})",
                          "broken", error),
            E_FAIL);
  EXPECT_NE(error.find("broken: methods[0]: library 'ovtjuxlib_testusecase' has no use case "
                       "'OVTJUXTESTMissing'"),
            std::string::npos)
      << error;
  EXPECT_FALSE(HasValue(Find("JUX.1.2220.1.5"))) << "a file loads whole or not at all";
  ActionRegistry::Get().Reset();
}

}  // namespace JuxLib
