// For the renderer's tests only: the golden lists of the output-list
// writers, and the PDF tools of poppler-utils run without a shell.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"

extern char** environ;

namespace oli_testing {

// A golden list of the writers' tests (itools/testdata/oli).
inline std::string Golden(const std::string& name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/itools/testdata/oli/" + name;
}

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// What the tool (found in /usr/bin or /bin) writes to standard output;
// "" when it cannot be run.
inline std::string Run_Tool(std::vector<std::string> argv) {
  std::string tool;
  for (const char* dir : {"/usr/bin/", "/bin/"})
    if (::access((dir + argv[0]).c_str(), X_OK) == 0) tool = dir + argv[0];
  if (tool.empty()) return {};
  testing_files::ScratchDir dir;
  const std::string out = dir.File("out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return testing_files::Read_All(out);
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace oli_testing
