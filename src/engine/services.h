#pragma once
// Outside services: interstitial adverts, modal message box and yes/no question, web page,
// quit request and clipboard. Every call is logged so tests can check what the game asked for.
//
// The desktop advert service is a null one: its status is always "Not Ready" and show() does
// nothing; tests may script the status. Dialogs are synchronous: a queued scripted answer is used
// first, else the dialog hook the runner installs (it draws a modal and waits), else a message just
// returns and a question answers no. The system browser and clipboard are only touched once the
// runner turns the system backends on, so tests never open a browser.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class DialogKind { Message, Question };
enum class Answer { Yes, No, Ok };

// "yes", "no", "ok".
const char* answer_name(Answer a);

struct ServiceCall {
  std::string what;    // "ad_init", "ad_request_load", "ad_show", "message", "question", "open_url", "quit", "clipboard"
  std::string text;    // unit id, dialog text, address or clipboard text
  std::string result;  // dialogs: "yes", "no" or "ok"
  std::string via;     // dialogs: "script", "hook" or "default"
};

class Services {
 public:
  // Returns true for yes / ok. Called with the dialog text ("#" breaks lines).
  using DialogHook = std::function<bool(DialogKind kind, const std::string& text)>;

  // ---- adverts ----
  void ad_init(const std::string& unit_id);
  void ad_request_load();
  // "Ready" or "Not Ready".
  std::string ad_status() const;
  void ad_show();
  // Test fake: the status ad_status() reports from now on; nullopt goes back to the null service.
  void script_ad_status(std::optional<std::string> status) { scripted_ad_status_ = std::move(status); }

  // ---- dialogs ----
  void show_message(const std::string& text);
  bool show_question(const std::string& text);
  void set_dialog_hook(DialogHook hook) { hook_ = std::move(hook); }
  void queue_answer(Answer a) { answers_.push_back(a); }
  std::size_t queued_answers() const { return answers_.size(); }

  // ---- web page, quit, clipboard ----
  // Returns at once; a failure is silent.
  void open_url(const std::string& url);
  void request_quit();
  bool quit_requested() const { return quit_; }
  void clipboard_set(const std::string& text);
  const std::string& clipboard_text() const { return clipboard_; }

  // The runner turns this on once SDL's video is up: open_url() then really opens the browser and
  // clipboard_set() fills the system clipboard. Off by default.
  void set_system_backends(bool on) { system_ = on; }

  const std::vector<ServiceCall>& calls() const { return calls_; }
  // Calls whose `what` matches, in order.
  std::vector<ServiceCall> calls_of(const std::string& what) const;
  void clear_calls() { calls_.clear(); }

  // Back to the start state (no hook, no answers, no log, quit cleared, backends off).
  void reset();

 private:
  void log(std::string what, std::string text, std::string result = {}, std::string via = {});

  std::optional<std::string> scripted_ad_status_;
  DialogHook hook_;
  std::deque<Answer> answers_;
  bool quit_ = false;
  bool system_ = false;
  std::string clipboard_;
  std::vector<ServiceCall> calls_;
};

// The shared services.
Services& services();

}  // namespace eng
