#include "support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <utility>

namespace scraper {
namespace {

std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(Command command) {
  const std::string output = captures_.write("output", "");
  const std::string errors = captures_.write("errors", "");
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY, 0);
  if (command.output >= 0) {
    ::posix_spawn_file_actions_adddup2(&actions, command.output, STDOUT_FILENO);
  }

  // The child must not inherit a signal that we ignore.
  posix_spawnattr_t attributes;
  sigset_t allSignals;
  ::sigfillset(&allSignals);
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setsigdefault(&attributes, &allSignals);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  const int error = ::posix_spawnp(&id_, command.arguments[0].c_str(), &actions, &attributes,
                                   nullTerminated(command.arguments).data(),
                                   nullTerminated(command.environment).data());
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::system_error(error, std::generic_category(), command.arguments[0]);
}

ChildProcess::~ChildProcess() {
  if (id_ == 0) return;
  signal(SIGKILL);
  ::waitpid(id_, nullptr, 0);
}

void ChildProcess::signal(int number) const {
  ::kill(id_, number);
}

std::string ChildProcess::outputSoFar() const {
  return readFile(captures_.pathOf("output"));
}

Ending ChildProcess::wait() {
  int status = 0;
  ::waitpid(std::exchange(id_, 0), &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), outputSoFar(),
          readFile(captures_.pathOf("errors"))};
}

}  // namespace scraper
