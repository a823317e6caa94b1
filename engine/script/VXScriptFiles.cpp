// Script file sets: in memory, and through the file search path.
#include "engine/script/VXScriptFiles.h"

#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamFile.h"

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// "Dir\Start.TXT" becomes "dir/start.txt"; add, remove and read must all go through here, or a
// stored name would not be found again. Adding an equivalent name replaces the earlier bytes.
std::string VXScriptMemoryFiles::key(std::string_view name) {
  std::string k;
  k.reserve(name.size());
  for (char c : name) k.push_back(c == '\\' ? '/' : fold(c));
  return k;
}

void VXScriptMemoryFiles::add(std::string_view name, std::string bytes) { files_[key(name)] = std::move(bytes); }

void VXScriptMemoryFiles::remove(std::string_view name) { files_.erase(key(name)); }

bool VXScriptMemoryFiles::read(const std::string& name, std::string& bytes) {
  auto it = files_.find(key(name));
  if (it == files_.end()) return false;
  bytes = it->second;
  return true;
}

bool VXScriptSearchFiles::read(const std::string& name, std::string& bytes) {
  // A missing file has to be caught here, because vxReadWholeStream returns true for any non-null
  // stream, even one that yields no bytes.
  if (!VXIStreamFile::locate(name.c_str()).found) return false;
  VXIStreamFile stream(name.c_str(), -1);
  return vxReadWholeStream(&stream, bytes);
}

VXScriptFiles& vxScriptSearchFiles() {
  static VXScriptSearchFiles files;
  return files;
}

bool scriptFileName(std::string_view name, std::string& out) {
  out.clear();
  if (name.empty()) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters: where char is signed, bytes from 0x80 up would be negative and
    // be refused as control bytes.
    if (u < 0x20 || u == 0x7F || c == ':') return false;
    out.push_back(c == '\\' ? '/' : c);
  }
  // Tested on the converted text, so a leading "\" is refused too. After a refusal `out` may hold
  // part of the name; use it only on true.
  if (out.front() == '/') return false;
  // No component may climb out of the search directories.
  size_t start = 0;
  // Whole components are compared: "a/.." fails at start 2, while "a..b" passes. An end at the
  // text's size puts start one past it, which ends the loop.
  while (start <= out.size()) {
    size_t end = out.find('/', start);
    if (end == std::string::npos) end = out.size();
    if (out.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  if (out.back() == '/') return false;
  return true;
}

bool vxReadWholeStream(VXIStream* stream, std::string& bytes) {
  bytes.clear();
  if (!stream) return false;
  stream->seek(0);
  for (;;) {
    int32_t n = stream->fillBuffer();
    if (n <= 0 || !stream->cursor) break;
    bytes.append(reinterpret_cast<const char*>(stream->cursor), static_cast<size_t>(n));
    // A whole stream has delivered everything in one fill, so a second pass is not wanted.
    if (stream->whole) break;
  }
  return true;
}
