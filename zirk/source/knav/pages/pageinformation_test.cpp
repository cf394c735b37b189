// The page's help, document information and control event writers on a page
// site over a real element stack; help files in a temporary directory.
#include "pages/testdata/pagesite.h"
#include "wytgui/directory.h"
#include "wytgui/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using knav_testing::SitedPage;
using WytGuiBase::Directory;

// A resource base directory with a "help" folder holding `files` (a name
// ending in "/" is a folder); removed at the end.
class ResourceFolder {
 public:
  explicit ResourceFolder(const std::vector<std::string>& files)
      : base_(WytGuiBase::DirectoryType::kBase) {
    EXPECT_TRUE(base_.AppendUnique("pagehelp", true));
    Directory help = base_;
    help.Append("help");
    EXPECT_TRUE(help.Create(false, false));
    for (const std::string& name : files) {
      if (name.back() == '/') {
        Directory folder = help;
        folder.Append(name.substr(0, name.size() - 1));
        EXPECT_TRUE(folder.Create(false, false));
      } else {
        EXPECT_FALSE(WytGuiBase::File(help, name, true).GetPath().empty());
      }
    }
  }
  ~ResourceFolder() { base_.Remove(true); }
  std::string Path() const { return base_.GetPath(); }

 private:
  Directory base_;
};

TEST(PageInformationTest, HelpLinksFromTheHelpDirectory) {
  struct Case {
    std::vector<std::string> files;
    const char* url;
    const char* help_file;
    std::string attributes;
  };
  const Case cases[] = {
      {{"guide.chm"}, "", "guide.old.pdf", " infolinkname=\"Guide\" infolinkchm=\"guide.chm\""},
      {{"guide.pdf", "guide.chm"},
       "",
       "guide.old.pdf",
       " infolinkname=\"Guide\" infolinkchm=\"guide.chm\" infolinkpdf=\"guide.pdf\""},
      {{"guide/"}, "", "guide", " infolinkurl=\"guide\" infolinkname=\"Guide\""},
      {{"guide/"}, "http://x/", "guide.htm", " infolinkurl=\"http://x/\" infolinkname=\"Guide\""},
      {{"guide.pdf"}, "u", "", " infolinkurl=\"u\" infolinkname=\"Guide\""},
      {{"old.pdf"}, "", "guide.old.pdf", " infolinkname=\"Guide\""},
  };
  for (const Case& c : cases) {
    ResourceFolder folder(c.files);
    SitedPage p;
    p.site->directory->path = folder.Path();
    EXPECT_EQ(p.page->WriteHelpInformation("Read me", "Guide", c.url, c.help_file), S_OK);
    EXPECT_EQ(p.Body(), "<DocInformation infomessage=\"Read me\"" + c.attributes + "/>")
        << c.help_file << " " << c.url;
  }
}

TEST(PageInformationTest, TheBaseDirectoryIsAskedOnce) {
  ResourceFolder folder({"guide.pdf"});
  SitedPage p;
  p.site->directory->path = folder.Path();
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(S_OK, p.page->WriteHelpInformation("", "", "", "guide.txt"));
  EXPECT_EQ(p.site->directory->calls, 1);
  EXPECT_EQ(p.Body(),
            "<DocInformation infolinkpdf=\"guide.pdf\"/>"
            "<DocInformation infolinkpdf=\"guide.pdf\"/>");
}

TEST(PageInformationTest, WithoutDirectoryServiceHelpIsLookedUpBelowHelp) {
  SitedPage p;
  p.site->offers_directory = false;
  EXPECT_EQ(p.page->WriteHelpInformation("m", "", "", "nosuchguide.pdf"), S_OK);
  EXPECT_EQ(p.Body(), "<DocInformation infomessage=\"m\"/>");
}

TEST(PageInformationTest, DocInformationAndControlEvents) {
  SitedPage p;
  EXPECT_EQ(p.page->WriteDocInformation("Caption", "img", "Message"), S_OK);
  EXPECT_EQ(p.page->WriteDocInformation("", nullptr, ""), S_OK);
  EXPECT_EQ(p.page->WriteControlEvent("refresh", "", "b1", nullptr, "b2"), S_OK);
  EXPECT_EQ(p.page->WriteControlEvent("select", "list", "", "form", ""), S_OK);
  EXPECT_EQ(p.Body(),
            "<DocInformation infomessage=\"Message\" infocaption=\"Caption\" infoimage=\"img\"/>"
            "<DocInformation/>"
            "<ControlEvent senderbranchid=\"b1\" receiverbranchid=\"b2\">refresh</ControlEvent>"
            "<ControlEvent sender=\"list\" receiver=\"form\">select</ControlEvent>");
}

TEST(PageInformationTest, WithoutElementStackEachFails) {
  auto page = ComObject<CXMLPage>::Create();
  EXPECT_EQ(page->WriteHelpInformation("m", "", "", ""), E_UNEXPECTED);
  EXPECT_EQ(page->WriteDocInformation("c", "", ""), E_UNEXPECTED);
  EXPECT_EQ(page->WriteControlEvent("e", "", "", "", ""), E_UNEXPECTED);
}

}  // namespace
