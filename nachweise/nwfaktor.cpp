/*
 * Keeps one module-wide set of factor tables, lets a keyword file overwrite parts of it and lends
 * pointers into it to the national annex. The file, the annex and the psi lookups work on the same
 * arrays, so a lookup sees whatever was written last. The tables have to be lent before the annex
 * is applied, an order Xnchw_Apply_NAD_Factors keeps. A state reset puts the built-in defaults
 * back.
 */
#include "nachweise/nwfaktor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "nachweise/nwauto.h"
#include "nachweise/xnchw.h"
#include "nad/nadfactors.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

Xnchw_Faktor_Tabellen g_nwfaktor;

// The reset assigns into the existing object, so pointers lent earlier still point at live tables,
// which then hold the defaults.
const int kNwfaktorRegistered = Register_State_Reset([] { g_nwfaktor = Xnchw_Faktor_Tabellen{}; });

// count is how many numbers a line must supply, not the array size: the Eurocode partial-factor
// arrays have 8 elements, and a line fills the first 6 and leaves the last two alone.
struct Nwfaktor_Keyword {
  const char* keyword;
  double* table;
  int count;
};

// The keywords of the file in the order they are compared.
#define NWFAKTOR_G(name) {#name ":", g_nwfaktor.name, 6}
#define NWFAKTOR_P(name) {#name ":", g_nwfaktor.name, 11}
// The colon belongs to the keyword and keeps a short name from matching a longer one:
// "DIN1045_psi_0:" does not match a line that starts with "DIN1045_psi_0snow:".
const Nwfaktor_Keyword kNwfaktorKeywords[] = {
    NWFAKTOR_G(gamma_sup_gebrauch_allways),     NWFAKTOR_G(gamma_inf_gebrauch_allways),
    NWFAKTOR_G(gamma_altenorm_allways_inf),     NWFAKTOR_G(gamma_altenorm_allways_sup),
    NWFAKTOR_G(gamma_altenorm_NCHW001_sup),     NWFAKTOR_G(gamma_altenorm_NCHW002_sup),
    NWFAKTOR_G(DIN1045_gamma_inf1_linear_norm), NWFAKTOR_G(DIN1045_gamma_sup1_linear_norm),
    NWFAKTOR_G(DIN1045_gamma_sup1_nonlin_norm), NWFAKTOR_G(DIN1045_gamma_inf1_linear_spec),
    NWFAKTOR_G(DIN1045_gamma_sup1_linear_spec), NWFAKTOR_G(DIN1045_gamma_inf1_linear_nor1),
    NWFAKTOR_G(DIN1045_gamma_sup1_linear_nor1), NWFAKTOR_G(DIN1045_gamma_sup1_nonlin_nor1),
    NWFAKTOR_G(DIN1045_gamma_inf1_linear_spe1), NWFAKTOR_G(DIN1045_gamma_sup1_linear_spe1),
    NWFAKTOR_G(DIN1045_gamma_inf1_linear_nor2), NWFAKTOR_G(DIN1045_gamma_sup1_linear_nor2),
    NWFAKTOR_G(DIN1045_gamma_sup1_nonlin_nor2), NWFAKTOR_G(DIN1045_gamma_inf1_linear_spe2),
    NWFAKTOR_G(DIN1045_gamma_sup1_linear_spe2), NWFAKTOR_G(DIN1045_gamma_sup1_linear_mued),
    NWFAKTOR_G(DIN1045_gamma_inf1_linear_mued), NWFAKTOR_G(Eurocode_gamma_inf1_norm),
    NWFAKTOR_G(Eurocode_gamma_sup1_norm),       NWFAKTOR_G(Eurocode_gamma_inf1_spec),
    NWFAKTOR_G(Eurocode_gamma_sup1_spec),       NWFAKTOR_G(DIN18800_gamma_inf1_norm),
    NWFAKTOR_G(DIN18800_gamma_sup1_norm),       NWFAKTOR_G(DIN18800_gamma_inf1_spec),
    NWFAKTOR_G(DIN18800_gamma_sup1_spec),       NWFAKTOR_P(DIN1045_psi_X),
    NWFAKTOR_P(DIN1045_psi_0),                  NWFAKTOR_P(DIN1045_psi_1),
    NWFAKTOR_P(DIN1045_psi_2),                  NWFAKTOR_P(DIN1045_psi_0snow),
    NWFAKTOR_P(DIN1045_psi_1snow),              NWFAKTOR_P(DIN1045_psi_2snow),
    NWFAKTOR_P(DIN1045_psi_mued),               NWFAKTOR_P(Eurocode_psi_X),
    NWFAKTOR_P(Eurocode_psi_0),                 NWFAKTOR_P(Eurocode_psi_1),
    NWFAKTOR_P(Eurocode_psi_2),                 NWFAKTOR_P(DIN18800_psi_N),
    NWFAKTOR_P(DIN18800_psi_H),
};
#undef NWFAKTOR_G
#undef NWFAKTOR_P

// Reads exactly `count` numbers from text; false when fewer stand there.
bool Nwfaktor_Values(const char* text, int count, double* values) {
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    values[i] = std::strtod(p, &end);
    // strtod leaves end at p when it finds no number, so a line with 10 values for an 11-column
    // table fails here at i = 10. The values before it are already stored by then.
    if (end == p) return false;
    p = end;
  }
  // Whatever follows the last wanted number is not looked at, so surplus numbers or words do not
  // make the line fail.
  return true;
}

// The checks bring the index into 0 to 10 before the table is read. For kind 4 only categories 8
// to 10 get that far: category 8 reads table[8], category 7 still gives 1.0.
double Nwfaktor_Psi(const Xnchw_Tab_Einwirkung* row, const double* table) {
  if (!row || (row->art != 2 && row->art != 4)) return 1.0;
  if (row->art == 4 && row->kategorie <= 7) return 1.0;
  if (row->kategorie < 0 || row->kategorie > 10) return 1.0;
  return table[row->kategorie];
}

// Lent by address and set only in Lend_Xnchw_To_NAD, so a changed altitude setting reaches the
// annex at the next lending.
int g_nwfaktor_site = 0;

void Nwfaktor_Lend_Hooks() {
  // Static, because the annex is handed the address of this struct and uses it after the function
  // has returned.
  static Nad_Verification_Hooks hooks;
  Xnchw_Faktor_Tabellen& t = g_nwfaktor;
  hooks.gamma_sup[kFactorPersistent] = t.Eurocode_gamma_sup1_norm;
  hooks.gamma_inf[kFactorPersistent] = t.Eurocode_gamma_inf1_norm;
  hooks.gamma_sup[kFactorAccidental] = t.Eurocode_gamma_sup1_spec;
  hooks.gamma_inf[kFactorAccidental] = t.Eurocode_gamma_inf1_spec;
  hooks.gamma_sup[kFactorSeismic] = t.Eurocode_gamma_sup1_erdbeben;
  hooks.gamma_inf[kFactorSeismic] = t.Eurocode_gamma_inf1_erdbeben;
  hooks.gamma_sup[kFactorService] = t.Eurocode_gamma_sup1_gebrauch;
  hooks.gamma_inf[kFactorService] = t.Eurocode_gamma_inf1_gebrauch;
  hooks.psi[0] = t.Eurocode_psi_0;
  hooks.psi[1] = t.Eurocode_psi_1;
  hooks.psi[2] = t.Eurocode_psi_2;
  hooks.psi[3] = t.Eurocode_psi_2erdbeben;
  hooks.site_altitude = &g_nwfaktor_site;
  hooks.refresh_factors = [] { Update_All_Nachweise(); };
  hooks.refresh_current = Refresh_Current_Extremierung;
  hooks.count_of_kind = Count_Nachweise_Of_Kind;
  Register_Nad_Verification_Hooks(&hooks);
}

}  // namespace

Xnchw_Faktor_Tabellen& Xnchw_Faktoren() {
  (void)kNwfaktorRegistered;
  return g_nwfaktor;
}

void Read_Nachweis_Val() {
  const char* dir = CurOb_Privat_Datapath();
  char path[600];
  // A missing directory is replaced by an empty string, since a null argument for %s is undefined.
  std::snprintf(path, sizeof path, "%s\\%s", dir ? dir : "", Nachweis_Val_Datei());
  FILE* f = Vuk_Fopen(path, "r");
  if (!f) return;
  char line[300];
  while (std::fgets(line, 299, f)) {
    for (const Nwfaktor_Keyword& k : kNwfaktorKeywords) {
      const size_t n = std::strlen(k.keyword);
      if (std::strncmp(line, k.keyword, n) != 0) continue;
      // Parsed into a buffer first, so that a line that breaks off halfway leaves the old table
      // whole.
      double values[11];
      if (Nwfaktor_Values(line + n, k.count, values)) std::memcpy(k.table, values, sizeof(double) * k.count);
      else std::printf("Formatfehler in NACHWEIS.VAL bei Steuerwort %s\n", k.keyword);
      break;
    }
    // The rest of an overlong line is not a line of its own.
    if (!std::strchr(line, '\n')) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
  }
  std::fclose(f);
}

// With the default tables the choice matters for category 6 alone: 0.2 when schnee_hoehe is
// positive, otherwise 0.
double Get_Psi2_DIN1055(const Xnchw_Tab_Einwirkung* row) {
  return Nwfaktor_Psi(row, Xnchw_Settings().schnee_hoehe > 0 ? g_nwfaktor.DIN1045_psi_2snow : g_nwfaktor.DIN1045_psi_2);
}
// The altitude setting is not consulted here, unlike in Get_Psi2_DIN1055; the value is whatever
// the Eurocode table holds at the time.
double Get_Psi2_Eurocode(const Xnchw_Tab_Einwirkung* row) { return Nwfaktor_Psi(row, g_nwfaktor.Eurocode_psi_2); }
double Get_Psi1_Eurocode(const Xnchw_Tab_Einwirkung* row) { return Nwfaktor_Psi(row, g_nwfaktor.Eurocode_psi_1); }

void Lend_Xnchw_To_NAD() {
  // Lent anew every time: a test's state reset may have made the annex forget them.
  g_nwfaktor_site = Xnchw_Settings().schnee_hoehe > 0 ? 1 : 0;
  Nwfaktor_Lend_Hooks();
}

int Xnchw_Apply_NAD_Factors() {
  Lend_Xnchw_To_NAD();
  return Apply_NAD_EC0_Factors();
}
