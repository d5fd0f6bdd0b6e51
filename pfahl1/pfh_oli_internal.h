// Helpers of the pile's axial reports, for this folder only: a table whose
// columns own their cell data, the trimmed layer names of a profile, and the
// message of a calculation that could not be made.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "geotech/boden.h"
#include "itools/ioliwrt.h"
#include "itools/olimsg.h"
#include "itools/olitab.h"
#include "itools/olitab_builder.h"
#include "itools/ombu.h"

namespace pfh_internal {

// Message list of the result list that collects what failed.
inline constexpr int kFehlerListe = 1;

// The columns of one table and the cell data they point at.
using Tabelle = Oli_Table_Builder;

// Layer names of a profile with the widths of their table column: width is
// the longest trimmed name + 1, length the longest name + 1, both at most 21.
struct Schicht_Namen {
  std::vector<std::string> names;
  int width = 1;
  int length = 1;
};

inline Schicht_Namen Get_Schicht_Namen(const BodenProfil* profile) {
  Schicht_Namen n;
  const int count = profile && profile->Schichten ? profile->Anzahl : 0;
  for (int i = 0; i < count; ++i) {
    std::string name = profile->Schichten[i].Bezeichnung;
    const int full = static_cast<int>(name.size());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    n.width = std::max(n.width, std::min(static_cast<int>(name.size()) + 1, 21));
    n.length = std::max(n.length, std::min(full + 1, 21));
    n.names.push_back(name);
  }
  return n;
}

// A calculation that could not be made: the flagged line in the output list
// and the same text in the result list's list of failures.
inline void Report_Rechenfehler(FILE* file, const char* text) {
  if (!file) return;
  Oli_Print_Text_Flagged(file, text, 0);
  Oli_Add_Message(kFehlerListe, "%s", text);
}

}  // namespace pfh_internal
