// The answer file of the component-selection tool (Kelmoran.tmp in TEMP):
// two integers, six texts between « and » (each cut to its field, empty
// when no « follows), the archive flag and, when it is set, the archive
// path. The record read must be exactly that, and the file is gone.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "vuklib/desktools.h"

namespace {

struct Model {
  std::string_view in;
  size_t at = 0;
  bool Ws(char c) const { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
  // "%d": false when no number stands there; *in_range false beyond int.
  bool Int(long* v, bool* in_range) {
    while (at < in.size() && Ws(in[at])) ++at;
    size_t p = at;
    if (p < in.size() && (in[p] == '+' || in[p] == '-')) ++p;
    const size_t digits = p;
    while (p < in.size() && in[p] >= '0' && in[p] <= '9') ++p;
    if (p == digits) return false;
    const std::string text(in.substr(at, p - at));
    at = p;
    errno = 0;
    *v = std::strtol(text.c_str(), nullptr, 10);
    *in_range = errno == 0 && *v >= INT_MIN && *v <= INT_MAX;
    return true;
  }
  std::string Text(size_t size) {
    while (at < in.size() && (in[at] == ' ' || in[at] == '\t' || in[at] == '\n' || in[at] == '\r')) ++at;
    if (at == in.size()) return {};
    if (static_cast<unsigned char>(in[at++]) != 0xAE) return {};
    std::string t;
    while (at < in.size() && static_cast<unsigned char>(in[at]) != 0xAF) t += in[at++];
    if (at < in.size()) ++at;
    return t.substr(0, size - 1);
  }
};

void Same(const char* field, const char* read, const std::string& expected) {
  // The field ends at its first NUL, as every user of it reads it.
  if (std::string(read) != std::string(expected.c_str())) {
    std::fprintf(stderr, "Kelmoran.tmp: %s read \"%s\", the file holds \"%s\"\n", field, read, expected.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string answer = mora_fuzz::Sandbox_Path("temp/Kelmoran.tmp");
  if (!mora_fuzz::Write_File(answer, text)) return 0;
  // No tool in EXEC: its window never opens and the answer is read.
  const ComponentSelection* s = Select_Component(61);
  if (!s) {
    std::fprintf(stderr, "Kelmoran.tmp: an answer file gives no selection\n");
    std::abort();
  }
  std::error_code ec;
  if (std::filesystem::exists(answer, ec)) {
    std::fprintf(stderr, "Kelmoran.tmp: the answer file stays\n");
    std::abort();
  }
  Model m{text};
  long first = 0, second = 0;
  bool first_ok = true, second_ok = true;
  if (!m.Int(&first, &first_ok) || !m.Int(&second, &second_ok)) {
    Same("name", s->name, "");
    Same("file", s->file_base, "");
    if (s->archive_flag != 0) std::abort();
    return 0;
  }
  if ((first_ok && s->first != first) || (second_ok && s->second != second)) {
    std::fprintf(stderr, "Kelmoran.tmp: numbers %d %d, the file holds %ld %ld\n", s->first, s->second, first, second);
    std::abort();
  }
  Same("name", s->name, m.Text(sizeof s->name));
  Same("text 2", s->text2, m.Text(sizeof s->text2));
  Same("text 3", s->text3, m.Text(sizeof s->text3));
  Same("file", s->file_base, m.Text(sizeof s->file_base));
  Same("text 5", s->text5, m.Text(sizeof s->text5));
  Same("text 6", s->text6, m.Text(sizeof s->text6));
  long flag = 0;
  bool flag_ok = true;
  if (!m.Int(&flag, &flag_ok)) flag = 0;
  if (!flag_ok) return 0;
  if (s->archive_flag != flag) {
    std::fprintf(stderr, "Kelmoran.tmp: archive flag %d, the file holds %ld\n", s->archive_flag, flag);
    std::abort();
  }
  Same("archive", s->archive_path, flag ? m.Text(sizeof s->archive_path) : std::string());
  return 0;
}
