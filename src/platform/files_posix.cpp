// files_posix.cpp - the host file-system calls on Linux and other POSIX
// systems: stdio and the POSIX file and folder calls, paths as bytes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_files.h"

namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::FILE* HostOpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool HostRemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

HostEntry HostEntryKind(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return HostEntry::kNone;
  if (S_ISREG(st.st_mode)) return HostEntry::kFile;
  if (S_ISDIR(st.st_mode)) return HostEntry::kFolder;
  return HostEntry::kNone;
}

bool HostListFolder(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (dirent* e = readdir(dir)) names.push_back(e->d_name);
  closedir(dir);
  return true;
}

bool HostChangeDir(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string HostCurrentDir() {
  std::vector<char> buf(4096);
  for (;;) {
    if (getcwd(buf.data(), buf.size())) return buf.data();
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

bool HostIsLocked(const std::string& path) {
  // The mode bits are read as well as the access test, since the
  // super-user passes every access test.
  struct stat st;
  return stat(path.c_str(), &st) == 0 &&
         ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0);
}

std::FILE* HostCreateTemp(const std::string& target, std::string& temp_path) {
  std::string temp = target + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return nullptr;
  fchmod(fd, 0644);
  std::FILE* fp = fdopen(fd, "wb");
  if (!fp) {
    close(fd);
    unlink(name.data());
    return nullptr;
  }
  temp_path = name.data();
  return fp;
}

bool HostSyncFile(std::FILE* fp) { return fsync(fileno(fp)) == 0; }

#ifdef __EMSCRIPTEN__
void PersistUserFiles();  // web_backend.cpp: the preferences go to IndexedDB
#endif

bool HostReplaceFile(const std::string& temp, const std::string& target) {
  if (std::rename(temp.c_str(), target.c_str()) != 0) return false;
#ifdef __EMSCRIPTEN__
  PersistUserFiles();
#endif
  // Make the rename itself durable.
  int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}
