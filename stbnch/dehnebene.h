// One step of a strain plane along the ultimate strain boundary of a section:
// rotation about the tension steel at its limit strain (domain A), about the
// compressed edge at the ultimate concrete strain (domain B) and about the
// pivot of the uniformly compressed section (domain C). A positive step walks
// from uniform compression towards pure tension, a negative one back.
//
//   Step_Dehnungsebene   moves (eps_d, eps_z) by t
#pragma once

// The plane is eps_d at the compressed edge z_d and eps_z at the opposite
// edge z_z; z_s the tension steel, z_c the pivot of domain C. Returns 0
// moved; -1 pure tension reached (both eps_su); -2 uniform compression
// reached (both eps_c2); 1 the plane is on no branch (unchanged).
int Step_Dehnungsebene(double* eps_d, double* eps_z, double z_d, double z_s, double z_z,
                       double z_c, double eps_su, double eps_c2, double eps_cu, double t);
