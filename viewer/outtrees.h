// Tree views over the output selection: the read-only print-list preview
// "DRUCKLISTENVORSCHAU" of what a selection writes, row by row with the
// items switched on and the objects chosen for them.
//
//   buildPrintListPreview, showPrintListPreview, clearExcludedMarks
#pragma once

struct OutputSelection;
class ViewTree;

// The preview tree of the selection (the caller's; null without one).
ViewTree* buildPrintListPreview(OutputSelection* selection);
// The preview in the tree sheet "DRUCKLISTENVORSCHAU"; the tree is gone
// afterwards. 0 without a selection, else the sheet's answer.
int showPrintListPreview(OutputSelection* selection);
// Every element marked excluded (0x08) but the checkable ones (0x10) and
// their ancestors.
void clearExcludedMarks(ViewTree* tree);
