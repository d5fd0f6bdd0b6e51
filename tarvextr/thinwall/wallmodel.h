// The wall model of the profile library: walls between nodes with their
// thicknesses, arc rise, end cuts and fillets, as the imported sections'
// wall lines give them. Its outline comes from the thin-walled analysis
// (winged-edge form): computing a wall model makes it the thin-walled
// library's current model. The output list draws it into a graphic frame.
//
//   Profile_Wall_Model, Profile_Wall_Model_Ops, Use_Profile_Wall_Model
#pragma once

#include <cstdio>

struct Profile_Wall_Model;

struct Profile_Wall_Model_Ops {
  // A model of that many nodes and walls (all 0); null when a count is
  // negative.
  Profile_Wall_Model* (*create)(int nodes, int walls);
  // Node index at (y, z) in cm; 0 for an index out of range, else 1.
  int (*set_node)(Profile_Wall_Model* model, int index, double y, double z);
  // Wall index from node start to node end (indexes into the nodes): the
  // arc rise (third value), the thicknesses at both ends (cm), the end-cut
  // angles (degrees) and the four further values of the wall line in the
  // order first, third, second, fourth; 0 for an index out of range, else 1.
  int (*set_wall)(Profile_Wall_Model* model, int index, int start, int end, double rise, double t_start,
                  double t_end, double angle_start, double angle_end, double v1, double v3, double v2, double v4);
  // Runs the analysis of the walls and gives the extent of their outline
  // (cm); 1, or 0 when the walls cannot be analysed (extent 0).
  int (*compute)(Profile_Wall_Model* model, double* y_min, double* y_max, double* z_min, double* z_max);
  // The walls' outlines, filled and edged, into the output-list graphic
  // that is open in file: scaled to fit the frame (x0, y0, width, height;
  // cm) and centred in it, y to the left and z downwards as the section
  // drawings show them. 1, or 0 before a successful compute.
  int (*draw)(FILE* file, const Profile_Wall_Model* model, double x0, double y0, double width, double height);
  void (*free)(Profile_Wall_Model* model);
};

// The operations of the wall model.
const Profile_Wall_Model_Ops& Use_Profile_Wall_Model();
