/*
 * Searches an entry's text for a block line and then hands out the lines behind it. Each search
 * restarts the single cursor, so two blocks cannot be read in turns. The cursor points into the
 * entry's own text, which must stay alive and unchanged meanwhile.
 */
#include "tarvextr/qimport_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/vukstate.h"
#include "tarvextr/qimport.h"

namespace {

struct Cursor_State {
  const char* text = nullptr;  // the entry's text, null: no line to hand out
  int length = 0;              // its bytes up to the terminator
  int at = 0;
  std::string line;
};
Cursor_State g_cursor;
const int kQimportTextRegistered = Register_State_Reset([] { g_cursor = Cursor_State{}; });

// Bytes of the text before its terminator (the stored length counts it).
int Text_Bytes(const QImport_Entry* e) {
  if (!e->text || e->text_length <= 0) return 0;
  const void* nul = std::memchr(e->text, '\0', e->text_length);
  return nul ? static_cast<int>(static_cast<const char*>(nul) - e->text) : e->text_length;
}

}  // namespace

int Find_QImport_Block(const QImport_Entry* entry, const char* word, int* value) {
  (void)kQimportTextRegistered;
  g_cursor.text = nullptr;
  if (!entry || !word || !*word) return 0;
  const int n = Text_Bytes(entry);
  const size_t w = std::strlen(word);
  for (int i = 0; i < n; ++i) {
    if (entry->text[i] != '\n') continue;
    const int start = i + 1;
    // The length test keeps memcmp inside the text. Only the line's beginning counts: "LINES" does
    // not match "NEWLINES", but would match a longer word starting with it.
    if (static_cast<size_t>(n - start) < w || std::memcmp(entry->text + start, word, w) != 0) continue;
    int end = start;
    while (end < n && entry->text[end] != '\n') ++end;
    if (value) {
      // The terminated copy keeps sscanf from reading a number off the next line.
      const std::string rest(entry->text + start + w, entry->text + end);
      int v;
      if (std::sscanf(rest.c_str(), "%d", &v) == 1) *value = v;
    }
    if (end < n) {
      g_cursor.text = entry->text;
      g_cursor.length = n;
      g_cursor.at = end + 1;
    }
    return 1;
  }
  return 0;
}

// Does not stop at the next block; the caller has to know how many lines belong to its own.
const char* Next_QImport_Line() {
  if (!g_cursor.text || g_cursor.at >= g_cursor.length) {
    g_cursor.text = nullptr;
    return nullptr;
  }
  int end = g_cursor.at;
  while (end < g_cursor.length && g_cursor.text[end] != '\n') ++end;
  g_cursor.line.assign(g_cursor.text + g_cursor.at, g_cursor.text + end);
  g_cursor.at = end + 1;
  return g_cursor.line.c_str();
}
