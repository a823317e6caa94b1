// RSmackerMovie: the script class "RSmackerMovie", its members, the signal
// list, the summary values with their texts, and palette conversion.
#include <algorithm>
#include <cstdio>

#include "engine/movie/RSmackerMovie.h"
#include "engine/object/VXMemberNumbers.h"

namespace {

// Writes v as decimal text to the member's output. A null w skips the write, yet the call still
// reports 1.
int32_t putUnsigned(VXWord w, uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(v));
  if (w) RMember::output(w) = buf;
  return 1;
}

// The factory: file name, x, y, extra buffer (empty: -1), take palette
// (empty: 1) and "1" as the sixth argument for collecting mode.
RObject* makeMovie() {
  // Each read moves the shared cursor on by one, so these six reads must stay in argument order.
  // RClass::invokeFactory rewinds the list before it calls this.
  std::string name = RArgList::next();
  int32_t x = RArgList::nextInt();
  int32_t y = RArgList::nextInt();
  std::string extra = RArgList::next();
  std::string take = RArgList::next();
  std::string collect = RArgList::next();
  // The null callback means the end of play is reported by the event "finished". The final 0 is
  // preload, so start() suspends the file loader while the movie plays.
  auto* movie = new RSmackerMovie(name.c_str(), x, y, nullptr, extra.empty() ? -1 : vxTextInt(extra.c_str()),
                                  take.empty() ? 1 : vxTextInt(take.c_str()), 0);
  // collectOn() returns at once when the file could not be opened, so a closed movie needs no
  // check here.
  if (collect == "1") movie->collectOn();
  return movie;
}
// Constructing this static object enters the class in RClass's list, which is how a lookup by name
// reaches makeMovie.
RClass gMovieClass("RSmackerMovie", makeMovie);

// Summary texts by script index; 16 and 17 have none.
const char* const kSummaryTexts[] = {
    "Total playback time in milliseconds (not including open time)",
    "Milliseconds*100 per frame (15 frames/sec = 6666)",
    "Time to open the file",
    "Total frames actually played",
    "Frames that were skipped to keep up with the audio",
    "Total number of sound skips",
    "Time necessary to blit to the screen",
    "Time necessary to read from the device",
    "Time necessary to decompress the frames",
    "Time necessary to read from the device during SmackWaits (normally idle time)",
    "Speed of the device in bytes/second (usually around 2x the spin speed)",
    "Time in milliseconds of the slowest frame",
    "Time in milliseconds of the second slowest frame",
    "The number of the slowest frame",
    "The number of the second slowest frame",
    "The size of the average frame in bytes",
    "",
    "",
    "The highest amount of memory used to playback this animation",
    "Total amount of memory allocated for the extra buffer",
    "Highest amount of data used in the extra buffer",
};
constexpr int32_t kSummaryRows = static_cast<int32_t>(sizeof kSummaryTexts / sizeof kSummaryTexts[0]);

// Which of the decoder's values a script index reads (-1: none).
int32_t summarySlot(int32_t index) {
  // The decoder's values have no gap where the texts do: 15 reads slot 15, 16 and 17 read none, 18
  // reads slot 16 and 20 reads slot 18.
  if (index < 0 || index >= kSummaryRows || index == 16 || index == 17) return -1;
  return index < 16 ? index : index - 2;
}

}  // namespace

void RSmackerMovie::registerBindings() {
  addProperty<RSmackerMovie>("frame", &RSmackerMovie::setFrame, &RSmackerMovie::getFrame);
  addProperty<RSmackerMovie>("frames", nullptr, &RSmackerMovie::getFrames);
  addProperty<RSmackerMovie>("rate", nullptr, &RSmackerMovie::getRate);
  addProperty<RSmackerMovie>("summary", nullptr, &RSmackerMovie::getSummary);
  addProperty<RSmackerMovie>("summaryText", nullptr, &RSmackerMovie::getSummaryText);
  addProperty<RSmackerMovie>("collecting", &RSmackerMovie::setCollecting, &RSmackerMovie::getCollecting);
  // The default method and "start" run the same function.
  VXMemberFunctor<RSmackerMovie> play(this, &RSmackerMovie::startMethod);
  addDefaultMethod(&play);
  addMethod<RSmackerMovie>("start", &RSmackerMovie::startMethod);
  addMethod<RSmackerMovie>("stop", &RSmackerMovie::stopMethod);
  addMethod<RSmackerMovie>("release", &RSmackerMovie::releaseMethod);
  addMethod<RSmackerMovie>("addSignals", &RSmackerMovie::addSignalsMethod);
  addMethod<RSmackerMovie>("removeSignals", &RSmackerMovie::removeSignalsMethod);
  addEvent("finished");
  addEvent("signal");
  // The display object's members come last, so its width and height stay.
  VXTrinket::registerBindings();
}

// Scripts count frames from 1, so "5" goes to frame 4. Text that reads as 0 gives -1, which
// goToFrame clamps to the first frame.
int32_t RSmackerMovie::setFrame(VXWord w) {
  goToFrame(vxTextInt(w) - 1);
  return 1;
}

// 0 tells the script that no movie is open, since an open one reports at least 1.
int32_t RSmackerMovie::getFrame(VXWord w) { return putUnsigned(w, movie_ ? currentFrame() + 1 : 0); }
int32_t RSmackerMovie::getFrames(VXWord w) { return putUnsigned(w, static_cast<uint32_t>(frameCount())); }
int32_t RSmackerMovie::getRate(VXWord w) { return putUnsigned(w, static_cast<uint32_t>(rate())); }

// Both indexes start at -1, and the first read of either property sets both to 0. It must run
// before an argument is applied, or it could overwrite the index just chosen.
void RSmackerMovie::firstSummaryRead() {
  if (summaryIndex_ < 0) summaryIndex_ = summaryTextIndex_ = 0;
}

// An argument picks the index, and a read without one continues from the last. After a read with
// "18", the next plain read gives index 19. Indexes without a slot give 0.
int32_t RSmackerMovie::getSummary(VXWord w) {
  firstSummaryRead();
  std::string arg = RArgList::next();
  if (!arg.empty()) summaryIndex_ = vxTextInt(arg.c_str());
  putUnsigned(w, summaryValue(summaryIndex_));
  // Stopping at the largest value avoids signed overflow.
  if (summaryIndex_ < INT32_MAX) ++summaryIndex_;
  return 1;
}

// Walks the texts with an index of its own, so reading values does not move the position in the
// texts.
int32_t RSmackerMovie::getSummaryText(VXWord w) {
  firstSummaryRead();
  std::string arg = RArgList::next();
  if (!arg.empty()) summaryTextIndex_ = vxTextInt(arg.c_str());
  if (w) RMember::output(w) = summaryText(summaryTextIndex_);
  if (summaryTextIndex_ < INT32_MAX) ++summaryTextIndex_;
  return 1;
}

// Zero turns collecting off and other values turn it on. Repeating a setting changes nothing,
// because collectOn() and collectOff() check collect_ first.
int32_t RSmackerMovie::setCollecting(VXWord w) {
  if (vxTextInt(w) == 0) collectOff();
  else collectOn();
  return 1;
}

int32_t RSmackerMovie::getCollecting(VXWord w) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%d", collect_ ? 1 : 0);
  if (w) RMember::output(w) = buf;
  return 1;
}

int32_t RSmackerMovie::startMethod() { return start(), 1; }
// The handler of "finished" may delete the movie inside stop(), so no member may be touched after
// the call; only the constant 1 is returned. The same holds for releaseMethod.
int32_t RSmackerMovie::stopMethod() { return stop(), 1; }
int32_t RSmackerMovie::releaseMethod() { return release(), 1; }

// Script frame numbers count from 1; -1 stands for every frame.
int32_t RSmackerMovie::addSignalsMethod() {
  // next() gives "" both at the end of the list and for an empty argument, so an empty argument
  // also ends the loop.
  for (std::string a = RArgList::next(); !a.empty(); a = RArgList::next()) {
    int32_t n = vxTextInt(a.c_str());
    // Must be tested before the clamp below, which would turn -1 into frame 0. Arguments after it
    // are not read.
    if (n == -1) {
      addAllSignals();
      break;
    }
    // 1 becomes frame 0 and 12 becomes frame 11, while 0 and negatives other than -1 also mean
    // frame 0. There is no upper limit here.
    addSignal(n <= 0 ? 0 : n - 1);
  }
  return 1;
}

int32_t RSmackerMovie::removeSignalsMethod() {
  for (std::string a = RArgList::next(); !a.empty(); a = RArgList::next()) {
    int32_t n = vxTextInt(a.c_str());
    // Here -1 empties the whole list, including signals that were added one by one.
    if (n == -1) {
      clearSignals();
      break;
    }
    removeSignal(n <= 0 ? 0 : n - 1);
  }
  return 1;
}

// --- signals -------------------------------------------------------------

void RSmackerMovie::addSignal(int32_t frame) {
  // Inserting at the lower bound keeps the list ascending without duplicates, which the binary
  // search in goToFrame and the forward scan in tick() rely on.
  auto at = std::lower_bound(signals_.begin(), signals_.end(), frame);
  if (at != signals_.end() && *at == frame) return;
  size_t index = static_cast<size_t>(at - signals_.begin());
  // Must be read before the insert, which changes the size. With {3, 8} and the cursor on 8,
  // adding 5 gives {3, 5, 8} and moves the cursor to 2, still on 8. With the cursor past the end
  // at 2, adding 10 leaves it at 2, now on 10.
  const bool onOne = signalCursor_ < signals_.size();
  signals_.insert(at, frame);
  // The cursor keeps the signal it stands on; past the last one, a signal
  // added at the end is the next to wait for.
  if (index < signalCursor_ || (index == signalCursor_ && onOne)) ++signalCursor_;
}

// A frame that is not in the list is ignored. With {3, 5, 8} and the cursor at 2, removing 3 gives
// {5, 8} and cursor 1, still on 8.
void RSmackerMovie::removeSignal(int32_t frame) {
  auto at = std::lower_bound(signals_.begin(), signals_.end(), frame);
  if (at == signals_.end() || *at != frame) return;
  size_t index = static_cast<size_t>(at - signals_.begin());
  signals_.erase(at);
  // Standing on it, the cursor moves on to the next signal, which now has its index.
  if (index < signalCursor_) --signalCursor_;
}

// Frames already listed are kept once. Without an open movie frameCount() is 0 and nothing is
// added.
void RSmackerMovie::addAllSignals() {
  for (int32_t f = 0; f < frameCount(); ++f) addSignal(f);
}

void RSmackerMovie::clearSignals() {
  signals_.clear();
  // With a stale cursor, addSignal would count new signals as already passed.
  signalCursor_ = 0;
}

// --- summary -------------------------------------------------------------

uint32_t RSmackerMovie::summaryValue(int32_t index) {
  // The values are fetched afresh on each read while the movie is open. After release() the array
  // keeps what the last read fetched, or zeros if there was none.
  if (movie_) host::movieSummary(movie_, summary_);
  int32_t slot = summarySlot(index);
  return slot < 0 ? 0 : summary_[slot];
}

const char* RSmackerMovie::summaryText(int32_t index) {
  return index >= 0 && index < kSummaryRows ? kSummaryTexts[index] : "";
}

// --- palette conversion --------------------------------------------------

bool RSmackerMovie::convertPalette(const uint8_t* bytes, size_t size, uint32_t layout, VXColor out[256]) {
  // The padding bit counts only together with four components, so layout 8 alone reads like layout
  // 0.
  const bool wide = layout & 1, blueFirst = layout & 2, four = layout & 4, padded = four && (layout & 8);
  const size_t component = wide ? 2 : 1;
  const size_t entry = component * (four ? 4 : 3);
  const size_t first = padded ? component : 0;
  auto read = [&](size_t at) -> uint16_t {
    // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and 0 stays 0.
    if (!wide) return static_cast<uint16_t>(bytes[at] * 257);
    // 16-bit components are stored low byte first.
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
  };
  bool whole = true;
  for (int i = 0; i < 256; ++i) {
    out[i] = VXColor{0, 0, 0, -1};
    // With layout 0, entry 255 starts at byte 765 and ends at 768, the size takeMoviePalette
    // passes. With layout 12, entries are 4 bytes and entry 0 starts at byte 1.
    size_t at = first + static_cast<size_t>(i) * entry;
    // Only the three colour components must fit, so a missing fourth byte after the last entry
    // does no harm. Null bytes leave all entries black.
    if (!bytes || at + 3 * component > size) {
      whole = false;
      continue;
    }
    uint16_t a = read(at), g = read(at + component), c = read(at + 2 * component);
    out[i] = VXColor{blueFirst ? c : a, g, blueFirst ? a : c, -1};
  }
  return whole;
}
