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

}  // namespace

void Register_Feview_Classes() {
  (void)kRegistered;
  static bool done = false;
  if (done) return;
  done = true;

  // Parts, positions and lines.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewPart, FEViewPosition, FEViewLine>();

  // Edges.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewEdge, FEViewAreaEdge, FEViewLineEdge>();

  // Vertices and elements, 3D.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewVertex3D, FEViewVertexNode3D, FEViewAreaVertex3D, FEViewNode3D,
                      FEViewLineVertex3D, FEViewTri3D, FEViewQuad3D, FEViewAreaTri3D,
                      FEViewAreaQuad3D>();

  // Vertices and elements, 2D.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewVertex2D, FEViewVertexNode2D, FEViewAreaVertex2D, FEViewNode2D,
                      FEViewLineVertex2D, FEViewTri2D, FEViewQuad2D>();

  // World: the viewer's error group first, then the prototype, which takes
  // the desktop's component names.
  Acquire_Class_Library_For_Unit();
  acquirePvwErrorGroup();
  std::atexit(releasePvwErrorGroup);
  zovezIrozStream() = stdout;
  Register_Prototypes<FEViewWorld>();

  // Layers.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewLayer>();
  registerClass(FEViewLayerPart::staticClassDesc, nullptr);
  Register_Prototypes<FEViewLayerType, FEViewLayerList>();

  // Line cuts.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<FEViewLineCut, FEViewPlaneLineCut, FEViewLineCutAreaSegment>();

  // The beam engine's view.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<BEXA3DNode, BEXA3DConstraintNode, BEXA3DSpringNode, BEXA3DBeamVertex,
                      BEXA3DBeamEdge, BEXA3DBeam, BEXA3DBeamGroup, BEXA3DBeamFreeGroup,
                      BEXA3DView>();
}

void Register_All_Classes() {
  Register_Classlib_Classes();
  Register_Geom_Classes();
  Register_Feview_Classes();
}
