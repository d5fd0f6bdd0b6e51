/*
 * Handles the masonry factors of the active annex: setting defaults, writing and reading the
 * section body, comparing and copying sets, and printing the chapter for the output list. Reading
 * starts from the recommended defaults and overwrites them value by value, so a short or broken
 * block still leaves a complete set. Shown_Rows decides separately which rows the chapter prints,
 * from the rule strings if in use, else from the application number.
 */
#include "nad/nadec6.h"

#include <cmath>

#include "nad/nadactive.h"
#include "nad/nadprofile.h"
#include "nad/nadscan.h"
#include "nad/normtitle.h"
#include "platform/olilayout.h"

namespace {

constexpr double kTolerance = 0.0001;
constexpr int kMasonryNorm = 22;

// The limit is inclusive, so 1.5 and 1.50005 count as equal, 1.5 and 1.501 do not. A NaN on either
// side gives false.
bool Near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// Which rows of EN 1996 the running application shows.
struct Ec6_Rows {
  bool parameters = false;
  bool accidental_seismic = false;
};

// Without rule strings the general rows are on for every application, the accidental and seismic
// ones only for 100 and 94.
Ec6_Rows Shown_Rows() {
  Ec6_Rows rows;
  if (!Use_Rule_Strings()) {
    const int a = Get_Display_Application();
    rows.parameters = true;
    rows.accidental_seismic = a == 100 || a == 94;
  } else {
    rows.parameters = Is_Rule_Shown(6, 0) != 0;
    rows.accidental_seismic = Is_Rule_Shown(6, 1) != 0;
  }
  return rows;
}

}  // namespace

EC6_Params* Init_EC6_Params(EC6_Params* set) {
  if (set) *set = EC6_Params{};
  return set;
}

// The numbers are assigned by position, so a changed member order in EC6_Params would move them to
// other fields.
EC6_Params* Init_EC6_Params_Variant1(EC6_Params* set) {
  if (set) *set = EC6_Params{1, 1.5, 1.3, 1.2, 1.0};
  return set;
}

// Changes the number alone; the factors keep their values.
void Set_EC6_Params_Variant(EC6_Params* set, int variant) {
  if (set) set->variant = variant;
}

// Writes the block version 1, the variant and a line with four factors at six decimals, in the
// order Read_EC6_Params expects. The first failed write ends it.
void Write_EC6_Params(FILE* f, const EC6_Params* set) {
  if (!f || !set) return;
  if (std::fprintf(f, " %d\n", 1) < 0 || std::fprintf(f, " %d\n", set->variant) < 0) return;
  const double values[] = {set->gamma_m_persistent, set->gamma_m_accidental, set->gamma_m_seismic,
                           set->gamma_m_sls};
  for (int i = 0; i < 4; ++i) {
    if (std::fprintf(f, i < 3 ? " %lf" : " %lf\n", values[i]) < 0) return;
  }
}

void Read_EC6_Params(FILE* f, EC6_Params* set) {
  if (!f || !set) return;
  Init_EC6_Params(set);
  int version = 0, variant = 0;
  if (std::fscanf(f, "%d", &version) != 1 || std::fscanf(f, "%d", &variant) != 1) return;
  set->variant = variant;
  // A version of 0 or less carries no factors to read, so the variant is taken over and the
  // factors keep the defaults set above.
  if (version <= 0) return;
  double* fields[] = {&set->gamma_m_persistent, &set->gamma_m_accidental, &set->gamma_m_seismic,
                      &set->gamma_m_sls};
  nad_internal::Nad_Scan in(f);
  // Stops at the first value refused; fields read before it keep their new values, the rest their
  // defaults.
  for (double* field : fields)
    if (!in.D(set, field, Is_EC6_Material_Factor)) return;
}

// Compares addresses, not values, so d has to point into this very set; a pointer to an equal
// factor elsewhere gives false.
bool Is_EC6_Material_Factor(const EC6_Params* set, const double* d) {
  return set && (d == &set->gamma_m_persistent || d == &set->gamma_m_accidental || d == &set->gamma_m_seismic ||
                 d == &set->gamma_m_sls);
}

// Returns 1 for equal, the opposite sense of Compare_EC5_Params. A null set equals nothing, not
// even another null.
int Equal_EC6_Params(const EC6_Params* a, const EC6_Params* b) {
  if (!a || !b || a->variant != b->variant) return 0;
  return Near(a->gamma_m_persistent, b->gamma_m_persistent) &&
         Near(a->gamma_m_accidental, b->gamma_m_accidental) &&
         Near(a->gamma_m_seismic, b->gamma_m_seismic) && Near(a->gamma_m_sls, b->gamma_m_sls);
}

void Copy_EC6_Params(EC6_Params* to, const EC6_Params* from) {
  if (to && from) *to = *from;
}

void Write_NAD_EC6_Oli(FILE* f) {
  const EC6_Params* set = f ? Get_NAD_EC6() : nullptr;
  if (!set) return;
  const Ec6_Rows rows = Shown_Rows();
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  std::fprintf(f, "#SHOWTABLE\n1 1 0\n");
  std::fprintf(f, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
  std::fprintf(f, " %s\n", Get_Active_NAD_Name());
  std::fprintf(f, "0 0 -1 -1\n#END_OF_TEXT\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fprintf(f, "#SHOWTABLE\n0 0 1\n");
  std::fprintf(f, " %s\n", Get_Norm_Title(kMasonryNorm, 0, 0));
  std::fprintf(f, "0 0 -1 -1\n#END_OF_TEXT\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
  std::fprintf(f, " Kapitel      Wert                          Bedeutung\n");
  if (rows.parameters) {
    std::fprintf(f, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n");
    std::fprintf(f, "                                            im Grenzzustand der Tragfähigkeit für die\n");
    // The width of five pads 1.5 to "1.50 ", which keeps the text column aligned.
    std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - ständige und vorübergehende Bemessungssituation\n",
                 set->gamma_m_persistent);
    // Nested in the general rows, so the accidental and seismic flag has no effect when those are
    // hidden.
    if (rows.accidental_seismic) {
      std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - außergewöhnliche Bemessungssituation\n",
                   set->gamma_m_accidental);
      std::fprintf(f, "              └╬\\M╬r = %-5.2lf                    - Erdbeben-Bemessungssituation\n",
                   set->gamma_m_seismic);
    }
    std::fprintf(f, " 2.4.4        └╬\\M╬r = %-5.2lf                    im Grenzzustand der Gebrauchstauglichkeit\n",
                 set->gamma_m_sls);
  }
  std::fprintf(f, "#END_OF_TEXT\n");
}
