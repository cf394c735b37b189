// The counter with its state on the build's ovtstatesvc (ovthost
// --state-service): a folder store on a loopback port of its own, so that
// the service can stop and come back on the same address with what it kept.
#include "counterpage.h"
#include "host/testing/childprocess.h"
#include "statesvc/testing/stateserviceprocess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compares the state parts a page carries, the files in the service's store and the events in the
// host's log. The fixture starts the service before the host and gives both the same key file.
// Each test takes parts from Start, opens them with the host's own tagging key to see whether the
// text begins with this prefix, and posts them back. An accepted post-back takes its page's
// entries and stores those of the next page, while a refused one leaves the store as it was, so
// counting files shows which of the two happened.
constexpr std::string_view kReference = "AppState:";

class CounterStateE2ETest : public CounterHostTest {
 protected:
  // The order matters: the service needs its key file and store, and the host is started only once
  // the service has reported ready. A failed ASSERT leaves SetUp early and skips the test body,
  // but TearDown still runs.
  void SetUp() override {
    // Creates folder_ as well, as the parent of the store. The key file written below needs it,
    // because an ofstream creates no directories.
    fs::create_directories(store_);
    ::chmod(store_.c_str(), 0700);
    // The unnamed stream closes at the end of this statement, so all 48 bytes are written before
    // the service or the host opens the file.
    std::ofstream(service_key_) << std::string(48, 'q');
    ::chmod(service_key_.c_str(), 0600);
    // The port was picked while the fixture was constructed, where an ASSERT cannot be used, so
    // its failure value 0 is caught here.
    ASSERT_NE(port_, 0) << "no free port";
    ASSERT_TRUE(StartService()) << "ovtstatesvc did not start";
    StartHost({"--state-service", "http://127.0.0.1:" + std::to_string(port_)},
              {{"OVT_STATESVC_KEY_FILE", service_key_.string()}});
  }
  void TearDown() override {
    // Resetting an empty optional does nothing, so this also fits a test that stopped the service
    // itself and a SetUp that failed before starting it.
    service_.reset();
    CounterHostTest::TearDown();
  }

  // Starts the service on the test's port and store; false when it did not
  // report ready.
  bool StartService() {
    // A restart passes the same port and store as the first start. The host was told the address
    // only once, so a service on another port would stay unreachable for it.
    service_.emplace(BuildProgram("ovtstatesvc"),
                     std::vector<std::string>{"--key-file", service_key_.string(), "--store",
                                              store_.string(), "--port", std::to_string(port_)});
    // The first output line is the ready signal. Without waiting for it, a request could arrive
    // before the service listens. No line at all counts as a failed start.
    const std::optional<std::string> line = service_->NextLine();
    return line && line->starts_with("ovtstatesvc listening on ");
  }
  void StopService() {
    // A clean exit is part of the check, but not a fatal one, so the process object is released in
    // either case. The store folder stays for a later StartService.
    EXPECT_EQ(service_->Stop(), 0);
    service_.reset();
  }

  // Counts whatever lies directly in the store folder, without descending into it. The exact
  // counts in the tests therefore also fail if the service leaves an additional file there.
  std::size_t StoredEntries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(store_), fs::directory_iterator()));
  }

  // The text of `part` of `parts`, opened from its tag.
  std::string Opened(const StateParts& parts, StatePart part) const {
    // The enum value doubles as the index into the parts: kS2 reads parts[1], kS3 reads parts[2].
    const std::optional<std::string> text =
        OpenedPart(ReadAll(state_key_), part, parts[static_cast<std::size_t>(part)]);
    // A tag that does not hold yields an empty text, which would satisfy a check that the text is
    // no reference. This expectation is what fails the test then.
    EXPECT_TRUE(text) << StatePartName(part) << " is tagged for anna";
    return text.value_or("");
  }

  fs::path store_ = folder_ / "store";
  fs::path service_key_ = folder_ / "statesvc.key";
  // Chosen once per fixture, so every start of the service within a test uses the same port.
  std::uint16_t port_ = FreeLoopbackPort();
  std::optional<ChildProcess> service_;
};

TEST_F(CounterStateE2ETest, PartsTwoToFourTravelAsTaggedReferencesToTheServicesEntries) {
  const FetchReply reply = Start();
  const std::optional<StateParts> parts = StatePartsOf(reply);
  ASSERT_TRUE(parts) << reply.headers << reply.body;
  EXPECT_FALSE(Opened(*parts, StatePart::kS1).starts_with(kReference));
  // Empty parts are skipped below, so this makes sure that the loop checks at least one reference.
  ASSERT_FALSE((*parts)[1].empty());
  std::size_t references = 0;
  for (const StatePart part : {StatePart::kS2, StatePart::kS3, StatePart::kS4}) {
    if ((*parts)[static_cast<std::size_t>(part)].empty()) continue;
    EXPECT_TRUE(Opened(*parts, part).starts_with(kReference)) << StatePartName(part);
    ++references;
  }
  // One entry per reference: with s2 and s3 filled and s4 empty, the store must hold exactly 2.
  EXPECT_EQ(StoredEntries(), references);
  // Event 120 is what the host logs when it has to keep the parts in the page, so none may appear
  // while the service is up.
  EXPECT_TRUE(Events(120).empty());
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterStateE2ETest, AStoppedServiceFailsThePostBackAndARestartOnTheStoreLosesNothing) {
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  const std::size_t stored = StoredEntries();
  StopService();
  const FetchReply refused = PostBack(*parts);
  EXPECT_TRUE(IsFailedRestore(refused)) << refused.headers << refused.body;
  EXPECT_FALSE(StatePartsOf(refused));
  EXPECT_EQ(RestoreEvents().size(), 1u);
  EXPECT_EQ(StoredEntries(), stored) << "nothing was stored or taken";

  ASSERT_TRUE(StartService()) << "ovtstatesvc did not come back";
  // Sends the very parts that were refused above, which works only if the refusal used nothing up.
  // This is the first of the four counted post-backs: it moves the view from 0 to 1, the next two
  // show 2 and 3, and the third ends the run, so RunFrom gives 3 below.
  const FetchReply reply = PostBack(*parts);
  EXPECT_FALSE(IsFailedRestore(reply)) << reply.body;
  const std::optional<StateParts> next = StatePartsOf(reply);
  ASSERT_TRUE(next) << "the view again: " << reply.headers << reply.body;
  EXPECT_NE(*next, *parts);
  EXPECT_TRUE(Opened(*next, StatePart::kS2).starts_with(kReference));
  // The refused post-back counted for nothing: the rest end the run.
  EXPECT_EQ(RunFrom(next), kCounterRounds - 1);
  EXPECT_EQ(RestoreEvents().size(), 1u);
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterStateE2ETest, AServiceDownBeforeRequestOneLeavesThePartsSerialisedAndLogs120) {
  // The host is already running at this point, so its own start is not affected and only request 1
  // meets the missing service.
  StopService();
  const FetchReply reply = Start();
  const std::optional<StateParts> parts = StatePartsOf(reply);
  ASSERT_TRUE(parts) << reply.headers << reply.body;
  for (const StatePart part : {StatePart::kS2, StatePart::kS3, StatePart::kS4}) {
    if ((*parts)[static_cast<std::size_t>(part)].empty()) continue;
    // The fallback changes the text under the tag, not the tagging, so the part must still open
    // for anna.
    const std::string text = Opened(*parts, part);
    EXPECT_FALSE(text.empty()) << StatePartName(part);
    EXPECT_FALSE(text.starts_with(kReference)) << StatePartName(part);
  }
  // One event is expected for the whole request, not one for each part that stayed in the page.
  EXPECT_EQ(Events(120).size(), 1u);
  EXPECT_EQ(JsonComplaint(), "");
}

// The entries a page's parts refer to.
std::size_t ReferencedEntries(const StateParts& parts) {
  // Counts filled parts without opening them. That equals the number of stored entries only for
  // pages written while the service was up, since otherwise a filled part holds the state itself.
  std::size_t entries = 0;
  for (const StatePart part : {StatePart::kS2, StatePart::kS3, StatePart::kS4}) {
    if (!parts[static_cast<std::size_t>(part)].empty()) ++entries;
  }
  return entries;
}

TEST_F(CounterStateE2ETest, ARunKeepsOnlyItsLastPagesEntriesAndLeavesNoneWhenItEnds) {
  std::vector<StateParts> pages;
  std::optional<StateParts> parts = StatePartsOf(Start());
  // The counter shows pages 0 to 3 and the post-back of page 3 returns no parts, which ends the
  // loop after 4 passes. The bound allows a fifth, so a counter that fails to stop is caught by
  // the size check below instead of looping on.
  for (int round = 0; parts && round <= kCounterRounds; ++round) {
    EXPECT_EQ(StoredEntries(), ReferencedEntries(*parts)) << "page " << round << ": its own only";
    // A refused post-back takes nothing: its page can still be sent.
    StateParts without_path = *parts;
    // Only s1 is emptied; the references in the other parts stay valid. The unchanged count
    // afterwards shows that the refusal comes before any entry is taken.
    without_path[0].clear();
    EXPECT_TRUE(IsFailedRestore(PostBack(without_path))) << "page " << round;
    EXPECT_EQ(StoredEntries(), ReferencedEntries(*parts)) << "page " << round << ": kept";
    pages.push_back(*parts);
    const FetchReply reply = PostBack(*parts);
    // An error answer carries no state parts either, so without this check a failed post-back
    // would look like the end of the run.
    ASSERT_FALSE(IsFailedRestore(reply)) << "page " << round << ": " << reply.body;
    parts = StatePartsOf(reply);
  }
  EXPECT_FALSE(parts) << "the run ended";
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kCounterRounds));
  EXPECT_EQ(StoredEntries(), 0u) << "no entry of the finished run is left";

  // Each page of the finished run, sent again, is a missing state.
  const std::size_t refused = RestoreEvents().size();
  // The 4 pages each had one deliberate refusal, so 4 reports also means that none of the real
  // post-backs added one.
  EXPECT_EQ(refused, pages.size()) << "one report per refused post-back";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::size_t before = RestoreEvents().size();
    const FetchReply replay = PostBack(pages[i]);
    EXPECT_TRUE(IsFailedRestore(replay)) << "page " << i << ": " << replay.body;
    EXPECT_FALSE(StatePartsOf(replay)) << "page " << i;
    const std::vector<nlohmann::json> reports = RestoreEvents();
    // Fatal, because back() below needs at least one report.
    ASSERT_EQ(reports.size(), before + 1) << "page " << i;
    EXPECT_EQ(reports.back()["details"].value("displayederror", ""),
              "The page cannot be continued: its state cannot be restored; please reload it")
        << reports.back().dump();
  }
  EXPECT_EQ(StoredEntries(), 0u);
  EXPECT_EQ(JsonComplaint(), "");
}

// Two post-backs of one page sent at once: one takes the page's entries and
// runs, the other finds them gone and is the documented failed restore.
TEST_F(CounterStateE2ETest, OfTwoPostBacksOfOnePageSentTogetherOneRuns) {
  // Repeated because no single round is sure to make the two requests overlap. The expected result
  // does not depend on it: a post-back that arrives second finds the entries gone as well.
  constexpr int kRounds = 50;
  int runs = 0;
  int refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::optional<StateParts> parts = StatePartsOf(Start());
    ASSERT_TRUE(parts) << round;
    // Each thread writes its own slot, so no lock is needed, and the slots are read only after the
    // join.
    std::array<FetchReply, 2> replies;
    std::thread other([&] { replies[1] = PostBack(*parts); });
    replies[0] = PostBack(*parts);
    other.join();
    int round_runs = 0;
    for (const FetchReply& reply : replies) {
      if (StatePartsOf(reply)) ++round_runs;
      if (IsFailedRestore(reply)) ++refused;
    }
    runs += round_runs;
    // Checked per round because the totals could hide an error: one round with two runs and
    // another with none would still add up to 50.
    EXPECT_EQ(round_runs, 1) << "round " << round;
  }
  EXPECT_EQ(runs, kRounds);
  EXPECT_EQ(refused, kRounds);
  const std::vector<nlohmann::json> reports = RestoreEvents();
  ASSERT_EQ(reports.size(), static_cast<std::size_t>(kRounds));
  for (const nlohmann::json& report : reports) {
    EXPECT_EQ(report["details"].value("displayederror", ""),
              "The page cannot be continued: its state cannot be restored; please reload it");
  }
  EXPECT_EQ(JsonComplaint(), "");
}

// Keep-alive ("op=k") and discard ("op=x") of the backup a page holds: a
// "tx" part whose tag fails, the page's own S3 among them, is refused before
// the kernel restores anything (the request's error answer, its report
// naming the tag's failure), and the service's entry stays; the part tagged
// as "tx" keeps it alive and then drops it.
TEST_F(CounterStateE2ETest, KeepAliveAndDiscardTakeOnlyATransactionPartWhoseTagHolds) {
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  // The bare reference under the tag of s3. Every part built below carries this same text, so only
  // the tagging can decide whether a request is accepted.
  const std::string reference = Opened(*parts, StatePart::kS3);
  ASSERT_TRUE(reference.starts_with(kReference)) << reference;
  // Uses the host's own key, so the test can make tags that the host accepts.
  const PageStateTagger tagger(ReadAll(state_key_));
  const auto tagged = [&](const char* user, StatePart part) {
    std::string out;
    EXPECT_EQ(tagger.Tag({user, part, NewPageStateId(), StateClockNow()}, reference, out), S_OK);
    return out;
  };
  const std::string tx = tagged(kAnna, StatePart::kTx);
  std::string tampered = tx;
  // Picks a character that surely differs: a final 'A' becomes 'B', anything else becomes 'A'.
  tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
  const struct {
    const char* what;
    std::string part;
    const char* failure;
  } refused[] = {
      {"the page's S3", (*parts)[2], "the tag does not match"},
      {"tampered", tampered, "the tag does not match"},
      {"another user's", tagged("JUX.1.2000.1.299", StatePart::kTx), "the tag does not match"},
      {"untagged", reference, "not a tagged state"},
  };
  const std::size_t stored = StoredEntries();
  const auto ask = [&](const char* op, const std::string& part) {
    return Keep(Post(url_ + "?xhr=1&op=" + op, "tx=" + WytGuiBase::EscapeURL(part),
                     std::vector<std::string>{kFormBody}),
                op);
  };
  for (const auto& c : refused) {
    // Both operations run for each part, which makes 8 refused requests with one report each.
    for (const char* op : {"k", "x"}) {
      const std::size_t before = RestoreEvents().size();
      const FetchReply reply = ask(op, c.part);
      EXPECT_EQ(reply.status, 400) << c.what << " " << op << ": " << reply.body;
      const std::vector<nlohmann::json> reports = RestoreEvents();
      ASSERT_EQ(reports.size(), before + 1) << c.what << " " << op;
      const nlohmann::json& details = reports.back()["details"];
      EXPECT_NE(details.dump().find(std::string("The state part tx is refused: ") + c.failure),
                std::string::npos)
          << c.what << " " << op << ": " << details;
      EXPECT_NE(details.value("errormessage", "").find("ErrStatePartRefused"), std::string::npos)
          << c.what << " " << op << ": the tag, not the kernel, refused it: " << details;
      // Matters most for "x", where a tag checked too late would already have cost the entry.
      EXPECT_EQ(StoredEntries(), stored) << c.what << " " << op;
    }
  }
  // Keep-alive has to come first, since the discard removes the entry: the count stays at `stored`
  // after "k" and drops by one after "x".
  EXPECT_EQ(ask("k", tx).status, 200) << "kept alive";
  EXPECT_EQ(StoredEntries(), stored);
  EXPECT_EQ(ask("x", tx).status, 200) << "dropped";
  EXPECT_EQ(StoredEntries(), stored - 1) << "the backup's entry is gone";
  EXPECT_EQ(JsonComplaint(), "");
}

// The context menu asked by a direct call ("op=d") of the environment
// library's client-callable method: a "tx" part whose tag holds is
// restored (no refusal reported); one whose tag fails restores nothing
// (the refusal reported) and the menu is answered all the same. A method
// the model does not let the browser call is refused.
TEST_F(CounterStateE2ETest, AContextMenuCallRestoresOnlyATransactionPartWhoseTagHolds) {
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  const std::string reference = Opened(*parts, StatePart::kS3);
  const PageStateTagger tagger(ReadAll(state_key_));
  const auto tagged = [&](const char* user) {
    std::string out;
    EXPECT_EQ(tagger.Tag({user, StatePart::kTx, NewPageStateId(), StateClockNow()}, reference, out),
              S_OK);
    return out;
  };
  const std::string tx = tagged(kAnna);
  std::string tampered = tx;
  tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
  const auto ask = [&](const std::string& method, const nlohmann::json& request) {
    return Keep(
        Post(url_ + "?xhr=1&op=d&method=" + WytGuiBase::EscapeURL(method),
             "args=" + WytGuiBase::EscapeURL(request.dump()), std::vector<std::string>{kFormBody}),
        "op=d");
  };
  // The same menu arguments go into every case, so differing results can only come from the "tx"
  // part.
  const std::string row_menu = "[ctxmenu:JUX.1.2000.1.477];JUX.1.2000.1.400;;JUX.1.2000.1.40;;;0;;";
  const struct {
    const char* what;
    std::string tx;
    // How many new failed-restore reports the call may add. The answer itself must be a menu in
    // each case.
    std::size_t refusals;
  } cases[] = {
      {"the page's tx", tx, 0},   {"no tx", "", 0},
      {"tampered", tampered, 1},  {"another user's", tagged("JUX.1.2000.1.299"), 1},
      {"untagged", reference, 1},
  };
  for (const auto& c : cases) {
    const std::size_t before = RestoreEvents().size();
    const FetchReply reply =
        ask("OVTMOSK@1.1001:GetMenuXMLHTTP", {{"menuargs", row_menu}, {"tx", c.tx}});
    ASSERT_EQ(reply.status, 200) << c.what << ": " << reply.body;
    const nlohmann::json menu = nlohmann::json::parse(reply.body, nullptr, false);
    // The parser is told not to throw, so an unreadable body shows up as a discarded value.
    ASSERT_FALSE(menu.is_discarded()) << c.what << ": " << reply.body;
    // Looks for a real entry, because an empty menu would also be valid JSON.
    EXPECT_NE(reply.body.find("\"Mark all as read\""), std::string::npos) << c.what << reply.body;
    EXPECT_EQ(RestoreEvents().size(), before + c.refusals) << c.what;
  }
  EXPECT_EQ(ask("OVTDRELL@1.1001:GetUserRoleGroupName", {{"menuargs", row_menu}}).status, 403)
      << "not client-callable";
  // A method that does not exist gets the same 403 as one that is not client-callable, so the
  // status does not tell the two apart.
  EXPECT_EQ(ask("OVTMOSK@1.1001:NoSuchMethod", {}).status, 403);
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
