// The add-column script read back by a script engine: one call of the
// client's addCol whose second argument is the column key, byte for byte.
#include "lists/addcolumnscript.h"

#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Arguments: pairs of hex texts, a key and its script. Runs each script as
// a handler's body against a recording addCol; exits 1 after printing every
// script that is not exactly one call handing over its key.
constexpr char kCheck[] = R"(
'use strict';
const text = (hex) => Buffer.from(hex, 'hex').toString('latin1');
const args = process.argv.slice(1);
let failures = 0;
for (let i = 0; i + 1 < args.length; i += 2) {
  const key = text(args[i]), script = text(args[i + 1]);
  const calls = [];
  const zirklist = {addCol: (event, column) => { calls.push([event, column]); return 'added'; }};
  let answer;
  try {
    answer = Function('zirklist', 'event', script)(zirklist, 'click');
  } catch (error) {
    console.error(`${JSON.stringify(script)}: ${error.message}`);
    failures++;
    continue;
  }
  if (answer !== 'added' || JSON.stringify(calls) !== JSON.stringify([['click', key]])) {
    console.error(`${JSON.stringify(script)} gives ${JSON.stringify(calls)}`);
    failures++;
  }
}
process.exit(failures === 0 ? 0 : 1);
)";

TEST(AddColumnScriptTest, AScriptEngineReadsTheKeyBackByteForByte) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  std::vector<std::string> args = {"/usr/bin/node", "-e", kCheck};
  for (const std::string key : {"1:5.name", "it's", "back\\slash \\' \\\\", "</script><!--<script>",
                                "line\nfeed\r\t", "'); alert(1); ('"}) {
    const std::string script = AddColumnScript(key);
    EXPECT_EQ(script.find("</"), std::string::npos) << script;
    EXPECT_EQ(script.find('\n'), std::string::npos) << script;
    args.push_back(WytGuiTesting::HexArgument(key));
    args.push_back(WytGuiTesting::HexArgument(script));
  }
  EXPECT_EQ(WytGuiTesting::RunProgram(args), 0);
}

}  // namespace
