// The text pieces of a form layout element, read into its multilingual text
// list: appended in the language a code names, or replaced by the display
// names of an object the piece names.
#include "forms/layout/labeltext.h"

#include "juxlib/modelbuilder.h"
#include "resources/testing/languagetest.h"
#include "wytxml/xmldocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // language, text

// Sets up languages and one object with an English and a German name, then compares whole lists as
// pairs of language address and text.
class LabelTextTest : public LanguageTest {
 protected:
  static constexpr JuxLib::ObjectId kNamed = JuxLib::MakeId(2400, 300);

  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
    JuxLib::ModelBuilder builder;
    builder.Object(kNamed, JuxLib::Meta::kObject, "named");
    builder.Names({kNamed}, {{kEnglish, "Invoice"}, {kGerman, "Rechnung"}});
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // Reads each <text> child of `layout` in order into one list.
  Entries Read(const std::string& layout) {
    WytOssXml::CXmlDocument document;
    EXPECT_EQ(document.LoadFromStr(layout), S_OK);
    const JuxLib::CJuxTransaction transaction;
    // Both lists outlive the single piece: `texts` must carry the earlier entries for a later
    // piece to add to or replace.
    JuxLib::CJuxValueArray languages;
    JuxLib::CJuxValueArray texts;
    for (WytOssXml::CXmlNode child = document.GetDocumentElement().GetFirstChild(); !child.IsNull();
         child = child.GetNextSibling()) {
      // Other children, such as the "style" in the first test, are passed over.
      if (child.IsNamed("text")) {
        EXPECT_EQ(ReadLabelText(languages, transaction, child, texts), S_OK);
      }
    }
    Entries read;
    for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
      JuxLib::CJuxAggregate entry;
      entry.Assign(texts[i]);
      read.emplace_back(
          Address(entry.GetAttributeValue(*JuxRef_language(), 0)),
          JuxLib::CJuxString::ToAnsiStr(entry.GetAttributeValue(*JuxRef_langstring(), 0)).View());
    }
    return read;
  }

  std::string NamedAddress() { return Addr(kNamed); }
};

// A missing "lang" and a code that names no language, "xx", end alike: the text is kept with an
// empty language.
TEST_F(LabelTextTest, PiecesAppendInTheLanguageTheirCodeNames) {
  EXPECT_EQ(Read("<e><text lang=\"de-AT\">Rechnung</text><text>Bill</text>"
                 "<text lang=\"xx\">Factura</text><style/></e>"),
            (Entries{{Addr(kAustrian), "Rechnung"}, {"", "Bill"}, {"", "Factura"}}));
}

TEST_F(LabelTextTest, AnObjectPieceReplacesWhatCameBeforeOrAddsNothing) {
  const Entries names{{Addr(kEnglish), "Invoice"}, {Addr(kGerman), "Rechnung"}};
  // The French entry is gone and the piece's own "ignored" appears nowhere, since the object's two
  // names replace the whole list.
  EXPECT_EQ(Read("<e><text lang=\"fr\">Facture</text><text obj=\"" + NamedAddress() +
                 "\" lang=\"de\">ignored</text></e>"),
            names);
  // Here the address names no object: the earlier entry stays, and the piece's own text does not
  // step in for the names.
  EXPECT_EQ(Read("<e><text lang=\"de-AT\">Facture</text>"
                 "<text obj=\"JUX.9.9.9.9\" lang=\"de\">ignored</text></e>"),
            (Entries{{Addr(kAustrian), "Facture"}}));
}

}  // namespace
