// host_files.h - the file-system calls whose form differs from one operating
// system to another. files.cpp builds the game's streams, folders and atomic
// replacement on them; files_posix.cpp and files_windows.cpp each give them
// for one system. Every path here is a host path (forward slashes), in UTF-8.
// Nothing outside src/platform includes this header.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class HostEntry { kNone, kFile, kFolder };

// As std::fopen.
std::FILE* HostOpenFile(const std::string& path, const char* mode);
bool HostRemoveFile(const std::string& path);
HostEntry HostEntryKind(const std::string& path);
// Every name in the folder as the system lists it, "." and ".." included
// where it lists them; false when the folder cannot be read.
bool HostListFolder(const std::string& folder, std::vector<std::string>& names);
bool HostChangeDir(const std::string& path);
std::string HostCurrentDir();

// A file the player has made read-only, which saving keeps as it is.
bool HostIsLocked(const std::string& path);
// A new, empty file beside `target`, open for writing, whose name is
// `target` followed by a unique suffix; nullptr when none can be made.
std::FILE* HostCreateTemp(const std::string& target, std::string& temp_path);
// Puts the written bytes on the disk (the stream is already flushed).
bool HostSyncFile(std::FILE* fp);
// Puts `temp` in the place of `target`, whether or not that exists, and
// makes the change durable where the system allows.
bool HostReplaceFile(const std::string& temp, const std::string& target);
