// The two screw catalogues of the fastener selection: named lists of heads,
// threads, tips and nominal diameters, indexed from 0, and the head diameter
// of small screws of catalogue A.
//
// A selection list is an array of entries {colour, text}: the diameter lists
// carry the platform's BLACK_CI, the others colour 0. Each catalogue fills
// its four lists once, at the first call of any of its list getters, and
// never changes them afterwards.
//
//   Get_Kopf_Name_A/_B, Get_Gewinde_Name_A/_B, Get_Spitze_Name_A/_B
//       one entry's text (NULL outside the list)
//   Get_Kopf_Liste_A/_B, Get_Gewinde_Liste_A/_B, Get_Spitzen_Liste_A/_B,
//   Get_Durchmesser_Liste_A/_B     the lists
//   Get_Kopfdurchmesser_A          head diameter of 3.0 and 3.5 mm screws
//   Skip_Listenindex               a list index moved on by one above 1
#pragma once

#include "vuklib/viewarea_items.h"

// An entry of a selection list.
using Holz_Listenzeile = View_Area_List_Entry;

// The four lists of a catalogue.
enum Vm_Katalogliste { kVmKoepfe, kVmGewinde, kVmSpitzen, kVmDurchmesser };

const char* Get_Kopf_Name_A(int i);
const char* Get_Gewinde_Name_A(int i);
const char* Get_Spitze_Name_A(int i);
const char* Get_Kopf_Name_B(int i);
const char* Get_Gewinde_Name_B(int i);
const char* Get_Spitze_Name_B(int i);

const Holz_Listenzeile* Get_Kopf_Liste_A();
const Holz_Listenzeile* Get_Gewinde_Liste_A();
const Holz_Listenzeile* Get_Spitzen_Liste_A();
const Holz_Listenzeile* Get_Durchmesser_Liste_A();
const Holz_Listenzeile* Get_Kopf_Liste_B();
const Holz_Listenzeile* Get_Gewinde_Liste_B();
const Holz_Listenzeile* Get_Spitzen_Liste_B();
const Holz_Listenzeile* Get_Durchmesser_Liste_B();

// Head diameter (mm) of a catalogue-A screw of 3.0 or 3.5 mm (each within
// 0.1 mm) by head index: 5.9 for 0 to 2, 4.9 for 3, 7.8 for 4, 5.8 for 7,
// 5.25 for 10, -1 for heads not offered at this diameter; -10 for a head
// index outside 0 to 10; -20 for any other diameter (tested first).
double Get_Kopfdurchmesser_A(int kopf, double d);

// Increases *i by one when it is above 1. Returns the (possibly increased)
// index.
int Skip_Listenindex(int* i);
