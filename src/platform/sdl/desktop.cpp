// desktop.cpp - whether the program may write where it would keep its files.
#include <cstdio>

#include "platform/host_files.h"
#include "platform/platform.h"

bool IsFolderWritable(const std::string& folder) {
  std::string base = HostPath(folder.empty() ? "." : folder);
  if (base.back() != '/') base += '/';
  // A real file made and removed again: the folder's mode bits alone would
  // not tell, as the super-user and Windows' access lists both pass them by.
  std::string probe;
  std::FILE* fp = HostCreateTemp(base + kWriteProbeName, probe);
  if (!fp) return false;
  std::fclose(fp);
  HostRemoveFile(probe);
  return true;
}
