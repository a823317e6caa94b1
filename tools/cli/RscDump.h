// Listing and extracting the resources of a resource-library file; the
// rscdump command and its tests share these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtools {

// The table of a file image: form, shift, then one line per resource with
// type, id (or "named"), offset and size. false (and a reason) when refused.
bool rscDumpTable(const std::vector<uint8_t>& file, std::string& out);
// The bytes of (type, id); false when not found.
bool rscExtract(const std::vector<uint8_t>& file, const std::string& type, int32_t id, std::vector<uint8_t>& out);

}  // namespace qvtools
