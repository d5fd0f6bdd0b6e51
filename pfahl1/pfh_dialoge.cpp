/*
 * Supports the pile's input dialogs around an edit. Text snapshots of the input, taken before and
 * after, are compared to tell a real change, and the pile record then sets the beam's length, its
 * bedding and its cross-section. The frame's hooks sit in one state object, which the registered
 * reset returns to null pointers.
 */
#include "pfahl1/pfh_dialoge.h"

#include <cstdio>
#include <cstdlib>

#include "itools/typdata.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/nwkind.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"

namespace {

struct Dialoge_State {
  Pfh_Dialog_Hook_Set hooks;
  void Reset() { *this = Dialoge_State{}; }
};
Dialoge_State g_pfh_dialoge;
const int kPfhDialogeRegistered = Register_State_Reset([] { g_pfh_dialoge.Reset(); });

}  // namespace

Pfh_Dialog_Hook_Set& Pfh_Dialog_Hooks() {
  (void)kPfhDialogeRegistered;
  return g_pfh_dialoge.hooks;
}

void Pfahl_Diskretisieren(const PfahlDaten* pile, const BodenProfil* soil) {
  if (!pile || !soil) return;
  Set_Pfahl_Laenge(pile);
  Build_Pfahl_Bettung(pile, soil);
}

std::string Pfahl_Eingabe_Stand() {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  if (!stream) return {};
  const int failed = Write_Pfahl_Globaldaten(stream);
  // open_memstream makes buffer and size valid at a flush or close, so the text is copied after
  // this and the buffer is freed by hand.
  std::fclose(stream);
  Begin_Write_Data(nullptr, 0.0);  // no writer is left with the closed stream
  std::string text = failed ? std::string() : std::string(buffer, size);
  std::free(buffer);
  return text;
}

bool Pfahl_Eingabe_Geaendert(const std::string& before) {
  const std::string now = Pfahl_Eingabe_Stand();
  // Two failed writes would compare as equal texts, so an empty one counts as a change.
  return before.empty() || now.empty() || now != before;
}

void Pfahl_Update_Querschnitt(const PfahlDaten* pile) {
  AbschnittData* data = Get_Pfahl_Abschnitt_Data();
  if (!pile || !data || pile->steel_profile == 1) return;
  AbschnittQuerschnitt& q = data->querschnitt;
  const bool square = pile->section_shape == 1;
  q.kind = square ? kQuerschnittRechteck : kQuerschnittKreis;
  q.tapered = 0;
  q.start.dimension1 = q.start.dimension2 = pile->shaft_diameter;
  // Layout 0 needs both the square shape and reinforcement_layout 1; a circle gets 1 whatever its
  // reinforcement_layout says.
  q.layout = square && pile->reinforcement_layout == 1 ? 0 : 1;
  Update_Querschnitt_Geometrie(&q);
}

int Call_Profilmanager(std::string* name, const char* filter) {
  if (!name) return 0;
  const char* chosen = Pick_Profile(name->c_str(), filter);
  if (!chosen || !*chosen) return 0;
  std::string picked = chosen;
  // For a name of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
  // string goes; the next test then returns 0 with *name untouched.
  picked.erase(picked.find_last_not_of(' ') + 1);
  if (picked.empty()) return 0;
  *name = picked;
  return 1;
}

