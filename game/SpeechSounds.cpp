// The speech-sound list.
#include "game/SpeechSounds.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps a set of 16-bit sound ids in an unsorted vector that is searched from the front. Marking
// looks for the id first, so it occurs at most once and unmarking needs to erase one entry only.
// Ids are cut to their low 16 bits, so 65537 and 1 are the same entry.
std::vector<uint16_t>& speechList() {
  static std::vector<uint16_t> s;
  return s;
}

}  // namespace

void markSpeechSound(int32_t id) {
  auto& s = speechList();
  uint16_t key = static_cast<uint16_t>(id);
  if (std::find(s.begin(), s.end(), key) == s.end()) s.push_back(key);
}

void unmarkSpeechSound(int32_t id) {
  auto& s = speechList();
  auto it = std::find(s.begin(), s.end(), static_cast<uint16_t>(id));
  if (it != s.end()) s.erase(it);
}

bool isSpeechSound(int32_t id) {
  auto& s = speechList();
  return std::find(s.begin(), s.end(), static_cast<uint16_t>(id)) != s.end();
}

int32_t speechSoundCount() { return static_cast<int32_t>(speechList().size()); }

void clearSpeechSounds() { speechList().clear(); }
