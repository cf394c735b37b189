// The attribute path: its steps as indented elements with icon and name
// (golden XML and JSON), what is left out and what keeps its place.
#include "references/xmlattrpath.h"

#include "framework/testdata/goldenfile.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace xmlattrpath_test {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;

class AttrPathTest : public knav_testing::FieldTest {
 protected:
  ComPtr<ComObject<CXMLAttrPath>> Path() { return Bound<CXMLAttrPath>(FieldModel::kAuthor); }

  static CJuxValue Steps(std::initializer_list<CJuxValue> steps) {
    CJuxValueArray list;
    for (const CJuxValue& step : steps) EXPECT_EQ(S_OK, list.Append(step));
    return list;
  }
  static CJuxValue Object(JuxLib::ObjectId id) { return FieldModel::Object(id); }

  void WritePath() {
    const CJuxValue steps = Steps(
        {Object(FieldModel::kPaperClass), Object(FieldModel::kAuthor), Object(FieldModel::kAnna)});
    EXPECT_EQ(S_OK, Path()->ViewValue(&steps));
  }
};

TEST_F(AttrPathTest, ThreeStepsAsXmlAndJson) {
  WritePath();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "attrpath.xml", site->Xml());
  WritePath();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "attrpath.json", site->Json());
}

TEST_F(AttrPathTest, StepsKeepTheirPlaceAndNothingIsWrittenForNoPath) {
  const struct {
    const char* what;
    CJuxValue value;
    std::string written;
  } cases[] = {
      {"no value", CJuxValue(), ""},
      {"an empty list", CJuxValueArray(), ""},
      {"one object alone", Object(FieldModel::kAnna),
       "<AttrPath><AttrPathElement icon=\"JUX.1.1.1.16330\" indent=\"0\">Anna Berg"
       "</AttrPathElement></AttrPath>"},
      {"a step that is no object",
       Steps({Object(FieldModel::kAnna), JuxLib::CJuxString::FromCStr("author"),
              Object(FieldModel::kAnna)}),
       "<AttrPath><AttrPathElement icon=\"JUX.1.1.1.16330\" indent=\"0\">Anna Berg"
       "</AttrPathElement><AttrPathElement icon=\"JUX.1.1.1.16330\" indent=\"16\">Anna Berg"
       "</AttrPathElement></AttrPath>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(S_OK, Path()->ViewValue(&c.value));
    EXPECT_EQ(c.written, Written());
  }
}

}  // namespace xmlattrpath_test
