// A view: a picture of the run that a platform shows beside the program's
// own picture, or instead of it (the chain of phasors of chain_view.h is
// one). The program draws it, the platform shows it and hands it the user's
// pointing; the view learns how far the run has come only from the progress
// it is given, which the scan reports to whoever runs it (scan.h).
//
// A view draws either in the picture's 16 colours, on a 640 x 480 screen of
// its own with the screen's lines and text, or in full colour, at a size of
// its own. The platform converts either to its pixels once, when it shows it.
#ifndef DIFFRACTION_DISPLAY_VIEW_H
#define DIFFRACTION_DISPLAY_VIEW_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/framebuffer.h"

namespace display {

// How far the run has come: the column last plotted and the rings it was
// summed over, or column 0 and its rings so far while they are summed;
// `over` once the closing message is shown. The picture never depends on it.
struct RunProgress {
  int column = -1;  // none before the first ring is summed
  int rings = 0;
  bool over = false;
  friend bool operator==(const RunProgress&, const RunProgress&) = default;
};

// Told each time the progress changes.
using ProgressObserver = std::function<void(const RunProgress&)>;

enum class PixelFormat {
  palette,  // colour numbers of the 16 colours, at the screen's 640 x 480
  rgb,      // 0xRRGGBB, at the view's own size
};

struct ViewShape {
  PixelFormat format = PixelFormat::palette;
  int width = platform::screen_width, height = platform::screen_height;
};

// What a view draws on: `screen` for a palette view, `rgb` (width x height,
// row by row from the top left) for a full-colour one; the other stays
// unused.
struct Canvas {
  ViewShape shape;
  platform::Framebuffer screen;
  std::vector<std::uint32_t> rgb;
};

// A canvas of `shape`, black. Inline: every platform makes them, the
// in-memory one without the core's library.
inline Canvas canvas_for(const ViewShape& shape) {
  Canvas canvas;
  canvas.shape = shape;
  if (shape.format == PixelFormat::rgb)
    canvas.rgb.assign(
        static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height), 0);
  return canvas;
}

// The 0xRRGGBB colour of pixel (x, y) of `canvas`, whatever its format.
std::uint32_t rgb_at(const Canvas& canvas, int x, int y);

// A number the user may choose in a view (the chain's column, by a slider
// on the page): the value shown, the largest allowed (from 0), and whether
// choosing is open now.
struct ViewChoice {
  int value = 0;
  int last = 0;
  bool open = false;
};

class View {
 public:
  virtual ~View() = default;
  // Fixed for the view's life.
  virtual ViewShape shape() const = 0;
  // Brings `canvas` (made by canvas_for(shape())) up to date with the run;
  // true when a pixel changed.
  virtual bool update(const RunProgress& progress, Canvas& canvas) = 0;
  // Whether pointing at the picture chooses what the view shows rather
  // than acting as a key.
  virtual bool takes_pointing(const RunProgress&) const { return false; }
  // The user points at program pixel (x, y) of the picture.
  virtual void point_at(const RunProgress&, int /*x*/, int /*y*/) {}
  virtual ViewChoice choice(const RunProgress&) const { return {}; }
  // Chooses `value`, held to what choice() allows; nothing when it is closed.
  virtual void choose(const RunProgress&, int /*value*/) {}
  // The view in words (UTF-8), for screen readers; empty if it has none.
  virtual std::string description(const RunProgress&) const { return {}; }
};

}  // namespace display

#endif
