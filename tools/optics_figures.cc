#include "tools/optics_figures.h"

#include <memory>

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

}  // namespace tools
