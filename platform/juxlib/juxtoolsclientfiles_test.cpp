/*
 * Calls the two client-file actions by id through CallActionEx, as a caller would, and checks what
 * comes back in the out parameters. Each test loads the meta model and resets the action registry
 * before its first call.
 */
#include "juxlib/juxtoolsclientfiles.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;

// Of the three controls, one has neither list, one has look files and one has language parts, so
// each list is shown to be sufficient by itself.
TEST(ClientFileActionsTest, ControlClassesAreThoseThatListClientFiles) {
  Testing::LoadMetaModel();
  ActionRegistry::Get().Reset();
  std::string error;
  ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK) << error;
  ModelBuilder builder;
  builder.Object(MakeId(901, 1), kControlObjectClass, "plain");
  builder.Object(MakeId(901, 2), kControlObjectClass, "scripted");
  builder.Object(MakeId(901, 3), kControlObjectClass, "translated");
  // What the entry contains does not matter: the action only counts the values of a list, and one
  // is enough.
  CJuxAggregate entry = CJuxAggregate::Create(Store::Get().MakeObject(MakeId(1, 42)));
  CJuxValueArray entries;
  ASSERT_EQ(entries.Append(entry), S_OK);
  builder.Set(MakeId(901, 2), kLookFiles, entries);
  builder.Set(MakeId(901, 3), kLanguageParts, entries);
  ASSERT_TRUE(builder.Commit()) << builder.GetError();

  CJuxValue classes;
  CJuxValue* arguments[] = {&classes};
  // Any object will do as the user here, since neither handler looks at the object it is called
  // on.
  const CJuxObject user = Store::Get().MakeObject(Meta::kObject);
  ASSERT_EQ(user.CallActionEx(CJuxTransaction(), Store::Get().MakeObject(kActionListControlClasses),
                              1, 1, arguments),
            S_OK);
  std::vector<std::string> addresses;
  for (std::uint32_t i = 0; i < classes.GetValueCount(); ++i) {
    addresses.push_back(CJuxString::GetChars(
        CJuxObject::FromValue(CJuxValueArray::GetData(classes)[i]).GetAddress()));
  }
  // An exact comparison: it also fixes the id order and fails if a control from the loaded models
  // lists client files.
  EXPECT_EQ(addresses, (std::vector<std::string>{"JUX.1.901.1.2", "JUX.1.901.1.3"}));
}

// "PNG" covers the folding of case; "bin" and the empty extension cover the default type.
TEST(ClientFileActionsTest, MimeTypesByExtension) {
  Testing::LoadMetaModel();
  ActionRegistry::Get().Reset();
  struct Case {
    const char* extension;
    const char* type;
  } cases[] = {{"png", "image/png"},
               {"PNG", "image/png"},
               {"jpg", "image/jpeg"},
               {"jpeg", "image/jpeg"},
               {"gif", "image/gif"},
               {"svg", "image/svg+xml"},
               {"js", "text/javascript"},
               {"css", "text/css"},
               {"zip", "application/zip"},
               {"bin", "application/octet-stream"},
               {"", "application/octet-stream"}};
  const CJuxObject user = Store::Get().MakeObject(Meta::kObject);
  for (const Case& c : cases) {
    // The call writes its answers through the pointers, so the array must outlive it; element 1,
    // the second parameter, receives the type.
    CJuxValue arguments[] = {CJuxString::FromCStr(c.extension), CJuxValue(), CJuxValue()};
    CJuxValue* pointers[] = {&arguments[0], &arguments[1], &arguments[2]};
    ASSERT_EQ(user.CallActionEx(CJuxTransaction(), Store::Get().MakeObject(kActionGetMimeType), 3,
                                6, pointers),
              S_OK);
    EXPECT_STREQ(CJuxString::GetChars(CJuxString::FromValue(arguments[1].Scalar())), c.type)
        << c.extension;
  }
}

}  // namespace
}  // namespace JuxTools
