#include "tools/tool_main.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <string>

#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/temporary_file.h"

namespace tools {

namespace {

// The signals whose default action ends the process, but SIGKILL, SIGPIPE
// and SIGXFSZ; the real-time ones are added at run time.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
constexpr int signal_count = 65;
struct sigaction previous[signal_count];

// The main stack as the tool began: an address near its top and how far it
// may grow (0: without limit), and the sentence for an overflow, written
// from the handler with only what is safe there.
const char* stack_top = nullptr;
std::size_t stack_limit = 0;
char stack_sentence[256];
std::size_t stack_sentence_length = 0;
// Where the handler runs when the stack is full.
alignas(16) char alternate_stack[64 * 1024];

bool stack_overflow(const void* address) {
  if (stack_limit == 0) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const auto top = reinterpret_cast<std::uintptr_t>(stack_top);
  // Beyond the limit by up to a megabyte: the guard pages below the stack.
  return at <= top && top - at <= stack_limit + (std::size_t{1} << 20);
}

bool fault(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
         signal == SIGTRAP;
}

void on_ending_signal(int signal, siginfo_t* info, void*) {
  remove_temporary_file_now();
  if ((signal == SIGSEGV || signal == SIGBUS) && stack_overflow(info->si_addr)) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, stack_sentence, stack_sentence_length);
    ::_exit(out_of_memory);
  }
  ::sigaction(signal, &previous[signal], nullptr);
  // A fault the processor raised happens again on return, for the action
  // that was there before (a sanitizer's report, or the end of the tool);
  // any other signal is sent again.
  if (!(fault(signal) && info->si_code > 0)) ::raise(signal);
}

void catch_ending_signals() {
  stack_t alternate{};
  if (::sigaltstack(nullptr, &alternate) == 0 && (alternate.ss_flags & SS_DISABLE)) {
    alternate.ss_sp = alternate_stack;
    alternate.ss_size = sizeof alternate_stack;
    alternate.ss_flags = 0;
    ::sigaltstack(&alternate, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = on_ending_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigfillset(&action.sa_mask);
  auto take = [&](int signal) {
    if (signal <= 0 || signal >= signal_count) return;
    if (::sigaction(signal, nullptr, &previous[signal]) != 0) return;
    if (previous[signal].sa_handler == SIG_IGN) return;
    ::sigaction(signal, &action, nullptr);
  };
  for (const int signal : ending_signals) take(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) take(signal);
}

void note_the_stack(const char* name, const char* top) {
  stack_top = top;
  rlimit limit{};
  if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    stack_limit = static_cast<std::size_t>(limit.rlim_cur);
  const std::string sentence =
      platform::fill(platform::words.program_says, name, platform::words.stack_too_small) + "\n";
  stack_sentence_length = std::min(sentence.size(), sizeof stack_sentence);
  std::memcpy(stack_sentence, sentence.data(), stack_sentence_length);
}

}  // namespace

int run_tool(const char* name, int argc, char** argv, int (*body)(int, char**)) {
  const char top = 0;
  set_program_name(name);
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  note_the_stack(name, &top);
  catch_ending_signals();
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    complain(platform::words.out_of_memory);
    return out_of_memory;
  }
}

}  // namespace tools
