// The example's bored pile with the buckling check on, as the state II
// tests and the state II benchmark calculate it.
//   State2_Pile_Collectives   the rule groups' collective 1.35 G + 1.50 Q
//   State2_Pile_Document      the pile's document with a given head force
//   Calculate_Pile_Document   a document loaded and calculated
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "calcrun/clcrun.h"
#include "frame/hosthooks.h"
#include "frame/inpdoc.h"
#include "frame/testing/started_program.h"
#include "nachweise/nwmanage.h"
#include "pfahl1/pfahl.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/vankbeam.h"

namespace frame_testing {

// Every verification's rule group gives the collective 1.35 G + 1.50 Q.
inline int State2_Pile_Collectives(int, int group, FILE* f) {
  if (group != 0) return 0;
  std::fputs(" 1 /\n1 0 2 'G+Q' /\n1 1.0 1.35 /\n2 1.0 1.50 /\n", f);
  return 1;
}

// The example's bored pile (D 0.88 m, 20 m in sand) with the head force h
// (kN) across it and the buckling check on, written as a document; empty
// when it cannot be written.
inline std::string State2_Pile_Document(double h = 300.0) {
  Started_Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kBohrpfahl;
  p.foot[2] = 20.0;
  p.shaft_diameter = 0.88;
  p.bedding_from_soil = 1;
  p.transverse_loading = 1;
  PfhParam& param = *Current_PfhParam();
  param.din1054_edition = 2;
  param.e_modulus = 3.0e7;
  param.bedding_adaptation = 0;
  param.buckling_check = 1;
  Abschnitt* pile = New_Abschnitt(nullptr);
  pile->length = 20.0;
  New_Abschnitt(pile);
  Update_Abschnitt_Positions();
  Get_Abschnitt_Data(pile)->querschnitt.a = 0.05;
  // The serviceability checks its design options would add are not what
  // the state II tests look at.
  Stbemop& options = *Get_Abschnitt_Data(pile)->bemop;
  options.din_rissnachweis = options.din_spannungsnachweis = 0;
  Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
  if (!Add_Head_Load(g, 1, "LF 1", 1000.0, 0.0) || !Add_Head_Load(q, 2, "LF 2", 200.0, h)) return {};
  int written = -1;
  std::string doc = testing_files::Written([&](FILE* f) { written = Write_Input_Document(f); });
  return written == 0 ? doc : std::string();
}

// The document as the component's in the started program, loaded, its
// collectives from State2_Pile_Collectives, calculated with the analysis
// mode (3: second-order theory with the cracked section; 1: second-order
// theory alone); set_up runs just before the calculation. What the
// calculation returned; -1 when the document could not be written or loaded.
inline int Calculate_Pile_Document(Started_Program& program, const std::string& doc, int analysis,
                                   const std::function<void()>& set_up = {}) {
  if (!testing_files::Write_All(program.dir.File("Pfahl2-.INP"), doc)) return -1;
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  if (Load_Input_Document() != 1) return -1;
  // The start values' older empirical values would stop the run with their
  // hint; it has its own test.
  Pfh_Hinweis_Flags()[12] = 0;
  Set_Gruppe_Lastkollektive_Writer(&State2_Pile_Collectives);
  Set_Global_Analysis_Option(analysis);
  if (set_up) set_up();
  return Run_Calculation();
}

}  // namespace frame_testing
