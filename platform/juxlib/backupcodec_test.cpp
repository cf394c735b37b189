/*
 * Writes a dictionary with values of many kinds, reads it back and compares values and bytes, then
 * feeds the reader cut and forged input that must throw. EveryKind supplies the state for all
 * three tests, and NestedLists builds nesting by hand up to and past the limit. The last test goes
 * through Backup and Restore, so it covers the text frame as well.
 */
#include "juxlib/backupcodec.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionary.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

std::string Bytes(const CJuxValue& value) {
  BackupWriter writer;
  writer.Value(value);
  return writer.Data();
}

// Leftover bytes fail too: a reader that stops early could otherwise still give the right value.
CJuxValue Read(const std::string& bytes) {
  BackupReader reader(bytes);
  CJuxValue value = reader.Value();
  EXPECT_TRUE(reader.AtEnd());
  return value;
}

// One value of every kind the codec writes, nested as states nest them.
CJuxDictionary EveryKind() {
  CJuxValue number;
  // -0.1 has no exact binary form, so a way through decimal text could change its last bits.
  StoreFloat(number, -0.1);
  CJuxValue status;
  SetStatusValue(status, E_ACCESSDENIED);
  JuxAggregateImp* aggregate = JuxAggregateImp::New(Documents::kTitle);
  aggregate->Set(Documents::kTitle, Text("field"));
  CJuxDictionary inner = CJuxDictionary::Create(7);
  // The smallest integer here and the largest one below both take the longest varint, ten bytes:
  // zigzag makes them 2^64 - 1 and 2^64 - 2.
  EXPECT_EQ(S_OK, inner.SetEntryValue(
                      "deep", CJuxInteger::FromInt64(std::numeric_limits<std::int64_t>::min())));
  EXPECT_EQ(S_OK,
            inner.SetTypeOrAttributeDefinition("deep", Store::Get().MakeObject(Documents::kTitle)));
  EXPECT_EQ(S_OK, inner.SetMultiple("deep", true));
  CJuxValueArray nested;
  EXPECT_EQ(S_OK, nested.Append(CJuxInteger::FromInt64(-1)));
  EXPECT_EQ(S_OK, nested.Append(CJuxValueArray::FromValues(&number, 1)));

  CJuxDictionary state = CJuxDictionary::Create(3);
  EXPECT_EQ(S_OK, state.SetEntryValue("text", Text("a \"quoted\" text\n\xff\xfe not UTF-8")));
  EXPECT_EQ(S_OK, state.SetEntryValue(
                      "integer", CJuxInteger::FromInt64(std::numeric_limits<std::int64_t>::max())));
  EXPECT_EQ(S_OK, state.SetEntryValue("enum", CJuxEnum::FromInt64(-3)));
  EXPECT_EQ(S_OK, state.SetEntryValue("float", number));
  EXPECT_EQ(S_OK, state.SetEntryValue("boolean", CJuxBoolean::FromBool(0)));
  EXPECT_EQ(S_OK, state.SetEntryValue("date", CJuxDateTime::FromDateTime(
                                                  WytGuiBase::DateTime{2026, 12, 14, 19, 5, 59})));
  EXPECT_EQ(S_OK, state.SetEntryValue("object", Store::Get().MakeObject(Documents::kLetterObject)));
  EXPECT_EQ(S_OK, state.SetEntryValue("aggregate", AdoptAggregate(aggregate)));
  // The length is given because the bytes start with a NUL.
  EXPECT_EQ(S_OK, state.SetEntryValue("content", AdoptContent(JuxContentImp::FromBytes(
                                                     std::string_view("\0bytes", 6), 0))));
  EXPECT_EQ(S_OK, state.SetEntryValue("dictionary", inner));
  EXPECT_EQ(S_OK, state.SetEntry("list", nested));
  EXPECT_EQ(S_OK, state.SetEntry("empty", CJuxValueArray()));
  EXPECT_EQ(S_OK, state.SetEntryValue("status", status));
  EXPECT_EQ(S_OK, state.SetEntryValue("", Text("an empty key")));
  return state;
}

// An unset value in `depth` lists of one.
std::string NestedLists(int depth) {
  std::string bytes;
  // Kind byte l and count 1: depth 2 gives l 01 l 01 u.
  for (int i = 0; i < depth; ++i) bytes += "l\x01";
  return bytes + "u";
}

class BackupCodecTest : public ::testing::Test {
 protected:
  // EveryKind and the reader ask the Store for objects by the ids of Documents, so these are
  // loaded before each test.
  void SetUp() override { Documents::Load(); }
};

TEST_F(BackupCodecTest, EveryKindComesBackExactly) {
  const CJuxDictionary state = EveryKind();
  const std::string bytes = Bytes(state);
  const CJuxDictionary restored = CJuxDictionary::FromValue(Read(bytes));
  EXPECT_TRUE(restored == state);
  EXPECT_EQ(Bytes(restored), bytes) << "written again, the same bytes";
  EXPECT_EQ(restored.GetFlags(), 3u);
  EXPECT_EQ(ReadInt64Payload(restored.GetEntryValue("float")),
            ReadInt64Payload(state.GetEntryValue("float")))
      << "floats bit for bit";
  const CJuxDictionary inner = CJuxDictionary::FromValue(restored.GetEntryValue("dictionary"));
  EXPECT_EQ(inner.GetFlags(), 7u);
  EXPECT_TRUE(inner.IsMultiple("deep"));
  EXPECT_EQ(inner.GetTypeOrAttributeDefinition("deep").GetID(), Documents::kTitle);
  EXPECT_EQ(restored.GetEntryValue("status").GetResult(), E_ACCESSDENIED);
  // The entry exists but holds no value: TestEntry and HasEntry tell the two apart.
  EXPECT_TRUE(restored.TestEntry("empty"));
  EXPECT_FALSE(restored.HasEntry("empty"));
}

TEST_F(BackupCodecTest, RefusesBytesNoWriterMakes) {
  // 63 lists and the unset value inside make 64 levels, just the limit; the case with 64 lists
  // below makes 65.
  EXPECT_NO_THROW(Read(NestedLists(BackupReader::kMaxDepth - 1)));
  const std::string bytes = Bytes(EveryKind());
  // A dictionary states its counts up front, so no shorter piece of it is a whole value.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    BackupReader reader(std::string_view(bytes).substr(0, length));
    EXPECT_THROW(reader.Value(), std::invalid_argument) << "cut after " << length << " bytes";
  }
  // The count bytes FF FF FF FF 0F mean 4294967295 items, with none following. The long varint has
  // ten bytes that all ask for another, so the loop in Unsigned runs out before the 01. The text
  // case gives its length, 4, since the literal has a NUL inside.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown kind", "?"},
      {"a count beyond the bytes", "l\xff\xff\xff\xff\x0f"},
      {"a varint longer than 64 bits", "i\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01"},
      {"a NUL in a text", std::string("s\x02\0a", 4)},
      {"nesting beyond the limit", NestedLists(BackupReader::kMaxDepth)},
  };
  for (const Case& c : cases) {
    BackupReader reader(c.bytes);
    EXPECT_THROW(reader.Value(), std::invalid_argument) << c.what;
  }
}

TEST_F(BackupCodecTest, DictionaryTextsAreVersioned) {
  CJuxDictionary state = EveryKind();
  const std::string text = state.Backup().GetChars();
  EXPECT_TRUE(text.starts_with("JUXDICT2;"));
  CJuxDictionary restored = CJuxDictionary::Create();
  ASSERT_EQ(restored.Restore(text.c_str()), S_OK);
  EXPECT_TRUE(restored == state);
  // Swaps just the kind; the checksum covers the kind too, so the old one no longer fits either.
  const std::string older = "JUXDICT1;" + text.substr(text.find(';') + 1);
  EXPECT_TRUE(FAILED(restored.Restore(older.c_str()))) << "another version";
  EXPECT_EQ(GetKernelError().error, Meta::kErrRestoreDamaged);
}

}  // namespace
}  // namespace JuxLib
