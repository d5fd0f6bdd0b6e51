// Grade maps between the selection lists of the design options and the
// grade tables of the materials. The option pages store the position the
// engineer chose in a concrete or steel list; the lists differ per list
// variant (old DIN grades, EN classes, lightweight and Austrian grades, the
// free definition, separators between the groups). The material functions
// work with one fixed row per grade.
//
// Concrete rows: 0..4 B15 … B55, 5..19 C12/15 … C100/115 (with the
// lightweight flag 5..15 LC12/13 … LC60/66), 20..29 the Austrian grades,
// 30 the free definition. Steel rows: 0..2 BSt 220/340, BSt 420, BSt 500,
// 3 B500A (plain B500), 4 B500B, 6 lattice girder, 7..10 B550A, B550B,
// B600A, B600B (plain B550 = 7, B600 = 9), 11..12 Ö-BSt 550/600, 13 free.
//
//   Use_Oenorm_Gueten       the component uses the Austrian grade lists
//   Map_Betonguete_Index    concrete position -> row
//   Map_Betonguete_Position concrete row -> position (the inverse)
//   Map_Stahlguete_Index    steel position -> row
//   Map_Stahlguete_Position steel row -> position (the inverse; also
//                           Map_Stahlguete_Zeile)
#pragma once

// 1 for the application numbers 32, 50, 56 and 58, else 0.
int Use_Oenorm_Gueten();

// Row of the concrete grade at list position p of the variant; *leicht is
// cleared and set only for the lightweight rows (may be null). Separator
// positions of a variant come back unchanged, positions without a grade -1.
int Map_Betonguete_Index(int p, int variant, int* leicht);

// Row of the steel grade at list position p of the variant (the Austrian
// lists when Use_Oenorm_Gueten). Positions beyond the tables come back
// unchanged.
int Map_Stahlguete_Index(int p, int variant);

// Position of the concrete row in the list of the variant; lightweight rows
// (5..15 with leicht set) have their own positions. A negative row gives -1
// (variant 0: 1); values a variant does not list pass unchanged.
int Map_Betonguete_Position(int row, int variant, int leicht);

// Position of the steel row in the list of the variant.
int Map_Stahlguete_Position(int row, int variant);
int Map_Stahlguete_Zeile(int row, int variant);
