/*
 * Prints the load chapter of the pile protocol and answers two yes/no questions about the head
 * loads. Write_Belastung_Protokoll sets the order: action tree, design situations, head loads with
 * the sign picture, eccentricity. The writers take the pile, its parameters and the load cases
 * from global accessors, so these must be current before a call; what one writer leaves to the
 * next is the position, margin and flags of the output. The two queries share Any_Load_Case and
 * the rounding of Not_Zero, and write nothing.
 */
#include "pfahl1/pfh_belastung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_nachweise.h"
#include "platform/olilayout.h"
#include "tarvextr/exchange/einwsync.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// Visits the load cases by index that have an extension record and are no
// imperfection; stops when fn answers true.
template <typename Fn>
bool Any_Load_Case(Fn fn) {
  // Generated load cases are visited too, unlike in Listed_Load_Cases, so a head load that occurs
  // in a generated case alone still counts.
  Einwirkungen* c = Current_Einwirkungen();
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    const PfhLastfall* ext = Get_PfhLastfall(lf);
    if (!lf || !ext || Is_Imperfektion_Lastfall(lf)) continue;
    if (fn(ext)) return true;
  }
  return false;
}

// Works on the value rounded to two decimals: 0.004 counts as zero, 0.01 and -0.01 do not.
bool Not_Zero(double v) { return Round_Value(std::fabs(v), 2) != 0.0; }

// The load cases of the protocol's tables: with an action, no imperfection,
// not generated.
std::vector<const Lastfall*> Listed_Load_Cases(bool need_extension) {
  // The action is required only together with need_extension. Situation_Table depends on this,
  // because its cells read lf->action and the extension without a check; Head_Load_Table asks for
  // neither and gets a row for such cases too.
  std::vector<const Lastfall*> out;
  Einwirkungen* c = Current_Einwirkungen();
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    if (!lf || Is_Imperfektion_Lastfall(lf) || Is_Generierter_Lastfall(lf)) continue;
    if (need_extension && (!Get_PfhLastfall(lf) || !lf->action)) continue;
    out.push_back(lf);
  }
  return out;
}

std::string Trimmed_Name(int index) {
  std::string name = Get_Lastfall_Name_Entry(index);
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? "" : name.substr(0, end + 1);
}

void Situation_Table(FILE* file, int level) {
  const std::vector<const Lastfall*> cases = Listed_Load_Cases(true);
  OLI_setFlags(file, 640);
  Oli_Print_Heading(file, level, "Bemessungssituation der Lastfälle für äußere Standsicherheit");
  // Trimmed_Name reads its entries from this table, so it has to be built before the loop over the
  // cases.
  Build_Lastfall_Name_Table(50);
  Einwirkungen* c = Current_Einwirkungen();
  int width = 1;
  std::vector<std::string> names;
  bool extraordinary = false;
  for (const Lastfall* lf : cases) {
    names.push_back(Trimmed_Name(Overall_Index_Of_Lastfall(c, lf)));
    // One more than the longest name, later capped at 50: a longest name of 12 characters gives a
    // width of 13.
    width = std::max(width, static_cast<int>(names.back().size()) + 1);
  }
  // Looks at all load cases, not just the listed ones, so an accidental or earthquake action adds
  // its columns even when its case is generated or an imperfection. A case without an action
  // counts as class 0.
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    const int k = lf && lf->action ? lf->action->action_class : 0;
    extraordinary = extraordinary || k == kKlasseAussergewoehnlich || k == kKlasseErdbeben;
  }
  width = std::min(width, 50);
  const bool edition_2010 = Current_PfhParam()->din1054_edition == 2;
  struct Column {
    const char* heading;
    int bits;
  };
  std::vector<Column> columns;
  if (edition_2010) {
    columns = {{"BS-P", kSituationBsP}, {"BS-T", kSituationBsT}};
    if (extraordinary) columns.insert(columns.end(), {{"BS-A", kSituationBsA}, {"BS-E", kSituationBsE}});
  } else {
    columns = {{"LF 1", kSituationBsP}, {"LF 2", kSituationBsT}};
    if (extraordinary) columns.push_back({"LF 3", kSituationBsA | kSituationBsE});
  }
  const int n = static_cast<int>(cases.size());
  Oli_Table_Builder t(n);
  t.Number("Lastf.", " ", 3, 0, 1.0, [&](int r) { return static_cast<double>(cases[r]->head.number); });
  t.Text("Bezeichnung", width, width, names);
  for (const Column& col : columns) {
    t.Char(col.heading, 5, [&](int r) {
      const Lastfall* lf = cases[r];
      const int k = lf->action->action_class;
      // With both situation bits set, an accidental case would be marked under BS-E and an
      // earthquake case under BS-A as well; each keeps its own column. LF 3 holds both bits in one
      // column and needs no such split.
      if (edition_2010 && col.bits == kSituationBsE && k == kKlasseAussergewoehnlich) return ' ';
      if (edition_2010 && col.bits == kSituationBsA && k == kKlasseErdbeben) return ' ';
      return (Get_PfhLastfall(lf)->situations & col.bits) ? 'x' : ' ';
    });
  }
  t.Print(file, 1);
  OLI_setFlags(file, 896);
}

// Draws the picture beside the text: position and left margin are put back at the end, so the
// heading and the table that follow start where this began. Whether the pile is inclined matters
// for the picture only without transverse loading.
void Sign_Picture(FILE* file, int n_cases) {
  const PfahlDaten* pile = Current_Pfahl();
  const double m = Oli_Get_Left_Margin();
  const int slot = Oli_Store_Position(file);
  OLI_reserveSpaceCM(file, 3.5f);
  double shift = 8.0;
  const char* picture;
  if (pile->transverse_loading) {
    if (Current_PfhParam()->spatial) {
      shift = 11.5;
      picture = pile->torsion ? "lasttyp_d3_senkrecht_torsion.ocm" : "lasttyp_d3_senkrecht.ocm";
    } else {
      // In a plane system the picture moves further right for longer tables: 5 load cases give 8
      // cm, 6 give 13 cm.
      shift = n_cases > 5 ? 13.0 : 8.0;
      picture = "lasttyp_d2_senkrecht.ocm";
    }
  } else {
    picture = pile->inclined ? "lasttyp_d2v.ocm" : "lasttyp_d2v_senkrecht.ocm";
  }
  Oli_Set_Left_Margin(file, m + shift);
  if (pile->transverse_loading && !Current_PfhParam()->spatial) Oli_Advance_Lines(file, 0.5);
  Oli_Print_Symbol_Picture(file, 3.0, 5.0, picture);
  Oli_Restore_Position(file, slot);
  Oli_Set_Left_Margin(file, m);
}

void Head_Load_Table(FILE* file, int level) {
  const std::vector<const Lastfall*> cases = Listed_Load_Cases(false);
  OLI_setFlags(file, 640);
  Build_Lastfall_Name_Table(50);
  Sign_Picture(file, static_cast<int>(cases.size()));
  Oli_Print_Heading(file, level, "Charakteristische Pfahlkopflast");
  const int n = static_cast<int>(cases.size());
  // A row holds force x, force y, axial force, moment x, moment y and torsion, in this order. A
  // plane system shows entries 0 and 4 as its one shear force and one moment.
  std::vector<std::vector<double>> v(n, std::vector<double>(6, 0.0));
  for (int r = 0; r < n; ++r) Pfh_Kopflast_Werte(cases[r], v[r].data());
  const PfahlDaten* pile = Current_Pfahl();
  Oli_Table_Builder t(n);
  // k is captured by value because it ends with this call; v is captured by reference and has to
  // live until the table is printed.
  auto col = [&](int k) { return [&v, k](int r) { return v[r][k]; }; };
  t.Number("Lastf.", " ", 3, 0, 1.0, [&](int r) { return static_cast<double>(cases[r]->head.number); });
  t.Number("N╬\\k", "kN", 8, 2, 1.0, col(2));
  if (pile->transverse_loading) {
    if (Current_PfhParam()->spatial) {
      t.Number("Q╬\\x,k", "kN", 7, 2, 1.0, col(0));
      t.Number("Q╬\\y,k", "kN", 7, 2, 1.0, col(1));
      t.Number("M╬\\x,k", "kNm", 8, 2, 1.0, col(3));
      t.Number("M╬\\y,k", "kNm", 8, 2, 1.0, col(4));
      if (pile->torsion) t.Number("T╬\\k", "kNm", 8, 2, 1.0, col(5));
    } else {
      t.Number("Q╬\\k", "kN", 7, 2, 1.0, col(0));
      t.Number("M╬\\k", "kNm", 8, 2, 1.0, col(4));
    }
  }
  t.Print(file, 32);
}

void Eccentricity(FILE* file, int level) {
  const PfahlDaten* pile = Current_Pfahl();
  // Mode 0 leaves out the whole section. Mode 1 also cites a standard, chosen by the kind of pile;
  // other modes go straight to the value.
  if (pile->eccentricity_mode == 0) return;
  Oli_Print_Heading(file, level, "Berücksichtigung einer geometrischen Herstellungsabweichung");
  if (pile->eccentricity_mode == 1) {
    if (pile->pile_kind == kBohrpfahl) {
      Oli_Print_Table_Line(file, "(entsprechend [%d], Abschn. 8.1: e = 0.1╬/.╬rD╬\\s╬r mit 10 cm ¾ e ¾ 15 cm)",
                           Oli_Add_Reference("DIN EN 1536: Ausführung von Arbeiten im Spezialtiefbau - Bohrpfäle, "
                                             "Dezember 2010"));
    } else if (pile->pile_kind == kRammpfahl) {
      Oli_Print_Table_Line(file, "(entsprechend [%d], Abschn. 7.3: e = 10 cm)",
                           Oli_Add_Reference("DIN EN 12699: Ausführung spez. geotechnischer Arbeiten - "
                                             "Verdrängungspfähle, Mai 2001"));
    } else {
      Oli_Print_Table_Line(file, "(entsprechend [%d], A 7.1.2: e = 7,5 cm)",
                           Oli_Add_Reference("DIN SPEC 18539:2012: Ergänz. Festlegungen zu DIN EN 14199:2012-01 - "
                                             "Ausf. von bes. geotech. Arbeiten - Pfähle mit kl. Durchm., Feb.2012"));
    }
  }
  // The eccentricity is held in metres: 0.1 is printed as 10.0 cm.
  Oli_Print_Text(file, "Die Kopflast wird mit einer Exzentrizität von e = %.1f cm in der ungünstigsten Richtung",
                 Get_Pfahl_Exzentrizitaet(pile) * 100.0);
  Oli_Print_Text(file, "angesetzt.");
  Oli_Advance_Lines(file, 1.0);
}

}  // namespace

int Has_Transverse_Head_Load() {
  // The y force and the x moment count only in a spatial calculation: 5 kN in y gives 0 for a
  // plane system and 1 for a spatial one.
  const bool spatial = Current_PfhParam()->spatial != 0;
  return Any_Load_Case([spatial](const PfhLastfall* e) {
           return Not_Zero(e->force[0]) || Not_Zero(e->moment[1]) ||
                  (spatial && (Not_Zero(e->force[1]) || Not_Zero(e->moment[0])));
         })
             ? 1
             : 0;
}

int Has_Torsion_Head_Load(const PfahlDaten* pile) {
  if (!pile || !pile->torsion) return 0;
  return Any_Load_Case([](const PfhLastfall* e) { return Not_Zero(e->moment[2]); }) ? 1 : 0;
}

int Write_Belastung_Protokoll(FILE* file, int level) {
  OLI_reserveSpaceCM(file, 6.0f);
  Oli_Print_Heading(file, level, "Belastung");
  Oli_Print_Heading(file, level + 1, "Einwirkungsstruktur");
  Oli_Advance_Lines(file, -0.5);
  Write_Einwirkung_Tree(file, 2, Is_Generierter_Lastfall_Id);
  Oli_Advance_Lines(file, -1.0);
  // Without load cases both tables are left out with their headings; the eccentricity still
  // follows if its mode is not 0.
  const int n = Count_Lastfaelle(Current_Einwirkungen());
  if (Current_PfhParam()->external_stability && n > 0) Situation_Table(file, level + 1);
  if (n > 0) Head_Load_Table(file, level + 1);
  Eccentricity(file, level + 1);
  return OLI_setFlags(file, 896);
}
