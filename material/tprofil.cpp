/*
 * Keeps computed temperature fields in a process-wide table and finds them again by their section
 * and fire parameters. A lookup compares the request with the filled slots and copies the grid of
 * the first match into the request, so callers hold their own points and no pointer into the
 * table. Storing copies in the other direction and overwrites the oldest slot once the table is
 * full. The block writers and readers pass the same key fields and grids through a text file, and
 * reading feeds the profiles back through the same lookup and store. Points belong to the grid
 * that holds them, so they are freed before a grid is reset or resized.
 */
#include "material/tprofil.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// Slots 0 to anzahl-1 are the filled ones, without gaps, because slots are added at the end,
// overwritten in place or cleared all together. zaehler grows with each store and its value is
// noted in alter, so the smallest entry marks the oldest slot.
struct Profil_Speicher {
  Temperaturprofil slots[kTemperaturprofilMax];
  long alter[kTemperaturprofilMax] = {};  // store order, to find the oldest
  long zaehler = 0;
  int anzahl = 0;

  void Reset() {
    // Runs over all slots, filled or not; an unused one has null pointers, which Free_Array skips.
    for (int i = 0; i < kTemperaturprofilMax; ++i) Clear_Temperaturprofil(&slots[i]);
    for (long& a : alter) a = 0;
    zaehler = 0;
    anzahl = 0;
  }
} g_speicher;

// The constant exists for its initialiser, which registers the reset during static initialisation.
// It stands below g_speicher so that the store is constructed first.
const int kTprofilRegistered = Register_State_Reset([] { g_speicher.Reset(); });

void Free_Array(void* block) {
  if (block) Mem_Free(__FILE__, __LINE__, "Temperaturprofil", block);
}

// Resizes the grid's array to n points; false (and no points) on failure.
bool Size_Points(Temperaturgitter* g, int n) {
  // The old points go first, so their content is lost even when the new allocation fails. anzahl
  // is left alone: the caller must set it to agree with the new array. n of 0 or less counts as
  // success with no points.
  Free_Array(g->punkte);
  g->punkte = nullptr;
  if (n <= 0) return true;
  g->punkte = static_cast<Temperaturpunkt*>(
      Mem_Calloc(__FILE__, __LINE__, "Temperaturprofil", static_cast<size_t>(n),
                 sizeof(Temperaturpunkt)));
  return g->punkte != nullptr;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

bool Matches(const Temperaturprofil& r, const Temperaturprofil& s) {
  return r.form == s.form && r.seiten == s.seiten && r.branddauer == s.branddauer &&
         r.zonen == s.zonen && r.zuschlag == s.zuschlag && r.lambda_oben == s.lambda_oben &&
         r.ausgabe == s.ausgabe && r.feinheit == s.feinheit && r.nad_option == s.nad_option &&
         r.nad_lambda_modus == s.nad_lambda_modus &&
         r.festigkeitsklasse == s.festigkeitsklasse && Near(r.breite, s.breite, 0.1) &&
         Near(r.hoehe, s.hoehe, 0.1) && Near(r.flansch_breite, s.flansch_breite, 0.1) &&
         Near(r.flansch_dicke, s.flansch_dicke, 0.1) && Near(r.dichte, s.dichte, 0.001) &&
         Near(r.alpha_c, s.alpha_c, 0.001) && Near(r.emissivitaet, s.emissivitaet, 0.001) &&
         Near(r.feuchte, s.feuchte, 0.001) && Near(r.lambda_faktor, s.lambda_faktor, 0.001) &&
         (r.gitter.art < 0 || r.gitter.art == s.gitter.art) && s.gitter.anzahl >= 1 &&
         s.gitter.punkte;
}

const Temperaturprofil* Find_Stored(const Temperaturprofil& request) {
  // The first match in slot order wins, not the closest one.
  for (int i = 0; i < g_speicher.anzahl; ++i)
    if (Matches(request, g_speicher.slots[i])) return &g_speicher.slots[i];
  return nullptr;
}

// Copies the key fields (those that select a field).
void Copy_Keys(Temperaturprofil* to, const Temperaturprofil& from) {
  // These are the 20 fields compared in Matches. A field added there must be added here and in the
  // block writer and reader too, or a reused slot keeps the value of its former profile.
  to->form = from.form;
  to->seiten = from.seiten;
  to->branddauer = from.branddauer;
  to->zonen = from.zonen;
  to->zuschlag = from.zuschlag;
  to->lambda_oben = from.lambda_oben;
  to->ausgabe = from.ausgabe;
  to->feinheit = from.feinheit;
  to->breite = from.breite;
  to->hoehe = from.hoehe;
  to->flansch_breite = from.flansch_breite;
  to->flansch_dicke = from.flansch_dicke;
  to->dichte = from.dichte;
  to->alpha_c = from.alpha_c;
  to->emissivitaet = from.emissivitaet;
  to->feuchte = from.feuchte;
  to->lambda_faktor = from.lambda_faktor;
  to->nad_option = from.nad_option;
  to->nad_lambda_modus = from.nad_lambda_modus;
  to->festigkeitsklasse = from.festigkeitsklasse;
}

// Copies the stored grid into the request; false when it cannot be sized.
bool Copy_Found(Temperaturprofil* request, const Temperaturprofil& stored) {
  // The request's array must be sized before the copy, since Copy_Temperaturgitter allocates
  // nothing. On failure the old points are already gone, hence the count of 0.
  if (!Size_Points(&request->gitter, stored.gitter.anzahl)) {
    request->gitter.anzahl = 0;
    return false;
  }
  Copy_Temperaturgitter(&request->gitter, &stored.gitter);
  return true;
}

// The fscanf call is an argument and has run before f is tested here, so the readers turn away a
// null file themselves at their start.
bool Scan(FILE* f, int expected, int got) { return f && got == expected; }

}  // namespace

int Find_Temperaturprofil(Temperaturprofil* request) {
  if (!request) return 0;
  const Temperaturprofil* stored = Find_Stored(*request);
  return stored && Copy_Found(request, *stored) ? 1 : 0;
}

// Kinds 1, 1, 1 give 1, while 1, 1, 2 give -1, the value that Matches takes as a wildcard in a
// request. A slot whose points could not be allocated still counts with its kind.
int Get_Temperaturgitter_Art() {
  if (g_speicher.anzahl < 1) return -1;
  const int art = g_speicher.slots[0].gitter.art;
  for (int i = 1; i < g_speicher.anzahl; ++i)
    if (g_speicher.slots[i].gitter.art != art) return -1;
  return art;
}

int Store_Temperaturprofil(const Temperaturprofil* profile) {
  if (!profile || profile->gitter.anzahl < 1 || !profile->gitter.punkte) return 0;
  // A full store gives up its oldest profile and keeps the other 99.
  int slot = g_speicher.anzahl;
  // With the store full after 100 calls, alter holds 1 to 100: the next profile takes slot 0 and
  // gets 101, the one after it takes slot 1.
  if (slot >= kTemperaturprofilMax) {
    slot = 0;
    for (int i = 1; i < kTemperaturprofilMax; ++i)
      if (g_speicher.alter[i] < g_speicher.alter[slot]) slot = i;
  }
  Temperaturprofil* s = &g_speicher.slots[slot];
  // Must come before the grid fields are set, because it resets the whole grid along with freeing
  // the old points and zone arrays.
  Free_Temperaturprofil_Daten(s);
  Copy_Keys(s, *profile);
  s->gitter.art = profile->gitter.art;
  s->gitter.dy = profile->gitter.dy;
  s->gitter.dz = profile->gitter.dz;
  s->gitter.letzter_zeitschritt = profile->gitter.letzter_zeitschritt;
  s->gitter.drehung = profile->gitter.drehung;
  if (Size_Points(&s->gitter, profile->gitter.anzahl)) {
    s->gitter.anzahl = profile->gitter.anzahl;
    std::memcpy(s->gitter.punkte, profile->gitter.punkte,
                sizeof(Temperaturpunkt) * static_cast<size_t>(profile->gitter.anzahl));
  } else {
    s->gitter.anzahl = 0;  // lookups pass it over
  }
  g_speicher.alter[slot] = ++g_speicher.zaehler;
  // Grows the count when a new slot was taken; an overwritten slot lies below anzahl and leaves it
  // at the maximum.
  if (slot >= g_speicher.anzahl) g_speicher.anzahl = slot + 1;
  return 1;
}

int Find_or_Store_Temperaturprofil(Temperaturprofil* profile) {
  if (!profile) return 1;
  // A hit replaces the profile's own grid by the stored one. When that copy fails, the profile is
  // left without points although the result is 1, so a caller needing the grid has to look at
  // gitter.anzahl.
  if (const Temperaturprofil* stored = Find_Stored(*profile))
    return Copy_Found(profile, *stored) ? 0 : 1;
  Store_Temperaturprofil(profile);
  return 1;
}

int Temperaturprofil_Anzahl() { return g_speicher.anzahl; }

void Clear_Temperaturprofil_Speicher() { g_speicher.Reset(); }

void Ask_Clear_Temperaturprofil_Speicher() {
  if (g_speicher.anzahl < 1) return;
  Init_Message();
  Fill_Message("Es befinden sich %d Temperaturprofile im Programmspeicher.", g_speicher.anzahl);
  Fill_Message("Sollen alle gespeicherten Temperaturprofile gelöscht werden?");
  if (Answer_is_Yes(0)) Clear_Temperaturprofil_Speicher();
}

void Clear_Temperaturprofil(Temperaturprofil* profile) {
  if (!profile) return;
  // The arrays have to be freed while their pointers are still there; the assignment below
  // overwrites them.
  Free_Temperaturprofil_Daten(profile);
  *profile = Temperaturprofil{};
}

void Free_Temperaturprofil_Daten(Temperaturprofil* profile) {
  if (!profile) return;
  Clear_Temperaturgitter(&profile->gitter);
  // Both zone arrays are released through Mem_Free, so whoever fills them must allocate from the
  // matching Mem_ functions.
  Free_Array(profile->zonen_temperaturen);
  Free_Array(profile->zonen_faktoren);
  profile->zonen_temperaturen = profile->zonen_faktoren = nullptr;
  profile->az = profile->kc_mittel = profile->theta_ersatz = profile->w = 0;
  profile->z_mitte = profile->theta_mitte = profile->kc_mitte = 0;
  profile->theta_bezug = profile->kc_bezug = 0;
}

void Clear_Temperaturgitter(Temperaturgitter* grid) {
  if (!grid) return;
  Free_Array(grid->punkte);
  *grid = Temperaturgitter{};
}

int Copy_Temperaturgitter(Temperaturgitter* destination, const Temperaturgitter* source) {
  if (!destination || !source) return 0;
  destination->art = source->art;
  destination->anzahl = source->anzahl;
  destination->dy = source->dy;
  destination->dz = source->dz;
  destination->letzter_zeitschritt = source->letzter_zeitschritt;
  destination->drehung = source->drehung;
  // Copies source->anzahl points without comparing sizes, as a grid does not record its capacity;
  // Copy_Found calls Size_Points beforehand for this reason.
  if (source->anzahl > 0 && source->punkte && destination->punkte)
    std::memcpy(destination->punkte, source->punkte,
                sizeof(Temperaturpunkt) * static_cast<size_t>(source->anzahl));
  return 1;
}

int Write_Temperaturgitter(FILE* f, const Temperaturgitter* g) {
  if (!f) return 1;
  if (!g) return 0;
  bool ok = Vuk_Fprintf(f, " %d %d %d %lf %lf %lf\n", g->art, g->anzahl, g->drehung, g->dy, g->dz,
                        g->letzter_zeitschritt) > 0;
  for (int i = 0; g->punkte && i < g->anzahl; ++i) {
    const Temperaturpunkt& p = g->punkte[i];
    // The write stands before "&& ok" so that it is carried out even after an earlier line has
    // failed.
    ok = Vuk_Fprintf(f, " %d %d %d %lf %lf %lf %d %d %d %d\n", p.nummer, p.rand, p.status, p.y,
                     p.z, p.temperatur, p.nachbar[0], p.nachbar[1], p.nachbar[2],
                     p.nachbar[3]) > 0 &&
         ok;
  }
  return ok ? 1 : 0;
}

int Read_Temperaturgitter(FILE* f, Temperaturgitter* g) {
  if (!f) return 1;
  if (!g) return 0;
  // Frees the points g already holds, so g must be an initialised grid, not raw memory.
  Clear_Temperaturgitter(g);
  // The count is read into a local variable, so g->anzahl stays 0 until the points are in place
  // and an early return leaves no count without points.
  int anzahl = 0;
  if (!Scan(f, 6, std::fscanf(f, " %d %d %d %lf %lf %lf", &g->art, &anzahl, &g->drehung, &g->dy,
                              &g->dz, &g->letzter_zeitschritt)))
    return 0;
  if (anzahl <= 0) return 1;
  // A damaged count must not claim a huge block.
  if (anzahl > kTemperaturpunkteMax) return 0;
  // Without memory the point lines are still read and checked, which leaves the file at the start
  // of the next block; the grid then ends up empty and the result is 1.
  const bool sized = Size_Points(g, anzahl);
  for (int i = 0; i < anzahl; ++i) {
    Temperaturpunkt p;
    if (!Scan(f, 10, std::fscanf(f, " %d %d %d %lf %lf %lf %d %d %d %d", &p.nummer, &p.rand,
                                 &p.status, &p.y, &p.z, &p.temperatur, &p.nachbar[0],
                                 &p.nachbar[1], &p.nachbar[2], &p.nachbar[3]))) {
      Clear_Temperaturgitter(g);
      return 0;
    }
    // Neighbours index the array: an index outside it would be followed later.
    for (int n : p.nachbar)
      if (n < -1 || n >= anzahl) {
        Clear_Temperaturgitter(g);
        return 0;
      }
    if (sized) g->punkte[i] = p;
  }
  g->anzahl = sized ? anzahl : 0;
  return 1;
}

int Write_Temperaturprofil(FILE* f, const Temperaturprofil* p) {
  if (!f) return 1;
  if (!p) return 0;
  // The reader scans in groups of 15, 3 and 2 values and then the grid, so the order and number of
  // fields must change in both functions together.
  bool ok = Vuk_Fprintf(f, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d\n", p->form,
                        p->breite, p->hoehe, p->zonen, p->seiten, p->feuchte, p->branddauer,
                        p->dichte, p->alpha_c, p->emissivitaet, p->zuschlag, p->lambda_oben,
                        p->ausgabe, p->feinheit, p->festigkeitsklasse) > 0;
  ok = Vuk_Fprintf(f, " %d %lf %d", p->nad_lambda_modus, p->lambda_faktor, p->nad_option) > 0 &&
       ok;
  ok = Vuk_Fprintf(f, " %lf %lf\n", p->flansch_breite, p->flansch_dicke) > 0 && ok;
  ok = Write_Temperaturgitter(f, &p->gitter) == 1 && ok;
  return ok ? 1 : 0;
}

int Read_Temperaturprofil(FILE* f, Temperaturprofil* p) {
  if (!f) return 1;
  if (!p) return 0;
  // Values go straight into p, so a failed read can leave it partly overwritten; the caller
  // discards it.
  if (!Scan(f, 15, std::fscanf(f, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d", &p->form,
                               &p->breite, &p->hoehe, &p->zonen, &p->seiten, &p->feuchte,
                               &p->branddauer, &p->dichte, &p->alpha_c, &p->emissivitaet,
                               &p->zuschlag, &p->lambda_oben, &p->ausgabe, &p->feinheit,
                               &p->festigkeitsklasse)))
    return 0;
  if (!Scan(f, 3, std::fscanf(f, " %d %lf %d", &p->nad_lambda_modus, &p->lambda_faktor,
                              &p->nad_option)))
    return 0;
  if (!Scan(f, 2, std::fscanf(f, " %lf %lf", &p->flansch_breite, &p->flansch_dicke))) return 0;
  return Read_Temperaturgitter(f, &p->gitter);
}

int Write_Temperaturprofil_Bloecke(FILE* f) {
  if (!f) return 1;
  // The question comes before the count is written, because a yes empties the store and the count
  // must agree with the blocks that follow.
  if (g_speicher.anzahl > 5) Ask_Clear_Temperaturprofil_Speicher();
  if (Vuk_Fprintf(f, " %d\n", g_speicher.anzahl) <= 0) return 0;
  if (g_speicher.anzahl < 1) return 0;
  // Every profile must reach the file: one failed line fails the whole.
  bool ok = true;
  for (int i = 0; i < g_speicher.anzahl; ++i) {
    char name[32];
    // The reader looks at the leading # alone; the number after it is not evaluated.
    std::snprintf(name, sizeof name, "#TEMP_%d", i);
    if (Vuk_Fprintf(f, "%s\n", name) <= 0) return 0;
    ok = Write_Temperaturprofil(f, &g_speicher.slots[i]) == 1 && ok;
  }
  return ok ? 1 : 0;
}

int Read_Temperaturprofil_Bloecke(FILE* f) {
  if (!f) return 1;
  // As long: a count beyond int is a damaged one, not some other count.
  long anzahl = 0;
  if (std::fscanf(f, "%ld", &anzahl) != 1 || anzahl > INT_MAX || anzahl < INT_MIN) return 0;
  if (anzahl <= 0) return 1;
  int result = 0;
  for (long i = 0; i < anzahl; ++i) {
    char word[64];
    // The width bounds the word; longer words are read on as further words.
    if (std::fscanf(f, "%63s", word) != 1) break;
    if (word[0] != '#') continue;
    // A fresh record for each block, so neither grid nor key values carry over from the previous
    // one.
    Temperaturprofil p;
    result = Read_Temperaturprofil(f, &p);
    // A field already in the store is kept and the one from the file dropped, so reading the same
    // file twice adds no duplicates.
    if (result == 1 && !Find_Stored(p)) Store_Temperaturprofil(&p);
    // Store_Temperaturprofil has made its own copy and the record has no destructor, so the points
    // read here must be freed by hand.
    Clear_Temperaturprofil(&p);
  }
  return result;
}
