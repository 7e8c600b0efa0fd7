// desktop.cpp - whether the program may write where it would keep its files.
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"

bool IsFolderWritable(const std::string& folder) {
  std::string base = HostPath(folder.empty() ? "." : folder);
  if (base.back() != '/') base += '/';
  std::string probe = base + ".frostwick-write-test-XXXXXX";
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  unlink(name.data());
  return true;
}
