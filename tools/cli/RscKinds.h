// What rscpack checks before it packs a file: that the bytes are the kind of
// data the resource type stands for, read by the engine's own readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtools {

// True when the bytes can be packed as the type: a type the engine reads
// ("WAVE", "ASEQ", "RRGB", "NFNT", "CURSOR", "SMK" movies) must hold data its
// reader accepts; any other type is packed as it is. Otherwise false, and
// `why` names the fault.
bool rscCheckKind(const std::string& type, std::vector<uint8_t> bytes, std::string& why);

}  // namespace qvtools
