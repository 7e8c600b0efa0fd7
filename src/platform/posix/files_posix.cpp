// files_posix.cpp - the host file-system calls on Linux and other POSIX
// systems (the browser's file system too): stdio and the POSIX file and
// folder calls, paths as bytes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/host_files.h"

#ifdef __EMSCRIPTEN__
void PersistUserFiles();  // web_backend.cpp: the preferences go to IndexedDB
#endif

namespace {

std::string ErrorText(int err) {
  return err == ENOENT || err == ENOTDIR ? kHostNoSuchFile : std::strerror(err);
}

std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

// The kind is looked at before the open, so a device is never opened at
// all, and again on the open file, so a name swapped in between is caught
// too. O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
std::FILE* OpenRegular(const std::string& path, HostError& error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    error = ErrorText(errno);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrorText(errno);
    return nullptr;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = "not a regular file";
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* fp = fdopen(fd, "rb");
  if (!fp) {
    error = ErrorText(errno);
    close(fd);
  }
  return fp;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

HostEntry EntryKind(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return HostEntry::kNone;
  if (S_ISREG(st.st_mode)) return HostEntry::kFile;
  if (S_ISDIR(st.st_mode)) return HostEntry::kFolder;
  return HostEntry::kNone;
}

std::int64_t ModifiedNs(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return Nanoseconds(st.st_mtim);
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (dirent* e = readdir(dir)) names.push_back(e->d_name);
  closedir(dir);
  return true;
}

bool ChangeDirTo(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string CurrentDirectory() {
  std::vector<char> buf(4096);
  for (;;) {
    if (getcwd(buf.data(), buf.size())) return buf.data();
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

bool IsLocked(const std::string& path) {
  // The mode bits are read as well as the access test, since the
  // super-user passes every access test.
  struct stat st;
  return stat(path.c_str(), &st) == 0 &&
         ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0);
}

// The temporary file is locked for as long as its stream is open; the lock
// goes with the process, so a run killed while saving leaves a file that
// the next save can tell from one being written.
std::FILE* CreateTemp(const std::string& target, std::string& temp_path, HostError& error) {
  std::string temp = target + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    error = ErrorText(errno);
    return nullptr;
  }
  flock(fd, LOCK_EX | LOCK_NB);
  fchmod(fd, 0644);
  std::FILE* fp = fdopen(fd, "wb");
  if (!fp) {
    error = ErrorText(errno);
    close(fd);
    unlink(name.data());
    return nullptr;
  }
  temp_path = name.data();
  return fp;
}

bool SyncFile(std::FILE* fp, HostError& error) {
#ifdef __EMSCRIPTEN__
  // In the browser a file is in memory until SyncFolder hands the folder to
  // IndexedDB; an fsync there would store the whole folder as it is now,
  // with the temporary file and without the preferences it is to replace.
  (void)fp;
  (void)error;
  return true;
#endif
  if (fsync(fileno(fp)) == 0) return true;
  error = ErrorText(errno);
  return false;
}

bool RenameOver(const std::string& temp, const std::string& target, HostError& error) {
  if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
  error = ErrorText(errno);
  return false;
}

bool SyncFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  // In the browser the folder is durable once IndexedDB has it.
  (void)folder;
  PersistUserFiles();
  return true;
#else
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  bool ok = fsync(dir) == 0;
  close(dir);
  return ok;
#endif
}

// A file made in the last few seconds is left alone even without a lock:
// between its creation and its lock another run may hold it unlocked.
constexpr std::int64_t kFreshNs = 2000000000;

bool RemoveIfUnused(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  struct timespec now;
  bool stale =
      fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && clock_gettime(CLOCK_REALTIME, &now) == 0;
  if (stale) {
    std::int64_t age = Nanoseconds(now) - Nanoseconds(st.st_mtim);
    stale = age > kFreshNs || age < -kFreshNs;
  }
  // A live writer holds the lock; ours is let go with the close.
  bool removed = stale && flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0;
  close(fd);
  return removed;
}

// Standard error is the place for failures on these systems.
void LogLine(const std::string&) {}
void KeepLogIn(const std::string&) {}

const HostFileCalls kPosixFiles{
    OpenFile,    OpenRegular,      RemoveFile, EntryKind,  ModifiedNs, ListFolder,
    ChangeDirTo, CurrentDirectory, IsLocked,   CreateTemp, SyncFile,   RenameOver,
    SyncFolder,  RemoveIfUnused,   LogLine,    KeepLogIn,
};

}  // namespace

const HostFileCalls& SystemHostFiles() { return kPosixFiles; }
