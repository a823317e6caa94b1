// VXAppIcon: the program's icon, a small picture described in text among the
// program's own resources (ICON 1), read into pixels for the frame window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VXIconPicture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row; clear pixels are 0
};

// Reads a text picture: "//" comment lines, "icon WIDTH HEIGHT" (1 to 256),
// a "colour CHARACTER RRGGBB" line for each character the rows use, then
// HEIGHT rows of exactly WIDTH characters, '.' for clear. False, with the
// fault in error, for anything else.
bool vxReadIconPicture(std::string_view text, VXIconPicture& out, std::string* error = nullptr);

// The program's own icon; false when the resource is missing or damaged.
bool vxAppIcon(VXIconPicture& out);

// From now on the application gives its frame the program's icon.
void vxInstallAppIcon();
