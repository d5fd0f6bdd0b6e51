// The pictograms on the command buttons of the sheets that manage actions
// and verifications: 1-bit shapes of 21 x 16 pixels, so that a button
// carrying one is 32 x 25 pixels. The sheet draws a shape in the button's
// text colour, pale while the button is inactive.
//
//   Sheet_Pictogram      the pictograms
//   Sheet_Button_Face    the shape of one (lives as long as the program)
#pragma once

#include "platform/propsheet.h"

enum class Sheet_Pictogram {
  kSave, kNewAction, kNewFolder, kNewLoadCase, kNewImperfection, kComment, kDelete, kDisplay,
  kOverview, kRenumber, kGroups, kCheck, kCancel, kHelp, kEnd, kImport, kNewVerification,
  kNewRule, kNewCollective, kGenerate, kSettings
};

// The face's shape, without a name (the sheets find their buttons by the
// hover text).
const PS_Raster* Sheet_Button_Face(Sheet_Pictogram face);
