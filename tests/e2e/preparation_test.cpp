// The client files the engine prepares, under load over real HTTP. The
// demo's themes' files, loaded by sixteen clients through twenty refreshes:
// every answer is the bytes of the file its name stands for, never another
// theme's or the dispatcher's. Then a copy of the demo whose default
// dispatcher lists 300 files (20 MiB), loaded by
// sixteen clients while the demo's refresh has them prepared again and
// again, and stopped with SIGTERM in a pass. Once the start's pass prepared
// them, every file the start page names and every generated file answers
// 200 with its whole content through every refresh (and is there, whole,
// whenever the folder is looked at), and the host leaves no unfinished file
// behind.
#include "demohost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kFiles = 300;
constexpr std::size_t kAllBytes = std::size_t{20} << 20;
constexpr const char* kFront = "JUX.1.2000.1.150";
// The demo's refresh: a cache clear, which has every client file prepared.
constexpr const char* kRefresh = "JUX.1.2000.1.197";
constexpr const char* kDefaultDispatcher = "JUX.1.1001.1.380502";
// Where the default dispatcher's files land, as the host serves them.
constexpr const char* kServedFolder = "y/OVTZIRK:DefaultDispatcher/";

// One generated file of the dispatcher: a few scripts, joined into the
// combined script, and images, each rewritten by every pass.
struct ClientFile {
  std::string name;
  std::string bytes;
};

ClientFile MakeClientFile(int index) {
  std::size_t size = kAllBytes / kFiles;
  if (index == kFiles - 1) size += kAllBytes % kFiles;
  ClientFile file;
  char name[16];
  if (index % 30 == 0) {
    std::snprintf(name, sizeof name, "f%03d.js", index);
    const std::string head = "var f" + std::to_string(index) + " = '";
    file.bytes =
        head + std::string(size - head.size() - 2, static_cast<char>('a' + index % 26)) + "';";
  } else {
    std::snprintf(name, sizeof name, "f%03d.png", index);
    file.bytes.resize(size);
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(index + 1);
    for (char& byte : file.bytes) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<char>(state >> 24);
    }
  }
  file.name = name;
  return file;
}

// The demo as it is: its two themes' folders, "b" Light's and "c" Dark's.
class ThemeFilesTest : public DemoHostTest {
 protected:
  struct ThemeFile {
    std::string path;  // as served, "/tmp/..."
    std::string bytes;
  };

  // A style sheet as the preparation writes it: the byte order mark, each
  // content with a line feed.
  static std::string Prepared(const std::vector<std::string>& contents) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& content : contents) bytes += content + "\n";
    return bytes;
  }
  static std::string Client(const std::string& name) {
    return ReadAll(fs::path(OVT_SOURCE_DIR) / "model/client" / name);
  }

  std::string Base() const { return url_.substr(0, url_.rfind("/ovt")); }
};

TEST_F(ThemeFilesTest, EveryAnswerDuringRefreshesIsTheBytesOfItsOwnFile) {
  constexpr int kClients = 16;
  constexpr int kRefreshes = 20;
  const std::string layout = Prepared({Client("demo.css"), ""});
  const std::vector<ThemeFile> files = {
      {"/tmp/b/look.css", Prepared({Client("light/look.css")})},
      {"/tmp/c/look.css", Prepared({Client("dark/look.css")})},
      {"/tmp/b/ovtstyle.css", layout},
      {"/tmp/c/ovtstyle.css", layout},
      {"/tmp/b/ovtstylejsr.css", layout},
      {"/tmp/c/ovtstylejsr.css", layout},
  };
  ASSERT_NE(files[0].bytes, files[1].bytes);
  // Empty when `file` answers its bytes; else what it answered.
  const auto misanswer = [&](const ThemeFile& file) -> std::string {
    const std::optional<FetchReply> reply = Fetch(Base() + file.path);
    if (!reply) return "no answer";
    if (reply->status == 200 && reply->body == file.bytes) return "";
    return std::to_string(reply->status) + ", " + std::to_string(reply->body.size()) + " bytes";
  };
  const auto answered = [&](const ThemeFile& file) { return misanswer(file).empty(); };
  ASSERT_TRUE(Within(120s, [&] { return std::all_of(files.begin(), files.end(), answered); }))
      << "the start's pass prepares them";
  std::atomic<bool> refreshing{true};
  std::atomic<int> loads{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&, client] {
      for (std::size_t i = client; refreshing.load(); ++i) {
        // A pause between loads keeps the connections made within the
        // machine's free ports, also beside other tests.
        std::this_thread::sleep_for(10ms);
        const ThemeFile& file = files[i % files.size()];
        ++loads;
        const std::string wrong_answer = misanswer(file);
        if (!wrong_answer.empty() && ++wrong <= 5)
          ADD_FAILURE() << file.path << ": " << wrong_answer;
      }
    });
  }
  const int passes = PreparedPasses();
  for (int refresh = 1; refresh <= kRefreshes; ++refresh) {
    EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kRefresh).status, 200);
    EXPECT_TRUE(Within(60s, [&] { return PreparedPasses() >= passes + refresh; })) << refresh;
  }
  refreshing = false;
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(wrong.load(), 0) << "of " << loads.load() << " loads";
  EXPECT_EQ(JsonComplaint(), "");
}

class PreparationTest : public DemoHostTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < kFiles; ++i) files_.push_back(MakeClientFile(i));
    fs::create_directories(folder_ / "generated");
    std::ifstream in(fs::path(OVT_SOURCE_DIR) / "model/demo.json");
    nlohmann::json model = nlohmann::json::parse(in);
    nlohmann::json entries = nlohmann::json::array();
    for (const ClientFile& file : files_) {
      std::ofstream(folder_ / "generated" / file.name, std::ios::binary) << file.bytes;
      const std::string extension = file.name.substr(file.name.rfind('.') + 1);
      entries.push_back({{"filename", file.name},
                         {"fileobject", kDefaultDispatcher},
                         {"filecontent",
                          {{"contextension", extension},
                           {"contcontent", {{"file", "generated/" + file.name}}},
                           {"contdate", "2024-03-01T10:00:00"}}}});
    }
    bool found = false;
    for (nlohmann::json& setting : model["settings"]) {
      if (setting["object"] != kDefaultDispatcher) continue;
      nlohmann::json& list = setting["values"]["JUX.1.1001.1.32517"];
      for (const nlohmann::json& entry : entries) list.push_back(entry);
      found = true;
    }
    ASSERT_TRUE(found) << "the demo sets its default dispatcher";
    const std::string copy = WriteModelCopy(model, "demo.json");
    server_ = folder_ / "server";
    fs::create_directories(server_);
    StartHost({"--model", copy, "--server-dir", server_.string()});
  }

  static ino_t InodeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  }

  // Each prepared file whole or, with `absent_allowed`, not there; no
  // unfinished file anywhere below the server folder.
  void ExpectWholeFiles(bool absent_allowed) const {
    for (const ClientFile& file : files_) {
      const fs::path path = server_ / kServedFolder / file.name;
      if (absent_allowed && !fs::exists(path)) continue;
      EXPECT_TRUE(ReadAll(path) == file.bytes) << path;
    }
    for (const auto& entry : fs::recursive_directory_iterator(server_)) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << "unfinished: " << entry.path();
    }
  }

  // The served file's name when `path` ("/tmp/...") is one of the
  // generated files; else null.
  const ClientFile* Generated(const std::string& path) const {
    const std::string prefix = std::string("/tmp/") + kServedFolder;
    if (path.rfind(prefix, 0) != 0) return nullptr;
    for (const ClientFile& file : files_) {
      if (path.substr(prefix.size()) == file.name) return &file;
    }
    return nullptr;
  }

  // The files a start page names, in its tags and in the scripts that load
  // more.
  static std::vector<std::string> NamedFiles(const std::string& page) {
    static const std::regex kNamed(R"re(\.\.(/tmp/[^"'?\s]+))re");
    std::vector<std::string> paths;
    for (std::sregex_iterator it(page.begin(), page.end(), kNamed), end; it != end; ++it) {
      paths.push_back((*it)[1]);
    }
    return paths;
  }

  std::string Base() const { return url_.substr(0, url_.rfind("/ovt")); }

  // Whether every file the start page names answers 200: the start's pass
  // prepared them.
  bool StartPageFilesServed() {
    const FetchReply page = Ask(std::string("ax=") + kFront);
    if (page.status != 200) return false;
    for (const std::string& path : NamedFiles(page.body)) {
      const std::optional<FetchReply> reply = Fetch(Base() + path);
      if (!reply || reply->status != 200) return false;
    }
    return true;
  }

  // One first load: the start page, the prepared files it names, some of
  // the generated files and the page data. Each prepared file answers 200
  // and whole; what a combined file answered is kept to compare with the
  // end state.
  void FirstLoad(int round) {
    const FetchReply page = Ask(std::string("ax=") + kFront);
    EXPECT_EQ(page.status, 200) << page.body.substr(0, 200);
    std::vector<std::string> paths = NamedFiles(page.body);
    for (int i = 0; i < 6; ++i) {
      paths.push_back(std::string("/tmp/") + kServedFolder +
                      files_[(round * 7 + i * 53) % kFiles].name);
    }
    for (const std::string& path : paths) {
      const std::optional<FetchReply> reply = Fetch(Base() + path);
      ASSERT_TRUE(reply) << path;
      if (reply->status != 200) {
        ++refused_;
        ADD_FAILURE() << path << " answered " << reply->status;
        continue;
      }
      if (const ClientFile* file = Generated(path)) {
        EXPECT_TRUE(reply->body == file->bytes) << path << ": " << reply->body.size() << " bytes";
      } else {
        const std::lock_guard hold(answers_lock_);
        combined_answers_[path].push_back(reply->body);
      }
    }
    EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kFront).status, 200);
  }

  std::vector<ClientFile> files_;
  fs::path server_;
  std::atomic<int> refused_{0};
  std::mutex answers_lock_;
  std::map<std::string, std::vector<std::string>> combined_answers_;
};

TEST_F(PreparationTest, LoadsDuringRefreshesGetEveryPreparedFileWhole) {
  constexpr int kClients = 16;
  constexpr int kLoads = 30;
  ASSERT_TRUE(Within(120s, [&] { return StartPageFilesServed(); })) << "the start's pass ends";
  std::atomic<int> done{0};
  std::vector<std::thread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&, client] {
      for (int load = 0; load < kLoads && refused_.load() < 20; ++load) {
        FirstLoad(client * kLoads + load);
        ++done;
      }
    });
  }
  // Beside the clients, the served folder itself: each generated file is
  // there with its whole size all the time, also while a pass rewrites it.
  std::atomic<bool> loading{true};
  std::atomic<int> missing{0};
  std::thread watcher([&] {
    while (loading.load()) {
      for (const ClientFile& file : files_) {
        struct stat status {};
        const fs::path path = server_ / kServedFolder / file.name;
        if (::stat(path.c_str(), &status) != 0 ||
            static_cast<std::size_t>(status.st_size) != file.bytes.size()) {
          ++missing;
        }
      }
      std::this_thread::yield();
    }
  });
  for (int refresh_at : {30, 110, 190, 270, 350}) {
    EXPECT_TRUE(Within(120s, [&] { return done.load() >= refresh_at || refused_.load() >= 20; }));
    EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kRefresh).status, 200);
  }
  for (std::thread& client : clients) client.join();
  loading = false;
  watcher.join();
  EXPECT_EQ(refused_.load(), 0) << "prepared files answered other than 200";
  EXPECT_EQ(missing.load(), 0) << "generated files were absent or not whole meanwhile";
  EXPECT_EQ(done.load(), kClients * kLoads);
  // The shutdown waits for a pass that still runs.
  EXPECT_EQ(host_->StopWith(SIGTERM), 0);
  host_.reset();

  EXPECT_GE(PreparedPasses(), 2) << "the start's pass and at least one refresh";
  ExpectWholeFiles(false);
  for (const auto& [path, answers] : combined_answers_) {
    const std::string now = ReadAll(server_ / path.substr(std::string("/tmp/").size()));
    for (const std::string& answer : answers) EXPECT_TRUE(answer == now) << path;
  }
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(PreparationTest, ASigtermInAPassEndsTheHostWithWholeOrNoFiles) {
  ASSERT_TRUE(Within(120s, [&] { return PreparedPasses() >= 1; })) << "the start's pass ends";
  const fs::path watched = server_ / kServedFolder / files_.front().name;
  const ino_t before = InodeOf(watched);
  ASSERT_NE(before, 0u);
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int client = 0; client < 4; ++client) {
    clients.emplace_back([&, client] {
      for (int load = 0; !stop.load(); ++load) {
        Fetch(url_ + "?ax=" + kFront);
        Fetch(Base() + "/tmp/" + kServedFolder + files_[(client * 31 + load) % kFiles].name);
      }
    });
  }
  ASSERT_EQ(Ask(std::string("xhr=1&ax=") + kRefresh).status, 200);
  // A file written anew has a new inode: the pass runs.
  EXPECT_TRUE(Within(60s, [&] { return InodeOf(watched) != before; }));
  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_EQ(host_->StopWith(SIGTERM), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 10s);
  host_.reset();
  stop = true;
  for (std::thread& client : clients) client.join();
  ExpectWholeFiles(true);
}

}  // namespace
