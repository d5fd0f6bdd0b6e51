// Test helpers of the verification management: a private data path of the
// test's own with a definitions file (and a partial-factor file), and the
// module forgotten before and after, so that the definitions load anew.
#pragma once

#include <cstdlib>
#include <deque>
#include <string>

#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/xnchw.h"
#include "platform/testing/test_files.h"

namespace nw_testing {

// The head of a definitions file and records of the types 31 (two check
// boxes, ids 1 and 3, a radio pair with id 2, the object kind 7 selected),
// 41 (no options, classes 3, rules 3) and 405 (all objects of kind 7).
inline const char* Kleine_Definitionen() {
  return "«»\n"
         "31 1 1 1 1 1 7 1 1 1 1 «DIN 1045-1 Bemessung» «Biegung» «» 0 0 0\n"
         "  1 L 1 # 0 «Mindestbewehrung»\n"
         "  2 A 1 1 0 ( 1 0 ) 20 «Verfahren A»\n"
         "  2 A 0 1 1 ( 1 0 ) 20 «Verfahren B»\n"
         "  3 L 0 # 0 «Querkraft»\n"
         "  -1 1 7 2 «Stützen» 1.0\n"
         "41 1 1 1 3 1 7 4 3 2 1 «EC 2 Bemessung» «» «» 0 0 0 -1 0 1.0\n"
         "405 0 1 1 1 1 7 1 8 8 1 «DIN 1054 1976 Grundbruch» «» «» 0 0 0 -1 1 7 0 «Pfähle» 1.0\n"
         "#COLORS\n"
         "#STRUCTURE\n"
         "+ 31 ( 0 0 0 0 0 ) + 41 ( 0 0 0 0 0 ) #\n";
}

// A verification of the kind in the model with its switch word (bit 0:
// active). Its type is a record of the test's own with only the kind set,
// kept for the whole process; the definitions are not loaded.
inline Xnchw_Nachweis* Nachweis_Der_Art(int kennung, int flags = 1) {
  static std::deque<Xnchw_Nachweistyp> typen;
  Xnchw_Nachweistyp* typ = nullptr;
  for (Xnchw_Nachweistyp& t : typen)
    if (t.kennung == kennung) typ = &t;
  if (!typ) {
    typ = &typen.emplace_back();
    typ->kennung = kennung;
  }
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  if (v) {
    v->typ = typ;
    v->flags = flags;
  }
  return v;
}

// The tables of a permanent action G and a variable action Q (which may
// lead) with one load case each, no folders and no imperfections.
inline void Tabellen_G_Q() {
  Init_Tab_Einwirkungen(2);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(2);
  Add_Tab_Lastfall(1, nullptr, "G", 0, 0);
  Add_Tab_Lastfall(2, nullptr, "Q", 1, 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
}

// A data path with the named files, set for the test's life.
class Definitionen {
 public:
  explicit Definitionen(const std::string& def, const std::string& val = "")
      : path_("VUK_CUROB_PRIVAT_DATAPATH", dir_.path().c_str()) {
    Xnchw_Free_Modul();
    Set_Nachweis_Def_Datei("nachweis.def");
    Set_Nachweis_Val_Datei("nachweis.val");
    if (!def.empty()) testing_files::Write_All(dir_.File("nachweis.def"), def);
    if (!val.empty()) testing_files::Write_All(dir_.File("nachweis.val"), val);
  }
  ~Definitionen() { Xnchw_Free_Modul(); }
  Definitionen(const Definitionen&) = delete;
  Definitionen& operator=(const Definitionen&) = delete;
  const testing_files::ScratchDir& dir() const { return dir_; }

 private:
  testing_files::ScratchDir dir_;
  testing_files::EnvGuard path_;
};

// The shipped sample definitions, for the callers' tests.
class Beispiel_Definitionen {
 public:
  Beispiel_Definitionen()
      : path_("VUK_CUROB_PRIVAT_DATAPATH", (std::string(std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR")
                                                                                          : ".") +
                                            "/nachweise/data")
                                               .c_str()) {
    Xnchw_Free_Modul();
    Set_Nachweis_Def_Datei("nachweis-sample.def");
  }
  ~Beispiel_Definitionen() { Xnchw_Free_Modul(); }
  Beispiel_Definitionen(const Beispiel_Definitionen&) = delete;
  Beispiel_Definitionen& operator=(const Beispiel_Definitionen&) = delete;

 private:
  testing_files::EnvGuard path_;
};

}  // namespace nw_testing
