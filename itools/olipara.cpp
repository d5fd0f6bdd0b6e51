/*
 * Writes running text to a stream as blocks of paragraphs, each paragraph with a format record,
 * its text lines and a separator or closing record. Setters such as Oli_Para_Set_Font change the
 * wanted format, current; Oli_Para_Printf compares it with written, the format last sent, and
 * starts a new paragraph when they differ. Oli_Para_End closes the block and goes back to the
 * defaults. The state sits in Oli_Context and is not kept per stream, so a block must be ended on
 * the stream it was begun on. Further functions write single records and graphic blocks directly.
 */
#include "itools/olipara.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/oliwrt_state.h"
#include "platform/vukfmt.h"

using oli_internal::Oli_Context;
using oli_internal::Para_Stream_State;
using oli_internal::Stream_Printf;

namespace {

// Flag bits of a format record.
constexpr unsigned kFirstWriter = 0x1;
constexpr unsigned kSecondWriter = 0x2;
constexpr unsigned kSpaceBefore = 0x10;
constexpr unsigned kIndents = 0x20;
constexpr unsigned kTabs = 0x40;
constexpr unsigned kIntegers = 0x200;
constexpr unsigned kFactor = 0x400;
constexpr unsigned kSpacing2 = 0x800;
// Derived_Flags clears these bits and works them out anew, so values a caller puts there have no
// effect.
constexpr unsigned kDerivedBits =
    kFirstWriter | kSecondWriter | kSpaceBefore | kIndents | kTabs | kIntegers | kFactor | kSpacing2;
// kKeepTogether is one of these bits, so Oli_Para_Set_Align_Flags switches it as well.
constexpr unsigned kAlignBits = 0x008 | 0x080 | 0x100;
constexpr unsigned kKeepTogether = 0x080;
// Bits of separator and closing records.
constexpr unsigned kSeparator = 0x4;
// Has the value of an alignment bit, but belongs to separator and closing records, not to format
// records.
constexpr unsigned kBothKeepTogether = 0x100;
constexpr unsigned kSpaceFollows = 0x1000;
constexpr unsigned kBreak = 0x2000;

Para_Stream_State& Para() { return Oli_Context().para; }

// Kind code of a value from its kind flags.
int Kind_Code(int kind_flags) {
  // The bit 2 wins when both are set: 3 gives 2, 1 gives 1 and 0 gives 4.
  if (kind_flags & 2) return 2;
  if (kind_flags & 1) return 1;
  return 4;
}

bool Ok(int written) { return written >= 0; }

bool Same_Double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal in every field, the writers and the user data included.
bool Same_Format(const Oli_Para_Format& a, const Oli_Para_Format& b) {
  // Tab positions are not part of the format; a change of them shows in the version counter
  // instead.
  return a.flags == b.flags && a.first_writer == b.first_writer && a.second_writer == b.second_writer &&
         a.font == b.font && Same_Double(a.space_before, b.space_before) &&
         Same_Double(a.spacing2, b.spacing2) && a.space_kind == b.space_kind &&
         a.spacing2_kind == b.spacing2_kind && Same_Double(a.indent1, b.indent1) &&
         Same_Double(a.indent2, b.indent2) && a.indent1_kind == b.indent1_kind &&
         a.indent2_kind == b.indent2_kind && Same_Double(a.factor, b.factor) && a.int_a == b.int_a &&
         a.int_b == b.int_b && a.tab_writer == b.tab_writer && a.user_data == b.user_data;
}

// The flags word with the bits that follow from the fields.
unsigned Derived_Flags(const Oli_Para_Format& f) {
  // With flags 0x081, no writers, indent1 = 1 and all else neutral, the stale 0x001 goes and 0x020
  // is added, giving 0x0a0.
  unsigned flags = f.flags & ~kDerivedBits;
  if (f.first_writer) flags |= kFirstWriter;
  if (f.second_writer) flags |= kSecondWriter;
  if (f.space_before != 0.0) flags |= kSpaceBefore;
  if (f.indent1 != 0.0 || f.indent2 != 0.0) flags |= kIndents;
  if (f.tab_writer) flags |= kTabs;
  if (f.int_a != 0 || f.int_b != 0) flags |= kIntegers;
  if (f.factor != 1.0) flags |= kFactor;
  if (f.spacing2 != 0.0) flags |= kSpacing2;
  return flags;
}

// The format record lines (no header). 0 or -1.
int Write_Record(FILE* s, const Oli_Para_Format& f) {
  // This word announces which optional lines follow, so the tests below must use the same derived
  // value and the lines must keep their order.
  const unsigned flags = Derived_Flags(f);
  if (!Ok(Stream_Printf(s, "0x%x\n", flags))) return -1;
  // Record writers return nonzero for success, unlike the 0 or -1 of this function.
  if ((flags & kFirstWriter) && !f.first_writer(s, f.user_data)) return -1;
  if ((flags & kSecondWriter) && !f.second_writer(s, f.user_data)) return -1;
  if (!Ok(Stream_Printf(s, "%d\n", f.font))) return -1;
  if ((flags & kSpaceBefore) && !Ok(Stream_Printf(s, "%d %.6g\n", Kind_Code(f.space_kind), f.space_before)))
    return -1;
  if ((flags & kIndents) && !Ok(Stream_Printf(s, "%d %.6g %d %.6g\n", Kind_Code(f.indent1_kind), f.indent1,
                                              Kind_Code(f.indent2_kind), f.indent2)))
    return -1;
  if ((flags & kTabs) && !f.tab_writer(s, f.user_data)) return -1;
  if ((flags & kFactor) && !Ok(Stream_Printf(s, "%.6g\n", f.factor))) return -1;
  if ((flags & kSpacing2) && !Ok(Stream_Printf(s, "%d %.6g\n", Kind_Code(f.spacing2_kind), f.spacing2)))
    return -1;
  if ((flags & kIntegers) && !Ok(Stream_Printf(s, "%d %d\n", f.int_a, f.int_b))) return -1;
  return 0;
}

void Init_Stream() {
  Para_Stream_State& p = Para();
  p.current = Oli_Para_Format{};
  p.written = Oli_Para_Format{};
  p.tab_count = 0;
  p.version = 0;
  p.written_version = 0;
  // States: 0 before first use, 1 ready with no block open, 2 block open at the start of a line, 3
  // block open within a line.
  p.state = 1;
}

// Setters call this first; otherwise the first Oli_Para_Printf would find state 0 and wipe their
// values.
void Init_If_New() {
  if (Para().state == 0) Init_Stream();
}

// Flags of the record that closes the written paragraph before next.
unsigned Record_Flags(const Oli_Para_Format& closed, const Oli_Para_Format& next) {
  unsigned flags = 0;
  if ((closed.flags & kKeepTogether) && (next.flags & kKeepTogether)) flags |= kBothKeepTogether;
  if (closed.flags & kBreak) flags |= kBreak;
  return flags;
}

// Writes text into the open paragraph, line by line, each line opened by a
// blank. 0 or -1.
int Write_Text(FILE* s, const char* text) {
  Para_Stream_State& p = Para();
  const char* piece = text;
  while (*piece) {
    // "a\n\nb" is written as the lines " a", " " and " b", the last one left open for the next
    // call.
    const char* end = std::strchr(piece, '\n');
    size_t length = end ? static_cast<size_t>(end - piece) : std::strlen(piece);
    // In state 3 an earlier call has begun the line, so "ab" and then "c\n" give the one line "
    // abc".
    if (p.state != 3) {
      if (!Ok(Stream_Printf(s, " "))) return -1;
      p.state = 3;
    }
    if (length > 0 && !Ok(Stream_Printf(s, "%.*s", static_cast<int>(length), piece))) return -1;
    if (!end) break;
    if (!Ok(Stream_Printf(s, "\n"))) return -1;
    p.state = 2;
    piece = end + 1;
  }
  return 0;
}

}  // namespace

int Oli_Para_Printf(FILE* stream, const char* fmt, ...) {
  if (!stream || !fmt) return -1;
  char text[kOliParaTextMax];
  va_list ap;
  va_start(ap, fmt);
  int length = Vuk_Vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  // A text that does not fit is refused whole, before any output or change of state.
  if (length < 0 || length >= kOliParaTextMax) return -1;

  Init_If_New();
  Para_Stream_State& p = Para();
  if (p.state == 1) {
    if (!Ok(Stream_Printf(stream, "\n#SHOWPARA\n"))) return -1;
    if (Write_Record(stream, p.current) < 0) return -1;
    if (!Ok(Stream_Printf(stream, "-1\n"))) return -1;
    p.state = 2;
    p.version = 0;
    p.written_version = 0;
    // The space went out with the first record. Clearing it before the copy keeps it from being
    // sent again with the next paragraph.
    p.current.space_before = 0.0;
    p.written = p.current;
  } else if (!Same_Format(p.current, p.written) || p.version != p.written_version) {
    // Also reached when just the version moved, as after new tab positions. The open line is ended
    // first so that the end of text stands on a line of its own.
    if (p.state == 3 && !Ok(Stream_Printf(stream, "\n"))) return -1;
    p.state = 2;
    Oli_Para_Separator separator;
    separator.flags = Record_Flags(p.written, p.current);
    separator.value = p.current.space_before;
    // The space travels in the separator; left in current, it would be written a second time in
    // the format record that follows.
    p.current.space_before = 0.0;
    if (Oli_Stream_Write_End_Text(stream) < 0) return -1;
    if (Oli_Para_Write_Separator(stream, &separator, &p.current) < 0) return -1;
    if (Oli_Stream_Write_End_Mark(stream) < 0) return -1;
    p.written = p.current;
    p.written_version = p.version;
  }
  // An empty text adds no line, but the block or the new paragraph has been opened all the same.
  return Write_Text(stream, text);
}

int Oli_Para_End(FILE* stream) {
  Para_Stream_State& p = Para();
  // Stays -1 when no block is open or stream is NULL; the state is reset below in either case.
  int result = -1;
  if (p.state == 0) {
    p.written = Oli_Para_Format{};
    p.written_version = 0;
  } else if ((p.state == 2 || p.state == 3) && stream) {
    result = 0;
    if (p.state == 3 && !Ok(Stream_Printf(stream, "\n"))) result = -1;
    Oli_Para_Separator close;
    close.flags = Record_Flags(p.written, p.current);
    // Space added after the last text goes out with the closing record.
    close.value = p.current.space_before;
    if (result == 0 && Oli_Stream_Write_End_Text(stream) < 0) result = -1;
    if (result == 0 && Oli_Para_Write_Close(stream, &close) < 0) result = -1;
  }
  p.current = Oli_Para_Format{};
  ++p.version;
  p.tab_count = 0;
  // Makes the next Oli_Para_Printf write a new block header.
  p.state = 1;
  return result;
}

// Takes effect with the next Oli_Para_Printf; setting the font already in use does not split the
// paragraph.
void Oli_Para_Set_Font(int font) {
  Init_If_New();
  Para().current.font = font;
}

// The wanted font, which may not have reached the stream yet.
int Oli_Para_Get_Font() {
  Init_If_New();
  return Para().current.font;
}

void Oli_Para_Set_Indent(double indent) {
  Init_If_New();
  Para().current.indent1 = indent;
}

double Oli_Para_Get_Indent() {
  Init_If_New();
  return Para().current.indent1;
}

// If either indent is nonzero, the record carries both.
void Oli_Para_Set_Indent2(double indent) {
  Init_If_New();
  Para().current.indent2 = indent;
}

double Oli_Para_Get_Indent2() {
  Init_If_New();
  return Para().current.indent2;
}

void Oli_Para_Set_Spacing2(double spacing) {
  Init_If_New();
  Para().current.spacing2 = spacing;
}

double Oli_Para_Get_Spacing2() {
  Init_If_New();
  return Para().current.spacing2;
}

// 1.0 is the neutral value, for which the record leaves the factor line out.
void Oli_Para_Set_Factor(double factor) {
  Init_If_New();
  Para().current.factor = factor;
}

double Oli_Para_Get_Factor() {
  Init_If_New();
  return Para().current.factor;
}

void Oli_Para_Add_Space(double space) {
  Init_If_New();
  // Adds up until a record takes it: 3 and then 2 give 5. Within an open block a nonzero sum also
  // makes the next text a new paragraph.
  Para().current.space_before += space;
}

void Oli_Para_Set_Align_Flags(int flags) {
  Init_If_New();
  Oli_Para_Format& f = Para().current;
  // Replaces the whole group, so alignment bits missing from flags are switched off; other bits in
  // flags are ignored.
  f.flags = (f.flags & ~kAlignBits) | (static_cast<unsigned>(flags) & kAlignBits);
}

void Oli_Para_Mark_Break() {
  Init_If_New();
  // Set in written, not in current: the two then differ, so the next text starts a new paragraph,
  // and Record_Flags finds the break on the one being closed. It has no effect while no block is
  // open.
  Para().written.flags |= kBreak;
}

void Oli_Para_Reset() {
  Para_Stream_State& p = Para();
  if (p.state == 0) {
    Init_Stream();
    p.version = 1;
    return;
  }
  // Writes nothing and leaves an open block open; space not yet written is dropped. The version
  // step makes the next text a new paragraph even if the format was the default already.
  p.current = Oli_Para_Format{};
  p.tab_count = 0;
  ++p.version;
}

void Oli_Para_Set_Tabs(int kind_flags, const int* kinds, const double* positions, int n) {
  if (n <= 0 || !positions) {
    Oli_Para_Clear_Tabs();
    return;
  }
  Para_Stream_State& p = Para();
  // Positions beyond the limit are dropped without notice to the caller.
  if (n > kOliMaxTabs) n = kOliMaxTabs;
  p.tab_count = n;
  for (int i = 0; i < n; ++i) {
    p.tab_positions[static_cast<size_t>(i)] = positions[i];
    p.tab_kinds[static_cast<size_t>(i)] = kinds ? kinds[i] : kind_flags;
  }
  ++p.version;
  // Just the writer is entered in the format; the positions are read from the shared state when
  // the record is written.
  p.current.tab_writer = Oli_Para_Write_Tabs;
}

void Oli_Para_Set_Tab_Spacing(int kind_flags, double spacing) {
  if (spacing <= 0.0) {
    Oli_Para_Clear_Tabs();
    return;
  }
  Para_Stream_State& p = Para();
  // A negative count stands for even spacing, with the distance in slot 0; Oli_Para_Write_Tabs
  // tells the two forms apart by it.
  p.tab_count = -1;
  p.tab_positions[0] = spacing;
  p.tab_kinds[0] = kind_flags;
  ++p.version;
  p.current.tab_writer = Oli_Para_Write_Tabs;
}

void Oli_Para_Clear_Tabs() {
  Para_Stream_State& p = Para();
  // Leaving the version alone when there is nothing to clear keeps an open paragraph from being
  // split.
  if (p.tab_count == 0) return;
  p.tab_count = 0;
  ++p.version;
}

Oli_Para_Format Oli_Para_Default_Format() { return Oli_Para_Format{}; }

int Oli_Para_Write_Format(FILE* stream, const Oli_Para_Format* format, int header) {
  if (!stream) return -1;
  if (header && !Ok(Stream_Printf(stream, "\n#SHOWPARA\n"))) return -1;
  // NULL writes the default format. Separators come here without the header because their block is
  // already open.
  return Write_Record(stream, format ? *format : Oli_Para_Format{});
}

int Oli_Para_Write_Header(FILE* stream, const Oli_Para_Format* format) {
  return Oli_Para_Write_Format(stream, format, 1);
}

// Has the form of a record writer so that it can serve as tab_writer, and returns 1 or 0
// accordingly.
int Oli_Para_Write_Tabs(FILE* stream, void* /*user_data*/) {
  const Para_Stream_State& p = Para();
  if (p.tab_count < 0) return Oli_Para_Write_Tab_Spacing(stream, p.tab_kinds[0], p.tab_positions[0]);
  return Oli_Para_Write_Tab_List(stream, 0, p.tab_kinds.data(), p.tab_positions.data(), p.tab_count);
}

int Oli_Para_Write_Tab_List(FILE* stream, int kind_flags, const int* kinds, const double* positions, int n) {
  // A negative count or missing positions give the empty list "0x0 0", which counts as success.
  if (n < 0 || !positions) n = 0;
  if (!Ok(Stream_Printf(stream, "0x%x %d\n", 0u, n))) return 0;
  // Without kinds, kind_flags 1 and the positions 2.5 and 5 give "0x0 2", "1 2.5" and "1 5".
  for (int i = 0; i < n; ++i) {
    int kind = Kind_Code(kinds ? kinds[i] : kind_flags);
    if (!Ok(Stream_Printf(stream, "%d %.6g\n", kind, positions[i]))) return 0;
  }
  return 1;
}

// A spacing of 1.5 with kind_flags 2 gives "0x2" and "2 1.5".
int Oli_Para_Write_Tab_Spacing(FILE* stream, int kind_flags, double spacing) {
  if (!Ok(Stream_Printf(stream, "0x%x\n", 2u))) return 0;
  if (!Ok(Stream_Printf(stream, "%d %.6g\n", Kind_Code(kind_flags), spacing))) return 0;
  return 1;
}

int Oli_Para_Write_Separator(FILE* stream, const Oli_Para_Separator* separator,
                             const Oli_Para_Format* format) {
  if (!stream) return -1;
  if (separator && separator->value != 0.0) {
    // kSpaceFollows announces the value line: flags 0x100 become 0x1104 with a space, but 0x104
    // and no such line without one.
    if (!Ok(Stream_Printf(stream, "0x%x\n", separator->flags | kSpaceFollows | kSeparator))) return -1;
    if (!Ok(Stream_Printf(stream, "%d %.6g\n", Kind_Code(separator->kind_flags), separator->value)))
      return -1;
  } else {
    unsigned flags = separator ? (separator->flags & ~kSpaceFollows) | kSeparator : kSeparator;
    if (!Ok(Stream_Printf(stream, "0x%x\n", flags))) return -1;
  }
  return Oli_Para_Write_Format(stream, format, 0);
}

int Oli_Para_Write_Close(FILE* stream, const Oli_Para_Separator* separator) {
  if (!stream) return -1;
  if (separator && separator->value != 0.0) {
    // The cleared kSeparator bit tells this record from a separator: 0x100 with a space becomes
    // 0x1100.
    if (!Ok(Stream_Printf(stream, "0x%x\n", (separator->flags | kSpaceFollows) & ~kSeparator))) return -1;
    if (!Ok(Stream_Printf(stream, "%d %.6g\n", Kind_Code(separator->kind_flags), separator->value)))
      return -1;
  } else {
    unsigned flags = separator ? separator->flags & ~(kSpaceFollows | kSeparator) : 0u;
    if (!Ok(Stream_Printf(stream, "0x%x\n", flags))) return -1;
  }
  return Ok(Stream_Printf(stream, "%d\n", -1)) ? 0 : -1;
}

int Oli_Stream_Write_End_Mark(FILE* stream) {
  if (!stream) return -1;
  return Ok(Stream_Printf(stream, "-1\n")) ? 0 : -1;
}

// Comes before the separator or closing record. After a separator Oli_Stream_Write_End_Mark must
// follow, while Oli_Para_Write_Close writes its own -1.
int Oli_Stream_Write_End_Text(FILE* stream) {
  if (!stream) return -1;
  return Ok(Stream_Printf(stream, "#END_OF_TEXT\n")) ? 0 : -1;
}

int Oli_Stream_Graphic_Begin(FILE* stream, const Oli_Stream_Graphic_Head* head) {
  if (!stream) return -1;
  const Oli_Stream_Graphic_Head h = head ? *head : Oli_Stream_Graphic_Head{};
  if (!Ok(Stream_Printf(stream, "\n\n#SHOWGRAFIC\n"))) return -1;
  // A missing caption still gets a line, so the lines behind it keep their place.
  for (Oli_Record_Writer caption : {h.first_caption, h.second_caption}) {
    if (caption) {
      if (!caption(stream, h.user_data)) return -1;
    } else if (!Ok(Stream_Printf(stream, "0 0 0\n"))) {
      return -1;
    }
  }
  // No line end here, as the mode follows on the same line: flags 0x10000 and mode 1 give "-999
  // 65536 1".
  if (h.flags != 0 && !Ok(Stream_Printf(stream, "-999 %d ", static_cast<int>(h.flags)))) return -1;
  if (!Ok(Stream_Printf(stream, "%d\n", h.mode))) return -1;
  if ((h.flags & 0x10000) &&
      !Ok(Stream_Printf(stream, "%.6g %.6g %.6g %.6g\n", h.frame[0], h.frame[1], h.frame[2], h.frame[3])))
    return -1;
  if (!Ok(Stream_Printf(stream, "%.6g %.6g %.6g %.6g\n", h.window[0], h.window[1], h.window[2], h.window[3])))
    return -1;
  // In other modes the value of extra is ignored.
  if (h.mode == 3 && !Ok(Stream_Printf(stream, "%.6g\n", h.extra))) return -1;
  return 0;
}

int Oli_Stream_Graphic_End(FILE* stream) {
  if (!stream) return -1;
  return Ok(Stream_Printf(stream, "0\n\n")) ? 0 : -1;
}

// Kept in the text part of the context, so Oli_Para_End and Oli_Para_Reset leave it as it is.
void Oli_Set_Format_Level(int level) { Oli_Context().text.format_level = level; }

int Oli_Format_Level() { return Oli_Context().text.format_level; }
