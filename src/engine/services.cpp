/*
 * Logs outside requests in one shared object and settles dialogs from the first source available:
 * a queued answer, then the hook, then a fixed default. Web page and clipboard requests are logged
 * first and reach SDL only while the system flag is on. Log, queue and flags persist between
 * callers until they are cleared or reset() runs.
 */
#include "engine/services.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_misc.h>

namespace eng {

Services& services() {
  static Services s;
  return s;
}

// Indexes by enumerator value, so kNames must keep the order of Answer.
const char* answer_name(Answer a) {
  static const char* const kNames[] = {"yes", "no", "ok"};
  return kNames[static_cast<int>(a)];
}

void Services::log(std::string what, std::string text, std::string result, std::string via) {
  calls_.push_back({std::move(what), std::move(text), std::move(result), std::move(via)});
}

void Services::ad_init(const std::string& unit_id) { log("ad_init", unit_id); }
void Services::ad_request_load() { log("ad_request_load", {}); }
std::string Services::ad_status() const { return scripted_ad_status_ ? *scripted_ad_status_ : "Not Ready"; }
void Services::ad_show() { log("ad_show", {}); }

// Each dialog takes the next queued answer, whatever it is: a question reads only "yes" as yes.
void Services::show_message(const std::string& text) {
  if (!answers_.empty()) {
    const Answer a = answers_.front();
    answers_.pop_front();
    log("message", text, answer_name(a), "script");
    return;
  }
  // The hook runs before the log entry is written, so anything it logs itself lands ahead of this
  // one. Its return value is ignored for messages.
  if (hook_) {
    hook_(DialogKind::Message, text);
    log("message", text, "ok", "hook");
    return;
  }
  log("message", text, "ok", "default");
}

bool Services::show_question(const std::string& text) {
  if (!answers_.empty()) {
    const Answer a = answers_.front();
    answers_.pop_front();
    log("question", text, answer_name(a), "script");
    return a == Answer::Yes;
  }
  if (hook_) {
    const bool yes = hook_(DialogKind::Question, text);
    log("question", text, yes ? "yes" : "no", "hook");
    return yes;
  }
  log("question", text, "no", "default");
  return false;
}

void Services::open_url(const std::string& url) {
  log("open_url", url);
  if (system_) (void)SDL_OpenURL(url.c_str());
}

void Services::request_quit() {
  quit_ = true;
  log("quit", {});
}

void Services::clipboard_set(const std::string& text) {
  clipboard_ = text;
  log("clipboard", text);
  if (system_) (void)SDL_SetClipboardText(text.c_str());
}

std::vector<ServiceCall> Services::calls_of(const std::string& what) const {
  std::vector<ServiceCall> out;
  for (const auto& c : calls_)
    if (c.what == what) out.push_back(c);
  return out;
}

// Assigning a fresh object also drops the scripted advert status and the stored clipboard text;
// the system clipboard keeps its contents.
void Services::reset() { *this = Services{}; }

}  // namespace eng
