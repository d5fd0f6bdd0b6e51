// Actions and load cases: the least of the load-case record that the beam
// solver reads. A load case belongs to one action; a load combination names
// either an action (all its load cases) or one load case. The rest of the
// record (header, folder, load objects, type data) comes with the actions
// library.
//
//   Lastfall               a load case, with its owning action
//   Lastfall_Einwirkung    the owning action of a load case, null for none
#pragma once

struct Einwirkung;

struct Lastfall {
  Einwirkung* einwirkung = nullptr;  // owning action
};

// The owning action of the load case; null for a null load case.
inline Einwirkung* Lastfall_Einwirkung(const Lastfall* lastfall) {
  return lastfall ? lastfall->einwirkung : nullptr;
}
