// The font cache and its substitutions.
#include "game/FontCache.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/font/VXFont.h"
#include "platform/files/VXIStream.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/font/VXTTFont.h"

namespace {

// A bitmap font resource id, or a TrueType family name with style and size.
struct FontKey {
  bool byName = false;
  uint16_t id = 0;
  std::string name;
  int32_t style = 0, size = 0;
  // Only the fields of the key's own sort count: two id keys match on id alone, two name keys on
  // name, style and size, and an id key never equals a name key.
  bool operator==(const FontKey& o) const {
    return byName == o.byName && (byName ? name == o.name && style == o.style && size == o.size : id == o.id);
  }
};

// Ids are cut to 16 bits, so 69537 (65536 + 4001) names the same font as 4001.
FontKey idKey(int32_t id) {
  FontKey k;
  k.id = static_cast<uint16_t>(id);
  return k;
}

FontKey nameKey(const char* name, int32_t style, int32_t size) {
  FontKey k;
  k.byName = true;
  k.name = name ? name : "";
  k.style = style;
  k.size = size;
  return k;
}

// The kind is part of the lookup because fonts handed in carry a default key, which equals the key
// of id 0. Without it a request for id 0 could be given such a font.
enum EntryKind : int32_t { kByHandle = 0, kById = 1, kByName = 2 };

struct Entry {
  EntryKind kind = kByHandle;
  std::unique_ptr<VXFont> font;
  FontKey key;
  // A new entry already counts the caller that caused it, so addEntry needs no extra increment.
  int32_t users = 1;
};

struct Substitution {
  FontKey from, to;
};

struct CacheState {
  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<Substitution> substitutions;
  FontCache::FontLoader loader = nullptr;
};

CacheState& cache() {
  static CacheState c;
  return c;
}

Entry* entryFor(EntryKind kind, const FontKey& key) {
  for (auto& e : cache().entries)
    if (e->kind == kind && e->key == key) return e.get();
  return nullptr;
}

// Takes ownership of font. The returned pointer stays valid when the vector grows, since the font
// lives on the heap and only the owning pointers move.
VXFont* addEntry(EntryKind kind, VXFont* font, const FontKey& key) {
  auto e = std::make_unique<Entry>();
  e->kind = kind;
  e->font.reset(font);
  e->key = key;
  cache().entries.push_back(std::move(e));
  return font;
}

// Each call makes a new object with its own entry and one user. Nothing is stored under the key
// that failed, so the next request for that key tries to load it again.
VXFont* systemFont() { return FontCache::acquireByHandle(new VXSysFont); }

VXFont* loadById(const FontKey& key) {
  if (Entry* e = entryFor(kById, key)) {
    ++e->users;
    return e->font.get();
  }
  // The loader hands the stream over, and it is deleted as soon as the font is built, so the font
  // must not need it later.
  VXIStream* stream = cache().loader ? cache().loader(key.id) : nullptr;
  if (!stream) return systemFont();
  auto* font = new VXNFNTFont(stream);
  delete stream;
  if (font->isEmpty()) {  // damaged data would draw nothing at all
    delete font;
    return systemFont();
  }
  return addEntry(kById, font, key);
}

VXFont* loadByName(const FontKey& key) {
  if (Entry* e = entryFor(kByName, key)) {
    ++e->users;
    return e->font.get();
  }
  if (!VXTTFont::familyExists(key.name.c_str())) return systemFont();
  auto* font = new VXTTFont(key.name.c_str());
  font->setStyle(key.style);
  font->setSize(key.size);
  return addEntry(kByName, font, key);
}

// Follows substitutions until a key has none, then loads that key. With 1 to 2 and 2 to 1, a
// request for 1 visits 1 and 2, meets 1 again and gets the system font. The result is cached under
// the last key, so a request redirected to 2 shares its entry with direct requests for 2.
VXFont* acquire(const FontKey& key, std::vector<FontKey>& visited) {
  if (std::find(visited.begin(), visited.end(), key) != visited.end()) return systemFont();
  visited.push_back(key);
  for (const Substitution& s : cache().substitutions)
    if (s.from == key) return acquire(s.to, visited);
  return key.byName ? loadByName(key) : loadById(key);
}

// Removing the old rule first keeps at most one per source, which acquire relies on by taking the
// first match. Fonts already handed out are not changed.
void substitute(const FontKey& from, const FontKey& to) {
  auto& subs = cache().substitutions;
  subs.erase(std::remove_if(subs.begin(), subs.end(), [&](const Substitution& s) { return s.from == from; }),
             subs.end());
  subs.push_back({from, to});
}

}  // namespace

// The search compares pointers whatever the entry's kind, so handing in a font obtained by id or
// name adds a user to that entry instead of a second owner.
VXFont* FontCache::acquireByHandle(VXFont* font) {
  if (!font) return nullptr;
  for (auto& e : cache().entries)
    if (e->font.get() == font) {
      ++e->users;
      return font;
    }
  return addEntry(kByHandle, font, FontKey{});
}

VXFont* FontCache::acquireById(int32_t id) {
  std::vector<FontKey> visited;
  return acquire(idKey(id), visited);
}

VXFont* FontCache::acquireByName(const char* name, int32_t style, int32_t size) {
  std::vector<FontKey> visited;
  return acquire(nameKey(name, style, size), visited);
}

void FontCache::release(VXFont* font) {
  auto& entries = cache().entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)->font.get() != font) continue;
    // Erasing invalidates the iterator, so the function must return right after it.
    if (--(*it)->users <= 0) entries.erase(it);
    return;
  }
}

void FontCache::addSubstitution(int32_t fromId, int32_t toId) { substitute(idKey(fromId), idKey(toId)); }

void FontCache::addSubstitution(int32_t fromId, const char* toName, int32_t toStyle, int32_t toSize) {
  substitute(idKey(fromId), nameKey(toName, toStyle, toSize));
}

void FontCache::addSubstitution(const char* fromName, int32_t fromStyle, int32_t fromSize, int32_t toId) {
  substitute(nameKey(fromName, fromStyle, fromSize), idKey(toId));
}

void FontCache::addSubstitution(const char* fromName, int32_t fromStyle, int32_t fromSize, const char* toName,
                                int32_t toStyle, int32_t toSize) {
  substitute(nameKey(fromName, fromStyle, fromSize), nameKey(toName, toStyle, toSize));
}

void FontCache::setFontLoader(FontLoader loader) { cache().loader = loader; }
FontCache::FontLoader FontCache::fontLoader() { return cache().loader; }

// The loader stays set, so later requests can fill the cache again. Font pointers still held
// elsewhere dangle from here on.
void FontCache::shutdown() {
  cache().entries.clear();
  cache().substitutions.clear();
}

int32_t FontCache::entryCount() { return static_cast<int32_t>(cache().entries.size()); }

int32_t FontCache::usersOf(const VXFont* font) {
  for (auto& e : cache().entries)
    if (e->font.get() == font) return e->users;
  return 0;
}

int32_t FontCache::substitutionCount() { return static_cast<int32_t>(cache().substitutions.size()); }
