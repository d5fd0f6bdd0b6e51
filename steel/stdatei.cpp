/*
 * Stores steel grades, plates, partial safety factors and cross-section descriptions as
 * whitespace-separated text and reads them back. Each record starts with its own version number,
 * and a plate or section embeds a complete material record with a second one. The readers take
 * fields strictly in the order the writers put them, and newer fields are read only from the
 * version that introduced them. Writers and readers return 0 on success and 1 on failure or a null
 * pointer; a failed read can leave the record partly filled. Reading a section also depends on the
 * shared steel state, which tells whether the profile database is available.
 */
#include "steel/stdatei.h"

#include <cstring>

#include "platform/vukmsg.h"
#include "steel/st_internal.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "steel/stwerte.h"

namespace {

// A name as one word: blanks become '~' in a copy.
int Write_Name(FILE* f, const char* name, size_t size) {
  char copy[64];
  std::snprintf(copy, sizeof copy, "%.*s", static_cast<int>(size - 1), name);
  Blank_To_Tilde(copy);
  return std::fprintf(f, " %s\n", copy) < 0;
}

// One whitespace-separated word of at most `limit` characters into name
// (size limit + 1 or more); a longer word fails the read.
bool Read_Name(FILE* f, char* name, size_t limit) {
  // The word is read into a local buffer first, so a failed or overlong read leaves name
  // untouched.
  char word[256];
  if (std::fscanf(f, "%255s", word) != 1) return false;
  if (std::strlen(word) > limit) return false;
  Tilde_To_Blank(word);
  std::memcpy(name, word, std::strlen(word) + 1);
  return true;
}

bool Read_Int(FILE* f, int32_t* v) {
  int x;
  if (std::fscanf(f, "%d", &x) != 1) return false;
  *v = x;
  return true;
}

bool Read_Double(FILE* f, double* v) { return std::fscanf(f, "%lf", v) == 1; }

template <typename... T>
bool Read_Doubles(FILE* f, T*... v) {
  // The fold runs left to right and stops at the first failure, so the argument order is the field
  // order in the file; values read before the failure stay stored.
  return (Read_Double(f, v) && ...);
}

}  // namespace

// Returns 1 when the file can be read and 0 when it is newer than the program, the reverse of the
// readers' and writers' result. Any mode other than 0 or 1 refuses without a message.
int Check_Datei_Version(int file_version, int own_version, int mode) {
  if (file_version <= own_version) return 1;
  if (mode == 0)
    PrintMessage("%s",
                 "!! ACHTUNG !!\nDie Eingabedatei ist aktueller als die Programmversion\n"
                 "Bitte aktualisieren Sie das Programm.");
  else if (mode == 1)
    PrintMessage("%s",
                 "!! ACHTUNG !!\nDie Importdatei ist aktueller als die Programmversion\n"
                 "Bitte fordern Sie eine neue Programmversion an.");
  return 0;
}

int Write_Stahlparameter(FILE* f, const Stahlparameter* m) {
  if (!f || !m) return 1;
  int bad = std::fprintf(f, " %d\n", kStahlparameterVersion) < 0;
  // The two zeros hold the places of the single fy and fu of version 0. Read_Stahlparameter still
  // reads them in every version, so dropping them would shift all later values.
  bad |= std::fprintf(f, " %d %d %lf %lf %lf", m->index, m->user, 0.0, 0.0, m->beta_w) < 0;
  bad |= std::fprintf(f, " %lf %lf %lf %lf", m->E, m->nu, m->G, m->alpha_T) < 0;
  bad |= std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", m->fy_40, m->fu_40, m->fy_80, m->fu_80, m->fy_over80,
                      m->fu_over80) < 0;
  bad |= Write_Name(f, m->name, sizeof m->name);
  return bad ? 1 : 0;
}

int Read_Stahlparameter(FILE* f, Stahlparameter* m) {
  if (!f || !m) return 1;
  int32_t version;
  if (!Read_Int(f, &version)) return 1;
  if (!Check_Datei_Version(version, kStahlparameterVersion, 0)) return 1;
  double fy, fu;
  if (!Read_Int(f, &m->index) || !Read_Int(f, &m->user) || !Read_Doubles(f, &fy, &fu, &m->beta_w)) return 1;
  if (!Read_Doubles(f, &m->E, &m->nu, &m->G, &m->alpha_T)) return 1;
  // Version 0 knew one strength pair for all thicknesses, so it fills all three ranges. Later
  // versions discard that pair and read six values; the name follows from version 2.
  if (version == 0) {
    m->fy_40 = m->fy_80 = m->fy_over80 = fy;
    m->fu_40 = m->fu_80 = m->fu_over80 = fu;
  } else {
    if (!Read_Doubles(f, &m->fy_40, &m->fu_40, &m->fy_80, &m->fu_80, &m->fy_over80, &m->fu_over80)) return 1;
    if (version >= 2 && !Read_Name(f, m->name, 25)) return 1;
  }
  if (m->index > 25) m->index = 0;
  Check_Stahlparameter(m, 0, nullptr, 0, nullptr);
  return 0;
}

int Write_Blech(FILE* f, const Blech* p) {
  if (!f || !p) return 1;
  int bad = std::fprintf(f, " %d\n", kBlechVersion) < 0;
  bad |= std::fprintf(f, " %lf %lf %lf\n", p->t, p->b, p->l) < 0;
  // The material is written only if the plate's own lines succeeded.
  return bad || Write_Stahlparameter(f, &p->material) ? 1 : 0;
}

int Read_Blech(FILE* f, Blech* p) {
  if (!f || !p) return 1;
  int32_t version;
  if (!Read_Int(f, &version) || !Check_Datei_Version(version, kBlechVersion, 0)) return 1;
  if (!Read_Doubles(f, &p->t, &p->b, &p->l)) return 1;
  return Read_Stahlparameter(f, &p->material);
}

int Write_Teilsicherheitsbeiwerte_Stahl(FILE* f, const Teilsicherheitsbeiwerte_Stahl* g) {
  if (!f || !g) return 1;
  int bad = std::fprintf(f, " %d\n", kTeilsicherheitVersion) < 0;
  bad |= std::fprintf(f, " %d\n", g->from_annex) < 0;
  // This order is the file format: gamma_M3_ser comes ninth, after gamma_M7, and the last two
  // belong to versions 1 and 2. It must match the read order below.
  const double v[11] = {g->gamma_M0, g->gamma_M1,     g->gamma_M2, g->gamma_M3,     g->gamma_M4,  g->gamma_M5,
                        g->gamma_M6_ser, g->gamma_M7, g->gamma_M3_ser, g->gamma_M_ser, g->gamma_M_fi};
  for (double x : v) bad |= std::fprintf(f, " %lf", x) < 0;
  bad |= std::fprintf(f, "\n") < 0;
  return bad ? 1 : 0;
}

int Read_Teilsicherheitsbeiwerte_Stahl(FILE* f, Teilsicherheitsbeiwerte_Stahl* g) {
  if (!f || !g) return 1;
  int32_t version;
  if (!Read_Int(f, &version) || !Check_Datei_Version(version, kTeilsicherheitVersion, 0)) return 1;
  if (!Read_Int(f, &g->from_annex)) return 1;
  if (!Read_Doubles(f, &g->gamma_M0, &g->gamma_M1, &g->gamma_M2, &g->gamma_M3, &g->gamma_M4, &g->gamma_M5,
                    &g->gamma_M6_ser, &g->gamma_M7, &g->gamma_M3_ser))
    return 1;
  // For older files the caller's values of these two factors stay, so g should be initialised
  // before the read.
  if (version >= 1 && !Read_Double(f, &g->gamma_M_ser)) return 1;
  if (version >= 2 && !Read_Double(f, &g->gamma_M_fi)) return 1;
  return 0;
}

int Write_Querschnittsbeschreibung(FILE* f, const Querschnittsbeschreibung* d) {
  if (!f || !d) return 1;
  int bad = std::fprintf(f, " %d\n", kQuerschnittVersion) < 0;
  bad |= std::fprintf(f, " %d %d %lf %lf %lf %lf %lf %lf %d %lf %lf %lf\n", d->kind, static_cast<int>(d->shape), d->h,
                      d->tw, d->bo, d->to, d->bu, d->tu, d->rolled, d->r, d->ao, d->au) < 0;
  bad |= Write_Name(f, d->name, sizeof d->name);
  bad |= Write_Stahlparameter(f, &d->material);
  // From here on the fields follow the material because later versions appended them. Computed
  // values such as A or Iy are not stored.
  bad |= std::fprintf(f, " %lf %d\n", d->r2, d->database) < 0;
  bad |= std::fprintf(f, " %lf %lf %d %d\n", d->ueo, d->ueu, d->through_o, d->through_u) < 0;
  return bad ? 1 : 0;
}

int Read_Querschnittsbeschreibung(FILE* f, Querschnittsbeschreibung* d) {
  if (!f || !d) return 1;
  // Defaults first, so that fields an older version lacks are still defined.
  Init_Querschnittsbeschreibung(d);
  steel_internal::SteelState& s = steel_internal::State();
  int32_t version;
  if (!Read_Int(f, &version) || !Check_Datei_Version(version, kQuerschnittVersion, 0)) return 1;
  int32_t shape;
  if (!Read_Int(f, &d->kind) || !Read_Int(f, &shape) ||
      !Read_Doubles(f, &d->h, &d->tw, &d->bo, &d->to, &d->bu, &d->tu) || !Read_Int(f, &d->rolled) ||
      !Read_Doubles(f, &d->r, &d->ao, &d->au))
    return 1;
  d->shape = static_cast<uint32_t>(shape);
  if (version >= 1) {
    if (!Read_Name(f, d->name, 39)) return 1;
    Pad_Text(d->name, 40);
  }
  if (Read_Stahlparameter(f, &d->material)) return 1;
  // Up to version 1 the shapes above 1 were numbered one lower: a stored 2 becomes 3, while 0 and
  // 1 stay. Sections of kind 1 are instead set up again from their profile name.
  if (version <= 1) {
    if (d->kind != 1 && d->shape > 1) {
      ++d->shape;
    } else if (d->kind == 1) {
      // Set_Querschnitt_Profil rewrites d, so it gets a copy of the name rather than a pointer
      // into the record.
      char name[40];
      std::memcpy(name, d->name, sizeof name);
      // A name no family knows would leave a cleared record; it stays as it
      // was stored, as a newer record of that name does, with its shape in
      // today's numbering.
      Querschnittsbeschreibung stored = *d;
      if (stored.shape > 1) ++stored.shape;
      if (Set_Querschnitt_Profil(d, name) != 0) *d = stored;
    }
  }
  if (version >= 3 && !Read_Double(f, &d->r2)) return 1;
  if (version >= 4) {
    int32_t stored;
    if (!Read_Int(f, &stored)) return 1;
    // A profile stored with the database but opened without it falls back to kind 0 and keeps its
    // stored dimensions. The flag in the shared state limits the message to the first such
    // section.
    if (!s.db_available && stored && d->kind == 1) {
      if (!s.box_db_missing_shown)
        PrintMessage("%s",
                     "!! ACHTUNG !!\nDer neue Profilmanager ist nicht verfügbar.\n"
                     "Die betroffenen Profile werden parametrisiert angezeigt.");
      s.box_db_missing_shown = 1;
      d->kind = 0;
    }
    // The record takes the availability in this session, not the stored flag.
    d->database = s.db_available;
  } else {
    d->database = s.db_available;
    // Before version 4 no flag was stored, so with the database present the user is asked once to
    // check the chosen profiles.
    if (s.db_available && d->kind == 1) {
      if (!s.box_db_new_shown)
        PrintMessage("%s", "!! Der neue Profilmanager ist verfügbar !!\nBitte kontrollieren Sie die gewählten Profile.");
      s.box_db_new_shown = 1;
    }
  }
  if (version >= 5 && !Read_Doubles(f, &d->ueo, &d->ueu)) return 1;
  if (version >= 6 && (!Read_Int(f, &d->through_o) || !Read_Int(f, &d->through_u))) return 1;
  return 0;
}
