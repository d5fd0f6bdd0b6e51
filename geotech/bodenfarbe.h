// Colour and hatch of a soil layer in the soil graphics.
//
// The soil graphics show each layer's strength: cohesive layers by their
// undrained shear strength c_u, other layers by their friction angle φ. A
// strength index (c_u - 60) / 7.6 of at least 1 for any cohesive layer
// selects the cohesive tables, else φ selects the friction tables. Colours
// are interpolated between the table entries; the hatch is the first entry
// at or above the key. With the change rule on, a layer does not repeat the
// hatch position chosen just before it (so two equal layers stay apart).
//
//   Get_Schicht_RGB         the looked-up colour (screen or output list)
//   Get_Schicht_Farbe       screen colour index
//   Get_Schicht_Farbe_OLI   output-list colour, packed r | g << 8 | b << 16
//   Get_Schicht_Muster      hatch pattern of the output-list graphics
//   Set_Schicht_Muster_Wechsel   the change rule
#pragma once

// The colour triple for a layer with friction angle phi, lower bound b of
// the strength index (callers pass 0) and c_u (0 unless the layer is
// cohesive); output_list selects the output-list tables instead of the
// screen tables.
void Get_Schicht_RGB(double phi, double b, double cu, int output_list, int* red, int* green, int* blue);
// The screen colour nearest to the screen triple.
int Get_Schicht_Farbe(double phi, double b, double cu);
// The output-list triple packed, each part clamped to 0..255.
int Get_Schicht_Farbe_OLI(double phi, double b, double cu);
// The hatch pattern number; remembers the chosen table position for the
// change rule.
int Get_Schicht_Muster(double phi, double b, double cu);
// Switches the rule that a hatch lookup does not choose the position of the
// previous lookup again.
void Set_Schicht_Muster_Wechsel(int on);
