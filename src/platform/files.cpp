// files.cpp - file streams with little-endian reads and writes, atomic
// replacement, folders, whole-file loading and the embedded files, on the
// host calls of host_files.h.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/host_files.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

// Gives the game byte streams over host files, and whole-file loading that looks in a table of
// embedded blocks before the disk. Stream reads and writes of fixed size go through ReadExact and
// WriteExact, which latch a failure in the stream's error flag, so a caller can make a run of
// calls and test once with FileError. A stream ends with one call to CloseFile or CommitFile, and
// either one deletes it.
struct EmbeddedBlock {
  // Borrowed, not copied: the bytes must outlive their entry in the table.
  const std::uint8_t* data;
  std::size_t size;
};

std::map<std::string, EmbeddedBlock>& Embedded() {
  // Built on the first call, so blocks can be registered even while other globals are still being
  // constructed.
  static std::map<std::string, EmbeddedBlock> blocks;
  return blocks;
}

// Reads exactly n bytes or marks the stream as failed; a failed stream stays failed.
bool ReadExact(File f, void* out, std::size_t n) {
  if (!f || !f->fp || f->error || f->writing) {
    if (f) f->error = true;
    return false;
  }
  // A short read at the end of the file counts as a failure, and out may then be partly filled.
  if (std::fread(out, 1, n, f->fp) != n) {
    f->error = true;
    return false;
  }
  return true;
}

void WriteExact(File f, const void* data, std::size_t n) {
  if (!f || !f->fp || f->error || !f->writing) {
    if (f) f->error = true;
    return;
  }
  if (std::fwrite(data, 1, n, f->fp) != n) f->error = true;
}

File OpenStream(const std::string& path, const char* mode, bool writing) {
  std::FILE* fp = HostOpenFile(HostPath(path), mode);
  if (!fp) return nullptr;
  auto* f = new FileData;
  f->fp = fp;
  f->writing = writing;
  return f;
}

}  // namespace

std::string HostPath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

File OpenForRead(const std::string& path) {
  // On POSIX systems fopen can open a folder for reading and fail only at the first read, so
  // folders are turned away here.
  if (DirExists(path)) return nullptr;
  return OpenStream(path, "rb", false);
}

File OpenForWrite(const std::string& path) { return OpenStream(path, "wb", true); }

File OpenForReplace(const std::string& path) {
  std::string target = HostPath(path);
  // A file the player has made read-only is kept as it is, as a plain open
  // for writing would fail on it.
  if (HostIsLocked(target)) return nullptr;
  std::string temp;
  // The temporary file's name extends the target's, which puts both in one folder and lets the
  // final step be a plain rename.
  std::FILE* fp = HostCreateTemp(target, temp);
  if (!fp) return nullptr;
  auto* f = new FileData;
  f->fp = fp;
  f->writing = true;
  f->replacing = true;
  f->temp_path = temp;
  f->target_path = target;
  return f;
}

// Consumes f whether or not it succeeds, so the caller must not close it afterwards.
bool CommitFile(File f) {
  if (!f) return false;
  if (!f->replacing) {
    bool ok = !f->error;
    CloseFile(f);
    return ok;
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  bool ok = !f->error && std::fflush(f->fp) == 0 && HostSyncFile(f->fp);
  // fclose stands first so that it runs even when ok is already false.
  ok = (std::fclose(f->fp) == 0) && ok;
  f->fp = nullptr;
  if (ok) ok = HostReplaceFile(f->temp_path, f->target_path);
  if (!ok) HostRemoveFile(f->temp_path);
  delete f;
  return ok;
}

void CloseFile(File f) {
  if (!f) return;
  if (f->fp) std::fclose(f->fp);
  // A replacement that was never committed leaves the old file untouched.
  if (f->replacing) HostRemoveFile(f->temp_path);
  delete f;
}

int ReadByte(File f) {
  std::uint8_t b = 0;
  // A failed read and a real zero byte both give 0; FileError tells them apart.
  return ReadExact(f, &b, 1) ? b : 0;
}

std::int32_t ReadInt(File f) {
  std::uint8_t b[4];
  if (!ReadExact(f, b, 4)) return 0;
  // Bytes 2, 1, 0, 0 give 2 + 256 = 258. Unsigned shifts keep a top byte of 128 or more from
  // overflowing a signed int.
  std::uint32_t v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                    (std::uint32_t(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

float ReadFloat(File f) {
  std::uint32_t v = static_cast<std::uint32_t>(ReadInt(f));
  float out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

std::string ReadLine(File f) {
  std::string line;
  if (!f || !f->fp || f->error || f->writing) return line;
  for (;;) {
    int c = std::fgetc(f->fp);
    // Reaching the end here does not set the error flag, so an empty result may be a blank line or
    // the end; FileEof distinguishes them.
    if (c == EOF || c == 10 || c == 0) break;
    if (c == 13) continue;
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool FileError(File f) { return f && f->error; }

bool FileEof(File f) {
  if (!f || !f->fp || f->writing) return true;
  // Peeks one byte and puts it back, since feof turns true only after a read has already failed.
  int c = std::fgetc(f->fp);
  if (c == EOF) return true;
  std::ungetc(c, f->fp);
  return false;
}

void WriteByte(File f, int v) {
  std::uint8_t b = static_cast<std::uint8_t>(v & 0xFF);
  WriteExact(f, &b, 1);
}

void WriteInt(File f, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16),
                       std::uint8_t(u >> 24)};
  WriteExact(f, b, 4);
}

void WriteFloat(File f, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  WriteInt(f, static_cast<std::int32_t>(u));
}

bool ChangeDir(const std::string& path) { return HostChangeDir(HostPath(path)); }

std::string CurrentDir() { return HostCurrentDir(); }

std::vector<std::string> ListDirectory(const std::string& folder) {
  std::vector<std::string> names, listed;
  std::string host = HostPath(folder);
  if (!HostListFolder(host.empty() ? "." : host, listed)) return names;
  for (std::string& name : listed) {
    if (name != "." && name != "..") names.push_back(name);
  }
  // The host's listing order is not fixed; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool FileExists(const std::string& path) { return HostEntryKind(HostPath(path)) == HostEntry::kFile; }

bool DirExists(const std::string& path) { return HostEntryKind(HostPath(path)) == HostEntry::kFolder; }

bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  if (FindEmbedded(path, &data, &size)) {
    out.assign(data, data + size);
    return true;
  }
  if (DirExists(path)) return false;
  std::FILE* fp = HostOpenFile(HostPath(path), "rb");
  if (!fp) return false;
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 at the end and on an error alike; a partial load is discarded.
  bool ok = !std::ferror(fp);
  std::fclose(fp);
  if (!ok) out.clear();
  return ok;
}

void RegisterEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size) {
  if (!data) return;
  // Registering a name again replaces its block, and both slash styles reach the same entry.
  Embedded()[HostPath(name)] = EmbeddedBlock{data, size};
}

bool FindEmbedded(const std::string& name, const std::uint8_t** data, std::size_t* size) {
  auto it = Embedded().find(HostPath(name));
  if (it == Embedded().end()) return false;
  if (data) *data = it->second.data;
  if (size) *size = it->second.size;
  return true;
}

void ClearEmbedded() { Embedded().clear(); }
