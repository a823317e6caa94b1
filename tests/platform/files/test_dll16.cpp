// Resource-library files read as plain data: type matching, both table
// forms, damaged files of every kind, streams over one resource, the one open
// file, retained records and files served from the cache's memory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "files_test_util.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXNETable.h"
#include "tools/fixtures/RscWriter.h"
#include "host/headless/headless.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A plain-form library: named "WAVE", numbered "BITMAP" (2), a named type
// spelled "BITMAP", "CURSOR" (12), a numbered type 300 that has no name to
// ask for, and a named "DATA" type.
qvtools::RscWriter sampleLibrary() {
  qvtools::RscWriter w;
  w.add("WAVE", 5, bytesOf("wave five"))
      .add("WAVE", 6, patternBytes(5000))
      .add("BITMAP", 7, bytesOf("numbered bitmap"))
      .add("$BITMAP", 9, bytesOf("named bitmap"))
      .add("CURSOR", 3, bytesOf("cursor"))
      .add("#300", 1, bytesOf("unnamed"))
      .add("DATA", 1, patternBytes(300, 7));
  return w;
}

class DLL16 : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    std::filesystem::create_directories(dir / "RSC");
    rscDir = dir.path() + "\\RSC";
    write("Menu.RSC", sampleLibrary());
    VXSearchPath::setStrict(true);
  }
  void TearDown() override { resetFileLayer(); }
  void write(const std::string& name, const qvtools::RscWriter& w, const qvtools::RscDamage& d = {}) {
    ASSERT_TRUE(w.write(dir / ("RSC/" + name), d));
  }
  // Search path entries are listed at add time: add after writing.
  void addPath() { VXSearchPath::add(rscDir.c_str(), true); }
  std::string readAll(VXIStream& s) {
    std::string out;
    s.seek(0);
    while (int32_t n = s.fillBuffer()) out.append(reinterpret_cast<char*>(s.cursor), static_cast<size_t>(n));
    return out;
  }
  ScratchDir dir;
  std::string rscDir;
};

// Content names the file in other letter case and with "\" separators; the
// file on disk is "RSC/Menu.RSC".
TEST_F(DLL16, ContentNamesFindTheFileInAnyCase) {
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  host::mapDrive('D', dir.path());
  const char* names[] = {"RSC\\menu.rsc", "rsc\\MENU.RSC", "D:\\RSC\\menu.rsc", "d:\\rsc\\Menu.rsc"};
  for (const char* n : names) {
    EXPECT_TRUE(VXIStreamDLL16::lookup(5, "WAVE", n).found) << n;
    VXIStreamDLL16 s(5, "WAVE", n, 4);
    EXPECT_EQ(readAll(s).substr(0, 9), "wave five") << n;
  }
  addPath();  // and a bare name through the listed directory
  VXResSource::registerDLL16("menu.rsc", true);
  std::unique_ptr<VXIStream> r(VXResSource::openResource(5, "WAVE", -1));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(readAll(*r).substr(0, 9), "wave five");
  std::filesystem::current_path(before);
}

TEST_F(DLL16, TypeNamesMatchAsStored) {
  addPath();
  struct Case {
    int32_t id;
    const char* type;
    bool found;
    const char* startsWith;
  } cases[] = {
      {5, "WAVE", true, "wave five"},
      {5, "WAVEFORM", true, "wave five"},   // the stored name's four letters match
      {5, "WAV", false, nullptr},
      {5, "wave", false, nullptr},          // case-sensitive
      {7, "BITMAP", true, "numbered bitmap"},
      {9, "BITMAP", false, nullptr},        // never the named type spelled BITMAP
      {3, "CURSOR", true, "cursor"},
      {4, "CURSOR", false, nullptr},
      {0, "WAVE", false, nullptr},
  };
  for (const Case& c : cases) {
    VXNETable::Found f = VXIStreamDLL16::lookup(c.id, c.type, "menu.rsc");
    EXPECT_EQ(f.found, c.found) << c.type << " " << c.id;
    if (!c.startsWith) continue;
    VXIStreamDLL16 s(c.id, c.type, "MENU.rsc", -1);
    ASSERT_GT(s.fillBuffer(), 0);
    EXPECT_EQ(std::memcmp(s.cursor, c.startsWith, std::strlen(c.startsWith)), 0);
  }
}

TEST_F(DLL16, EnumerationListsNamedAndStandardTypes) {
  addPath();
  // Type 300 has no standard name and is skipped.
  EXPECT_EQ(VXIStreamDLL16::enumTypes("menu.rsc"),
            (std::vector<std::string>{"WAVE", "BITMAP", "BITMAP", "CURSOR", "DATA"}));
  EXPECT_EQ(VXIStreamDLL16::enumIds("menu.rsc", "WAVE"), (std::vector<uint16_t>{5, 6}));
  EXPECT_TRUE(VXIStreamDLL16::enumTypes("missing.rsc").empty());
}

TEST_F(DLL16, ShiftScalesOffsetsAndLengths) {
  qvtools::RscWriter w;
  w.add("CURSOR", 1, bytesOf("x"));
  std::vector<uint8_t> f = w.setShift(4).build();
  // The first entry follows the shift word and the 8-byte type record.
  const size_t entry = 0x80 + 2 + 8;
  f[entry] = 3;
  f[entry + 1] = 0;
  f[entry + 2] = 2;
  f[entry + 3] = 0;
  dir.write("RSC/shift.rsc", f);
  addPath();
  VXNETable::Found r = VXIStreamDLL16::lookup(1, "CURSOR", "shift.rsc");
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.offset, 48);
  EXPECT_EQ(r.size, 32);
}

TEST_F(DLL16, ZeroLengthResourceIsNotFound) {
  qvtools::RscWriter w = sampleLibrary();
  w.zeroLength("WAVE", 5);
  write("zero.rsc", w);
  addPath();
  EXPECT_FALSE(VXIStreamDLL16::lookup(5, "WAVE", "zero.rsc").found);
  EXPECT_TRUE(VXIStreamDLL16::lookup(6, "WAVE", "zero.rsc").found);
}

// Every kind of damage is refused or answers "not found"; nothing reads past
// the file (ASan watches).
TEST_F(DLL16, DamagedFilesAreRefusedCleanly) {
  struct Case {
    const char* name;
    qvtools::RscDamage damage;
    bool listsTypes;
    bool wave6Found;
  } cases[] = {
      {"reloc.rsc", {.relocation3F = true}, false, false},
      {"nomz.rsc", {.noMZ = true}, false, false},
      {"none.rsc", {.noNE = true}, false, false},
      {"negative.rsc", {.negativeTableLength = true}, false, false},
      {"count.rsc", {.countPastTable = true}, false, false},
      {"header.rsc", {.newHeaderPastEnd = true}, false, false},
      {"name.rsc", {.namePastTable = true}, false, false},
      {"shift.rsc", {.shift20 = true}, true, false},
      {"past.rsc", {.lengthPastEnd = true}, true, true},     // only the first resource is unusable
      {"cut.rsc", {.truncateData = true}, true, true},       // only the last resource is unusable
  };
  for (const Case& c : cases) write(c.name, sampleLibrary(), c.damage);
  dir.write("RSC/tiny.rsc", bytesOf("MZ"));
  dir.write("RSC/empty.rsc", std::vector<uint8_t>{});
  addPath();
  for (const Case& c : cases) {
    EXPECT_EQ(!VXIStreamDLL16::enumTypes(c.name).empty(), c.listsTypes) << c.name;
    EXPECT_EQ(VXIStreamDLL16::lookup(6, "WAVE", c.name).found, c.wave6Found) << c.name;
    VXIStreamDLL16 s(5, "WAVE", c.name, 0);
    if (!c.wave6Found) {
      EXPECT_EQ(s.size, 0) << c.name;
    }
    readAll(s);
  }
  // The same checks hold when the file is parsed in place in the cache's memory.
  for (const Case& c : cases) {
    VXIStreamDLL16::closeOpenFile();
    ASSERT_NE(VXFileCache::cache(c.name), nullptr) << c.name;
    EXPECT_EQ(!VXIStreamDLL16::enumTypes(c.name).empty(), c.listsTypes) << c.name;
    EXPECT_EQ(VXIStreamDLL16::lookup(6, "WAVE", c.name).found, c.wave6Found) << c.name;
    VXIStreamDLL16 s(6, "WAVE", c.name, 0);
    EXPECT_EQ(s.isCached(), true) << c.name;
    readAll(s);
    VXFileCache::release(c.name);
  }
  EXPECT_FALSE(VXIStreamDLL16::lookup(5, "WAVE", "past.rsc").found);
  EXPECT_FALSE(VXIStreamDLL16::lookup(1, "DATA", "cut.rsc").found);
  for (const char* n : {"tiny.rsc", "empty.rsc"}) {
    EXPECT_TRUE(VXIStreamDLL16::enumTypes(n).empty()) << n;
    EXPECT_FALSE(VXIStreamDLL16::lookup(5, "WAVE", n).found) << n;
  }
}

// A file that is missing or whose tables are damaged is told in one alert
// that names it and the reason, once per run however often it is asked for;
// a sound file tells nothing.
TEST_F(DLL16, FaultsAreToldOnceNamingTheFileAndTheReason) {
  struct Case {
    const char* name;
    qvtools::RscDamage damage;
    const char* text;
  } cases[] = {
      {"reloc.rsc", {.relocation3F = true},
       "The resource file \"reloc.rsc\" cannot be used: relocation-table offset below 0x40."},
      {"nomz.rsc", {.noMZ = true}, "The resource file \"nomz.rsc\" cannot be used: no \"MZ\" signature."},
      {"count.rsc", {.countPastTable = true},
       "The resource file \"count.rsc\" cannot be used: resource entries run past the end of the table."},
      {"header.rsc", {.newHeaderPastEnd = true},
       "The resource file \"header.rsc\" cannot be used: new header past the end of the file."},
      {"shift.rsc", {.shift20 = true}, "The resource file \"shift.rsc\" is damaged: alignment shift 20 above 15."},
      {"past.rsc", {.lengthPastEnd = true},
       "The resource file \"past.rsc\" is damaged: 1 of 7 resources run past the end of the file."},
      {"cut.rsc", {.truncateData = true},
       "The resource file \"cut.rsc\" is damaged: 1 of 7 resources run past the end of the file."},
  };
  for (const Case& c : cases) write(c.name, sampleLibrary(), c.damage);
  dir.write("RSC/tiny.rsc", bytesOf("MZ"));
  addPath();
  const auto& boxes = host::headless::boxes();
  // Every way in: enumeration, lookup, a stream, with the file closed in between.
  auto askTwice = [&](const char* name) {
    for (int round = 0; round < 2; ++round) {
      VXIStreamDLL16::enumTypes(name);
      VXIStreamDLL16::lookup(6, "WAVE", name);
      VXIStreamDLL16 s(5, "WAVE", name, 0);
      readAll(s);
      VXIStreamDLL16::closeOpenFile();
    }
  };
  auto texts = [&](size_t from) {
    std::vector<std::string> t;
    for (size_t i = from; i < boxes.size(); ++i) {
      std::string text = boxes[i].text;  // boxes wrap long texts at spaces
      for (char& ch : text)
        if (ch == '\n') ch = ' ';
      t.push_back(text);
    }
    return t;
  };
  for (const Case& c : cases) {
    size_t before = boxes.size();
    askTwice(c.name);
    EXPECT_EQ(texts(before), std::vector<std::string>{c.text}) << c.name;
  }
  struct Other {
    const char* name;
    std::vector<std::string> texts;
  } others[] = {
      {"tiny.rsc", {"The resource file \"tiny.rsc\" cannot be used: shorter than a file header."}},
      {"gone.rsc", {"The resource file \"gone.rsc\" was not found."}},
      {"MENU.rsc", {}},
  };
  for (const Other& o : others) {
    size_t before = boxes.size();
    askTwice(o.name);
    EXPECT_EQ(texts(before), o.texts) << o.name;
  }
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().flags & 0xF0u, 0x30u);  // a warning
  // From the cache's memory the faults are the same, and a new run tells again.
  VXIStreamDLL16::forgetToldFiles();
  ASSERT_NE(VXFileCache::cache("cut.rsc"), nullptr);
  size_t before = boxes.size();
  askTwice("cut.rsc");
  EXPECT_EQ(texts(before), std::vector<std::string>{cases[6].text});
  VXFileCache::release("cut.rsc");
}

// Without a terminator the walk ends at the end of the table.
TEST_F(DLL16, MissingTerminatorIsBoundedByTheTable) {
  qvtools::RscWriter w;
  w.add("CURSOR", 1, bytesOf("c1")).add("BITMAP", 2, bytesOf("b2"));
  write("open.rsc", w, {.noTerminator = true});
  addPath();
  EXPECT_EQ(VXIStreamDLL16::enumTypes("open.rsc"), (std::vector<std::string>{"CURSOR", "BITMAP"}));
  EXPECT_TRUE(VXIStreamDLL16::lookup(2, "BITMAP", "open.rsc").found);
}

TEST_F(DLL16, NameTableForm) {
  qvtools::RscWriter w;
  w.setNameTableForm(true)
      .add("WAVE", 5, bytesOf("wave five"))
      .addNamed("WAVE", "click", bytesOf("named"))
      .add("CURSOR", 2, bytesOf("cursor two"));
  write("names.rsc", w);
  addPath();
  EXPECT_EQ(VXIStreamDLL16::enumTypes("names.rsc"), (std::vector<std::string>{"WAVE", "CURSOR"}));
  EXPECT_EQ(VXIStreamDLL16::enumIds("names.rsc", "WAVE"), (std::vector<uint16_t>{5}));
  EXPECT_TRUE(VXIStreamDLL16::lookup(5, "WAVE", "names.rsc").found);
  EXPECT_FALSE(VXIStreamDLL16::lookup(5, "WAVEX", "names.rsc").found);  // exact names in this form
  EXPECT_TRUE(VXIStreamDLL16::lookup(2, "CURSOR", "names.rsc").found);
  VXIStreamDLL16 s(5, "WAVE", "names.rsc", -1);
  EXPECT_EQ(readAll(s).substr(0, 9), "wave five");
}

// Name-table records shorter than 7 bytes or without a NUL end the table.
TEST_F(DLL16, MalformedNameRecordsEndTheNameTable) {
  qvtools::RscWriter w;
  w.setNameTableForm(true).add("WAVE", 5, bytesOf("wave five"));
  const std::vector<uint8_t> good = w.build();
  VXNETable t;
  VXNETable::MemorySource src(good.data(), good.size());
  ASSERT_TRUE(t.load(src));
  ASSERT_EQ(t.names().size(), 1u);
  int32_t at = 0, size = 0;
  ASSERT_TRUE(t.entryRange(t.types()[0].entries[0], at, size));
  uint16_t recLen = static_cast<uint16_t>(good[at] | (good[at + 1] << 8));
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  } cases[] = {{"length 5", 0, 5}, {"length 0", 0, 0}, {"length past the table", 1, 0x7F},
               {"no NUL", static_cast<size_t>(recLen) - 1, 'X'}};
  for (const Case& c : cases) {
    std::vector<uint8_t> f = good;
    f[static_cast<size_t>(at) + c.offset] = c.value;
    VXNETable bad;
    VXNETable::MemorySource bs(f.data(), f.size());
    ASSERT_TRUE(bad.load(bs)) << c.what;
    EXPECT_TRUE(bad.names().empty()) << c.what;
    EXPECT_FALSE(bad.lookup(5, "WAVE").found) << c.what;
  }
}

// A named resource's id field is a name offset: it never answers a number.
TEST_F(DLL16, PlainLookupRequiresTheNumberBit) {
  qvtools::RscWriter w;
  w.addNamed("WAVE", "click", bytesOf("named"));
  std::vector<uint8_t> f = w.build();
  VXNETable t;
  VXNETable::MemorySource src(f.data(), f.size());
  ASSERT_TRUE(t.load(src));
  uint16_t nameOffset = t.types()[0].entries[0].id;
  ASSERT_EQ(nameOffset & 0x8000, 0);
  EXPECT_FALSE(t.lookup(nameOffset, "WAVE").found);
  EXPECT_TRUE(t.ids("WAVE").empty());
}

TEST_F(DLL16, WindowedStreamsShowOnlyTheResourceAndReadIndependently) {
  addPath();
  std::vector<uint8_t> six = patternBytes(5000);
  VXIStreamDLL16 a(6, "WAVE", "menu.rsc", 1024);
  EXPECT_EQ(a.size, 5008);  // rounded up to 16-byte units
  EXPECT_EQ(a.fillBuffer(), 1024);
  EXPECT_TRUE(VXIStreamDLL16::openFileName() == "menu.rsc");
  EXPECT_FALSE(VXIStreamDLL16::openFileHasHandle());  // taken over by the windowed stream
  VXIStreamDLL16 b(6, "WAVE", "menu.rsc", 1024);
  b.seek(4000);
  EXPECT_EQ(b.fillBuffer(), 1008);
  EXPECT_EQ(std::memcmp(b.cursor, six.data() + 4000, 1000), 0);
  EXPECT_EQ(a.fillBuffer(), 1024);
  EXPECT_EQ(std::memcmp(a.cursor, six.data() + 1024, 1024), 0);
  std::unique_ptr<VXIStream> c(a.clone());
  EXPECT_STREQ(c->className(), "VXIStreamDLL16");
  EXPECT_EQ(std::memcmp(c->cursor, a.cursor, 1024), 0);
}

TEST_F(DLL16, WholeCloneRestartsAtTheEnd) {
  addPath();
  VXIStreamDLL16 a(1, "DATA", "menu.rsc", -1);
  EXPECT_EQ(a.fillBuffer(), 304);
  EXPECT_EQ(a.fillBuffer(), 0);
  std::unique_ptr<VXIStream> c(a.clone());
  EXPECT_NE(c->buffer, a.buffer);
  EXPECT_EQ(c->position, 304);  // refilled from 0
  EXPECT_EQ(std::memcmp(c->cursor, patternBytes(300, 7).data(), 300), 0);
}

TEST_F(DLL16, InvalidArgumentsGiveEmptyStreams) {
  addPath();
  struct Case {
    int32_t id;
    const char* type;
    const char* file;
    int32_t window;
  } cases[] = {{0, "WAVE", "menu.rsc", 0}, {5, "", "menu.rsc", 0}, {5, nullptr, "menu.rsc", 0},
               {5, "WAVE", nullptr, 0}, {5, "WAVE", "menu.rsc", -7}, {5, "WAVE", "gone.rsc", 0}};
  for (const Case& c : cases) {
    VXIStreamDLL16 s(c.id, c.type, c.file, c.window);
    EXPECT_EQ(s.size, 0);
    EXPECT_EQ(s.fillBuffer(), 0);
  }
}

TEST_F(DLL16, RetainedFileKeepsItsTableAndHandle) {
  addPath();
  VXIStreamDLL16::retainFile("menu.rsc", true);
  VXIStreamDLL16::retainFile("MENU.RSC", false);
  EXPECT_TRUE(VXIStreamDLL16::isFileKnown("Menu.rsc"));
  EXPECT_TRUE(VXIStreamDLL16::openFileHasHandle());
  std::filesystem::remove(dir / "RSC/Menu.RSC");  // parsed and open already
  EXPECT_TRUE(VXIStreamDLL16::lookup(5, "WAVE", "menu.rsc").found);
  VXIStreamDLL16 s(5, "WAVE", "menu.rsc", -1);
  EXPECT_GT(s.fillBuffer(), 0);
  VXIStreamDLL16::releaseFile("menu.rsc");
  EXPECT_TRUE(VXIStreamDLL16::isFileKnown("menu.rsc"));
  VXIStreamDLL16::releaseFile("menu.rsc");
  EXPECT_FALSE(VXIStreamDLL16::isFileKnown("menu.rsc"));
  EXPECT_EQ(VXIStreamDLL16::openFileName(), "");
}

TEST_F(DLL16, FileInTheCacheIsParsedAndReadInPlace) {
  addPath();
  VXFileCache* r = VXFileCache::cache("menu.rsc");
  ASSERT_NE(r, nullptr);
  VXIStreamDLL16 s(6, "WAVE", "menu.rsc", 100);
  EXPECT_TRUE(s.isCached());
  EXPECT_EQ(s.buffer, r->bytes() + s.resourceOffset());
  s.seek(0);
  EXPECT_EQ(s.fillBuffer(), 5008);
  s.close();
  EXPECT_EQ(s.fillBuffer(), 5008);
}

// The open file parses the cache's memory in place; when the record goes,
// the open file must forget that memory before it is freed.
TEST_F(DLL16, DestroyedCacheRecordClosesTheOpenFileFirst) {
  addPath();
  ASSERT_NE(VXFileCache::cache("menu.rsc"), nullptr);
  EXPECT_TRUE(VXIStreamDLL16::lookup(5, "WAVE", "menu.rsc").found);
  EXPECT_EQ(VXIStreamDLL16::openFileName(), "menu.rsc");
  VXFileCache::release("menu.rsc");
  EXPECT_FALSE(VXFileCache::isCached("menu.rsc"));
  EXPECT_EQ(VXIStreamDLL16::openFileName(), "");
  EXPECT_TRUE(VXIStreamDLL16::lookup(5, "WAVE", "menu.rsc").found);  // from the disk again
}

// Libraries spelled out byte by byte, so that the reader is checked against
// the layout itself rather than against our writer.
//
// The two headers: "MZ" with its relocation table at 0x40 and the new header
// at 0x40; "NE" with the resource table at +0x40 (file offset 0x80) and the
// resident-name table right after it, so the table is `length` bytes long.
std::vector<uint8_t> withHeaders(uint8_t length, std::vector<uint8_t> tableAndData) {
  std::vector<uint8_t> f(0x80, 0);
  f[0x00] = 'M', f[0x01] = 'Z';
  f[0x18] = 0x40;
  f[0x3C] = 0x40;
  f[0x40] = 'N', f[0x41] = 'E';
  f[0x64] = 0x40;
  f[0x66] = static_cast<uint8_t>(0x40 + length);
  f.insert(f.end(), tableAndData.begin(), tableAndData.end());
  return f;
}

// Plain form, units of 16 bytes: CURSOR 3 at unit 12 (0xC0), and a named
// type "WAVE" with 5 at unit 13 (0xD0) and 6 over two units at 14 (0xE0).
const std::vector<uint8_t> kPlainLibrary = withHeaders(61, {
    0x04, 0x00,                                                        // alignment shift
    0x0C, 0x80, 0x01, 0x00, 0, 0, 0, 0,                                // type 12, one resource
    0x0C, 0x00, 0x01, 0x00, 0x30, 0x1C, 0x03, 0x80, 0, 0, 0, 0,        //   unit 12, 1 unit, id 3
    0x38, 0x00, 0x02, 0x00, 0, 0, 0, 0,                                // named type (name at +0x38), two
    0x0D, 0x00, 0x01, 0x00, 0x30, 0x1C, 0x05, 0x80, 0, 0, 0, 0,        //   unit 13, 1 unit, id 5
    0x0E, 0x00, 0x02, 0x00, 0x30, 0x1C, 0x06, 0x80, 0, 0, 0, 0,        //   unit 14, 2 units, id 6
    0x00, 0x00,                                                        // end of the types
    0x04, 'W', 'A', 'V', 'E',                                          // +0x38: the type's name
    0, 0, 0,                                                           // to 0xC0
    'c', 'u', 'r', 's', 'o', 'r', ' ', '3', 0, 0, 0, 0, 0, 0, 0, 0,    // 0xC0
    'w', 'a', 'v', 'e', ' ', '5', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xD0
    'w', 'a', 'v', 'e', ' ', '6', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0xE0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.'});

// Name-table form, units of one byte: the first type (15) holds the name
// table, whose one record gives type 0x8100 the name "WAVE" and resource 7 of
// it the name "CLICK"; resource 5 of that type is numbered.
const std::vector<uint8_t> kNameTableLibrary = withHeaders(56, {
    0x00, 0x00,                                                        // alignment shift
    0x0F, 0x80, 0x01, 0x00, 0, 0, 0, 0,                                // type 15: the name table
    0xB8, 0x00, 0x13, 0x00, 0x30, 0x1C, 0x01, 0x80, 0, 0, 0, 0,        //   0xB8, 19 bytes
    0x00, 0x81, 0x02, 0x00, 0, 0, 0, 0,                                // type 0x8100, two resources
    0xCB, 0x00, 0x04, 0x00, 0x30, 0x1C, 0x05, 0x80, 0, 0, 0, 0,        //   0xCB, 4 bytes, id 5
    0xCF, 0x00, 0x05, 0x00, 0x30, 0x1C, 0x07, 0x80, 0, 0, 0, 0,        //   0xCF, 5 bytes, id 7
    0x00, 0x00,                                                        // end of the types
    0x11, 0x00, 0x00, 0x81, 0x07, 0x80, 'W', 'A', 'V', 'E', 0,         // 0xB8: record of 17 bytes
    'C', 'L', 'I', 'C', 'K', 0,
    0x00, 0x00,                                                        // end of the name table
    'f', 'i', 'v', 'e',                                                // 0xCB
    'c', 'l', 'i', 'c', 'k'});                                         // 0xCF

TEST_F(DLL16, HandSpelledPlainLibrary) {
  VXNETable t;
  VXNETable::MemorySource src(kPlainLibrary.data(), kPlainLibrary.size());
  ASSERT_TRUE(t.load(src)) << t.error();
  EXPECT_FALSE(t.nameTableForm());
  EXPECT_EQ(t.shift(), 4);
  EXPECT_EQ(t.typeNames(), (std::vector<std::string>{"CURSOR", "WAVE"}));
  EXPECT_EQ(t.ids("WAVE"), (std::vector<uint16_t>{5, 6}));
  struct Case {
    int32_t id;
    const char* type;
    bool found;
    int32_t offset, size;
  } cases[] = {
      {3, "CURSOR", true, 0xC0, 16}, {5, "WAVE", true, 0xD0, 16},  {6, "WAVE", true, 0xE0, 32},
      {6, "WAVEDATA", true, 0xE0, 32}, {5, "WAV", false, 0, 0},   {5, "CURSOR", false, 0, 0},
  };
  for (const Case& c : cases) {
    VXNETable::Found f = t.lookup(c.id, c.type);
    EXPECT_EQ(f.found, c.found) << c.type << " " << c.id;
    EXPECT_EQ(f.offset, c.offset) << c.type << " " << c.id;
    EXPECT_EQ(f.size, c.size) << c.type << " " << c.id;
  }
  // A stream shows exactly the resource's units.
  dir.write("RSC/spelled.rsc", kPlainLibrary);
  addPath();
  VXIStreamDLL16 six(6, "WAVE", "spelled.rsc", -1);
  EXPECT_EQ(readAll(six), std::string("wave 6") + std::string(25, '\0') + ".");
  VXIStreamDLL16 three(3, "CURSOR", "spelled.rsc", 4);
  EXPECT_EQ(readAll(three), std::string("cursor 3") + std::string(8, '\0'));
}

TEST_F(DLL16, HandSpelledNameTableLibrary) {
  VXNETable t;
  VXNETable::MemorySource src(kNameTableLibrary.data(), kNameTableLibrary.size());
  ASSERT_TRUE(t.load(src)) << t.error();
  EXPECT_TRUE(t.nameTableForm());
  EXPECT_EQ(t.typeNames(), (std::vector<std::string>{"WAVE"}));  // the name table's own type has no name
  EXPECT_EQ(t.ids("WAVE"), (std::vector<uint16_t>{5}));          // 7 is a named resource
  VXNETable::Found five = t.lookup(5, "WAVE");
  EXPECT_TRUE(five.found);
  EXPECT_EQ(five.offset, 0xCB);
  EXPECT_EQ(five.size, 4);
  VXNETable::Found seven = t.lookup(7, "WAVE");
  EXPECT_TRUE(seven.found);
  EXPECT_EQ(seven.offset, 0xCF);
  EXPECT_FALSE(t.lookup(5, "WAVEX").found);  // names match exactly in this form
  dir.write("RSC/names.rsc", kNameTableLibrary);
  addPath();
  VXIStreamDLL16 s(7, "WAVE", "names.rsc", -1);
  EXPECT_EQ(readAll(s), "click");
}

// A type of many resources added in a shuffled order, with one id given
// twice: each id finds its own bytes, the twin the first of the two in the
// table; ids that are not there, or above 0x7FFF, find nothing.
TEST_F(DLL16, LookupAmongManyIdsFindsEachAndTheFirstOfTwins) {
  qvtools::RscWriter w;
  for (int k = 0; k < 300; ++k) {
    const int id = (k * 97) % 300 + 1;
    w.add("WAVE", static_cast<uint16_t>(id), bytesOf("wave " + std::to_string(id)));
  }
  w.add("WAVE", 42, bytesOf("the other 42"));
  w.add("DATA", 42, bytesOf("data 42"));
  std::vector<uint8_t> f = w.build();
  VXNETable t;
  VXNETable::MemorySource src(f.data(), f.size());
  ASSERT_TRUE(t.load(src));
  auto textAt = [&](const VXNETable::Found& found, size_t n) {
    return std::string(reinterpret_cast<const char*>(f.data()) + found.offset, n);
  };
  for (int id = 1; id <= 300; ++id) {
    const std::string want = "wave " + std::to_string(id);
    VXNETable::Found found = t.lookup(id, "WAVE");
    ASSERT_TRUE(found.found) << id;
    EXPECT_EQ(textAt(found, want.size()), want);
  }
  EXPECT_EQ(textAt(t.lookup(42, "DATA"), 7), "data 42");
  for (int32_t id : {0, 301, 0x8000 | 5}) EXPECT_FALSE(t.lookup(id, "WAVE").found) << id;
}

}  // namespace
