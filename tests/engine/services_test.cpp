/*
 * Checks the advert, dialog, link, quit and clipboard services through the call log that the
 * object keeps. Each test builds its own Services, makes calls, then reads back the state and the
 * logged text, result and via. Scripted answers and hooks are set on that same object, so their
 * order against the calls under test matters.
 */
#include <gtest/gtest.h>

#include "engine/services.h"

namespace {

using eng::Answer;
using eng::DialogKind;
using eng::Services;

TEST(Services, NullAdvertsAreNeverReadyAndLogged) {
  Services s;
  s.ad_init("unit-1");
  s.ad_request_load();
  EXPECT_EQ(s.ad_status(), "Not Ready");
  s.ad_show();
  s.script_ad_status("Ready");
  EXPECT_EQ(s.ad_status(), "Ready");
  s.script_ad_status(std::nullopt);
  EXPECT_EQ(s.ad_status(), "Not Ready");
  // The three entries are ad_init, ad_request_load and ad_show; scripting or reading the status
  // logs nothing. ASSERT stops a wrong size before calls()[0] is indexed.
  ASSERT_EQ(s.calls().size(), 3u);
  EXPECT_EQ(s.calls()[0].what, "ad_init");
  EXPECT_EQ(s.calls()[0].text, "unit-1");
  EXPECT_EQ(s.calls_of("ad_show").size(), 1u);
}

TEST(Services, DialogsUseScriptThenHookThenDefault) {
  Services s;
  EXPECT_FALSE(s.show_question("Delete save slot 1?"));
  EXPECT_EQ(s.calls().back().via, "default");
  s.show_message("Hello#world");
  EXPECT_EQ(s.calls().back().via, "default");

  std::vector<std::pair<DialogKind, std::string>> seen;
  s.set_dialog_hook([&](DialogKind k, const std::string& text) {
    seen.emplace_back(k, text);
    return true;
  });
  EXPECT_TRUE(s.show_question("Quit?"));
  EXPECT_EQ(s.calls().back().via, "hook");
  EXPECT_EQ(s.calls().back().result, "yes");

  // Queued answers win over the hook, one per dialog, in order.
  s.queue_answer(Answer::No);
  s.queue_answer(Answer::Ok);
  s.queue_answer(Answer::Yes);
  EXPECT_FALSE(s.show_question("Quit?"));
  s.show_message("Saved");
  EXPECT_TRUE(s.show_question("Travel?"));
  EXPECT_EQ(s.queued_answers(), 0u);
  EXPECT_EQ(seen.size(), 1u);

  const auto q = s.calls_of("question");
  ASSERT_EQ(q.size(), 4u);
  // Questions are logged in call order: q[0] took the default, q[1] the hook, q[2] the queued No
  // and q[3] the queued Yes.
  EXPECT_EQ(q[2].result, "no");
  EXPECT_EQ(q[2].via, "script");
  EXPECT_EQ(q[3].text, "Travel?");
  EXPECT_EQ(s.calls_of("message").back().result, "ok");
}

TEST(Services, UrlQuitAndClipboardAreLogged) {
  Services s;
  s.open_url("https://example.org/page");  // system backends off: nothing opens
  s.clipboard_set("seed 42");
  EXPECT_FALSE(s.quit_requested());
  s.request_quit();
  EXPECT_TRUE(s.quit_requested());
  EXPECT_EQ(s.clipboard_text(), "seed 42");
  EXPECT_EQ(s.calls_of("open_url").at(0).text, "https://example.org/page");
  EXPECT_EQ(s.calls_of("quit").size(), 1u);
  s.reset();
  EXPECT_FALSE(s.quit_requested());
  EXPECT_TRUE(s.calls().empty());
}

}  // namespace
