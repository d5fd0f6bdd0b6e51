/*
 * Supplies the files, streams, environment values and limits a test needs, and undoes its changes
 * through destructors. ScratchDir, Stream, EnvGuard and FileSizeLimit each take a resource or save
 * a setting in the constructor and release or restore it in the destructor, so they belong on the
 * stack of the test. The free functions read, write and search whole byte strings; Source_File
 * builds on Read_All, Write_Companion_Script on Write_All, and Written on Stream_Bytes.
 */
#include "platform/testing/test_files.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_files {

ScratchDir::ScratchDir() {
  // mkdtemp overwrites the six X characters in place, so the template must be a writable string;
  // path_ takes it afterwards, with the final name.
  std::string tmpl = (std::filesystem::temp_directory_path() / "mora-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

ScratchDir::~ScratchDir() {
  // The error_code overload reports a failed removal in ec instead of throwing, which would end
  // the process inside a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::File(const std::string& name) const { return path_ + "/" + name; }

std::string Read_All(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Write_All(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool Write_Companion_Script(const std::string& path, const std::string& then) {
  const std::string script =
      "#!/bin/sh\n"
      "out=\"$0\"\n"
      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.args\"\n"
      "if [ -n \"$COMPANION_WAIT\" ]; then\n"
      "  n=0; while [ ! -f \"$out.go\" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
      "fi\n" +
      then + "\n";
  return Write_All(path, script) && chmod(path.c_str(), 0755) == 0;
}

Stream::Stream(const std::string& bytes) : f(std::tmpfile()) {
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
}

Stream::~Stream() { std::fclose(f); }

std::string Stream::Rest() {
  std::string s;
  for (int c; (c = getc(f)) != EOF;) s += static_cast<char>(c);
  return s;
}

std::string Stream::Bytes() const {
  std::fflush(f);
  // The position is saved before rewinding and set again after the read, so a following Rest()
  // goes on where it was.
  long here = std::ftell(f);
  std::rewind(f);
  std::string s;
  for (int c; (c = getc(f)) != EOF;) s += static_cast<char>(c);
  std::fseek(f, here, SEEK_SET);
  return s;
}

std::string Stream_Bytes(FILE* f) {
  std::string s;
  if (!f) return s;
  std::fflush(f);
  std::rewind(f);
  int ch;
  while ((ch = std::fgetc(f)) != EOF) s += static_cast<char>(ch);
  return s;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // Going on at at + 1 is what counts overlaps: "aa" in "aaaa" gives 3. An empty part matches at
  // every position and the end, so "abc" gives 4.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Source_File(const std::string& name) {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return Read_All(std::string(dir ? dir : "..") + "/" + name);
}

std::string Written(const std::function<void(FILE*)>& fn) {
  FILE* f = std::tmpfile();
  if (!f) return "<no tmpfile>";
  fn(f);
  std::string s = Stream_Bytes(f);
  std::fclose(f);
  return s;
}

std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

std::string Backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

EnvGuard::EnvGuard(const char* name, const char* value) : name_(name) {
  // old_ stays empty when the variable was not set, which the destructor tells apart from a
  // variable set to "".
  if (const char* old = std::getenv(name)) old_ = old;
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

EnvGuard::~EnvGuard() {
  if (old_)
    ::setenv(name_.c_str(), old_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  old_soft_ = r.rlim_cur;
  // Ignored before the limit drops, because the default action of SIGXFSZ ends the process. The
  // destructor goes the other way round: limit first, handler second.
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes; the hard limit stays, so the destructor may raise the soft one
  // again without privileges.
  r.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = old_soft_;
  ::setrlimit(RLIMIT_FSIZE, &r);
  std::signal(SIGXFSZ, old_handler_);
}

}  // namespace testing_files
