// Prints, as one JSON object, the program's sentences that the web page
// shows or says, as the C++ words make them: the closing message, and the
// chain of phasors' description of each column summed whole, by column. The
// web tests compare the page with them, so that a sentence changed in the
// words is not restated in the tests.
//
//   program_words
#include <cstdio>
#include <string>
#include <string_view>

#include "display/chain_words.h"
#include "model/optical_setup.h"
#include "platform/common/json_text.h"
#include "platform/words.h"

namespace {

using platform::json_string;

}  // namespace

int main() {
  const model::OpticalSetup setup = model::compute_optical_setup();
  std::string out = "{\"closingMessage\": " + json_string(platform::words.closing_message) +
                    ",\n \"chainDescriptions\": [";
  for (int column = 0; column <= model::centre_x; ++column)
    out += (column == 0 ? "\n  " : ",\n  ") +
           json_string(display::describe_chain(setup, column, setup.ring_count));
  out += "]}\n";
  return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
