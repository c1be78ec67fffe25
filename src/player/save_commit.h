#pragma once
// All-or-nothing replacement of a group of files on the save root (a save slot's files).
//
// A commit first puts every new file under a temporary name beside its target ("<name>.save-new"),
// then writes, atomically, a small commit list naming each rename and each deletion, carries the list
// out and removes it. A crash before the list is written leaves every target as it was (the stray
// temporary files are swept up later); a crash after it is completed by the next reader, so the group
// is found either all old or all new.
//
// Commit list "SaveCommit.lst" on the save root, one entry a line, then a closing line:
//   "R" TAB temporary TAB target     rename the temporary file over the target
//   "D" TAB target                   delete the target
//   "end"
// A list without its closing line, or a line of any other form, is not trusted: a list that is not
// whole is dropped with its temporary files (it was never meant to be seen half-written), and a bad
// line of a whole list is skipped.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kCommitListName = "SaveCommit.lst";
inline constexpr std::string_view kStageSuffix = ".save-new";
// A whole list with lines naming files outside the save root is carried out without them and kept
// aside under its name plus this suffix (the newest one), so it is reported once.
inline constexpr std::string_view kRefusedSuffix = ".refused";

class SaveCommit {
 public:
  SaveCommit() = default;
  ~SaveCommit() { abandon(); }
  SaveCommit(const SaveCommit&) = delete;
  SaveCommit& operator=(const SaveCommit&) = delete;

  // A new whole file for `name`. Returns false (and the commit will fail) if the temporary file could
  // not be written.
  bool stage_text(std::string_view name, std::string_view bytes);
  // `dst` becomes a copy of `src`; a missing source deletes `dst` instead.
  bool stage_copy(std::string_view src, std::string_view dst);
  // `name` is deleted.
  void stage_delete(std::string_view name);

  // Checks that every target can be replaced, writes the commit list, carries it out and removes it.
  // On false before the list was written nothing changed (the temporary files are removed); a failure
  // while carrying the list out leaves it for the next reader to finish. Staging after a commit or an
  // abandon starts a new group.
  bool commit();
  // Removes the temporary files staged so far; no target changes.
  void abandon();

  bool failed() const { return failed_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    bool rename = true;  // false: delete
    std::string temp;    // rename: the temporary name
    std::string target;
  };
  std::vector<Entry> entries_;
  bool failed_ = false;
};

// Finishes a commit list left by an interrupted save, or drops one that was not written whole, and
// sweeps up temporary files that no list names. Returns false if a step of the list failed (the list
// is kept then, to be tried again).
bool complete_pending_commit();
