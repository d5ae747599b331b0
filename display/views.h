// The views a platform may show beside the picture or instead of it, by
// name: the name is how the command line and the page ask for one. Each
// view exists once for the whole run, made on first use.
//
// To add a view: write it as a display::View (view.h) and add its name and
// maker to the table in views.cc.
#ifndef DIFFRACTION_DISPLAY_VIEWS_H
#define DIFFRACTION_DISPLAY_VIEWS_H

#include <string_view>
#include <vector>

#include "display/view.h"

namespace display {

// The view called `name`, or nullptr when there is none of that name.
View* find_view(std::string_view name);
// Every view's name, in the table's order.
std::vector<std::string_view> view_names();

}  // namespace display

#endif
