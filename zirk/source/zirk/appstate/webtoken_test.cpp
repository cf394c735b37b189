/*
 * Logs a test user in, lets BuildWebToken issue a token and judges it in two ways: by taking its
 * three parts apart here, and by handing it to a separate Python decoder that checks the signature
 * with the same key file. The kernel's two actions are scripted, so a test can make either of them
 * fail or answer with nothing. The refusal tests compare the engine error as well as the result,
 * because the result alone does not tell which step stopped the token. Where the decoder is
 * missing, the tests that need it are skipped.
 */
#include "appstate/webtoken.h"

#include "appstate/testing/tokenusers.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/testing/inputtest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytsec/secencoding.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

using TokenUsers::kAnna;
using TokenUsers::kBob;
using TokenUsers::kCarl;
using TokenUsers::kIssuer;
using TokenUsers::ScriptIssuer;

// Checks a token as the state service does, with the key file given; exit
// 77 when the decoder is not installed, 1 with the refusal's name.
constexpr const char* kVerifier = R"(import json, sys
try:
    import jwt
except ImportError:
    sys.exit(77)
with open(sys.argv[2], "rb") as f:
    key = f.read()
try:
    claims = jwt.decode(sys.argv[1], key, algorithms=["HS256"],
                        options={"require": ["exp", "iat", "sub", "iss"]})
except jwt.InvalidTokenError as e:
    print(type(e).__name__)
    sys.exit(1)
print(json.dumps(claims))
)";

// An exit code of 0 means accepted, 1 refused and 77 that the decoder is not installed; -1 stays
// when the script could not be run or did not end normally.
struct Verdict {
  int exit_code = -1;
  std::string output;
};

std::string Base64Url(const std::string& bytes) {
  std::string text;
  EXPECT_EQ(WytOssSec::EncodeBytes(bytes, WytOssSec::kSecEncodingBase64Url, text), S_OK);
  return text;
}

std::string FromBase64Url(const std::string& text) {
  std::string bytes;
  EXPECT_EQ(WytOssSec::DecodeText(text, WytOssSec::kSecEncodingBase64Url, bytes), S_OK) << text;
  return bytes;
}

// Empty parts are kept: "a.b." gives three, the last one empty. An empty token gives one empty
// part, so the tests check for three parts before they index.
std::vector<std::string> Parts(const std::string& token) {
  std::vector<std::string> parts(1);
  for (char c : token) {
    if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Cut to whole seconds just as BuildWebToken does it, so that the two can be compared directly
// without a tolerance.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// SetUp leaves everything in place for a good token except a logged-in user; a test then logs one
// in through Build or takes one piece away.
class WebTokenTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    TokenUsers::Build();
    // The key is 48 bytes, the newline included. The decoder reads the file raw, so a signer that
    // trimmed the newline would sign under 47 bytes and be refused.
    key_file_ = WriteFile("state.key", std::string(47, 'k') + "\n");
    SetSetting(kStateServiceKeyFileSetting, key_file_);
    ScriptIssuer(kIssuer);
    TokenUsers::ScriptSerialiser();
  }

  // Logs `user` in and builds its token; the result goes to result_.
  std::string Build(ObjectId user) {
    EXPECT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(user)), S_OK);
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    // A leftover value, so that an empty result proves that BuildWebToken cleared it.
    std::string token = "stale";
    result_ = BuildWebToken(transaction, token);
    return token;
  }

  std::string WriteFile(const std::string& name, const std::string& content) {
    const std::string path = (Dir() / name).string();
    // The stream is a temporary and closes at the end of the statement, so the content is on file
    // before the permissions are set and the path is used.
    std::ofstream(path, std::ios::binary) << content;
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return path;
  }

  // The independent decoder's verdict on `token` under the key in `keyFile`;
  // skips the test when the decoder is not installed.
  Verdict Verify(const std::string& token, const std::string& key_file) {
    Verdict verdict;
    // Without the interpreter the verdict keeps its -1, which DecoderMissing tells apart by
    // looking for the interpreter itself.
    if (!std::filesystem::exists(OVT_PYTHON)) return verdict;
    const std::string script = WriteFile("verify.py", kVerifier);
    // Tokens and test paths hold no characters the shell would read.
    const std::string command = fmt::format("{} {} {} {}", OVT_PYTHON, script, token, key_file);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return verdict;
    char buffer[512];
    // Reads up to the end of the output before pclose waits for the script; `n` bounds each append
    // because fread does not terminate the buffer.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      verdict.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    // pclose returns a wait status and not the exit code, so the code has to be extracted; a
    // script ended by a signal counts as -1.
    verdict.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return verdict;
  }

  // A -1 with the interpreter present is not taken as missing, so a script that broke down fails
  // the test and does not skip it.
  static bool DecoderMissing(const Verdict& verdict) {
    return !std::filesystem::exists(OVT_PYTHON) || verdict.exit_code == 77;
  }

  std::string key_file_;
  // Starts as a failure, so a test that forgets to call Build cannot pass its check for S_OK.
  HRESULT result_ = E_UNEXPECTED;
};

TEST_F(WebTokenTest, TheServiceAcceptsTheSignedToken) {
  // Taken before the token is built, as the lower bound for "iat"; the upper bound is read
  // afterwards.
  const std::int64_t before = Now();
  const std::string token = Build(kAnna);
  ASSERT_EQ(result_, S_OK);
  const std::vector<std::string> parts = Parts(token);
  ASSERT_EQ(parts.size(), 3u) << token;
  EXPECT_EQ(FromBase64Url(parts[0]), R"({"alg": "HS256", "typ": "JWT"})");
  EXPECT_EQ(token.find_first_of("=\r\n"), std::string::npos) << "base64url without padding";

  const nlohmann::json claims = nlohmann::json::parse(FromBase64Url(parts[1]));
  // Compares the raw text, because the parsed object sorts its keys and would hide a changed order
  // or added spaces. The two times are taken from the token itself and checked separately below.
  EXPECT_EQ(FromBase64Url(parts[1]),
            fmt::format(R"({{"sub":"anna@example.org","iss":"{}","iat":{},"exp":{}}})", kIssuer,
                        claims["iat"].get<std::int64_t>(), claims["exp"].get<std::int64_t>()))
      << "the claims in the order entered";
  EXPECT_GE(claims["iat"].get<std::int64_t>(), before);
  EXPECT_LE(claims["iat"].get<std::int64_t>(), Now());
  EXPECT_EQ(claims["exp"].get<std::int64_t>() - claims["iat"].get<std::int64_t>(),
            kWebTokenLifetimeSeconds);

  // The decoder comes last, so that the checks above still run on a machine without it.
  const Verdict verdict = Verify(token, key_file_);
  if (DecoderMissing(verdict)) GTEST_SKIP() << "python3-jwt is not installed";
  ASSERT_EQ(verdict.exit_code, 0) << verdict.output;
  EXPECT_EQ(nlohmann::json::parse(verdict.output), claims);
}

TEST_F(WebTokenTest, TheServiceRefusesTamperedTokens) {
  const std::string token = Build(kAnna);
  ASSERT_EQ(result_, S_OK);
  const std::vector<std::string> parts = Parts(token);
  ASSERT_EQ(parts.size(), 3u);
  // The claims are altered and encoded again below, but keep the signature made over the old ones.
  nlohmann::json claims = nlohmann::json::parse(FromBase64Url(parts[1]));
  claims["sub"] = "admin";
  std::string flipped = parts[2];
  // Changes the first character, all six bits of which belong to the signature. The last of the 43
  // characters for 32 bytes carries two unused bits, so a change there could decode to the same
  // bytes.
  flipped[0] = flipped[0] == 'A' ? 'B' : 'A';
  const std::string other_key = WriteFile("other.key", std::string(48, 'x'));
  struct Case {
    const char* what;
    std::string token;
    std::string key_file;
  };
  // In the unsigned case the token ends with a dot, leaving the signature empty. In the last case
  // the token is unchanged and the other key is also 48 bytes long, so only the key's content
  // differs.
  const Case cases[] = {
      {"claims changed", parts[0] + "." + Base64Url(claims.dump()) + "." + parts[2], key_file_},
      {"signature changed", parts[0] + "." + parts[1] + "." + flipped, key_file_},
      {"unsigned", Base64Url(R"({"alg": "none", "typ": "JWT"})") + "." + parts[1] + ".", key_file_},
      {"another key", token, other_key},
  };
  for (const Case& c : cases) {
    const Verdict verdict = Verify(c.token, c.key_file);
    if (DecoderMissing(verdict)) GTEST_SKIP() << "python3-jwt is not installed";
    EXPECT_EQ(verdict.exit_code, 1) << c.what << ": " << verdict.output;
  }
}

TEST_F(WebTokenTest, AUserWithoutSubjectIsNamedNull) {
  for (ObjectId user : {kBob, kCarl}) {
    const std::vector<std::string> parts = Parts(Build(user));
    // Build sets result_, so it is checked only after the token was built in the line above.
    ASSERT_EQ(result_, S_OK);
    ASSERT_EQ(parts.size(), 3u);
    const nlohmann::json claims = nlohmann::json::parse(FromBase64Url(parts[1]));
    EXPECT_EQ(claims["sub"], "null") << "a JSON string, not null";
  }
}

TEST_F(WebTokenTest, NobodyToNameGivesNoToken) {
  // This half has to come first: SetUp logs nobody in, while the later call of Build leaves Anna
  // logged in.
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  std::string token = "stale";
  EXPECT_EQ(BuildWebToken(transaction, token), S_FALSE) << "no user logged in";
  EXPECT_EQ(token, "");

  ScriptIssuer("");
  // With the key setting removed as well, reading the key would fail with an engine error; S_FALSE
  // and an empty error show that the empty issuer ended the attempt earlier.
  SetSetting(kStateServiceKeyFileSetting, std::nullopt);
  EXPECT_EQ(Build(kAnna), "");
  EXPECT_EQ(result_, S_FALSE) << "no issuer; the key is not needed";
  EXPECT_EQ(LastEngineError(), "");
  // The claims were not even serialised, so the stop came before that action too.
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_EncodeClientText).empty());
}

TEST_F(WebTokenTest, NoTokenWithoutAUsableKey) {
  // A path that exists but holds no file content, to tell this case from the missing file.
  std::filesystem::create_directory(Dir() / "keydir");
  struct Case {
    std::optional<std::string> key_file;
    const char* says;
  };
  // The short key has 31 bytes, one below the minimum of 32. The first case removes the setting
  // instead of naming a bad file.
  const Case cases[] = {
      {std::nullopt, "no key file is named (setting OVT_STATESVC_KEY_FILE)"},
      {(Dir() / "missing.key").string(), "cannot be opened: No such file or directory"},
      {WriteFile("short.key", std::string(31, 'k')), "holds 31 bytes; a key needs at least 32"},
      {(Dir() / "keydir").string(), "is not a regular file"},
  };
  for (const Case& c : cases) {
    SetSetting(kStateServiceKeyFileSetting, c.key_file);
    EXPECT_EQ(Build(kAnna), "");
    EXPECT_TRUE(FAILED(result_));
    const std::string error = LastEngineError();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // error begins with the common text.
    EXPECT_EQ(error.rfind("The state-service token cannot be issued: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(WebTokenTest, NoTokenWithoutClaims) {
  // Replaces the serialiser scripted in SetUp with one that fails without writing a text.
  JuxLib::ActionRegistry::Get().Script(JuxId_EncodeClientText,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_EQ(Build(kAnna), "");
  EXPECT_TRUE(FAILED(result_));
  EXPECT_NE(LastEngineError().find("no text of its claims"), std::string::npos);
}

// A kernel action that fails refuses the token, even when it wrote an
// answer before failing: no token is signed over what a failed call left.
TEST_F(WebTokenTest, AFailedKernelActionRefusesTheToken) {
  // Parameter 2 is the text that SerialiseClaims would go on to sign; it is filled with plausible
  // claims before the action fails, so a check for an empty text alone would let it through.
  const auto fails_after_writing = [](JuxLib::ActionContext& call) {
    EXPECT_EQ(S_OK, JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                         CJuxString::FromCStr(R"({"sub":"anna@example.org"})")));
    return E_FAIL;
  };
  const auto issuer_fails = [](JuxLib::ActionContext&) { return E_ACCESSDENIED; };
  struct Case {
    ObjectId action;
    JuxLib::ActionHandler script;
    const char* says;
  };
  // Each expected text ends in the scripted failure's own code: E_ACCESSDENIED is 0x80070005 and
  // E_FAIL is 0x80004005.
  const Case cases[] = {
      {JuxId_GetServerAddress, issuer_fails, "the server's address could not be read (0x80070005)"},
      {JuxId_EncodeClientText, fails_after_writing,
       "the kernel made no text of its claims (0x80004005)"},
  };
  for (const Case& c : cases) {
    // Both good scripts are put back in each round before one is replaced. Otherwise the failing
    // issuer of the first case would still be active in the second, and the token would be refused
    // before its claims were serialised.
    ScriptIssuer(kIssuer);
    TokenUsers::ScriptSerialiser();
    JuxLib::ActionRegistry::Get().Script(c.action, c.script);
    EXPECT_EQ(Build(kAnna), "") << c.says;
    EXPECT_TRUE(FAILED(result_)) << c.says;
    EXPECT_NE(LastEngineError().find(c.says), std::string::npos) << LastEngineError();
  }
}

}  // namespace
