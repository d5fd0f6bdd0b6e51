#include "feview/fereg.h"

#include <cstdlib>

#include "classlib/classreg.h"
#include "feview/bexa3d.h"
#include "feview/feelement.h"
#include "feview/felayer.h"
#include "feview/felinecut.h"
#include "feview/festate.h"
#include "geom/geomreg.h"
#include "platform/vukstate.h"
#include "resview/pvwerr.h"

// The view model's state lives here: every part, vertex and beam-engine
// class refers to it, so a program or test using them links this file and
// with it Register_All_Classes, which the test main reaches by a weak
// reference.
FEViewGlobals feviewGlobals;

namespace {

const int kRegistered = Register_State_Reset([] { feviewGlobals.Reset(); });

void Acquire_For_Unit() {
  acquireClassLibrary();
  std::atexit(releaseClassLibrary);
}

}  // namespace

void Register_Feview_Classes() {
  (void)kRegistered;
  static bool done = false;
  if (done) return;
  done = true;

  // Parts, positions and lines.
  Acquire_For_Unit();
  static FEViewPart part_prototype;
  static FEViewPosition position_prototype;
  static FEViewLine line_prototype;
  registerClass(FEViewPart::staticClassDesc, &part_prototype);
  registerClass(FEViewPosition::staticClassDesc, &position_prototype);
  registerClass(FEViewLine::staticClassDesc, &line_prototype);

  // Edges.
  Acquire_For_Unit();
  static FEViewEdge edge_prototype;
  static FEViewAreaEdge area_edge_prototype;
  static FEViewLineEdge line_edge_prototype;
  registerClass(FEViewEdge::staticClassDesc, &edge_prototype);
  registerClass(FEViewAreaEdge::staticClassDesc, &area_edge_prototype);
  registerClass(FEViewLineEdge::staticClassDesc, &line_edge_prototype);

  // Vertices and elements, 3D.
  Acquire_For_Unit();
  static FEViewVertex3D vertex3d_prototype;
  static FEViewVertexNode3D vertex_node3d_prototype;
  static FEViewAreaVertex3D area_vertex3d_prototype;
  static FEViewNode3D node3d_prototype;
  static FEViewLineVertex3D line_vertex3d_prototype;
  static FEViewTri3D tri3d_prototype;
  static FEViewQuad3D quad3d_prototype;
  static FEViewAreaTri3D area_tri3d_prototype;
  static FEViewAreaQuad3D area_quad3d_prototype;
  registerClass(FEViewVertex3D::staticClassDesc, &vertex3d_prototype);
  registerClass(FEViewVertexNode3D::staticClassDesc, &vertex_node3d_prototype);
  registerClass(FEViewAreaVertex3D::staticClassDesc, &area_vertex3d_prototype);
  registerClass(FEViewNode3D::staticClassDesc, &node3d_prototype);
  registerClass(FEViewLineVertex3D::staticClassDesc, &line_vertex3d_prototype);
  registerClass(FEViewTri3D::staticClassDesc, &tri3d_prototype);
  registerClass(FEViewQuad3D::staticClassDesc, &quad3d_prototype);
  registerClass(FEViewAreaTri3D::staticClassDesc, &area_tri3d_prototype);
  registerClass(FEViewAreaQuad3D::staticClassDesc, &area_quad3d_prototype);

  // Vertices and elements, 2D.
  Acquire_For_Unit();
  static FEViewVertex2D vertex2d_prototype;
  static FEViewVertexNode2D vertex_node2d_prototype;
  static FEViewAreaVertex2D area_vertex2d_prototype;
  static FEViewNode2D node2d_prototype;
  static FEViewLineVertex2D line_vertex2d_prototype;
  static FEViewTri2D tri2d_prototype;
  static FEViewQuad2D quad2d_prototype;
  registerClass(FEViewVertex2D::staticClassDesc, &vertex2d_prototype);
  registerClass(FEViewVertexNode2D::staticClassDesc, &vertex_node2d_prototype);
  registerClass(FEViewAreaVertex2D::staticClassDesc, &area_vertex2d_prototype);
  registerClass(FEViewNode2D::staticClassDesc, &node2d_prototype);
  registerClass(FEViewLineVertex2D::staticClassDesc, &line_vertex2d_prototype);
  registerClass(FEViewTri2D::staticClassDesc, &tri2d_prototype);
  registerClass(FEViewQuad2D::staticClassDesc, &quad2d_prototype);

  // World: the viewer's error group first, then the prototype, which takes
  // the desktop's component names.
  Acquire_For_Unit();
  acquirePvwErrorGroup();
  std::atexit(releasePvwErrorGroup);
  zovezIrozStream() = stdout;
  static FEViewWorld world_prototype;
  registerClass(FEViewWorld::staticClassDesc, &world_prototype);

  // Layers.
  Acquire_For_Unit();
  static FEViewLayer layer_prototype;
  static FEViewLayerType layer_type_prototype;
  static FEViewLayerList layer_list_prototype;
  registerClass(FEViewLayer::staticClassDesc, &layer_prototype);
  registerClass(FEViewLayerPart::staticClassDesc, nullptr);
  registerClass(FEViewLayerType::staticClassDesc, &layer_type_prototype);
  registerClass(FEViewLayerList::staticClassDesc, &layer_list_prototype);

  // Line cuts.
  Acquire_For_Unit();
  static FEViewLineCut cut_prototype;
  static FEViewPlaneLineCut plane_cut_prototype;
  static FEViewLineCutAreaSegment segment_prototype;
  registerClass(FEViewLineCut::staticClassDesc, &cut_prototype);
  registerClass(FEViewPlaneLineCut::staticClassDesc, &plane_cut_prototype);
  registerClass(FEViewLineCutAreaSegment::staticClassDesc, &segment_prototype);

  // The beam engine's view.
  Acquire_For_Unit();
  static BEXA3DView view_prototype;
  static BEXA3DBeam beam_prototype;
  static BEXA3DBeamEdge beam_edge_prototype;
  static BEXA3DBeamVertex beam_vertex_prototype;
  static BEXA3DNode node_prototype;
  static BEXA3DConstraintNode constraint_prototype;
  static BEXA3DBeamGroup beam_group_prototype;
  static BEXA3DBeamFreeGroup beam_free_group_prototype;
  static BEXA3DSpringNode spring_prototype;
  registerClass(BEXA3DView::staticClassDesc, &view_prototype);
  registerClass(BEXA3DBeam::staticClassDesc, &beam_prototype);
  registerClass(BEXA3DBeamEdge::staticClassDesc, &beam_edge_prototype);
  registerClass(BEXA3DBeamVertex::staticClassDesc, &beam_vertex_prototype);
  registerClass(BEXA3DNode::staticClassDesc, &node_prototype);
  registerClass(BEXA3DConstraintNode::staticClassDesc, &constraint_prototype);
  registerClass(BEXA3DBeamGroup::staticClassDesc, &beam_group_prototype);
  registerClass(BEXA3DBeamFreeGroup::staticClassDesc, &beam_free_group_prototype);
  registerClass(BEXA3DSpringNode::staticClassDesc, &spring_prototype);
}

void Register_All_Classes() {
  Register_Classlib_Classes();
  Register_Geom_Classes();
  Register_Feview_Classes();
}
