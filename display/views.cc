#include "display/views.h"

#include <memory>

#include "display/chain_view.h"
#include "display/slit_view.h"

namespace display {

namespace {

struct Entry {
  std::string_view name;
  std::unique_ptr<View> (*make)();
};

// The chain of phasors of the column being summed (chain_view.h); the
// slit's chain beside the disc's (slit_view.h).
constexpr Entry table[] = {
    {"chain", [] { return std::unique_ptr<View>(new ChainView); }},
    {"slit", [] { return std::unique_ptr<View>(new SlitView); }},
};

}  // namespace

View* find_view(std::string_view name) {
  static std::unique_ptr<View> made[std::size(table)];
  for (std::size_t i = 0; i < std::size(table); ++i)
    if (table[i].name == name) {
      if (!made[i]) made[i] = table[i].make();
      return made[i].get();
    }
  return nullptr;
}

std::vector<std::string_view> view_names() {
  std::vector<std::string_view> names;
  for (const Entry& entry : table) names.push_back(entry.name);
  return names;
}

}  // namespace display
