// files_windows.cpp - the host file-system calls on Windows. The game keeps
// every path in UTF-8; each call here widens it and uses the system's
// wide-character form, so a folder named in any script works on every
// Windows whatever its code page.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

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

// The system's words for an error code, without the line break it ends on.
std::string ErrorText(DWORD code) {
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return kHostNoSuchFile;
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n > 0 && text ? Narrow(text) : std::string();
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
    out.pop_back();
  }
  if (out.empty()) out = "Windows error " + std::to_string(code);
  return out;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

// Only a file on a disk is read: a name such as CON or a pipe opens a device
// here, which could wait for ever. A folder does not open without the
// backup flag, so it fails at once.
std::FILE* OpenRegular(const std::string& path, HostError& error) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = "not a regular file";
    return nullptr;
  }
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = ErrorText(GetLastError());
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(h);
    error = "not a regular file";
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    error = std::strerror(errno);
    return nullptr;
  }
  std::FILE* fp = _fdopen(fd, "rb");
  if (!fp) {
    error = std::strerror(errno);
    _close(fd);
  }
  return fp;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

HostEntry EntryKind(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return HostEntry::kNone;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? HostEntry::kFolder : HostEntry::kFile;
}

std::int64_t ModifiedNs(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return -1;
  }
  // Ticks of 100 ns since 1601, counted from 1970 as on the other systems,
  // so that nanoseconds fit in 64 bits.
  constexpr std::int64_t kTicksTo1970 = 116444736000000000;
  ULARGE_INTEGER t;
  t.LowPart = data.ftLastWriteTime.dwLowDateTime;
  t.HighPart = data.ftLastWriteTime.dwHighDateTime;
  return (static_cast<std::int64_t>(t.QuadPart) - kTicksTo1970) * 100;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(Widen(folder + "/*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    names.push_back(Narrow(found.cFileName));
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

bool ChangeDirTo(const std::string& path) { return SetCurrentDirectoryW(Widen(path).c_str()) != 0; }

std::string CurrentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return "";
  std::wstring buf(n, L'\0');
  if (GetCurrentDirectoryW(n, buf.data()) == 0) return "";
  // In the game's own form, forward slashes, like every other path it keeps.
  std::string dir = Narrow(buf.c_str());
  std::replace(dir.begin(), dir.end(), '\\', '/');
  return dir;
}

bool IsLocked(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

// CREATE_NEW fails on a name that exists, so two runs saving at once never
// share a temporary file; no sharing is granted, so while the stream is open
// no other run can remove it.
std::FILE* CreateTemp(const std::string& target, std::string& temp_path, HostError& error) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tmp-%lx-%x", GetCurrentProcessId(),
                  static_cast<unsigned>(counter++ ^ GetTickCount()));
    std::string name = target + suffix;
    HANDLE h = CreateFileW(Widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS) continue;
      error = ErrorText(code);
      return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      error = std::strerror(errno);
      CloseHandle(h);
      DeleteFileW(Widen(name).c_str());
      return nullptr;
    }
    std::FILE* fp = _fdopen(fd, "wb");
    if (!fp) {
      error = std::strerror(errno);
      _close(fd);
      DeleteFileW(Widen(name).c_str());
      return nullptr;
    }
    temp_path = name;
    return fp;
  }
  error = "no free name for a temporary file";
  return nullptr;
}

bool SyncFile(std::FILE* fp, HostError& error) {
  if (_commit(_fileno(fp)) == 0) return true;
  error = std::strerror(errno);
  return false;
}

// A plain rename fails on an existing target here. The write-through flag
// returns only once the move is on the disk.
bool RenameOver(const std::string& temp, const std::string& target, HostError& error) {
  if (MoveFileExW(Widen(temp).c_str(), Widen(target).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  error = ErrorText(GetLastError());
  return false;
}

// The write-through move is durable already; there is no folder to flush.
bool SyncFolder(const std::string&) { return true; }

// A file still open in another run was opened without sharing, so it cannot
// be removed: the failure itself says the file is in use.
bool RemoveIfUnused(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES ||
      (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return false;
  }
  return DeleteFileW(Widen(path).c_str()) != 0;
}

// A program without a console: the failures it names go to a log file
// beside the preferences as well. The log is begun afresh at the first
// failure of a run, so it holds the last run that had any; lines named
// before the folder is known wait for it.
struct FailureLog {
  std::string folder;
  bool begun = false;
  std::vector<std::string> waiting;
};

FailureLog& Log() {
  static FailureLog log;
  return log;
}

constexpr std::size_t kMostWaiting = 100;

void WriteLogLines(const std::vector<std::string>& lines) {
  FailureLog& log = Log();
  std::FILE* fp = _wfopen(Widen(log.folder + "/frostwick.log").c_str(), log.begun ? L"ab" : L"wb");
  if (!fp) return;
  log.begun = true;
  char stamp[32] = "";
  std::time_t now = std::time(nullptr);
  if (const std::tm* t = std::localtime(&now)) {
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", t);
  }
  for (const std::string& line : lines) {
    std::fputs(stamp, fp);
    std::fputs(line.c_str(), fp);
    std::fputs("\r\n", fp);
  }
  std::fclose(fp);
}

void LogLine(const std::string& line) {
  FailureLog& log = Log();
  if (log.folder.empty()) {
    if (log.waiting.size() < kMostWaiting) log.waiting.push_back(line);
    return;
  }
  WriteLogLines({line});
}

// No folder (the platform shut down): the log starts over, nothing waits.
void KeepLogIn(const std::string& folder) {
  FailureLog& log = Log();
  // A log in another folder is another log, begun afresh.
  if (folder != log.folder) log.begun = false;
  log.folder = folder;
  if (folder.empty()) log.waiting.clear();
  if (folder.empty() || log.waiting.empty()) return;
  WriteLogLines(log.waiting);
  log.waiting.clear();
}

const HostFileCalls kWindowsFiles{
    OpenFile,    OpenRegular,      RemoveFile, EntryKind,  ModifiedNs, ListFolder,
    ChangeDirTo, CurrentDirectory, IsLocked,   CreateTemp, SyncFile,   RenameOver,
    SyncFolder,  RemoveIfUnused,   LogLine,    KeepLogIn,
};

}  // namespace

const HostFileCalls& SystemHostFiles() { return kWindowsFiles; }
