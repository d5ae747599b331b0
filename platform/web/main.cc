// The program: the whole run, on the platform it is linked with.
#include "display/scan.h"

int main() { display::run_program(); }
