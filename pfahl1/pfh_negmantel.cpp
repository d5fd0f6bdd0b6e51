/*
 * Works out the load that settling soil hangs on a pile by comparing two settlements. The soil's
 * comes from the surcharge down to the limit depth. The pile's is either a tenth of its diameter
 * or is read from the stored compression line at the summed head compression. Both go to the shaft
 * calculation, which returns the force. The report is written along the way, so the same path
 * serves calls with and without a file.
 */
#include "pfahl1/pfh_negmantel.h"

#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_mantel.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfh_setzung.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/einwirk.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

bool Enk_Lastfall(const Lastfall* load_case) {
  const char* name = load_case->head.name;
  return name && (std::strcmp(name, kEnk1Lastfall) == 0 || std::strcmp(name, kEnk2Lastfall) == 0);
}

}  // namespace

double Get_Max_Druckkraft() {
  const Einwirkungen* actions = Current_Einwirkungen();
  const int n = Count_Lastfaelle(actions);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const Lastfall* load_case = Get_Lastfall_By_Index(actions, i);
    // The two generated load cases carry this calculation's own result; counting them would feed
    // the force back into itself.
    if (!load_case || Is_Imperfektion_Lastfall(load_case) || Enk_Lastfall(load_case)) continue;
    const PfhLastfall* record = Get_PfhLastfall(load_case);
    // Tension is skipped, not offset: 300, 200 and -150 kN give 500, not 350.
    if (record && record->force[2] > 0.0) sum += record->force[2];
  }
  return sum;
}

double Calc_Negative_Mantelreibung(FILE* file, int level, const PfhParam* param, const PfahlDaten* pile,
                                   const BodenProfil* profile, int limit_state) {
  if (!param || !pile || !profile) return 0.0;
  const int edition = param->din1054_edition;
  const bool ultimate = limit_state == 1;
  const double p = Pfh_Auflast(profile);
  const double z_g = pile->limit_depth_auto ? Calc_Grenztiefe(profile, p) : pile->limit_depth;
  // A missing limit depth is turned into the unusable settlement, which the negative check further
  // down catches.
  const double s_soil = z_g == kPfhKeinErgebnis ? kSetzungUnbrauchbar : Calc_Setzung_Boden(profile, p, z_g, profile->z0);

  double s_pile = 0.0;
  if (ultimate) {
    if (file) Oli_Print_Heading(file, level, "Negative Mantelreibung im Grenzzustand der Tragfähigkeit");
    const double D = Get_Pfahl_Durchmesser(nullptr, edition, pile);
    // In metres; D = 0.9 m gives 0.09 m, printed as 9.00 cm.
    s_pile = 0.1 * D;
    if (file) {
      Oli_Print_Text(file, "Grenzwert für Pfahlsetzung  s╬\\Pfahl,1╬r = 0.1╬/.╬r%s = %.2f cm", Pfahl_Fuss_Symbol(),
                     s_pile * 100.0);
      Oli_Advance_Lines(file, 0.3);
    }
  } else {
    if (file) Oli_Print_Heading(file, level, "Negative Mantelreibung im Grenzzustand der Gebrauchstauglichkeit");
    const double N = Get_Max_Druckkraft();
    const PfhWiderstandsLinie& line = Pfh_Axial_Widerstand()->compression;
    std::string text = "ý";  // the infinity sign of the output list
    // Stands for unlimited settlement while no line is stored: the pile then sinks further than
    // the soil and no load arises.
    s_pile = 1000.0;
    if (line.count > 0 && line.r) {
      // Reads whichever line was computed last, so the axial resistance of this same pile must be
      // stored before this call.
      s_pile = Interpolate_Sorted_Table(line.count, line.r, line.s, N);
      if (s_pile <= 999.0) text = Vuk_Format("%.2f cm", s_pile * 100.0);
    }
    if (file) {
      Oli_Print_Text(file, "Maximal wirksame Druckkraft  ▓N╬\\k,Druck╬r = %.2f kN", N);
      Oli_Print_Text(file, "Setzung infolge der maximalen Druckkraft  s╬\\Pfahl,2╬r = %s", text.c_str());
      Oli_Advance_Lines(file, 0.3);
    }
  }

  if (s_soil < 0.0) {
    // Without the settlement of the soil there is no negative skin friction
    // to give; the axial computation reports the same as an error.
    pfh_internal::Report_Rechenfehler(file, "Die Setzung des umgebenden Bodens kann nicht ermittelt werden.");
    return 0.0;
  }
  double f_n = 0.0;
  Calc_Mantelreibung(file, edition, pile, profile, s_pile, s_soil, kMantelNegativAusgabe, nullptr, nullptr, &f_n,
                     nullptr);
  if (!file) return f_n;

  const int state = ultimate ? 1 : 2;
  // Edition 0 writes the load without the characteristic index or the limit state number.
  const std::string load = edition == 0 ? std::string("E╬\\n╬r") : Vuk_Format("E╬\\nk,%d╬r", state);
  const std::string shear = edition == 0 ? "Í╬\\n╬r" : "Í╬\\n,k╬r";
  // A force that would print as 0.00 gets neither formula nor explanation, but is still returned
  // unrounded.
  if (Round_Value(f_n, 2) > 0.0) {
    Oli_Print_Text(file, "%s %s = u╬\\s╬r╬/.╬r%s%s╬\\,i╬r╬/.╬rl╬\\s╬r╬\\,i╬r%s = %.2f kN", "ê", load.c_str(), "▓",
                   shear.c_str(), pile->casing ? "╬/.╬rf╬\\red,i╬r" : "", f_n);
    Oli_Advance_Lines(file, 0.3);
    Oli_Print_Text(file, "Die Last %s wird bei allen %snachweisen in Lastkombinationen ", load.c_str(),
                   ultimate ? "Tragfähigkeits" : "Gebrauchstauglichkeits");
    Oli_Print_Text(file, "mit einer ╬_Druckbelastung╬r als zusätzliche ständige Einwirkung berücksichtigt.");
  }
  return f_n;
}
