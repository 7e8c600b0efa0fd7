// files_windows.cpp - the host file-system calls on Windows. The game keeps
// every path in UTF-8; each call here widens it and uses the system's
// wide-character form, so a folder named in any script works on every
// Windows whatever its code page.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <windows.h>

#include "platform/host_files.h"

namespace {

std::wstring Widen(const std::string& s) {
  if (s.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string Narrow(const wchar_t* s) {
  int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

}  // namespace

std::FILE* HostOpenFile(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

bool HostRemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

HostEntry HostEntryKind(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return HostEntry::kNone;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? HostEntry::kFolder : HostEntry::kFile;
}

bool HostListFolder(const std::string& folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(Widen(folder + "/*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    names.push_back(Narrow(found.cFileName));
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

bool HostChangeDir(const std::string& path) {
  return SetCurrentDirectoryW(Widen(path).c_str()) != 0;
}

std::string HostCurrentDir() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return "";
  std::wstring buf(n, L'\0');
  if (GetCurrentDirectoryW(n, buf.data()) == 0) return "";
  // In the game's own form, forward slashes, like every other path it keeps.
  std::string dir = Narrow(buf.c_str());
  std::replace(dir.begin(), dir.end(), '\\', '/');
  return dir;
}

bool HostIsLocked(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

std::FILE* HostCreateTemp(const std::string& target, std::string& temp_path) {
  // CREATE_NEW fails on a name that exists, so two runs saving at once never
  // share a temporary file.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tmp-%lx-%x", GetCurrentProcessId(),
                  static_cast<unsigned>(counter++ ^ GetTickCount()));
    std::string name = target + suffix;
    HANDLE h = CreateFileW(Widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(h);
      DeleteFileW(Widen(name).c_str());
      return nullptr;
    }
    std::FILE* fp = _fdopen(fd, "wb");
    if (!fp) {
      _close(fd);
      DeleteFileW(Widen(name).c_str());
      return nullptr;
    }
    temp_path = name;
    return fp;
  }
  return nullptr;
}

bool HostSyncFile(std::FILE* fp) { return _commit(_fileno(fp)) == 0; }

bool HostReplaceFile(const std::string& temp, const std::string& target) {
  // A plain rename fails on an existing target here. The write-through flag
  // returns only once the move is on the disk; there is no folder to flush.
  return MoveFileExW(Widen(temp).c_str(), Widen(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
