/*
 * Checks the arguments that WriteTemplateBranch passes to the control's WriteBranch, and that one
 * open branch bars another. The fixture makes the recording control the current branch scope and
 * sets two index entries. Its Write helper writes a branch, closes it through the view and returns
 * the recorded arguments, so it can be called again and again. The last test calls the writer
 * directly because it needs the branch left open.
 */
#include "generation/testing/pagetest.h"
#include "viewtree/setup/templatetext.h"
#include "viewtree/tree/templatebranchwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

class TemplateBranchTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    context_.current_template_branch = &control_;
    // The entries 3 and 12 with a count of 2 are what the tests see joined as the first reference,
    // "3_12".
    context_.index_entries[0] = 3;
    context_.index_entries[1] = 12;
    context_.index_count = 2;
  }

  // The arguments WriteBranch got for `branch` written with `mode` and the
  // second text "row", the branch closed again.
  std::vector<std::string> Write(const TemplateText& branch, const char* mode,
                                 bool with_key = false) {
    control_.calls.clear();
    const CJuxValue second = Text("row");
    // Only a pointer to `second` is stored, so the value has to outlive the call.
    BranchArguments arguments;
    arguments.second = &second;
    EXPECT_EQ(
        WriteTemplateBranch(view_, context_, branch, "link", arguments, mode, false, with_key),
        S_OK);
    // Without this the branch would stay open and the next write would be refused.
    view_.DetachControl(&context_);
    return Arguments("WriteBranch");
  }
  static TemplateText Branch(std::int32_t kind) {
    TemplateText branch;
    branch.kind = kind;
    branch.caption = AnsiStr("Save");
    return branch;
  }
};

TEST_F(TemplateBranchTest, TheTargetTextsFollowTheExplicitTargetAndTheKind) {
  const TemplateText kind5000 = Branch(5000);
  const TemplateText kind5001 = Branch(5001);
  TemplateText shown = Branch(5001);
  shown.display_text = AnsiStr("go()");
  TemplateText fixed = Branch(5000);
  fixed.fixed_link = true;
  TemplateText application = Branch(5013);
  application.application = Object(Documents::kFolder);
  const std::string folder = Object(Documents::kFolder).GetAddress().GetChars();
  // With an empty mode the references arrive in quotes, '3_12' and 'row'; "!" and "c" pass them
  // bare. An application object gives bare references as well, and its address takes the place of
  // "row". A display text or a longer mode fills the target and leaves the references empty.
  const struct {
    const char* name;
    const TemplateText* branch;
    const char* mode;
    // target, id, first and second reference, link text
    std::vector<std::string> texts;
  } cases[] = {
      {"kind 5000 carries the link text", &kind5000, "", {"", "5000", "'3_12'", "'row'", "link"}},
      {"kind 5001 does not", &kind5001, "", {"", "5001", "'3_12'", "'row'", ""}},
      {"\"!\" passes its references as given", &kind5001, "!", {"", "5001", "3_12", "row", ""}},
      {"\"c\" too", &kind5001, "c", {"", "5001", "3_12", "row", ""}},
      {"a longer explicit target is the target", &kind5001, "!x", {"!x", "", "", "", ""}},
      {"the display text is the target", &shown, "", {"go()", "5001", "", "", ""}},
      {"fixed link texts", &fixed, "", {"", "", "", "", ""}},
      {"an application object", &application, "", {"", "5013", "3_12", folder, ""}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> written = Write(*c.branch, c.mode);
    // Guards the indexes below, of which 12, the link text, is the last.
    ASSERT_EQ(written.size(), 13u) << c.name;
    EXPECT_EQ(
        (std::vector<std::string>{written[1], written[2], written[3], written[4], written[12]}),
        c.texts)
        << c.name;
  }
}

TEST_F(TemplateBranchTest, TheKeyHintFollowsTheDescriptionOnlyWithAKey) {
  TemplateText branch = Branch(5001);
  branch.description = AnsiStr("Saves");
  branch.key_hint = AnsiStr(" (Alt+S)");
  branch.access_key = AnsiStr("S");
  // Argument 6 holds the description. The hint is appended as it stands, with the leading space it
  // brings along.
  EXPECT_EQ(Write(branch, "", true)[6], "Saves (Alt+S)");
  EXPECT_EQ(Write(branch, "", false)[6], "Saves");
  branch.description = AnsiStr();
  EXPECT_EQ(Write(branch, "", true)[6], "") << "no description, no hint";
}

TEST_F(TemplateBranchTest, ASecondBranchInsideAnOpenOneIsRefused) {
  const TemplateText branch = Branch(5001);
  // The branch is not detached here, so the second call meets an open one.
  ASSERT_EQ(WriteTemplateBranch(view_, context_, branch, "", {}, "", false, false), S_OK);
  EXPECT_TRUE(FAILED(WriteTemplateBranch(view_, context_, branch, "", {}, "", false, false)));
  // The refusal must come before the control is called, as its record holds the first branch
  // alone.
  EXPECT_EQ(control_.Names(), std::vector<std::string>{"WriteBranch"});
}

}  // namespace
