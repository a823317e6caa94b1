// demo_build: makes the demo content from its sources in demo/.
//   demo_build SOURCE_DIR OUT_DIR [--startup FILE] [--preview DIR]
// Writes OUT_DIR/RSC/demo.rsc (pictures, the gull, the buttons and the
// cursors as "ASEQ", the morning and dusk palettes "RRGB", the chime and
// the breeze "WAVE", two "NFNT" fonts), OUT_DIR/RSC/scenery.rsc (the
// windmill "ASEQ", which the first script caches in the background),
// OUT_DIR/RSC/meadow.rsc
// (the intro burst and the predator and prey scene's pictures),
// OUT_DIR/RSC/resource.map (checked against what was written),
// OUT_DIR/scripts/*.mps (line ends made CR), the dataset texts
// OUT_DIR/scripts/*.txt as they are, and OUT_DIR/KESTRL.INI.
// --startup puts FILE in place of scripts/Startup.mps (the smoke test's
// content); --preview writes PPM pictures of the content into DIR.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fixtures/AseqBuilder.h"
#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoCharacter.h"
#include "tools/demo/DemoDevice.h"
#include "tools/demo/DemoBackpack.h"
#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoImage.h"
#include "tools/demo/DemoIntro.h"
#include "tools/demo/DemoSim.h"
#include "tools/demo/DemoMap.h"
#include "tools/demo/DemoPuzzle.h"
#include "tools/demo/DemoMotion.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"

namespace fs = std::filesystem;
using namespace qvtools::demo;

namespace {

// Resource ids; resource.map and the scripts name the same numbers.
constexpr uint16_t kPicture = 4001, kPlainPicture = 4011, kGull = 4002, kChimeButton = 4003, kQuitButton = 4004;
constexpr uint16_t kPalette = 4001, kDuskPalette = 4002, kChime = 4001, kBreeze = 4002;
constexpr uint16_t kSmallFont = 4001, kLargeFont = 4002;
constexpr uint16_t kWindmill = 4101;
constexpr uint16_t kIntro = 4201;
constexpr int32_t kButtonTop = 438, kChimeLeft = 192, kQuitLeft = 348;
constexpr uint8_t kPictureKey = 0, kSpriteKey = 10;  // indices the cels never use

struct Options {
  fs::path source, out, startup, preview;
};

bool fail(const std::string& what) {
  std::fprintf(stderr, "demo_build: %s\n", what.c_str());
  return false;
}

bool readText(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return fail("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  return out ? true : fail("cannot write " + p.string());
}

// A still picture, its indices made beforehand: paused on its one frame from the start.
std::vector<uint8_t> picture(const Image& img, const std::vector<uint8_t>& indices, uint8_t key) {
  qvtools::AseqSpec s;
  s.key = key;
  s.sequences.push_back({{0, 0, -4, 0}, {0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}});
  qvtools::AseqCel cel;
  cel.width = img.width(), cel.height = img.height();
  cel.pixels = indices;
  s.cels.push_back(cel);
  return qvtools::buildAseq(s);
}

std::vector<uint8_t> gull() {
  std::vector<qvtools::AseqFrame> frames;
  for (const FlightFrame& f : gullFlight()) frames.push_back({f.x, f.y, f.cel, 0});
  frames.insert(frames.end(), {{0, 0, -2, 0}, {0, 0, -1, 0}});
  return sequenceAseq(gullCels(), frames, 0, 0, 10, kSpriteKey);
}

std::vector<uint8_t> button(const BitmapFont& font, const std::string& label, int32_t x) {
  return heldAseq(buttonLooks(font, label), {-1}, x, kButtonTop, 20, kSpriteKey);
}

// A cursor's picture loops on its one frame (a cursor's animation is started).
std::vector<uint8_t> cursor(const CursorArt& art) {
  return sequenceAseq({art.image}, {{0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}}, 0, 0, 0, kSpriteKey);
}

struct Library {
  qvtools::RscWriter rsc;
  std::set<std::pair<std::string, uint16_t>> written;
  void add(const std::string& type, uint16_t id, const std::vector<uint8_t>& data) {
    rsc.add(type, id, data);
    written.insert({type, id});
  }
  void add(const std::vector<DemoResource>& all) {
    for (const DemoResource& r : all) add(r.type, r.id, r.bytes);
  }
};

// The resource files by name, as resource.map names them.
struct Content {
  std::map<std::string, Library> files;
  Library& demo() { return files["demo.rsc"]; }
  Library& scenery() { return files["scenery.rsc"]; }
};

bool loadFonts(const Options& o, BitmapFont& small, BitmapFont& large, BitmapFont& title) {
  std::string text, error;
  if (!readText(o.source / "font.txt", text)) return false;
  if (!parseFont(text, small, error)) return fail("font.txt: " + error);
  large = scale2x(small);
  title = scale2x(large);
  return true;
}

void preview(const Options& o, const char* name, const Image& img, const std::vector<uint8_t>& indices,
             const Palette& pal, uint8_t key) {
  if (o.preview.empty()) return;
  fs::create_directories(o.preview);
  writePreview((o.preview / name).string(), img.width(), img.height(), indices, pal, key);
}

void preview(const Options& o, const char* name, const Image& img, const Palette& pal, uint8_t key) {
  preview(o, name, img, toIndices(img, pal, 0, key), pal, key);
}

// A strip of several pictures side by side, for previews.
Image strip(const std::vector<Image>& parts) {
  int32_t w = 0, h = 0;
  for (const Image& p : parts) w += p.width() + 4, h = std::max(h, p.height());
  Image out(w, h);
  int32_t x = 0;
  for (const Image& p : parts) out.draw(p, x, 0), x += p.width() + 4;
  return out;
}

// The windmill: a still picture at its place on the canvas.
std::vector<uint8_t> windmillPicture(const Image& mill) {
  return sequenceAseq({mill}, {{0, 0, -4, 0}, {kWindmillLeft, kWindmillTop, 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}}, 0,
                      0, 5, kSpriteKey);
}

bool buildResources(const Options& o, Content& content) {
  Library& c = content.demo();
  BitmapFont small, large, title;
  if (!loadFonts(o, small, large, title)) return false;
  const Image scene = landscape(title, large);
  const Palette fitted = fittedPalette(scene), plain = systemPalette();
  const std::vector<uint8_t> rich = toIndices(scene, fitted, 6, kPictureKey);
  const std::vector<uint8_t> poor = toIndicesDiffused(scene, plain, kSpriteKey);
  c.add("ASEQ", kPicture, picture(scene, rich, kPictureKey));
  c.add("ASEQ", kPlainPicture, picture(scene, poor, kSpriteKey));
  c.add("RRGB", kPalette, paletteBytes(fitted));
  c.add("RRGB", kDuskPalette, paletteBytes(duskPalette(fitted)));
  c.add("ASEQ", kGull, gull());
  c.add("ASEQ", kChimeButton, button(large, "Chime", kChimeLeft));
  c.add("ASEQ", kQuitButton, button(large, "Quit", kQuitLeft));
  std::string text, error;
  std::vector<CursorArt> cursors;
  if (!readText(o.source / "cursors.txt", text)) return false;
  if (!cursorArt(text, cursors, error)) return fail("cursors.txt: " + error);
  std::vector<Image> cursorImages;
  for (const CursorArt& a : cursors) c.add("ASEQ", a.id, cursor(a)), cursorImages.push_back(a.image);
  for (uint16_t id = 4061; id <= 4076; ++id)
    if (!c.written.count({"ASEQ", id})) return fail("cursor " + std::to_string(id) + " is not drawn");
  c.add("WAVE", kChime, qvtools::buildRiffWave(qvtools::RiffSpec(22050, chimeSamples(22050))));
  c.add("WAVE", kBreeze, qvtools::buildRiffWave(qvtools::RiffSpec(22050, breezeSamples(22050))));
  const Image mill = windmill();
  content.scenery().add("ASEQ", kWindmill, windmillPicture(mill));
  content.files["puzzle.rsc"].add(puzzleResources(large));
  c.add(backpackResources(small, large));
  c.add("NFNT", kSmallFont, qvtools::writeNfnt(toNfnt(small)));
  c.add("NFNT", kLargeFont, qvtools::writeNfnt(toNfnt(large)));
  content.files["map.rsc"].add(mapResources(small, large));
  c.add(motionAnimations(kSpriteKey));
  c.add(characterParts());
  content.files["device.rsc"].add(deviceArt(large));
  preview(o, "picture.ppm", scene, rich, fitted, kPictureKey);
  preview(o, "picture-plain.ppm", scene, poor, plain, kSpriteKey);
  preview(o, "picture-dusk.ppm", scene, rich, duskPalette(fitted), kPictureKey);
  preview(o, "gull.ppm", strip(gullCels()), plain, kSpriteKey);
  std::vector<Image> looks = buttonLooks(large, "Chime");
  for (const Image& q : buttonLooks(large, "Quit")) looks.push_back(q);
  preview(o, "buttons.ppm", strip(looks), plain, kSpriteKey);
  preview(o, "cursors.ppm", strip(cursorImages), plain, kSpriteKey);
  preview(o, "windmill.ppm", mill, plain, kSpriteKey);
  Library& meadow = content.files["meadow.rsc"];
  meadow.add("ASEQ", kIntro, introAnimation(kSpriteKey)), preview(o, "intro.ppm", strip(introCels()), plain, kSpriteKey);
  for (const SimPart& p : simulatorParts(small, large, kSpriteKey))
    meadow.add("ASEQ", p.id, p.aseq), preview(o, p.previewName.c_str(), strip(p.cels), plain, kSpriteKey);
  return true;
}

// resource.map: a count line, then per file a name line, "TYPE id" lines
// and an ENDFILE line. Every file has one block, which lists exactly what
// the file holds; the count is the largest number of entries of a block.
bool checkMap(const std::string& map, const Content& c) {
  std::istringstream in(map);
  std::string line, name;
  std::map<std::string, std::set<std::pair<std::string, uint16_t>>> listed;
  std::getline(in, line);
  const unsigned long count = std::strtoul(line.c_str(), nullptr, 10);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) return fail("resource.map: blank line");
    if (line.find("ENDFILE") != std::string::npos) {
      name.clear();
      continue;
    }
    const size_t at = line.find_first_not_of(" \t");
    if (name.empty()) {
      name = line.substr(at);
      if (!c.files.count(name)) return fail("resource.map names " + name + ", which the demo does not have");
      if (listed.count(name)) return fail("resource.map lists " + name + " twice");
      listed[name];
      continue;
    }
    char* end = nullptr;
    const unsigned long id = line.size() - at < 5 ? 0 : std::strtoul(line.c_str() + at + 4, &end, 10);
    if (id == 0 || id > 0xFFFF || *end != '\0') return fail("resource.map: bad entry " + line);
    listed[name].insert({line.substr(at, 4), static_cast<uint16_t>(id)});
  }
  size_t most = 0;
  for (const auto& [file, library] : c.files) {
    if (!listed.count(file)) return fail("resource.map has no block for " + file);
    const auto& entries = listed[file];
    most = std::max(most, entries.size());
    for (const auto& e : library.written)
      if (!entries.count(e)) return fail("resource.map does not list " + e.first + " " + std::to_string(e.second) + " of " + file);
    for (const auto& e : entries)
      if (!library.written.count(e))
        return fail("resource.map lists " + e.first + " " + std::to_string(e.second) + ", which " + file + " lacks");
  }
  if (count != most) return fail("resource.map: the count line should be " + std::to_string(most));
  return true;
}

// Scripts end their lines with CR alone, whatever an editor made of them;
// the dataset texts beside them (".txt") are copied as they are.
std::string withCrLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? '\r' : text[i];
  }
  return out;
}

bool copyScripts(const Options& o) {
  fs::create_directories(o.out / "scripts");
  for (const fs::directory_entry& e : fs::directory_iterator(o.source / "scripts")) {
    const bool script = e.path().extension() == ".mps";
    if (!script && e.path().extension() != ".txt") continue;
    const bool replaced = !o.startup.empty() && e.path().filename() == "Startup.mps";
    std::string text;
    if (!readText(replaced ? o.startup : e.path(), text)) return false;
    if (!writeBytes(o.out / "scripts" / e.path().filename(), script ? withCrLines(text) : text)) return false;
  }
  return true;
}

bool parseArgs(int argc, char** argv, Options& o) {
  if (argc < 3) return fail("usage: demo_build SOURCE_DIR OUT_DIR [--startup FILE] [--preview DIR]");
  o.source = argv[1], o.out = argv[2];
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--startup") o.startup = argv[i + 1];
    else if (flag == "--preview") o.preview = argv[i + 1];
    else return fail("unknown option " + flag);
  }
  return true;
}

bool run(const Options& o) {
  Content c;
  if (!buildResources(o, c)) return false;
  std::string map, ini;
  if (!readText(o.source / "resource.map", map) || !checkMap(map, c)) return false;
  if (!readText(o.source / "KESTRL.INI", ini)) return false;
  std::error_code ec;
  fs::create_directories(o.out / "RSC", ec);
  if (ec) return fail("cannot make " + (o.out / "RSC").string());
  for (const auto& [file, library] : c.files)
    if (!library.rsc.write((o.out / "RSC" / file).string())) return fail("cannot write " + file);
  return writeBytes(o.out / "RSC" / "resource.map", map) && writeBytes(o.out / "KESTRL.INI", ini) && copyScripts(o);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  return parseArgs(argc, argv, o) && run(o) ? 0 : 1;
}
