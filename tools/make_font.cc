// Converts GNU Unifont's unifont.hex into the program's glyph table: the 8 x
// 16 glyphs of the printable ASCII (32-126) and Latin-1 (160-255) codes.
//
//   make_font unifont.hex font_glyphs.cc
//
// Each line of unifont.hex is "CODE:HEX", CODE four hexadecimal digits and HEX
// 32 digits for an 8-pixel-wide glyph (16 rows of one byte). The soft hyphen
// (173) takes the glyph of the hyphen.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool printable(unsigned long code) {
  return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_font unifont.hex output.cc\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_font: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::string> glyphs(256);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const unsigned long code = std::stoul(line.substr(0, colon), nullptr, 16);
    if (code > 0xFF) break;  // the file is in code order
    if (!printable(code)) continue;
    std::string hex = line.substr(colon + 1);
    // Unifont draws the soft hyphen as a wide dashed box; on this screen it is
    // shown as the hyphen it stands for.
    if (code == 0xAD) hex = glyphs['-'];
    if (hex.size() != 32) {
      std::cerr << "make_font: glyph " << line.substr(0, colon) << " is not 8 pixels wide\n";
      return 1;
    }
    glyphs[code] = hex;
  }
  std::ofstream out(argv[2]);
  out << "// Generated from GNU Unifont by tools/make_font.cc; do not edit.\n"
         "#include \"platform/common/font.h\"\n\n"
         "namespace platform {\nnamespace {\n\n"
         "constexpr std::uint8_t glyphs[256][16] = {\n";
  int missing = 0;
  for (unsigned long code = 0; code < 256; ++code) {
    const std::string& hex = glyphs[code];
    if (printable(code) && hex.empty()) ++missing;
    out << "    {";
    for (int row = 0; row < 16; ++row) {
      out << (row ? ", " : "") << "0x"
          << (hex.empty() ? std::string("00") : hex.substr(static_cast<std::size_t>(row) * 2, 2));
    }
    out << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
         "const std::uint8_t* glyph(std::uint8_t code) {\n"
         "  const bool printable = (code >= 0x20 && code <= 0x7E) || code >= 0xA0;\n"
         "  return printable ? glyphs[code] : nullptr;\n"
         "}\n\n}  // namespace platform\n";
  if (missing) {
    std::cerr << "make_font: " << missing << " printable glyphs missing\n";
    return 1;
  }
  return out ? 0 : 1;
}
