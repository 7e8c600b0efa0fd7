// files.cpp - file streams with little-endian reads and writes, atomic
// replacement, folders, whole-file loading, the embedded files and the
// naming of failures, on the host calls of host_files.h.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "platform/host_files.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

// Each open call hands out a heap-allocated stream that the caller ends with one call to CloseFile
// or CommitFile, both of which free it. The typed reads and writes pass through ReadExact and
// WriteExact, which latch an error flag, so a caller can move a whole record and check once at the
// end. A replacing stream writes to a temporary file, and its target changes only when CommitFile
// succeeds. Whole-file loading looks among the embedded blocks before the disk.
static_assert(std::string_view(kHostNoSuchFile) == kNoSuchFile,
              "a missing file is named alike above and below the seam");

namespace {

// Borrows the bytes: whoever registers a block must keep them alive while it can still be found.
struct EmbeddedBlock {
  const std::uint8_t* data;
  std::size_t size;
};

// Built on first use, so a registration made during static initialisation works whatever order the
// source files start in.
std::map<std::string, EmbeddedBlock>& Embedded() {
  static std::map<std::string, EmbeddedBlock> blocks;
  return blocks;
}

// Reads exactly n bytes or marks the stream as failed; a failed stream stays failed.
bool ReadExact(File f, void* out, std::size_t n) {
  // Reading a stream opened for writing counts as a failure too and sets the flag.
  if (!f || !f->fp || f->error || f->writing) {
    if (f) f->error = true;
    return false;
  }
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
  // Success may only mean that stdio has buffered the bytes; a full disk can show up as late as
  // the flush in CommitFile.
  if (std::fwrite(data, 1, n, f->fp) != n) f->error = true;
}

// Takes over fp. A null fp yields a null stream, so the open calls can pass on a failed open
// unchecked.
File NewStream(std::FILE* fp, bool writing) {
  if (!fp) return nullptr;
  auto* f = new FileData;
  f->fp = fp;
  f->writing = writing;
  return f;
}

void Tell(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// Splits at '/' alone, so the path must have been through HostPath first. "a/b.dat" gives "a",
// "/b.dat" gives "/" and "b.dat" gives ".".
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The failures named in this run, so that none is named twice.
struct FailureRecord {
  std::set<std::string> named;
  bool cut_off = false;
};

FailureRecord& Failures() {
  static FailureRecord record;
  return record;
}

constexpr std::size_t kMostFailures = 100;

}  // namespace

// Returned by reference, so changing an entry redirects later calls made through the table.
// HostOpenFile, HostRemoveFile and HostEntryKind are called directly and bypass it.
HostFileCalls& HostFiles() {
  static HostFileCalls calls = SystemHostFiles();
  return calls;
}

std::string HostPath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

File OpenForRead(const std::string& path, std::string* why) {
  HostError error;
  std::FILE* fp = HostFiles().open_regular(HostPath(path), error);
  if (!fp) Tell(why, error);
  return NewStream(fp, false);
}

File OpenForWrite(const std::string& path) {
  return NewStream(HostOpenFile(HostPath(path), "wb"), true);
}

File OpenForReplace(const std::string& path, std::string* why) {
  std::string target = HostPath(path);
  // A file the player has made read-only is kept as it is, as a plain open
  // for writing would fail on it.
  if (HostFiles().is_locked(target)) {
    Tell(why, "the file is read-only");
    return nullptr;
  }
  std::string temp;
  HostError error;
  std::FILE* fp = HostFiles().create_temp(target, temp, error);
  if (!fp) {
    Tell(why, error);
    return nullptr;
  }
  File f = NewStream(fp, true);
  f->replacing = true;
  f->temp_path = temp;
  f->target_path = target;
  return f;
}

// The order is what makes the replacement durable: the new bytes on the
// disk before the rename, so the name never points at a file the disk does
// not hold yet, and the folder synced after it, so the rename itself
// survives a power cut.
bool CommitFile(File f, std::string* why) {
  if (!f) return false;
  if (!f->replacing) {
    bool ok = !f->error;
    CloseFile(f);
    return ok;
  }
  // This text stands when an earlier write set the error flag, since the steps below are then
  // skipped.
  HostError error = "a write failed";
  bool ok = !f->error;
  // Empties stdio's buffer into the system first; syncing the file cannot cover bytes still held
  // in the process.
  if (ok && std::fflush(f->fp) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok) ok = HostFiles().sync_file(f->fp, error);
  // Closes even after a failure, to release the handle; testing ok second keeps the first reason
  // from being overwritten.
  if (std::fclose(f->fp) != 0 && ok) {
    ok = false;
    error = "closing the file failed";
  }
  f->fp = nullptr;
  if (ok) ok = HostFiles().rename_over(f->temp_path, f->target_path, error);
  if (ok) {
    HostFiles().sync_folder(FolderOf(f->target_path));
  } else {
    HostRemoveFile(f->temp_path);
    Tell(why, error);
  }
  delete f;
  return ok;
}

bool IsFileLocked(const std::string& path) { return HostFiles().is_locked(HostPath(path)); }

// Clears up after runs that ended between creating a temporary file and committing it. For
// "save/a.dat" it looks in "save" for names starting with "a.dat.tmp-", and for leftovers of the
// write probe.
void RemoveLeftoverTemporaryFiles(const std::string& path) {
  const std::string target = HostPath(path);
  const std::string folder = FolderOf(target);
  const std::string replacement = NameOf(target) + ".tmp-";
  const std::string probe = std::string(kWriteProbeName) + ".tmp-";
  std::vector<std::string> names;
  if (!HostFiles().list_folder(folder, names)) return;
  for (const std::string& name : names) {
    if (name.rfind(replacement, 0) != 0 && name.rfind(probe, 0) != 0) continue;
    HostFiles().remove_if_unused(folder + "/" + name);
  }
}

std::int64_t FileModifiedTime(const std::string& path) {
  return HostFiles().modified_ns(HostPath(path));
}

void CloseFile(File f) {
  if (!f) return;
  // Closed before the removal below, because Windows will not delete a file that is still held
  // open.
  if (f->fp) std::fclose(f->fp);
  // A replacement that was never committed leaves the old file untouched.
  if (f->replacing) HostRemoveFile(f->temp_path);
  delete f;
}

// A failed read also returns 0, so only FileError tells it from a stored zero; ReadInt and
// ReadFloat behave alike.
int ReadByte(File f) {
  std::uint8_t b = 0;
  return ReadExact(f, &b, 1) ? b : 0;
}

std::int32_t ReadInt(File f) {
  std::uint8_t b[4];
  if (!ReadExact(f, b, 4)) return 0;
  // Assembled in unsigned arithmetic, so the top byte can reach the sign bit without signed
  // overflow. Bytes 2A 01 00 00 give 42 + 256 = 298.
  std::uint32_t v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                    (std::uint32_t(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

float ReadFloat(File f) {
  std::uint32_t v = static_cast<std::uint32_t>(ReadInt(f));
  float out;
  // Copies the bit pattern rather than converting the number: 0x3F800000 becomes 1.0.
  std::memcpy(&out, &v, sizeof out);
  return out;
}

std::string ReadLine(File f) { return ReadLine(f, std::numeric_limits<std::size_t>::max()); }

std::string ReadLine(File f, std::size_t max_chars) {
  std::string line;
  if (!f || !f->fp || f->error || f->writing) return line;
  for (;;) {
    int c = std::fgetc(f->fp);
    // A zero byte ends a line just as a line feed does. A blank line and the end of the file both
    // return an empty string; FileEof tells them apart.
    if (c == EOF || c == 10 || c == 0) break;
    // Characters past the limit are read and dropped, so the next call starts on the next line:
    // "abcdef" with a limit of 4 returns "abcd".
    if (c == 13 || line.size() >= max_chars) continue;
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool FileError(File f) { return f && f->error; }

bool FileEof(File f) {
  if (!f || !f->fp || f->writing) return true;
  // Peeks one byte and puts it back, so the end is noticed before a read fails on it.
  int c = std::fgetc(f->fp);
  if (c == EOF) return true;
  std::ungetc(c, f->fp);
  return false;
}

void WriteByte(File f, int v) {
  // Keeps the low eight bits: 300 is stored as 44 and -1 as 255.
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

bool ChangeDir(const std::string& path) { return HostFiles().change_dir(HostPath(path)); }

std::string CurrentDir() { return HostFiles().current_dir(); }

std::vector<std::string> ListDirectory(const std::string& folder) {
  std::vector<std::string> names, listed;
  std::string host = HostPath(folder);
  if (!HostFiles().list_folder(host.empty() ? "." : host, listed)) return names;
  for (std::string& name : listed) {
    if (name != "." && name != "..") names.push_back(name);
  }
  // Folder listings come in no dependable order; sorting makes the result the same on each system.
  std::sort(names.begin(), names.end());
  return names;
}

// Asks the disk only; a name that exists just as an embedded block is reported as absent.
bool FileExists(const std::string& path) {
  return HostEntryKind(HostPath(path)) == HostEntry::kFile;
}

bool DirExists(const std::string& path) {
  return HostEntryKind(HostPath(path)) == HostEntry::kFolder;
}

bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  std::string why;
  return LoadFileBytes(path, out, std::numeric_limits<std::size_t>::max(), why);
}

// A file larger than max_bytes is known from the first byte past it, so no
// more than that is ever read, whatever size the file claims or grows to.
bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t max_bytes,
                   std::string& why) {
  out.clear();
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  // An embedded block wins over a disk file of the same name.
  if (FindEmbedded(path, &data, &size)) {
    if (size > max_bytes) {
      why = "larger than " + std::to_string(max_bytes) + " bytes";
      return false;
    }
    out.assign(data, data + size);
    return true;
  }
  HostError error;
  std::FILE* fp = HostFiles().open_regular(HostPath(path), error);
  if (!fp) {
    why = error;
    return false;
  }
  std::uint8_t buf[65536];
  bool too_large = false;
  for (;;) {
    std::size_t room = max_bytes - out.size();
    // Asks for one byte beyond the room left. With a limit of 10, the first read wants 11: getting
    // 11 means too large, while getting 10 leaves room 0 and a last one-byte read that finds the
    // end.
    std::size_t want = room < sizeof buf ? room + 1 : sizeof buf;
    std::size_t n = std::fread(buf, 1, want, fp);
    if (n == 0) break;
    if (n > room) {
      too_large = true;
      break;
    }
    out.insert(out.end(), buf, buf + n);
  }
  bool read_error = std::ferror(fp) != 0;
  std::fclose(fp);
  if (too_large || read_error) {
    // Drops what was read so far, so a caller never sees part of a file.
    out.clear();
    why = too_large ? "larger than " + std::to_string(max_bytes) + " bytes" : "a read failed";
    return false;
  }
  return true;
}

void ReportFailure(const std::string& text) {
  FailureRecord& record = Failures();
  if (record.named.count(text)) return;
  std::string line = text;
  // After 100 different texts, the next new one prints the closing line instead, and later ones
  // are silent.
  if (record.named.size() >= kMostFailures) {
    if (record.cut_off) return;
    record.cut_off = true;
    line = "further failures are not named";
  }
  record.named.insert(text);
  std::fprintf(stderr, "Frostwick: %s\n", line.c_str());
  HostFiles().log_line(line);
}

void KeepFailureLogIn(const std::string& folder) { HostFiles().keep_log_in(HostPath(folder)); }

void ForgetReportedFailures() {
  Failures() = FailureRecord{};
  HostFiles().keep_log_in("");
}

void RegisterEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size) {
  if (!data) return;
  // Registering a name again replaces its earlier block.
  Embedded()[HostPath(name)] = EmbeddedBlock{data, size};
}

// Either output pointer may be null, and both targets stay untouched when the name is unknown.
bool FindEmbedded(const std::string& name, const std::uint8_t** data, std::size_t* size) {
  auto it = Embedded().find(HostPath(name));
  if (it == Embedded().end()) return false;
  if (data) *data = it->second.data;
  if (size) *size = it->second.size;
  return true;
}

void ClearEmbedded() { Embedded().clear(); }
