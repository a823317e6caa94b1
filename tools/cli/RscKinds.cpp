// The kinds rscpack checks, one row per resource type, each tried with the
// reader the engine itself uses for it.
#include "tools/cli/RscKinds.h"

#include <cstring>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXPaletteCache.h"
#include "host/host.h"
#include "host/movie.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/input/VXCursorImage.h"
#include "platform/sound/VXWaveHeader.h"

namespace qvtools {

namespace {

using Check = bool (*)(std::vector<uint8_t>& bytes, std::string& why);

// The length goes in twice because the buffer holds the whole file. A known form with no sample
// data is refused as well.
bool wave(std::vector<uint8_t>& b, std::string& why) {
  VXWaveHeader h = vxParseWaveHeader(b.data(), b.size(), static_cast<int64_t>(b.size()));
  if (h.form != VXWaveForm::Unknown && h.dataSize > 0) return true;
  // h.error may be null, which a std::string cannot be built from, hence the fallback text.
  why = h.error ? h.error : "not a sound";
  return false;
}

bool animation(std::vector<uint8_t>& b, std::string& why) {
  VXAseqInfo info;
  VXAseqStatus s = vxReadAseq(b.data(), b.size(), info);
  if (s) return true;
  why = s.error;
  return false;
}

// The length is the whole test, since any 1536 bytes (256 * 6) can be read as colours.
bool palette(std::vector<uint8_t>& b, std::string& why) {
  if (b.size() == kPaletteDataSize) return true;
  why = "a palette is 256 colours of 6 bytes (1536 bytes), not " + std::to_string(b.size());
  return false;
}

bool font(std::vector<uint8_t>& b, std::string& why) {
  VXNFNTFont f(b.data(), b.size());
  if (!f.isEmpty()) return true;
  why = f.error().empty() ? "not a bitmap font" : f.error();
  return false;
}

bool cursor(std::vector<uint8_t>& b, std::string& why) {
  VXCursorImageResult r = vxReadCursorImage(b.data(), b.size());
  if (r.ok) return true;
  why = r.error.empty() ? "not a cursor" : r.error;
  return false;
}

bool movie(std::vector<uint8_t>& b, std::string& why) {
  // A static local is initialised once, so the headless host starts at the first movie checked and
  // not at all in a run without movies.
  static const bool started = host::init(host::BackendKind::Headless);
  (void)started;
  // Opened just to see whether it can be; the handle is closed at once so that checking many
  // movies holds none open.
  host::Movie* m = host::movieOpenMemory(b.data(), b.size(), false);
  if (m) {
    host::movieClose(m);
    return true;
  }
  why = "not a movie the decoder can open";
  return false;
}

// The type is stored without padding blanks, because it is compared with a trimmed name.
struct Kind {
  const char* type;
  const char* what;
  Check check;
};

const Kind kKinds[] = {
    {"WAVE", "a sound", wave},         {"ASEQ", "an animation", animation}, {"RRGB", "a palette", palette},
    {"NFNT", "a bitmap font", font},   {"CURSOR", "a cursor", cursor},      {"SMK", "a movie", movie},
};

// Resource types are four characters padded with blanks ("SMK ").
std::string trimmed(const std::string& s) {
  // "SMK " has its last non-blank at 2 and gives "SMK"; a name of blanks alone gives an empty
  // string.
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

// The bytes come by value because the checks take them by non-const reference; whatever a reader
// does to them, the caller's copy is unchanged.
bool rscCheckKind(const std::string& type, std::vector<uint8_t> bytes, std::string& why) {
  const std::string t = trimmed(type);
  for (const Kind& k : kKinds) {
    if (t != k.type) continue;
    std::string fault;
    if (k.check(bytes, fault)) return true;
    // A palette of 1000 bytes gives "not a palette (a palette is 256 colours of 6 bytes (1536
    // bytes), not 1000)".
    why = std::string("not ") + k.what + " (" + fault + ")";
    return false;
  }
  // Types outside the table pass unchecked. The comparison is case-sensitive, so "wave" ends here
  // too.
  return true;
}

}  // namespace qvtools
