// The desktop program: the whole run in a window.
#include "display/scan.h"

int main() { display::run_program(); }
