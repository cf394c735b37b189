// Dispatcher and theme preparation through the kernel, into a fresh root.
#include "resources/clientfiles/dispatcherpreparation.h"

#include "resources/testing/clientfilestest.h"
#include "resources/themes/themescache.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class DispatcherPreparationTest : public ClientFilesTest {
 protected:
  std::string Ident(JuxLib::ObjectId theme) { return GetThemeIdent(Object(theme)); }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  void Make(const std::string& relative) {
    std::filesystem::create_directories(Path(relative));
    std::ofstream(Path(relative) + "/old.js") << "old";
  }
};

// D over B gives the checked-in tree: B's files and D's override, scripts
// joined, archives unpacked, style sources in both of D's themes but for
// the names blue writes itself (its "helpers.scss" and, as it joins styles
// of its own, its combined style sheets); B's
// "res.js", in both of its lists, is its resource and not joined. The
// default dispatcher writes into "y" and removes its reference directory;
// F, whose files come from D, gets none and loses its directory.
TEST_F(DispatcherPreparationTest, GivesTheCheckedInTree) {
  ASSERT_EQ(Ident(kBlue), "b");
  ASSERT_EQ(Ident(kGreen), "c");
  Make("OVTZIRK:DefaultDispatcher");
  Make("PREPTEST:dispf");
  EXPECT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  EXPECT_EQ(Prepare(kPrepareDispatcher, JuxId_DefaultDispatcher), S_OK);
  EXPECT_EQ(Prepare(kPrepareDispatcher, kDispatcherF), S_OK);
  const std::string expected = Read(Testdata("dispatcher.listing"));
  EXPECT_EQ(Listing(root_), expected);

  const std::string script = Read(Path("PREPTEST:dispd/ovtscript.js"));
  EXPECT_EQ(
      script,
      "\xEF\xBB\xBFvar a = 1;\nvar d = [3, typeof OVT.SIZEMAX, '3_MAX'];\n\nzirkreq.onLoad();");
  EXPECT_EQ(
      WytGuiTesting::RunProgram({"/usr/bin/python3", "-c",
                                 "import sys; t = open(sys.argv[1], encoding='utf-8-sig').read(); "
                                 "sys.exit(0 if t.startswith('var a') else 1)",
                                 Path("PREPTEST:dispd/ovtscript.js")}),
      0);
  EXPECT_EQ(
      WytGuiTesting::RunProgram({"/usr/bin/node", "--check", Path("PREPTEST:dispd/ovtscript.js")}),
      0);
  EXPECT_EQ(WytGuiTesting::RunProgram(
                {"/usr/bin/node", "-e",
                 "const fs = require('fs'); eval(fs.readFileSync(process.argv[1], 'utf8') + "
                 "'; globalThis.OVT = OVT;'); process.exit(OVT.A === 1 && OVT.SIZE === 3 && "
                 "OVT.UNUSED === 9 ? 0 : 1)",
                 Path("PREPTEST:dispd/const.js")}),
            0);
  for (const char* archive : {"stored.zip", "deflated.zip", "zipcli.zip"}) {
    EXPECT_EQ(WytGuiTesting::RunProgram(
                  {"/usr/bin/python3", "-c",
                   "import os, sys, zipfile\n"
                   "for m in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                   "  p = os.path.join(sys.argv[2], m.filename)\n"
                   "  ok = os.path.isdir(p) if m.is_dir() else os.path.getsize(p) == m.file_size\n"
                   "  if not ok: sys.exit(1)\n",
                   Testdata(archive), Path("PREPTEST:dispd/PREPTEST:dispb")}),
              0)
        << archive << " unpacks as it lists its members";
  }
  EXPECT_EQ(Read(Path("c/ovtstyle.css")),
            "\xEF\xBB\xBF.c{color:red}\n\n@font-face{font-family:x}\n\n");
  EXPECT_EQ(Read(Path("c/ovtstylejsr.css")), "\xEF\xBB\xBF.c{color:red}\n\n");
}

// One content listed by two dispatchers is one file with two names; a
// script with that content is written for each. Without separate entries
// "const.js" holds the constants the scripts used only.
TEST_F(DispatcherPreparationTest, EqualContentsAreLinked) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherE), S_OK);
  struct stat d_shared;
  struct stat e_shared;
  ASSERT_EQ(stat(Path("PREPTEST:dispd/PREPTEST:libs/shared.txt").c_str(), &d_shared), 0);
  ASSERT_EQ(stat(Path("PREPTEST:dispe/PREPTEST:libs/shared.txt").c_str(), &e_shared), 0);
  EXPECT_EQ(d_shared.st_ino, e_shared.st_ino);
  EXPECT_EQ(e_shared.st_nlink, 2u);
  struct stat d_script;
  struct stat e_script;
  ASSERT_EQ(stat(Path("PREPTEST:dispd/PREPTEST:dispb/a.js").c_str(), &d_script), 0);
  ASSERT_EQ(stat(Path("PREPTEST:dispe/PREPTEST:dispe/a.js").c_str(), &e_script), 0);
  EXPECT_NE(d_script.st_ino, e_script.st_ino);
  EXPECT_EQ(e_script.st_nlink, 1u);
  EXPECT_EQ(Read(Path("PREPTEST:dispe/const.js")), "\xEF\xBB\xBFvar OVT = {\"A\":1};");
}

// A file written anew is no longer the file of the content it held: after
// E's "shared.txt" changed, D gets its own bytes, not a link to E's file.
TEST_F(DispatcherPreparationTest, AFileWrittenAnewIsNotLinkedForItsOldContent) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherE), S_OK);
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelText(R"({"format": 1, "settings": [{"object": "PREPTEST:dispe",
      "values": {"lookfiles": [{"filename": "shared.txt", "fileobject": "PREPTEST:libs",
        "filecontent": {"contextension": "txt", "contcontent": {"text": "other bytes"}}}]}}]})",
                                  "changed", error),
            S_OK)
      << error;
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherE), S_OK);
  ASSERT_EQ(Read(Path("PREPTEST:dispe/PREPTEST:libs/shared.txt")), "other bytes");
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  EXPECT_EQ(Read(Path("PREPTEST:dispd/PREPTEST:libs/shared.txt")), "the same bytes");
}

// A theme preparation writes its own directory alone; without scripts it
// writes no "ovtscript.js", without constants and separate entries no
// "const.js".
TEST_F(DispatcherPreparationTest, ThemeModeWritesTheThemeAlone) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  const std::string green = Listing(Path("c"));
  ASSERT_EQ(Prepare(kPrepareTheme, kBlue), S_OK);
  EXPECT_EQ(Read(Path("b/PREPTEST:blue_t.css")), "\xEF\xBB\xBF.t{}\n");
  EXPECT_EQ(Read(Path("b/ovtstyle.css")), "\xEF\xBB\xBF.t{}\n\n");
  EXPECT_FALSE(std::filesystem::exists(Path("b/ovtscript.js")));
  EXPECT_FALSE(std::filesystem::exists(Path("b/const.js")));
  EXPECT_EQ(Listing(Path("c")), green) << "the other theme keeps its look";
}

// Bad input loses nothing: a root that is no string touches nothing; an
// entry whose names are not one path segment is refused and the others are
// prepared; a directory that cannot be made is the kernel's error.
TEST_F(DispatcherPreparationTest, BadInputLosesNothing) {
  for (const CJuxValue& root : std::vector<CJuxValue>{
           CJuxValue(), JuxLib::CJuxInteger::FromInt64(5), JuxLib::CJuxString::FromCStr("")}) {
    EXPECT_EQ(Prepare(kPrepareDispatcher, kDispatcherD, root), E_INVALIDARG);
  }
  EXPECT_EQ(Listing(root_), "");

  EXPECT_EQ(Prepare(kPrepareDispatcher, kDispatcherG), E_INVALIDARG);
  EXPECT_EQ(Listing(root_),
            "PREPTEST:dispg/\nPREPTEST:dispg/PREPTEST:dispg/\nPREPTEST:dispg/PREPTEST:dispg/ok.js "
            "7 1\nPREPTEST:dispg/ovtscript.js 29 1\n");
  EXPECT_FALSE(std::filesystem::exists(Dir() / "x.js"));

  std::ofstream(Path("PREPTEST:dispe")) << "a file where a directory belongs";
  const HRESULT blocked = Prepare(kPrepareDispatcher, kDispatcherE);
  EXPECT_TRUE(FAILED(blocked));
  const std::string message =
      JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(blocked));
  EXPECT_NE(message.find("Cannot create the directory of"), std::string::npos) << message;
  EXPECT_NE(message.find(": " + Path("PREPTEST:dispe/PREPTEST:")), std::string::npos) << message;
}

// Archives leaving their folder are refused before a byte is written.
TEST_F(DispatcherPreparationTest, HostileArchivesAreRefused) {
  EXPECT_EQ(Prepare(kPrepareDispatcher, kDispatcherH), E_ACCESSDENIED);
  EXPECT_EQ(Listing(Dir().string()).find("outside"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("/abs"));
  EXPECT_EQ(Listing(Path("PREPTEST:disph")),
            "PREPTEST:disph/\nPREPTEST:disph/kept.js 9 1\novtscript.js 31 1\n");
}

// A write that fails midway (the file size limit stands for a full disk)
// leaves every earlier file whole and nothing unfinished.
TEST_F(DispatcherPreparationTest, AFailedWriteKeepsTheEarlierFiles) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  const std::string before = Listing(root_);
  const std::string script = Read(Path("PREPTEST:dispd/ovtscript.js"));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const HRESULT full = Prepare(kPrepareDispatcher, kDispatcherD);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_TRUE(FAILED(full));
  EXPECT_EQ(Listing(root_), before);
  EXPECT_EQ(Read(Path("PREPTEST:dispd/ovtscript.js")), script);
}

// Two threads prepare D at once, 20 rounds each, while a third reads its
// files: every read is one preparation's whole output.
TEST_F(DispatcherPreparationTest, ConcurrentPreparationsAreWhole) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  const std::vector<std::string> files = {"PREPTEST:dispd/ovtscript.js",
                                          "PREPTEST:dispd/const.js",
                                          "PREPTEST:dispd/PREPTEST:dispb/a.js",
                                          "PREPTEST:dispd/PREPTEST:libs/shared.txt",
                                          "c/ovtstyle.css",
                                          "c/PREPTEST:dispb_c.css",
                                          "PREPTEST:dispd/PREPTEST:dispb/img/big.txt"};
  std::vector<std::string> expected;
  for (const std::string& file : files) expected.push_back(Read(Path(file)));
  const std::string listing = Listing(root_);
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  auto prepare = [&] {
    Login(kAnna);
    for (int round = 0; round < 20; ++round) {
      if (Prepare(kPrepareDispatcher, kDispatcherD) != S_OK) ++failures;
    }
  };
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      for (std::size_t i = 0; i < files.size(); ++i) {
        if (Read(Path(files[i])) != expected[i]) ++torn;
      }
    }
  });
  std::thread first(prepare);
  std::thread second(prepare);
  first.join();
  second.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Listing(root_), listing) << "nothing unfinished is left";
}

// A dispatcher's preparation writes its themes' folders too, and so runs
// beside a theme's own preparation of one of them: each name of the folder
// is still one preparation's bytes all the time. D leaves blue's own names
// (its "helpers.scss", which D lists too, and its combined style sheets) to
// blue and writes its joined style sources beside them.
TEST_F(DispatcherPreparationTest, ADispatcherAndItsThemeAtOnceKeepEachNameOnesBytes) {
  const std::vector<std::string> names = {"b/helpers.scss", "b/ovtstyle.css", "b/ovtstylejsr.css",
                                          "b/PREPTEST:dispb_c.css"};
  const auto folder = [&] {
    std::vector<std::string> contents;
    for (const std::string& name : names) contents.push_back(Read(Path(name)));
    return contents;
  };
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  EXPECT_FALSE(std::filesystem::exists(Path("b/helpers.scss"))) << "left to blue";
  ASSERT_EQ(Prepare(kPrepareTheme, kBlue), S_OK);
  const std::vector<std::string> expected = folder();
  ASSERT_NE(expected[0], Read(Path("c/helpers.scss"))) << "D's own differs from blue's";
  ASSERT_EQ(Prepare(kPrepareDispatcher, kDispatcherD), S_OK);
  EXPECT_EQ(folder(), expected) << "a dispatcher prepared after the theme";

  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  std::atomic<int> crossed{0};
  const auto prepare = [&](JuxLib::ObjectId use_case, JuxLib::ObjectId object) {
    Login(kAnna);
    for (int round = 0; round < 20; ++round) {
      if (Prepare(use_case, object) != S_OK) ++failures;
    }
  };
  std::thread reader([&] {
    while (!done) {
      if (folder() != expected) ++crossed;
    }
  });
  std::thread dispatcher(prepare, kPrepareDispatcher, kDispatcherD);
  std::thread theme(prepare, kPrepareTheme, kBlue);
  dispatcher.join();
  theme.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(crossed, 0) << "a name of blue's folder held other bytes meanwhile";
  EXPECT_EQ(folder(), expected);
}

}  // namespace
