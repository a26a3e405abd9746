#pragma once

#include <span>
#include <string_view>

namespace scraper {

// A library loaded at run time. It stays loaded until the process ends.
class SharedLibrary {
 public:
  // Loads the first of name + suffix that loads, or ends the process with "could not load: ".
  SharedLibrary(std::string_view name, std::span<const std::string_view> suffixes);

  // Null when the library has no such function.
  template <typename Function>
  Function* find(const char* name) const {
    return reinterpret_cast<Function*>(findAddress(name));
  }

  // Ends the process with "could not import: " when the library has no such function.
  template <typename Function>
  Function* require(const char* name) const {
    return reinterpret_cast<Function*>(requireAddress(name));
  }

 private:
  void* findAddress(const char* name) const;
  void* requireAddress(const char* name) const;

  void* handle_;
};

}  // namespace scraper
