// Loads any bytes as a dataset text, then reads every level, dataset, line
// and field through the bank's members.
#include <cstddef>
#include <cstdint>
#include <string>

#include "activities/data/RDatasetBank.h"
#include "engine/object/VXMemberNumbers.h"

namespace {

// Empty arguments are skipped, not pushed, so a non-empty b after an empty a would become the
// first argument. A property without a value reads as "".
std::string read(RDatasetBank& bank, const char* name, const std::string& a = "", const std::string& b = "") {
  RArgList::clear();
  if (!a.empty()) RArgList::push(a);
  if (!b.empty()) RArgList::push(b);
  return bank.getProperty(name).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RDatasetBank bank;
  bank.registerBindings();
  bank.loadText(data, size);
  size_t sum = 0;
  for (int32_t level = 1; level <= bank.levelCount(); ++level) {
    RArgList::clear();
    bank.setProperty("currentLevel", std::to_string(level).c_str());
    const int32_t datasets = vxTextInt(read(bank, "numDatasets").c_str());
    for (int32_t d = 0; d < datasets; ++d) {
      const int32_t lines = vxTextInt(read(bank, "numLines").c_str());
      for (int32_t line = 0; line <= lines + 1; ++line) {
        const std::string n = std::to_string(line);
        sum += read(bank, "data", n).size();
        const int32_t fields = vxTextInt(read(bank, "numFields", n).c_str());
        for (int32_t f = 0; f <= fields + 1; ++f) sum += read(bank, "data", n, std::to_string(f)).size();
      }
      // read() clears the shared argument list only on entry, so the last line and field numbers
      // are dropped here before the method call.
      RArgList::clear();
      bank.callMethod("incrementDataset", kArgEnd);
    }
  }
  return sum == 1 ? 0 : 0;
}
