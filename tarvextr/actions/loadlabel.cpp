#include "tarvextr/actions/loadlabel.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/vukfmt.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

const char* Lastfall_Word() { return Ctx().label_lastfall ? Ctx().label_lastfall : "Lastfall"; }
const char* Imperfektion_Word() { return Ctx().label_imperfektion ? Ctx().label_imperfektion : "Imperfektion"; }
// Gives '?' for an empty word, so that a short label never gets a zero character, which would end
// the text early.
char Initial(const char* word) { return word && *word ? word[0] : '?'; }

bool Has(const char* name) { return name && *name; }

// The work buffer: starts as the placeholder; every append is cut at
// kLabelWork - 1 characters.
class Label {
 public:
  Label() : text_(kLabelPlaceholder), placeholder_(true) {}

  // Replaces the text (the placeholder is gone).
  void Set(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // The format attribute counts the hidden this as argument 1, so the format string is 2 and the
    // first value 3; the compiler can then check the values against the format.
    va_list ap;
    va_start(ap, format);
    text_ = Vuk_Vformat(format, ap);
    va_end(ap);
    placeholder_ = false;
    Cut();
  }
  // Adds a part: the first one replaces the placeholder, later ones are
  // joined by ": ".
  void Part(const std::string& part) {
    // With "Einwirkung 3" and then "Schnee" the first part replaces the placeholder and the second
    // is joined, giving "Einwirkung 3: Schnee". When Name has asked to keep the placeholder, even
    // the first part is joined.
    if (placeholder_ && !keep_placeholder_) {
      text_ = part;
    } else {
      text_ += ": " + part;
    }
    placeholder_ = false;
    Cut();
  }
  void Number(const char* word, int number) { Part(std::string(word) + " " + std::to_string(number)); }
  void Name(const char* name) {
    if (!Has(name)) return;
    // A name with nothing before it keeps the placeholder in front.
    if (placeholder_) keep_placeholder_ = true;
    Part(name);
  }
  // Copies the text into the caller's buffer; answers result.
  int Out(char* buffer, int length, int result) const {
    // This check also covers the callers that do not test the buffer themselves. A text that is
    // cut still answers result: "E3/L12" in a buffer of length 6 becomes "E3/L1" with answer 1.
    if (!buffer || length < 1) return 0;
    const size_t n = std::min(text_.size(), static_cast<size_t>(length - 1));
    text_.copy(buffer, n);
    buffer[n] = '\0';
    return result;
  }

 private:
  void Cut() {
    if (text_.size() > static_cast<size_t>(kLabelWork - 1)) text_.resize(kLabelWork - 1);
  }
  std::string text_;
  bool placeholder_;
  bool keep_placeholder_ = false;
};

int Missing(char* buffer, int length) { return Label().Out(buffer, length, 0); }

// The owner's number in front (flag bit 2), its name after the number
// (bit 3 as well); the name alone is never a prefix.
void Owner_Prefix(Label& label, const Nachweis* verification, int flags) {
  // Bit 4 opens the whole prefix. Flags 9 (1 and 8) give none, flags 13 (1, 4 and 8) give number
  // and name of the owner.
  if (!verification || !(flags & 4)) return;
  label.Number("Nachweis", verification->head.number);
  if (flags & 8) label.Name(verification->head.name);
}

void Einwirkung_Parts(Label& label, const Einwirkung* action, int flags) {
  // Imperfection actions carry one fixed word whatever the flags, so neither their number nor
  // their name appears in a label.
  if (action->flags & kEinwirkungFlagImperfektion) {
    label.Part("Imperfektionen");
    return;
  }
  if (flags & 1) label.Number("Einwirkung", action->head.number);
  if (flags & 2) label.Name(action->head.name);
}

// A load case without action gets 0, which shows as "E0/L12".
int Action_Number(const Lastfall* load_case) { return load_case->action ? load_case->action->head.number : 0; }

}  // namespace

void Set_Label_Words(const char* lastfall, const char* imperfektion) {
  Ctx().label_lastfall = lastfall;
  Ctx().label_imperfektion = imperfektion;
}

// --- Short labels -----------------------------------------------------------

int Short_Label_Einwirkung(char* buffer, int length, const Einwirkung* action) {
  if (!buffer || length < 1) return 0;
  if (!action) return Missing(buffer, length);
  Label label;
  if (action->flags & kEinwirkungFlagImperfektion)
    label.Set("Imperfektionen");
  else
    label.Set("Einw. %d", action->head.number);
  return label.Out(buffer, length, 1);
}

int Short_Label_Nachweis(char* buffer, int length, const Nachweis* verification) {
  if (!buffer || length < 1) return 0;
  if (!verification) return Missing(buffer, length);
  Label label;
  label.Set("Nachw. %d", verification->head.number);
  return label.Out(buffer, length, 1);
}

namespace {

// Yields "NW2/" for verification 2 and nothing without owner, so the callers can put it in front
// without a case of their own.
std::string Verification_Prefix(const Nachweis* verification) {
  return verification ? "NW" + std::to_string(verification->head.number) + "/" : "";
}

}  // namespace

int Short_Label_Extremierung(char* buffer, int length, const Extremierung* set) {
  if (!buffer || length < 1) return 0;
  if (!set) return Missing(buffer, length);
  Label label;
  // The temporary string lives until the end of this statement, so its c_str() stays valid while
  // Set formats the text.
  label.Set("%sEX%d", Verification_Prefix(set->verification).c_str(), set->head.number);
  return label.Out(buffer, length, 1);
}

int Short_Label_LastkollektivGruppe(char* buffer, int length, const LastkollektivGruppe* group) {
  if (!buffer || length < 1) return 0;
  if (!group) return Missing(buffer, length);
  Label label;
  label.Set("%sLG%d", Verification_Prefix(group->verification).c_str(), group->head.number);
  return label.Out(buffer, length, 1);
}

int Short_Label_Lastkollektiv(char* buffer, int length, const Lastkollektiv* collective) {
  if (!buffer || length < 1) return 0;
  if (!collective) return Missing(buffer, length);
  // The group part stands between owner and collective, as in "NW2/LG1/LK7"; a collective without
  // group gives "NW2/LK7".
  const std::string group = collective->group ? "LG" + std::to_string(collective->group->head.number) + "/" : "";
  Label label;
  label.Set("%s%sLK%d", Verification_Prefix(collective->verification).c_str(), group.c_str(),
            collective->head.number);
  return label.Out(buffer, length, 1);
}

int Short_Label_Lastfall(char* buffer, int length, const Lastfall* load_case) {
  if (!buffer || length < 1) return 0;
  if (!load_case) return Missing(buffer, length);
  const char* name = load_case->head.name ? load_case->head.name : "";
  const int category = load_case->head.type;
  // For a per-section load case the name holds the section, so it is appended to the number: name
  // "2" on load case 12 of action 3 gives "E3/L12/2".
  const std::string section = category == kLastfallAbschnitt ? std::string("/") + name : "";
  Label label;
  // Imperfections are tested first because they can be collecting or per-section load cases as
  // well. A collecting load case is known by its name alone; without one the placeholder stays and
  // the answer is still 1.
  if (Is_Imperfektion_Lastfall(load_case)) {
    if (category != kLastfallSumme)
      label.Set("%c%d%s", Initial(Imperfektion_Word()), Imperfektion_Index_Of_Number(load_case), section.c_str());
    else if (Has(name))
      label.Set("Imp/%s", name);
  } else if (category == kLastfallSumme) {
    if (Has(name)) label.Set("E%d/%s", Action_Number(load_case), name);
  } else {
    label.Set("E%d/%c%d%s", Action_Number(load_case), Initial(Lastfall_Word()), load_case->head.number,
              section.c_str());
  }
  return label.Out(buffer, length, 1);
}

// --- Long labels ------------------------------------------------------------

int Label_Einwirkung(char* buffer, int length, const Einwirkung* action, int flags) {
  if (!action) return Missing(buffer, length);
  Label label;
  Einwirkung_Parts(label, action, flags);
  return label.Out(buffer, length, 1);
}

int Label_Einwirkung_Guarded(char* buffer, int length, const Einwirkung* action, int flags) {
  if (!buffer || length < 1) return 0;
  return Label_Einwirkung(buffer, length, action, flags);
}

int Label_Nachweis(char* buffer, int length, const Nachweis* verification, int flags) {
  if (!verification) return Missing(buffer, length);
  Label label;
  if (flags & 1) label.Number("Nachweis", verification->head.number);
  if (flags & 2) label.Name(verification->head.name);
  return label.Out(buffer, length, 1);
}

int Label_Nachweis_Guarded(char* buffer, int length, const Nachweis* verification, int flags) {
  if (!buffer || length < 1) return 0;
  return Label_Nachweis(buffer, length, verification, flags);
}

int Label_Lastfall(char* buffer, int length, const Lastfall* load_case, int flags) {
  if (!buffer || length < 1) return 0;
  if (!load_case) return Missing(buffer, length);
  const char* name = load_case->head.name;
  const int category = load_case->head.type;
  // Collecting and per-section load cases of ordinary actions are shown as one unit when bit 1 or
  // 2 is set; the two bits are not told apart there. The matching imperfection forms ignore the
  // flags.
  const bool shown = (flags & 3) != 0;
  Label label;
  if (Is_Imperfektion_Lastfall(load_case)) {
    const int index = Imperfektion_Index_Of_Number(load_case);
    if (category == kLastfallSumme) {
      if (Has(name)) label.Set("%s [%s]", Imperfektion_Word(), name);
    } else if (category == kLastfallAbschnitt) {
      if (Has(name)) label.Set("%s %d [%s]", Imperfektion_Word(), index, name);
    } else {
      if (flags & 1) label.Number(Imperfektion_Word(), index);
      if (flags & 2) label.Name(name);
    }
  } else if (category == kLastfallSumme) {
    if (shown && Has(name)) label.Set("Einwirkung %d [%s]", Action_Number(load_case), name);
  } else if (category == kLastfallAbschnitt) {
    // A missing name leaves empty brackets here, as in "Lastfall 12 []", because the text is set
    // in one piece.
    if (shown) label.Set("%s %d [%s]", Lastfall_Word(), load_case->head.number, name ? name : "");
  } else {
    // The shift turns the owner bits 4 and 8 into the bits 1 and 2 that Einwirkung_Parts expects:
    // flags 15 become 3 (number and name), flags 7 become 1 (number only).
    if (load_case->action && (flags & 12)) Einwirkung_Parts(label, load_case->action, flags >> 2);
    if (flags & 1) label.Number(Lastfall_Word(), load_case->head.number);
    if (flags & 2) label.Name(name);
  }
  return label.Out(buffer, length, 1);
}

int Label_Extremierung(char* buffer, int length, const Extremierung* set, int flags) {
  if (!buffer || length < 1) return 0;
  if (!set) return Missing(buffer, length);
  Label label;
  // The prefix comes first because parts are joined in the order of the calls.
  Owner_Prefix(label, set->verification, flags);
  if (flags & 1) label.Number("Extremierung", set->head.number);
  if (flags & 2) label.Name(set->head.name);
  return label.Out(buffer, length, 1);
}

int Label_LastkollektivGruppe(char* buffer, int length, const LastkollektivGruppe* group, int flags) {
  if (!buffer || length < 1) return 0;
  if (!group) return Missing(buffer, length);
  Label label;
  Owner_Prefix(label, group->verification, flags);
  if (flags & 1) label.Number("Generierungsvorschrift", group->head.number);
  if (flags & 2) label.Name(group->head.name);
  return label.Out(buffer, length, 1);
}

int Label_Lastkollektiv(char* buffer, int length, const Lastkollektiv* collective, int flags) {
  if (!buffer || length < 1) return 0;
  if (!collective) return Missing(buffer, length);
  Label label;
  Owner_Prefix(label, collective->verification, flags);
  // For a generated collective, bits 1 and 2 select number and name of its group. Its own number
  // is added whatever the flags and its own name is not shown: flags 7 give "Nachweis 2:
  // Generierungsvorschrift 1: Regel: Lastkollektiv 7", flags 4 give "Nachweis 2: Lastkollektiv 7".
  if (const LastkollektivGruppe* group = collective->group) {
    if (flags & 1) label.Number("Generierungsvorschrift", group->head.number);
    if (flags & 2) label.Name(group->head.name);
    label.Number("Lastkollektiv", collective->head.number);
  } else {
    if (flags & 1) label.Number("Lastkollektiv", collective->head.number);
    if (flags & 2) label.Name(collective->head.name);
  }
  return label.Out(buffer, length, 1);
}
