/*
 * Checks the theme listing through a real action call, first on a model without the theme class
 * and then after a model file and two more objects are loaded. ListThemes makes the call and turns
 * the returned themes into addresses, so results compare as plain strings.
 */
#include "juxlib/juxtoolsthemes.h"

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

std::vector<std::string> ListThemes() {
  CJuxValue themes;
  // The action's out parameter reaches themes through this pointer.
  CJuxValue* arguments[] = {&themes};
  const CJuxObject user = Store::Get().MakeObject(Meta::kObject);
  EXPECT_EQ(user.CallActionEx(CJuxTransaction(), Store::Get().MakeObject(kActionListAllThemes), 1,
                              1, arguments),
            S_OK);
  std::vector<std::string> addresses;
  for (std::uint32_t i = 0; i < themes.GetValueCount(); ++i) {
    CJuxObject theme;
    EXPECT_EQ(S_OK, theme.Assign(CJuxValueArray::GetData(themes)[i]));
    addresses.push_back(CJuxString::GetChars(theme.GetAddress()));
  }
  return addresses;
}

TEST(ThemeActionsTest, ListAllThemesGivesEveryThemeOfTheModel) {
  Testing::LoadMetaModel();
  ActionRegistry::Get().Reset();
  EXPECT_EQ(ListThemes(), std::vector<std::string>{}) << "no theme class";
  std::string error;
  ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK) << error;
  ModelBuilder builder;
  // The higher id is created first, so the expected list shows id order and not creation order.
  // Its third address comes from the model file.
  builder.Object(MakeId(900, 2), kThemeClass, "blue");
  builder.Object(MakeId(900, 1), kThemeClass, "green");
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  EXPECT_EQ(ListThemes(),
            (std::vector<std::string>{"JUX.1.900.1.1", "JUX.1.900.1.2", "JUX.1.1001.1.91460"}));
}

}  // namespace
}  // namespace JuxTools
