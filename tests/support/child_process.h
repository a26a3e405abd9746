#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/files.h"

namespace scraper {

// NOLINTBEGIN(readability-redundant-member-init): with "{}", an initialiser may omit the field.
struct Command {
  std::vector<std::string> arguments;      // The first is looked up on the PATH.
  std::vector<std::string> environment{};  // The child gets these "NAME=value" and no others.
  int output = -1;                         // A descriptor for standard output; -1 to capture it.
};
// NOLINTEND(readability-redundant-member-init)

// The command as the last arguments of another, such as `time` or `prlimit`.
inline Command runUnder(std::initializer_list<std::string> wrapper, Command command) {
  command.arguments.insert(command.arguments.begin(), wrapper);
  return command;
}

struct Ending {
  int status;  // The exit status, or minus the signal that ended the process.
  std::string output;
  std::string errors;
};

// A running command, which is killed unless it is waited for.
class ChildProcess {
 public:
  explicit ChildProcess(Command command);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void signal(int number) const;
  std::string outputSoFar() const;
  Ending wait();

 private:
  TemporaryFolder captures_;
  pid_t id_ = 0;
};

}  // namespace scraper
