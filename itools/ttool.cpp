/*
 * Edits NUL-terminated strings in place, builds changed copies on the heap, and hands out short
 * excerpts from a ring of reused buffers. The three excerpt functions clamp the requested length,
 * then go through Ring_Copy and Take_Ring_Slot, which share g_ring: its position moves on one slot
 * per excerpt, so an old result is lost once the ring comes round. Release_Ring_String works on
 * the same slots but leaves the position alone. Splitting relies on Count_Words for the size of
 * its token array.
 */
#include "itools/ttool.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kTtoolFile = "itools/ttool";

struct RingSlot {
  char* buffer = nullptr;
  int flag = 0;  // -1: allocated or grown by the call that last used the slot
};

struct RingState {
  RingSlot slots[kRingSlots];
  int position = 0;

  // Frees each buffer before the state is overwritten, since the assignment alone would lose the
  // pointers. Excerpts handed out earlier are invalid afterwards.
  void Reset() {
    for (RingSlot& slot : slots) std::free(slot.buffer);
    *this = RingState{};
  }
};

RingState g_ring;
const int kTtoolRegistered = Register_State_Reset([] { g_ring.Reset(); });

bool Is_White(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next ring slot, holding room for k characters and the terminator.
char* Take_Ring_Slot(size_t k) {
  (void)kTtoolRegistered;
  int i = g_ring.position;
  g_ring.position = (g_ring.position + 1) % kRingSlots;
  RingSlot& slot = g_ring.slots[i];
  // The length of the old text stands in for the capacity, which it can only understate. With
  // "abcde" in the slot, k = 2 tests 5 < 3 and the buffer is reused; k = 5 tests 5 < 6 and it is
  // resized.
  if (!slot.buffer || std::strlen(slot.buffer) < k + 1) {
    // Callers write into the slot at once: a failed resize is the guarded stop.
    char* grown = Check_Alloc(static_cast<char*>(Mem_Realloc(kTtoolFile, __LINE__, "null", slot.buffer, k + 1)));
    slot.buffer = grown;
    slot.flag = -1;
  } else {
    slot.flag = 0;
  }
  return slot.buffer;
}

char* Ring_Copy(const char* from, size_t k) {
  char* out = Take_Ring_Slot(k);
  std::memcpy(out, from, k);
  // The terminator also serves the next use of this slot, which measures the old text with strlen.
  out[k] = '\0';
  return out;
}

}  // namespace

int Cut_Trailing_Blanks(char* s) {
  if (!s) return 0;
  size_t len = std::strlen(s);
  int removed = 0;
  while (len > 0 && s[len - 1] == ' ') {
    s[--len] = '\0';
    ++removed;
  }
  return removed;
}

int Protect_Blanks(char* s) {
  if (!s) return 0;
  int len = 0;
  for (; s[len]; ++len) {
    if (s[len] == ' ') s[len] = static_cast<char>(kProtectedBlank);
  }
  return len;
}

int Restore_Blanks(char* s) {
  if (!s) return 0;
  int len = 0;
  for (; s[len]; ++len) {
    // Compared as unsigned char because, where plain char is signed, the byte 0xFE reads as -2 and
    // would never equal 254.
    if (static_cast<unsigned char>(s[len]) == kProtectedBlank) s[len] = ' ';
  }
  return len;
}

char* Collapse_White_Space(char* s) {
  if (!s) return nullptr;
  // The write index w never overtakes the read index r, so no character is overwritten before it
  // has been read.
  size_t w = 0;
  bool last_was_white = false;
  for (size_t r = 0; s[r]; ++r) {
    if (Is_White(s[r])) {
      if (!last_was_white) s[w++] = ' ';
      last_was_white = true;
    } else {
      s[w++] = s[r];
      last_was_white = false;
    }
  }
  s[w] = '\0';
  return s;
}

char* Collapse_White_Space_Copy(const char* s) {
  if (!s) return nullptr;
  size_t len = std::strlen(s);
  auto* copy = Check_Alloc(static_cast<char*>(Mem_Alloc(kTtoolFile, __LINE__, "null", len + 1)));
  std::memcpy(copy, s, len + 1);
  return Collapse_White_Space(copy);
}

char* Replace_Char_By_String(const char* s, const char* c, const char* text, int* count) {
  if (count) *count = 0;
  if (!s || !*s || !c || !*c) return const_cast<char*>(s);
  int n = 0;
  for (const char* p = s; *p; ++p) n += *p == c[0];
  if (count) *count = n;
  if (n == 0) return const_cast<char*>(s);
  if (!text) text = "";
  size_t text_len = std::strlen(text);
  // n >= 1, so this holds the result and its terminator.
  size_t size = static_cast<size_t>(n) * text_len + std::strlen(s);
  // For "a;b;c" with ", " the size is 2 * 2 + 5 = 9 bytes, of which 7 characters and the
  // terminator use 8.
  auto* out = Check_Alloc(static_cast<char*>(Mem_Alloc(kTtoolFile, __LINE__, "null", size)));
  char* w = out;
  for (const char* p = s; *p; ++p) {
    if (*p == c[0]) {
      std::memcpy(w, text, text_len);
      w += text_len;
    } else {
      *w++ = *p;
    }
  }
  *w = '\0';
  return out;
}

void Pad_Right(char* s, int n) {
  if (!s) return;
  if (n < 0) n = 0;
  size_t width = static_cast<size_t>(n);
  size_t len = std::strlen(s);
  if (len < width) std::memset(s + len, ' ', width - len);
  s[width] = '\0';
}

int Find_From(int pos, const char* s, const char* pattern) {
  if (!s || !pattern) return -1;
  // A negative pos becomes a huge unsigned value and leaves here, before s + pos is formed. A pos
  // equal to the length passes and searches at the terminator, where only an empty pattern
  // matches.
  if (std::strlen(s) < static_cast<unsigned>(pos)) return 0;
  const char* hit = std::strstr(s + pos, pattern);
  return hit ? static_cast<int>(hit - s) : -1;
}

char* Left_String(const char* s, unsigned n) {
  if (!s) s = "";
  size_t len = std::strlen(s);
  size_t k = n < len ? n : len;
  return Ring_Copy(s, k);
}

char* Right_String(const char* s, unsigned n) {
  if (!s) s = "";
  size_t len = std::strlen(s);
  size_t k = n < len ? n : len;
  return Ring_Copy(s + len - k, k);
}

char* Mid_String(const char* s, unsigned start, unsigned n) {
  if (!s) return nullptr;
  size_t len = std::strlen(s);
  // Must come before the subtraction, which would wrap around for a start past the end.
  if (start >= len) return nullptr;
  size_t rest = len - start;
  size_t k = n < rest ? n : rest;
  return Ring_Copy(s + start, k);
}

void Release_Ring_String(const char* p) {
  if (!p) return;
  for (RingSlot& slot : g_ring.slots) {
    if (slot.buffer == p) {
      if (slot.flag != 0) {
        std::free(slot.buffer);
        // Emptying the slot makes the next Take_Ring_Slot allocate instead of measuring freed
        // memory.
        slot = RingSlot{};
      }
      return;
    }
  }
}

int Count_Words(const char* s) {
  if (!s) return 0;
  int words = 0;
  bool in_word = false;
  for (; *s; ++s) {
    bool white = Is_White(*s);
    if (!white && !in_word) ++words;
    in_word = !white;
  }
  return words;
}

int Split_Into_Tokens(const char* s, int* count, char*** tokens) {
  int n = Count_Words(s);
  if (n == 0) return 0;
  auto** list = static_cast<char**>(std::malloc(static_cast<size_t>(n) * sizeof(char*)));
  if (!list) return 0;
  int made = 0;
  const char* p = s;
  // Count_Words found n words with the same white-space test, so the skip below stops at a word in
  // each round.
  while (made < n) {
    while (Is_White(*p)) ++p;
    const char* end = p;
    while (*end && !Is_White(*end)) ++end;
    size_t len = static_cast<size_t>(end - p);
    char* token = static_cast<char*>(std::malloc(len + 1));
    if (!token) {
      for (int i = 0; i < made; ++i) std::free(list[i]);
      std::free(list);
      return 0;
    }
    std::memcpy(token, p, len);
    token[len] = '\0';
    list[made++] = token;
    p = end;
  }
  if (count) *count = n;
  if (tokens) {
    *tokens = list;
  } else {
    for (int i = 0; i < n; ++i) std::free(list[i]);
    std::free(list);
  }
  return 1;
}
