#include "display/explorer_canvas.h"

#include <algorithm>
#include <iterator>

#include "platform/common/font.h"
#include "platform/common/line_pixels.h"
#include "platform/common/utf8.h"

namespace display {

namespace {

// The signs the explorer's words use beyond Latin-1, drawn here in the text
// screen's style: sixteen rows, top first, the leftmost pixel in the high
// bit.
struct ExtraGlyph {
  char32_t code;
  std::uint8_t rows[16];
};
constexpr ExtraGlyph extra_glyphs[] = {
    {U'\u03bb',  // lambda
     {0, 0, 0x60, 0x10, 0x10, 0x08, 0x08, 0x18, 0x14, 0x24, 0x22, 0x42, 0x41, 0, 0, 0}},
    {U'\u0153',  // oe
     {0, 0, 0, 0, 0, 0, 0x6C, 0x92, 0x92, 0x9E, 0x90, 0x90, 0x92, 0x6C, 0, 0}},
    {U'\u2190',  // leftwards arrow
     {0, 0, 0, 0, 0x10, 0x20, 0x40, 0xFF, 0x40, 0x20, 0x10, 0, 0, 0, 0, 0}},
    {U'\u2192',  // rightwards arrow
     {0, 0, 0, 0, 0x08, 0x04, 0x02, 0xFF, 0x02, 0x04, 0x08, 0, 0, 0, 0, 0}},
    {U'\u2191',  // upwards arrow
     {0, 0, 0x10, 0x38, 0x54, 0x92, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0, 0}},
    {U'\u2193',  // downwards arrow
     {0, 0, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x92, 0x54, 0x38, 0x10, 0, 0}},
    {U'\u2026',  // ellipsis
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x92, 0x92, 0, 0}},
};

TextLog* log_now = nullptr;  // the TextLog alive, if any

// The rows of the glyph for `code`: Latin-1 from the text screen's font,
// the signs above, the narrow no-break space as a space, a minus sign and
// the dashes as a hyphen, '?' for anything else.
const std::uint8_t* rows_of(char32_t code) {
  if (code == U'\u202f') code = U' ';
  if (code == U'\u2212' || code == U'\u2013' || code == U'\u2014') code = U'-';
  if (code < 256) {
    if (const std::uint8_t* rows = platform::glyph(static_cast<std::uint8_t>(code))) return rows;
  }
  for (const ExtraGlyph& extra : extra_glyphs)
    if (extra.code == code) return extra.rows;
  return platform::glyph('?');
}

}  // namespace

void set_pixel(Canvas& canvas, int x, int y, std::uint32_t colour) {
  const int width = canvas.shape.width, height = canvas.shape.height;
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  canvas.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] = colour;
}

void fill_rect(Canvas& canvas, const Rect& rect, std::uint32_t colour) {
  // A text wholly under the rectangle is no longer seen.
  if (log_now)
    std::erase_if(log_now->drawn, [&](const DrawnText& drawn) {
      const Rect& box = drawn.box;
      return box.x >= rect.x && box.y >= rect.y && box.x + box.width <= rect.x + rect.width &&
             box.y + box.height <= rect.y + rect.height;
    });
  const int width = canvas.shape.width;
  const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.width, width);
  const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.height, canvas.shape.height);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    const auto row = canvas.rgb.begin() + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row + left, row + right, colour);
  }
}

void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  platform::line_pixels(x0, y0, x1, y1, [&](int x, int y) { set_pixel(canvas, x, y, colour); });
}

int draw_text(Canvas& canvas, int x, int y, std::string_view utf8, std::uint32_t colour) {
  if (log_now && utf8.find_first_not_of(' ') != std::string_view::npos)
    log_now->drawn.push_back({{x, y, text_width(utf8), letter_height}, std::string(utf8)});
  const int start = x;
  while (!utf8.empty()) {
    const std::uint8_t* rows = rows_of(platform::next_code_point(utf8));
    for (int row = 0; row < letter_height; ++row)
      for (int bit = 0; bit < letter_width; ++bit)
        if (rows[row] & (0x80 >> bit)) set_pixel(canvas, x + bit, y + row, colour);
    x += letter_width;
  }
  return x - start;
}

int text_width(std::string_view utf8) {
  int width = 0;
  while (!utf8.empty()) {
    platform::next_code_point(utf8);
    width += letter_width;
  }
  return width;
}

std::string fitting(std::initializer_list<std::string_view> forms, int width) {
  for (const std::string_view form : forms)
    if (text_width(form) <= width) return std::string(form);
  // The last, cut at a character's start before the ellipsis.
  const int letters = width / letter_width;
  if (letters < 1 || forms.size() == 0) return {};
  std::string_view rest = *(forms.end() - 1);
  const std::string_view last = rest;
  for (int i = 0; i < letters - 1 && !rest.empty(); ++i) platform::next_code_point(rest);
  return std::string(last.substr(0, last.size() - rest.size())) + "\u2026";
}

std::vector<std::string> wrapped(std::string_view utf8, int width) {
  std::vector<std::string> lines;
  const int most = width / letter_width;
  if (most < 1) return lines;
  std::string line;
  int length = 0;  // letters in `line`
  while (!utf8.empty()) {
    // The next word and the spaces before it.
    const std::size_t start = utf8.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(utf8.find(' ', start), utf8.size());
    std::string_view word = utf8.substr(start, end - start);
    utf8.remove_prefix(end);
    // Measured once: the pieces below are counted off it.
    int letters = text_width(word) / letter_width;
    if (length > 0 && length + 1 + letters <= most) {
      line.append(" ").append(word);
      length += 1 + letters;
      continue;
    }
    if (length > 0) lines.push_back(line);
    // A word longer than the line, in pieces.
    for (; letters > most; letters -= most) {
      std::string_view rest = word;
      for (int i = 0; i < most; ++i) platform::next_code_point(rest);
      lines.emplace_back(word.substr(0, word.size() - rest.size()));
      word = rest;
    }
    line = std::string(word);
    length = letters;
  }
  if (length > 0) lines.push_back(line);
  return lines;
}

TextLog::TextLog() { log_now = this; }
TextLog::~TextLog() { log_now = nullptr; }

void note_line(const Rect& box) {
  if (log_now) log_now->lines.push_back(box);
}

}  // namespace display
