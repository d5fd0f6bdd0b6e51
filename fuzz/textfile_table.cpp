// A text file shown as a one-column table: every line, in pieces of at most
// 199 characters, stands after one blank, a NUL byte as a blank, and a
// last line without its line feed gets one before the end directive. What
// reaches the outbox must be exactly that table, or nothing and a message.
// (A line "#END_OF_TEXT" of the file ends the table early; not checked.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "itools/olipict.h"
#include "platform/vukmsg.h"

namespace {

// A line that reads as the end directive ends the table there: the table
// reader takes directives with blanks around them.
bool Holds_End_Directive(std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    for (char& c : line)
      if (c == '\0') c = ' ';
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first != std::string::npos && line.substr(first, last - first + 1) == "#END_OF_TEXT") return true;
    start = end + 1;
  }
  return false;
}

std::string Expected_Table(std::string_view text) {
  std::string table = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  size_t in_piece = 0;
  for (char c : text) {
    if (in_piece == 0) table += ' ';
    table += c == '\0' ? ' ' : c;
    ++in_piece;
    if (c == '\n' || in_piece == 199) in_piece = 0;
  }
  if (!text.empty() && text.back() != '\n') table += '\n';
  return table + "#END_OF_TEXT\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string file = mora_fuzz::Sandbox_Path("data/notiz.txt");
  if (!mora_fuzz::Write_File(file, text)) return 0;
  const size_t boxes = Shown_Message_Boxes().size();
  Oli_Show_Text_File(file.c_str(), "Notiz");
  std::string shown;
  int tables = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(mora_fuzz::Sandbox_Path("outbox"), ec)) {
    if (entry.path().filename().string().find("_TABLE.OLI") == std::string::npos) continue;
    shown = mora_fuzz::Read_File(entry.path().string());
    ++tables;
  }
  const bool message = Shown_Message_Boxes().size() != boxes;
  if (tables == 0 && message) return 0;  // refused, and said so
  if (Holds_End_Directive(text)) return 0;
  const std::string expected = Expected_Table(text);
  if (tables != 1 || message || shown != expected) {
    std::fprintf(stderr, "text file as table: %d tables, %s message; shown:\n%s\nexpected:\n%s\n", tables,
                 message ? "a" : "no", shown.c_str(), expected.c_str());
    std::abort();
  }
  return 0;
}
