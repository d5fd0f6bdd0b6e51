// The texts of the message codes of the connection checks and calculations,
// the names of the check variants and the labels of the design equations.
//
// A message code is a signed integer: 1 to 159 are checks and failures,
// 1000 to 1022 notes on reductions, limits and approvals, 0 means no
// message. Each code has a short message and an explanation, both by code
// mode (holzmodus.h). A code without a text in the current mode answers
// "Meldung <code>", so every code but 0 has a text.
//
// The functions return either a constant text or their own buffer, which the
// next call of the same function overwrites: copy a text to keep it.
//
//   Get_Verbindung_Meldung       short message (NULL for code 0)
//   Get_Verbindung_Erlaeuterung  explanation (NULL for code 0)
//   Get_Nachweisvariante_Text    name of check variant 0, 1 or 2
//   Get_Gleichung_Label          label of the governing failure mode
#pragma once

const char* Get_Verbindung_Meldung(int code);
const char* Get_Verbindung_Erlaeuterung(int code);

// "Vereinfachter Nachweis", "Genauer Nachweis" (with the reference flag
// followed by the clause) or "Bemessungswerte-Verfahren"; the empty text for
// any other variant.
const char* Get_Nachweisvariante_Text(int variante, int verweis);

// "Gl.(9)" in DIN 1052 mode, "Gl.(j)" in EC5 mode (modes 1 to 10 are the
// letters a to k without i, higher modes mode + 0x57); mode 30 is
// "Alu-Lochleibungsspannung".
const char* Get_Gleichung_Label(int modus);
