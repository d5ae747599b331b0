#include "tools/optics_figures.h"

#include <memory>

#include "display/explorer_optics.h"
#include "display/slit_view.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"
#include "tools/tool_main.h"

namespace tools {

int write_slit_and_disc(const std::string& out, int hundredths) {
  display::SlitView view;
  const display::RunProgress over{0, 0, true};
  view.choose(over, hundredths);
  // Off the stack: 300 KB (ulimit -s).
  const auto canvas = std::make_unique<display::Canvas>(display::canvas_for(view.shape()));
  view.update(over, *canvas);
  return write_png(out, canvas->screen) ? 0 : tools::write_failed;
}

namespace {

int write_canvas(const std::string& out, const display::Canvas& canvas) {
  return write_rgb_png(out, canvas.rgb.data(), canvas.shape.width, canvas.shape.height)
             ? 0
             : tools::write_failed;
}

}  // namespace

int write_slit_profile(const std::string& out) {
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 800, 300});
  const display::ExplorerState state;
  const model::ExplorerPattern pattern = model::compute_pattern(state.request());
  display::draw_slit_profile(canvas, {0, 0, 800, 300}, pattern, display::slit_profile(pattern),
                             state);
  return write_canvas(out, canvas);
}

int write_two_sources(const std::string& out, int hundredths) {
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 800, 440});
  display::TwoSourceScene scene;
  scene.choice = model::bring_into_range(hundredths / 100.0, 1.0);
  display::draw_two_sources(canvas, {0, 0, 800, 440}, scene, model::explorer_source_pattern());
  return write_canvas(out, canvas);
}

}  // namespace tools
