// The display name of a role group, called through the kernel as the
// portal library's model file binds it.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using Documents = JuxLib::Testing::Documents;

// Logs in as a known user over the sample documents, with the engine's model and the portal
// library's model file loaded, so that Call can find the method by its address.
class RoleGroupNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::Testing::LoadedModels::Get().LoadOnce("ovtdrell.json", [] {
      std::string error;
      ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtdrell.json", error), S_OK)
          << error;
    });
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  }

  static CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

  // Parameter 2 of the method called with `group`, as the kernel hands it
  // back; the call's result in `result`.
  static CJuxValue Call(const CJuxValue& group, HRESULT& result) {
    const CJuxObject method =
        JuxLib::CJuxRuntime::GetObjectA("OVTDRELL@1.1001:GetUserRoleGroupName", false);
    // The second element is the place for the out parameter; the call writes into `arguments`,
    // which is why element 1 is returned.
    std::vector<CJuxValue> arguments{group, CJuxValue()};
    // Each call runs in a new transaction, apart from the one the test writes with.
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    result = JuxLib::Testing::CallWithArguments(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                                method, arguments);
    return arguments[1];
  }
};

TEST_F(RoleGroupNameTest, TheGroupsDisplayNameElseItsNameElseBlank) {
  JuxLib::ModelBuilder b;
  b.SetEntry("rolegroups");
  // The folder object plays the role group; its class gets the display-name attribute here so that
  // the test can set it.
  b.AddClassAttributes(Documents::kFolder, {JuxId_groupdisplayname});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  HRESULT result = E_FAIL;
  const CJuxValue named = Call(Object(Documents::kFolderObject), result);
  EXPECT_EQ(result, S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(named), "folder") << "no display name: its name";

  {
    // Committed and closed before the next call, which reads through a transaction of its own. The
    // same object then gives its display name instead of "folder".
    JuxLib::CJuxTransaction writer(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(Object(Documents::kFolderObject)
                  .SetAttributeValue(writer, *JuxRef_groupdisplayname(),
                                     JuxLib::CJuxString::FromCStr("Editors' desk")),
              S_OK);
    ASSERT_EQ(writer.Commit(), S_OK);
  }
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(Call(Object(Documents::kFolderObject), result)),
               "Editors' desk");

  const CJuxValue none = Call(CJuxValue(), result);
  EXPECT_EQ(result, S_OK);
  // Blank comes back as one element with the result OLE_E_BLANK, not as an empty list; the count
  // is asserted first because element 0 is read next.
  ASSERT_EQ(none.GetValueCount(), 1u);
  EXPECT_EQ(JuxLib::CJuxValueArray::GetData(none)[0].GetResult(), OLE_E_BLANK);
}

}  // namespace
