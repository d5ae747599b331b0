// How the tools begin and end: their name in their messages, the signals,
// and the limits of memory and of the stack said in a sentence and a status
// of their own.
#ifndef DIFFRACTION_TOOLS_TOOL_MAIN_H
#define DIFFRACTION_TOOLS_TOOL_MAIN_H

#include <functional>
#include <memory>

#include "platform/memory/memory_platform.h"

namespace tools {

// The exit status of a tool that ran out of memory, or of stack.
inline constexpr int out_of_memory = 3;

// Runs `body` as the main function of the tool called `name` and returns
// its status. Around it:
// - a closed pipe is a failed write (EPIPE, status 1 after a sentence), not
//   the signal SIGPIPE, and a file size limit (ulimit -f) one too (EFBIG),
//   not SIGXFSZ;
// - every other signal that would end the tool first removes the temporary
//   file being written (tools/temporary_file.h), then ends it as it would
//   have; one that was ignored when the tool started stays ignored;
// - memory that cannot be had (ulimit -v), and a stack overflowed
//   (ulimit -s), end it with a sentence and status out_of_memory.
int run_tool(const char* name, int argc, char** argv, int (*body)(int, char**));

// A run of the program on the in-memory platform, held off the stack: its
// screen alone is 300 KB, more than a small stack (ulimit -s) holds.
inline std::unique_ptr<memory_platform::RunResult> run_held(const memory_platform::Script& script,
                                                            const std::function<void()>& program) {
  return std::unique_ptr<memory_platform::RunResult>(
      new memory_platform::RunResult(memory_platform::run(script, program)));
}

}  // namespace tools

#endif
