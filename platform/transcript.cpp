#include "platform/transcript.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp850.h"
#include "platform/vukstate.h"

namespace {

constexpr size_t kKeptLines = 50;

struct TranscriptState {
  std::vector<std::string> lines;
  FILE* file = nullptr;
  bool file_tried = false;

  void Reset() {
    lines.clear();
    if (file) std::fclose(file);
    file = nullptr;
    file_tried = false;
  }
} g_transcript;

const int kTranscriptRegistered = Register_State_Reset([] { g_transcript.Reset(); });

FILE* Transcript_File() {
  if (!g_transcript.file_tried) {
    g_transcript.file_tried = true;
    const char* name = std::getenv("VUK_TRANSCRIPT");
    if (name && *name) g_transcript.file = std::fopen(name, "a");
  }
  return g_transcript.file;
}

}  // namespace

void Transcript_Event(std::string_view kind, std::string_view cp850_text) {
  (void)kTranscriptRegistered;
  std::string line(kind);
  line += ": ";
  for (char c : Cp850_To_Utf8(cp850_text)) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  // Outside tests only the last lines are kept, for failure reports.
  g_transcript.lines.push_back(line);
  if (!VUK_Test_Mode() && g_transcript.lines.size() > kKeptLines)
    g_transcript.lines.erase(g_transcript.lines.begin());
  // Each line reaches the file at once: a person may follow it while the
  // program runs, and a crash loses none.
  if (FILE* f = Transcript_File()) {
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fflush(f);
  }
}

const std::vector<std::string>& Transcript_Lines() { return g_transcript.lines; }

bool Transcript_Contains(std::string_view utf8) {
  for (const auto& l : g_transcript.lines)
    if (l.find(utf8) != std::string::npos) return true;
  return false;
}

void Transcript_Flush() {
  if (g_transcript.file) std::fflush(g_transcript.file);
}
