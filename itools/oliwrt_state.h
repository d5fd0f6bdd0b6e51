// Internal to the output-list writer (ioliwrt, olipara, oliheads, olicols,
// olicheck, olimsg): the one writer context of the process and the small
// helpers its files share. No other file includes this.
//
//   oli_internal::Oli_Context     the writer context (reset with all state)
//   oli_internal::Stream_Printf   printf through the desktop's stream table
#pragma once

#include "itools/rounding.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olipara.h"

namespace oli_internal {

// The paragraph stream.
struct Para_Stream_State {
  // 0 not started, 1 no paragraph open, 2 open at the start of a line,
  // 3 open inside a line.
  int state = 0;
  Oli_Para_Format current;
  Oli_Para_Format written;
  int version = 0;
  int written_version = 0;
  // -1 regular spacing (in the first position), 0 none, 1 to 100 stops.
  int tab_count = 0;
  std::array<double, kOliMaxTabs> tab_positions{};
  std::array<int, kOliMaxTabs> tab_kinds{};
};

// Layout state and text lines.
struct Text_Writer_State {
  int format_level = 338;
  double page_width = 17.0;
  // The margins as last passed to the layout library (single precision).
  float left_margin = 0.0f;
  float right_margin = 0.0f;
  std::array<bool, kOliPositionSlots> slot_taken{};
  int text_font = 7;
  int trim_zeros = 0;
  Oli_Output_Switches switches;
  std::string symbol_folder;
  std::string last_text;
  Oli_Version_Reader version_reader = nullptr;
};

// Heading numbering and bookmarks.
struct Heading_State {
  std::array<int, 6> counters{};
  int deepest = 3;
  std::array<int, 6> styles{1, 1, 1, 1, 1, 1};
  std::array<double, 6> widths{0.28, 0.28, 0.28, 0.28, 0.28, 0.28};
  int bookmark_level = -1;
  int bookmark_depth = 2;
  int bookmark_nesting = 3;
  bool inline_numbers = false;
  bool unnumbered = false;
  std::string last_number = "???";
  bool layout_on = true;
};

// Column-aligned lines.
struct Column_State {
  int font = 7;
  int count = 0;
  int next = -1;
  bool open = false;
  bool first_without_tab = false;
  bool redefine_pending = false;
  // The tab stops of the open set (without a first column at 0).
  int stop_count = 0;
  std::array<double, kOliMaxTabs> stops{};
};

// One message list of the output list (olimsg.h).
inline constexpr int kOliMessageLists = 11;
struct Message_List {
  bool open = false;
  std::vector<std::string> lines;
  int widest = 0;
};

struct Oli_Writer_Context {
  Para_Stream_State para;
  Text_Writer_State text;
  Heading_State heads;
  Column_State columns;
  std::array<Message_List, kOliMessageLists> message_lists;
  void Reset() { *this = Oli_Writer_Context{}; }
};

// The writer context of the process.
Oli_Writer_Context& Oli_Context();

// printf on the stream through the desktop's stream table; its result
// (negative on failure).
int Stream_Printf(FILE* stream, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// fmt with its arguments, cut to kOliTextMax characters.
std::string Format_Text(const char* fmt, va_list ap);

}  // namespace oli_internal
