// Small pictograms for command buttons, drawn into a box of about 24 x 24
// pixels around a centre; the button strips and the dialog pictures share
// them so that one command looks alike wherever it appears.
//
//   Icon            one pictogram
//   Button_Cell     a button's face with its pictogram in one of four looks
#pragma once

#include "pictures/picture.h"

namespace pictures {

enum class Icon_Kind {
  kSettings, kSoil, kPile, kActions, kLoads, kVerify, kSave, kStart, kListScreen, kPrinter, kHelp,
  kEnd, kAction, kFolder, kLoadCase, kImperfection, kComment, kDelete, kDisplay, kOverview,
  kRenumber, kGroups, kCheck, kCancel, kOk, kImport, kNew, kCollectives, kGenerate, kRule,
  kSelect, kLineLoad, kSingleLoad, kSections, kSupports, kTree, kCalcHelp, kDetail, kNad, kBlank
};

void Icon(Picture& p, Icon_Kind kind, double cx, double cy, double scale = 1.0);

// Looks of a button cell.
enum class Cell_Look { kNormal, kHover, kInactive, kPressed };

// The cell (x, y, w, h): a raised face (sunken when pressed, tinted under
// the mouse, pale when inactive) with the pictogram in its middle.
void Button_Cell(Picture& p, int x, int y, int w, int h, Icon_Kind kind, Cell_Look look);

}  // namespace pictures
