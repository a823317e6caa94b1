// FontCache: one shared font object per distinct font (a bitmap font
// resource, a TrueType family at a style and size, or a font handed in),
// counted by its users and deleted when the last one releases it; and the
// font substitutions that make a request for one font yield another.
#pragma once

#include <cstdint>
#include <string>

class VXFont;
class VXIStream;

class FontCache {
 public:
  using FontLoader = VXIStream* (*)(int32_t id);   // the "NFNT" resource, or null

  // The cache takes a font it does not hold yet (one user).
  static VXFont* acquireByHandle(VXFont* font);
  // Substitutions are followed in chains; a chain that comes back to a font
  // it already passed stops there and yields the system font. A missing
  // resource or family, or a damaged bitmap font, yields a system font too.
  static VXFont* acquireById(int32_t id);
  static VXFont* acquireByName(const char* name, int32_t style, int32_t size);
  // One user fewer; the last one deletes the font. Unknown fonts stay alone.
  static void release(VXFont* font);

  // One substitution per source: a new one for the same source replaces it.
  static void addSubstitution(int32_t fromId, int32_t toId);
  static void addSubstitution(int32_t fromId, const char* toName, int32_t toStyle, int32_t toSize);
  static void addSubstitution(const char* fromName, int32_t fromStyle, int32_t fromSize, int32_t toId);
  static void addSubstitution(const char* fromName, int32_t fromStyle, int32_t fromSize, const char* toName,
                              int32_t toStyle, int32_t toSize);

  static void setFontLoader(FontLoader loader);
  static FontLoader fontLoader();
  // Every font and substitution freed, whatever its users.
  static void shutdown();

  static int32_t entryCount();
  static int32_t usersOf(const VXFont* font);   // 0 when not cached
  static int32_t substitutionCount();
};
