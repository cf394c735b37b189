// A view of the demo posted back over real HTTP as the demo's client posts
// it: the fields typed, the answer "p1" (a branch's number), the focus
// "0_0" and the state parts of the page or answer it goes on from.
#pragma once

#include "demohost.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using PostedFields = std::vector<std::pair<std::string, std::string>>;

class ViewPostTest : public DemoHostTest {
 protected:
  // The page data of `application` started anew.
  nlohmann::json Start(const std::string& application) {
    const FetchReply view = Ask("xhr=1&ax=" + application);
    EXPECT_EQ(view.status, 200) << view.body;
    return nlohmann::json::parse(view.body, nullptr, false);
  }

  // Presses the branch `answer` of `shown`, a view of `application`, with
  // `fields`; the answer's page data.
  nlohmann::json PostBranch(const std::string& application, const nlohmann::json& shown,
                            const std::string& answer, const PostedFields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
      form += name + "=" + WytGuiBase::EscapeURL(value) + "&";
    }
    form += "p1=" + answer + "&p2=0_0&p3=";
    return PostWithParts(application, form, shown, "branch " + answer);
  }

  static std::string ShownView(const nlohmann::json& data) { return data.value("p$appview", ""); }
};
