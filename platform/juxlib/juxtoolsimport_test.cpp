/*
 * Tests the import checks with no settings, with kernel-wide settings and with a limit held by the
 * object itself. Configure writes the settings into the model, after which the letter object
 * stands for objects under the kernel's rule and the inbox object for those with their own.
 * Refusals are checked by their code and, where one is raised, by the thread's kernel error.
 */
#include "juxlib/juxtoolsimport.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Testing::Documents;

constexpr ObjectId kInbox = MakeId(500, 30);
constexpr ObjectId kInboxObject = MakeId(500, 130);

// Import settings: the kernel's, and an inbox class with a limit of its own.
class JuxToolsImportTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }

  // The inbox limit of 1000 is fixed, while `limit` and `extensions` go to the kernel's settings
  // object. A caller choosing a limit other than 1000 can tell which of the two was applied.
  static void Configure(std::int64_t limit, const std::vector<const char*>& extensions) {
    ModelBuilder b;
    b.SetEntry("import settings");
    CJuxValueArray listed;
    for (const char* extension : extensions)
      EXPECT_EQ(S_OK, listed.Append(CJuxString::FromCStr(extension)));
    b.Set(kImportSettings, kImportSizeLimit, CJuxInteger::FromInt64(limit));
    b.Set(kImportSettings, kImportExtensions, listed);
    b.Class(kInbox, "Inbox", {Meta::kComponentObject}, {kImportSizeLimit});
    b.Object(kInboxObject, kInbox, "inbox");
    b.Set(kInboxObject, kImportSizeLimit, CJuxInteger::FromInt64(1000));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Made while the fixture is constructed, which is before SetUp loads the documents; the tests
  // use it only after that.
  const CJuxObject letter_ = Store::Get().MakeObject(Documents::kLetterObject);
};

TEST_F(JuxToolsImportTest, WithoutSettingsEverythingPasses) {
  EXPECT_EQ(CheckImportLimit(CJuxTransaction(), letter_, CJuxInteger::FromInt64(1), "a", true),
            S_OK);
  // 1LL << 40 does not fit into 32 bits, so this also shows that a large size gets through.
  EXPECT_EQ(
      CheckImportLimit(CJuxTransaction(), letter_, CJuxInteger::FromInt64(1LL << 40), "a", true),
      S_OK);
  EXPECT_EQ(CheckImportExtension(CJuxTransaction(), letter_, "exe"), S_OK);
}

TEST_F(JuxToolsImportTest, SizeLimit) {
  Configure(100, {});
  const HRESULT too_large = GetErrorCode(kErrImportTooLarge);
  struct Case {
    // Held by reference, so the object has to outlive the table; `inbox` is a named variable for
    // that reason.
    const CJuxObject& object;
    CJuxValue size;
    HRESULT expected;
  };
  const CJuxObject inbox = Store::Get().MakeObject(kInboxObject);
  // Each limit is tried at its edge, 100 and 101 for the letter, 1000 and 1001 for the inbox. The
  // string "5" looks like a number but has no integer tag, so it is refused just like the unset
  // value.
  for (const Case& c : {Case{letter_, CJuxInteger::FromInt64(100), S_OK},
                        Case{letter_, CJuxInteger::FromInt64(101), too_large},
                        Case{inbox, CJuxInteger::FromInt64(1000), S_OK},
                        Case{inbox, CJuxInteger::FromInt64(1001), too_large},
                        Case{letter_, CJuxInteger::FromInt64(-1), E_INVALIDARG},
                        Case{letter_, CJuxString::FromCStr("5"), E_INVALIDARG},
                        Case{letter_, CJuxValue(), E_INVALIDARG}}) {
    // Clears what an earlier case may have left, so that the check for no error speaks of this
    // call alone.
    ClearKernelError();
    EXPECT_EQ(CheckImportLimit(CJuxTransaction(), c.object, c.size, "big.pdf", false), c.expected)
        << c.size.ToInteger();
    EXPECT_EQ(GetKernelError().error, 0) << "no error without raise";
  }
  EXPECT_EQ(
      CheckImportLimit(CJuxTransaction(), letter_, CJuxInteger::FromInt64(101), "big.pdf", true),
      too_large);
  EXPECT_EQ(GetKernelError().error, kErrImportTooLarge);
  // The text contains both arguments of the error, the file name and the limit.
  EXPECT_EQ(GetKernelError().text, "big.pdf is larger than the 100 bytes allowed");
}

TEST_F(JuxToolsImportTest, Extensions) {
  struct Case {
    const char* extension;
    bool unlisted;  // allowed without a list
    bool listed;    // allowed with the list pdf, .Docx
  };
  // One character more than the 32 allowed.
  const std::string too_long(33, 'a');
  // An empty extension is plain, so it passes without a list, but neither listed entry is empty.
  // "a/b", "tar.gz" and "..pdf" fail both ways, because "/" and an inner or second dot are not
  // plain.
  const Case cases[] = {{"pdf", true, true},      {".PDF", true, true},
                        {"docx", true, true},     {"exe", true, false},
                        {"", true, false},        {"a/b", false, false},
                        {"tar.gz", false, false}, {"..pdf", false, false},
                        {"c++", true, false},     {too_long.c_str(), false, false}};
  // The round without a list has to come first: Configure changes the model, and nothing in the
  // loop takes the list away again.
  for (bool with_list : {false, true}) {
    if (with_list) Configure(0, {"pdf", ".Docx"});
    for (const Case& c : cases) {
      const HRESULT result = CheckImportExtension(CJuxTransaction(), letter_, c.extension);
      EXPECT_EQ(SUCCEEDED(result), with_list ? c.listed : c.unlisted) << c.extension;
      if (FAILED(result)) {
        EXPECT_EQ(GetKernelError().error, kErrImportExtension);
      }
    }
  }
}

}  // namespace
}  // namespace JuxTools
