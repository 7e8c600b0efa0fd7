// host_files.h - the file-system calls whose form differs from one operating
// system to another. files.cpp builds the game's streams, folders and atomic
// replacement on them; files_posix.cpp and files_windows.cpp each give them
// for one system. Every path here is a host path (forward slashes), in UTF-8.
//
// The calls go through one table, HostFiles(), so that a test can watch them
// (the order of the sync, the rename and the folder's sync that make a save
// durable) or make one fail (a full disk). Outside src/platform only such
// tests include this header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class HostEntry { kNone, kFile, kFolder };

// Why a host call failed, in words for a message (the system's own text
// where it gives one; for a name that is not there, always this one).
using HostError = std::string;
constexpr const char* kHostNoSuchFile = "no such file";

struct HostFileCalls {
  // As std::fopen: for writing and appending (the state lines, the log).
  std::FILE* (*open_file)(const std::string& path, const char* mode);
  // Opens a regular file for reading in binary. Anything else (a FIFO, a
  // socket, a device, a folder, a link to one) is refused without waiting on
  // it, with the reason in `error`.
  std::FILE* (*open_regular)(const std::string& path, HostError& error);
  bool (*remove_file)(const std::string& path);
  HostEntry (*entry_kind)(const std::string& path);
  // When the file's content was last written, in nanoseconds of the
  // system's clock; -1 when it is not a regular file that is there.
  std::int64_t (*modified_ns)(const std::string& path);
  // Every name in the folder as the system lists it, "." and ".." included
  // where it lists them; false when the folder cannot be read.
  bool (*list_folder)(const std::string& folder, std::vector<std::string>& names);
  bool (*change_dir)(const std::string& path);
  std::string (*current_dir)();
  // A file the player has made read-only, which saving keeps as it is.
  bool (*is_locked)(const std::string& path);
  // A new, empty file beside `target`, open for writing, whose name is
  // `target` followed by ".tmp-" and a unique suffix; nullptr when none can
  // be made. While its stream is open no other run takes it for a
  // left-over (remove_if_unused).
  std::FILE* (*create_temp)(const std::string& target, std::string& temp_path, HostError& error);
  // Puts the written bytes on the disk (the stream is already flushed).
  bool (*sync_file)(std::FILE* fp, HostError& error);
  // Puts `temp` in the place of `target`, whether or not that exists.
  bool (*rename_over)(const std::string& temp, const std::string& target, HostError& error);
  // Makes the names in `folder` durable after a rename (a no-op where the
  // rename itself is).
  bool (*sync_folder)(const std::string& folder);
  // Removes a temporary file of an earlier run that is no longer written:
  // false, and the file kept, while a live run still has it open.
  bool (*remove_if_unused)(const std::string& path);
  // Keeps one line naming a failure where the player can find it: a log
  // file in the folder given by keep_log_in, on a system whose programs have
  // no console (Windows); nothing elsewhere, where standard error is enough.
  void (*log_line)(const std::string& line);
  void (*keep_log_in)(const std::string& folder);
};

// The system's own calls (files_posix.cpp or files_windows.cpp).
const HostFileCalls& SystemHostFiles();
// The calls in use: the system's own unless a test put others in their place.
HostFileCalls& HostFiles();

// The name (before ".tmp-") of the file made to learn whether a folder takes
// files; a run killed at that moment leaves one behind.
constexpr const char* kWriteProbeName = ".frostwick-write-test";

inline std::FILE* HostOpenFile(const std::string& path, const char* mode) {
  return HostFiles().open_file(path, mode);
}
inline bool HostRemoveFile(const std::string& path) { return HostFiles().remove_file(path); }
inline HostEntry HostEntryKind(const std::string& path) { return HostFiles().entry_kind(path); }
inline std::FILE* HostCreateTemp(const std::string& target, std::string& temp_path) {
  HostError ignored;
  return HostFiles().create_temp(target, temp_path, ignored);
}
