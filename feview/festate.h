// The view model's process-wide state, in one place with the reset the
// tests use: the part whose members are being read, the current 3D result
// view of the beam engine with its beam group, the reference view, and
// whether the table formats were loaded.
#pragma once

class FEViewPart;
class BEXA3DView;
class BEXA3DBeamGroup;

struct FEViewGlobals {
  // Set by a part's reading constructor while its members are read.
  FEViewPart* currentReadPart = nullptr;
  // Set by buildBexa3DView when empty, cleared by deleteBexa3DView.
  BEXA3DView* currentBexa3DView = nullptr;
  BEXA3DBeamGroup* currentBexa3DBeamGroup = nullptr;
  BEXA3DView* referenceView = nullptr;
  // The first load attempt of "BEXATAB.DEF" sets it; nothing clears it.
  bool bexaTableDefLoaded = false;

  void Reset() { *this = FEViewGlobals(); }
};

extern FEViewGlobals feviewGlobals;
