/*
 * Builds the one-line label of a result set from the object it came from. An origin of type 1
 * carries its text ready-made; for type 0 the node's number tells which kind of object is behind
 * the untyped pointer, and the flags choose which numbers and names appear. The object's own part
 * is composed first, but the verification's part, if there is one, is written in front of it.
 */
#include "outlist/reslabel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"
#include "vuklib/vukparam.h"

namespace {

// ": name" with the name's trailing white space dropped; nothing when no
// name remains.
void Append_Name(std::string* to, const char* name) {
  if (!name || !*name) return;
  std::string n = name;
  while (!n.empty() && (n.back() == ' ' || n.back() == '\t' || n.back() == '\n' || n.back() == '\r')) n.pop_back();
  if (n.empty()) return;
  *to += ": " + n;
}

std::string Numbered(const char* format, int number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

// Reads number and name through the VUKParam at the object's start, so that must remain its first
// part.
const VUKParam* Head(const void* object) { return static_cast<const VUKParam*>(object); }

}  // namespace

// Returns 1 when a label was written, even a truncated one. On 0 the text is empty, except that a
// null buffer or a length below 1 is left untouched.
int Label_Result_Set_Origin(char* text, int length, int flags, const ResultSetOrigin* origin) {
  if (!text || length < 1) return 0;
  text[0] = '\0';
  if (!origin) return 0;
  if (origin->type == 1) {
    const auto* name = static_cast<const char*>(origin->object);
    if (!name) return 0;
    std::snprintf(text, static_cast<size_t>(length), "%s", name);
    return 1;
  }
  if (origin->type != 0) return 0;
  const void* obj = origin->object;
  if (!obj) return 0;
  const ResultNode* node = origin->second_node ? origin->second_node : origin->first_node;
  if (!node) return 0;
  std::string a;
  const Nachweis* v = nullptr;
  const bool own_number = flags & kLabelOwnNumber;
  const bool own_name = flags & kLabelOwnName;
  // Only the last two digits count, so 7 and 107 are treated alike. They decide the cast of obj,
  // hence node and object must belong together.
  switch (node->number % 100) {
    case 2: {
      const auto* lf = static_cast<const Lastfall*>(obj);
      const Einwirkung* action = lf->action;
      if (action && (action->flags & kEinwirkungFlagImperfektion)) {
        // Imperfections are numbered by their own index, not by the load case's number.
        if (own_number) a = Numbered("Imperfektion %d", Imperfektion_Index_Of_Number(lf));
      } else {
        // Gives for example "Einwirkung 3: Lastfall 12", followed by the name if requested.
        if ((flags & 0x30) && action) a = Numbered("Einwirkung %d: ", action->head.number);
        if (own_number) a += Numbered("Lastfall %d", lf->head.number);
      }
      if (own_name) Append_Name(&a, lf->head.name);
      break;
    }
    case 5:
      if (!own_name) return 0;
      a = "Zusammenfassung aller Nachweise";
      break;
    case 6: {
      const auto* action = static_cast<const Einwirkung*>(obj);
      if (action->flags & kEinwirkungFlagImperfektion) {
        // For an imperfection the own-number and own-name flags have no effect; only these bits
        // produce a label.
        if (!(flags & 0x30)) return 0;
        a = "Imperfektion";
        break;
      }
      if (own_number) a = Numbered("Einwirkung %d", action->head.number);
      if (own_name) Append_Name(&a, action->head.name);
      break;
    }
    case 7: {
      const auto* set = static_cast<const Extremierung*>(obj);
      if (own_number) a = Numbered("Extremierung %d", set->head.number);
      if (own_name) Append_Name(&a, set->head.name);
      v = set->verification;
      break;
    }
    case 11: {
      const auto* lk = static_cast<const Lastkollektiv*>(obj);
      if (own_number) a = Numbered("Lastkollektiv %d", lk->head.number);
      if (own_name) Append_Name(&a, lk->head.name);
      v = lk->verification;
      break;
    }
    case 15:
      if (own_name) a = "Zusammenfassung";
      v = static_cast<const Nachweis*>(obj);
      break;
    case 21: {
      const auto* group = static_cast<const LastkollektivGruppe*>(obj);
      if (own_number) a = Numbered("Lastkollektiv-Generierung %d", group->head.number);
      if (own_name) Append_Name(&a, group->head.name);
      v = group->verification;
      break;
    }
    default:
      return 0;
  }
  int result = 0;
  char* at = text;
  int left = length;
  if (v) {
    std::string b;
    if (flags & kLabelVerificationNumber) b = Numbered("Nachweis %d", Head(v)->number);
    if (flags & kLabelVerificationName) Append_Name(&b, Head(v)->name);
    // The separator belongs to the front part, as in "Nachweis 2: Lastkollektiv 5".
    if (!a.empty()) b += ": ";
    // One byte is kept for the terminator. With length 10, "Nachweis 2: " is cut to 9 characters
    // and left becomes 1, so the object's part below adds nothing but its terminator.
    const int n = std::min(static_cast<int>(b.size()), left - 1);
    if (n > 0) {
      std::memcpy(at, b.data(), static_cast<size_t>(n));
      at += n;
      *at = '\0';
      left -= n;
      result = 1;
    }
  }
  if (!a.empty()) {
    std::snprintf(at, static_cast<size_t>(left), "%s", a.c_str());
    return 1;
  }
  // Without an object part, success depends on whether any verification text was copied.
  return result;
}
