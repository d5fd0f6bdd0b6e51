// The program hints that the axial analysis of the pile triggers.
//
// The hints themselves (deactivatable message windows and their copies in
// the output list) belong to the pile dialogs, which sit above this folder;
// they install their operations here at program start. Without an installed
// operation nothing is shown or written, and the computation goes on
// unchanged.
//
//   Pfh_Axial_Hinweise        the operations
//   Pfh_Axial_Hinweis_Hooks   the installed set (all empty at start)
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

struct Pfh_Axial_Hinweise {
  // "Erfahrungswerte für Spitzenwiderstand von Simplexpfählen": no base
  // resistance of Simplex piles in cohesive soil.
  void (*simplex_spitzenwiderstand)() = nullptr;
  // "Gefahr des Durchstanzens" and its lines, once the punching risk is
  // found; the file may be NULL (screen hint only).
  void (*durchstanzen)(FILE* file, const BodenProfil* soil, const PfahlDaten* pile) = nullptr;
  // "Fehlende Anwendungsvoraussetzungen" of the empirical values: driven
  // pile, embedment into bearing layers, steel profile; nothing when the
  // preconditions hold or the file is NULL.
  void (*voraussetzung_rammpfahl)(FILE* file, const PfhParam* param, const BodenProfil* soil,
                                  const PfahlDaten* pile) = nullptr;
  void (*voraussetzung_einbindung)(FILE* file, const PfhParam* param, const BodenProfil* soil,
                                   const PfahlDaten* pile) = nullptr;
  void (*voraussetzung_stahlpfahl)(FILE* file, const PfhParam* param, const BodenProfil* soil,
                                   const PfahlDaten* pile) = nullptr;
  // The same for the layer below the foot (layer index of the foot layer).
  void (*voraussetzung_fussschicht)(FILE* file, int layer, const PfhParam* param,
                                    const BodenProfil* soil, const PfahlDaten* pile) = nullptr;
};

// The installed operations (process-wide; emptied by the state reset).
Pfh_Axial_Hinweise* Pfh_Axial_Hinweis_Hooks();
