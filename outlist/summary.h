// The summary panel of the result pane: a title, the basic reinforcement
// of the first section's member, the outcome of the verifications from the
// calculation's message lists (7: what failed, 8: what passed) and the
// support reactions of the head and foot supports when the panel's cells
// are set. No view list of this program shows it.
//
//   Draw_Summary_Panel, Summary_Panel_Height
#pragma once

void Draw_Summary_Panel(int x0, int y0, int x1, int y1);
int Summary_Panel_Height(int offset, int key);
