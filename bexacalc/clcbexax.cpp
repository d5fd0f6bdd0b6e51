/*
 * Turns numbered solver messages into text lines and delivers them through a callback, into a
 * caller's buffer or into a table file. The senders pack their arguments into a va_list; the
 * formatter and the file writer test the category against the mask, put a heading in front when
 * the current load-case object has changed, and take the text from one shared routine. Both work
 * on the same state object, so a heading taken by one is not repeated by the other. A file run
 * goes open, write, close, show; the written categories outlast the close because the show step
 * tests them.
 */
#include "bexacalc/clcbexax.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcbexa_texts.h"
#include "itools/olipict.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

namespace t = clcbexa_texts;

// After a reset the heading object matches no load-case object.
char g_no_heading;

struct Protocol_State {
  ClcBexa_Protocol_Function callback = nullptr;
  int mask = 0;
  int written = 0;
  // The start value is an address of its own because null is a real state here: it means no
  // current combination and gets the load-cases heading.
  const void* heading = &g_no_heading;
  FILE* file = nullptr;
  ExtrInfo* origins = nullptr;

  // Puts everything back to the start values, including the callback and the origin block, which
  // ClcBexa_Reset_Protocol leaves alone. The file and the block are released first because the
  // assignment overwrites their pointers.
  void Reset() {
    if (file) std::fclose(file);
    Free_ExtrInfo(origins);
    *this = Protocol_State{};
  }
};

Protocol_State g_protocol;
const int kClcbexaxRegistered = Register_State_Reset([] { g_protocol.Reset(); });

// The origin slot of the current combination, entered as a load
// collective term with factors 1.0 (its label "Lk3").
const ExtrSlot* Collective_Slot(void* combination) {
  // The block is created on first use and then reset and reused for each heading, so a slot
  // returned earlier must not be kept across calls.
  if (!g_protocol.origins) g_protocol.origins = Create_ExtrInfo(1, 0, 1);
  if (!g_protocol.origins) return nullptr;
  Reset_ExtrInfo(g_protocol.origins);
  ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(g_protocol.origins, 0, 0);
  const ExtrOrigin origin{kOrigin_Lastkollektiv, 1.0f, 1.0f, combination, -1};
  Set_ExtrInfo_Origin(&origin, slot);
  return slot;
}

// The text of message `code`; false for a code outside 1..10.
bool Message_Text(int code, va_list* args, std::string* out) {
  // Reading from a copy leaves the caller's list where it was, so one message can be formatted
  // into a buffer and then written to the file from the same list.
  va_list ap;
  va_copy(ap, *args);
  bool ok = true;
  switch (code) {
    // The double in front is not printed but must still be read, because a va_list gives its
    // arguments only in the order they were passed.
    case 1: {
      (void)va_arg(ap, double);
      const int count = va_arg(ap, int);
      *out = Vuk_Format(t::kProtocolInitResults, count);
      break;
    }
    case 2: {
      (void)va_arg(ap, int);
      const int rhs = va_arg(ap, int);
      *out = Vuk_Format(t::kProtocolSolve, rhs);
      break;
    }
    case 3:
      *out = t::kProtocolDone;
      break;
    case 4:
    // Codes 4 and 5 carry the same arguments and differ only in the format text.
    case 5: {
      const double x = va_arg(ap, double);
      const char* name = va_arg(ap, const char*);
      const double value = va_arg(ap, double);
      *out = Vuk_Format(code == 4 ? t::kProtocolSingular : t::kProtocolUnstable, x,
                        name ? name : t::kProtocolUnknown, value);
      break;
    }
    case 6: {
      const int iterations = va_arg(ap, int);
      *out = Vuk_Format(t::kProtocolNoConvergence, iterations);
      break;
    }
    case 7: {
      const int kind = va_arg(ap, int);
      double deviation = va_arg(ap, double);
      double reference = va_arg(ap, double);
      const double x = va_arg(ap, double);
      const char* name = va_arg(ap, const char*);
      const char* what = kind == 1 ? t::kProtocolDeformations : kind == 2 ? t::kProtocolForces : t::kProtocolUnknown;
      // Only kind 1 is scaled: a deviation of 0.0021 prints as 2.10E+000, while the same number
      // under kind 2 stays 2.10E-003.
      if (kind == 1) {  // deformations in millimetres
        deviation *= 1000.0;
        reference *= 1000.0;
      }
      *out = Vuk_Format(t::kProtocolDeviation, what, x, name ? name : t::kProtocolUnknown, deviation, reference);
      break;
    }
    case 8: {
      // The iteration arrives counted from 0 and is printed from 1, as is the interval number of
      // code 10.
      const int iteration = va_arg(ap, int);
      const double xa = va_arg(ap, double);
      const double xe = va_arg(ap, double);
      const char* n1 = va_arg(ap, const char*);
      const double v1 = va_arg(ap, double);
      const char* n2 = va_arg(ap, const char*);
      const double v2 = va_arg(ap, double);
      *out = Vuk_Format(t::kProtocolIteration, iteration + 1, xa, xe, n1 ? n1 : t::kProtocolUnknown, v1,
                        n2 ? n2 : t::kProtocolUnknown, v2);
      break;
    }
    case 9: {
      const double xa = va_arg(ap, double);
      const double xe = va_arg(ap, double);
      const int pieces = va_arg(ap, int);
      *out = Vuk_Format(t::kProtocolDivide, xa, xe, pieces);
      break;
    }
    case 10: {
      const int number = va_arg(ap, int);
      const double xa = va_arg(ap, double);
      const double xe = va_arg(ap, double);
      const double la = va_arg(ap, double);
      const double le = va_arg(ap, double);
      const int flag = va_arg(ap, int);
      *out = Vuk_Format(t::kProtocolInterval, number + 1, xa, xe, t::kProtocolLocalLetter, la,
                        t::kProtocolLocalLetter, le, static_cast<unsigned>(flag));
      break;
    }
    default:
      ok = false;
  }
  va_end(ap);
  return ok;
}

// Appends text to buffer at *pos, never past size - 1 bytes.
void Clcbexax_Append(char* buffer, int size, int* pos, const char* text) {
  // One byte is held back for the terminator: with size 10 and position 0 at most 9 bytes are
  // copied and the terminator lands at index 9. Text that does not fit is cut, and a full buffer
  // is left as it is.
  const int room = size - 1 - *pos;
  if (room <= 0) return;
  const int n = std::min(room, static_cast<int>(std::strlen(text)));
  std::memcpy(buffer + *pos, text, static_cast<size_t>(n));
  *pos += n;
  buffer[*pos] = '\0';
}

}  // namespace

ClcBexa_Protocol_Function ClcBexa_Set_Protocol_Callback(ClcBexa_Protocol_Function callback) {
  (void)kClcbexaxRegistered;
  const ClcBexa_Protocol_Function old = g_protocol.callback;
  g_protocol.callback = callback;
  return old;
}

int ClcBexa_Protocol(int category, int code, ...) {
  if (!g_protocol.callback) return 0;
  va_list ap;
  va_start(ap, code);
  // The list goes by pointer, so the callback can pass it straight on to ClcBexa_Format_Protocol
  // or ClcBexa_Write_Protocol.
  const int r = g_protocol.callback(category, code, &ap);
  va_end(ap);
  return r;
}

int ClcBexa_Protocol_Detail(int code, ...) {
  if (!g_protocol.callback) return 0;
  va_list ap;
  va_start(ap, code);
  const int r = g_protocol.callback(kClcBexa_Protocol_Detail, code, &ap);
  va_end(ap);
  return r;
}

int ClcBexa_Format_Protocol(char* buffer, int size, int category, int code, va_list* args) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  // A category outside the mask ends here before the heading is touched, so the next message let
  // through still gets its heading.
  if (!(category & g_protocol.mask)) return 1;
  if (code < 1 || code > 10 || !args) return 0;
  int pos = 0;
  void* current = Get_ClcBexa_Current_Loadcase();
  if (current != g_protocol.heading) {
    // The object is remembered before the text is written, so a heading cut short by a small
    // buffer is not started again with the next message.
    g_protocol.heading = current;
    Clcbexax_Append(buffer, size, &pos, t::kProtocolHeadingCode);
    if (current) {
      Clcbexax_Append(buffer, size, &pos, t::kProtocolCollective);
      // The label: at most 101 characters and no more than the rest.
      const int room = std::min(101 + 1, size - pos);
      if (room > 1) {
        const ExtrSlot* slot = Collective_Slot(current);
        char label[128] = "";
        Format_ExtrInfo_Label_Text(label, room, slot, 0, nullptr);
        Clcbexax_Append(buffer, size, &pos, label);
      }
    } else {
      Clcbexax_Append(buffer, size, &pos, t::kProtocolLoadcases);
    }
    Clcbexax_Append(buffer, size, &pos, "\n");
    // The heading has filled the buffer. The category still counts as written, although no message
    // text follows.
    if (pos >= size - 1) {
      g_protocol.written |= category;
      return 1;
    }
  }
  std::string text;
  Message_Text(code, args, &text);
  Clcbexax_Append(buffer, size, &pos, text.c_str());
  g_protocol.written |= category;
  return 1;
}

int ClcBexa_Write_Protocol(int category, int code, va_list* args) {
  FILE* f = g_protocol.file;
  if (!f) return 0;
  if (!(category & g_protocol.mask)) return 1;
  if (code < 1 || code > 10 || !args) return 0;
  void* current = Get_ClcBexa_Current_Loadcase();
  if (current != g_protocol.heading) {
    g_protocol.heading = current;
    std::fputs(" ", f);
    std::fputs(t::kProtocolHeadingCode, f);
    if (current) {
      std::fputs(t::kProtocolCollective, f);
      const int prefix = 1;
      Format_ExtrInfo_Label(f, Collective_Slot(current), 0, nullptr, 101 - prefix, nullptr, 0, 0, nullptr);
    } else {
      std::fputs(t::kProtocolLoadcases, f);
    }
    std::fputs("\n", f);
  }
  std::string text;
  Message_Text(code, args, &text);
  std::fputs(" ", f);
  std::fputs(text.c_str(), f);
  std::fputs("\n", f);
  g_protocol.written |= category;
  return 1;
}

int ClcBexa_Reset_Protocol(int mask) {
  // The end mark has to go out before the file is closed. The callback stays installed through
  // this reset.
  if (g_protocol.file) {
    std::fputs(t::kProtocolEnd, g_protocol.file);
    std::fclose(g_protocol.file);
    g_protocol.file = nullptr;
  }
  g_protocol.written = 0;
  g_protocol.heading = &g_no_heading;
  g_protocol.mask = mask;
  return 1;
}

int ClcBexa_Open_Protocol(int mask, const char* path) {
  // The reset comes before the path is checked, so a file still open is ended even when the new
  // path is null.
  ClcBexa_Reset_Protocol(mask);
  if (!path) {
    g_protocol.mask = 0;
    return 0;
  }
  std::string name(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  g_protocol.file = std::fopen(name.c_str(), "w");
  if (!g_protocol.file) {
    // With mask 0 the buffer formatter also falls silent, not just the file writer.
    g_protocol.mask = 0;
    return 0;
  }
  std::fputs(t::kProtocolTableStart, g_protocol.file);
  return 1;
}

int ClcBexa_Close_Protocol() {
  if (!g_protocol.file) return 0;
  std::fputs(t::kProtocolEnd, g_protocol.file);
  const int r = std::fclose(g_protocol.file);
  g_protocol.file = nullptr;
  return r;
}

int ClcBexa_Protocol_Written() { return g_protocol.written; }

int ClcBexa_Show_Protocol(int categories, const char* path, const char* title) {
  if (!path) return 0;
  // With only category 8 written, a request for 4 gives 4 & 8 = 0 and shows nothing, yet the
  // answer is still 1.
  if (categories & g_protocol.written) Oli_Show_Table_File(path, title);
  return 1;
}
