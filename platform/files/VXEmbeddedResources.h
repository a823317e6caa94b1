// The program's own resources, compiled in from resources/manifest.txt.
#pragma once

#include <cstddef>
#include <cstdint>

struct VXEmbeddedResource {
  const char* type;      // type name as the manifest spells it ("TEXT", "WAVE", "CURSOR")
  uint16_t id;
  const uint8_t* data;
  uint32_t size;
};

extern const VXEmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;
