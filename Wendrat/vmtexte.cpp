/*
 * Turns the numeric result codes of the connection design into German texts for display. Two
 * constant tables, one of messages and one of explanations, hold a DIN 1052 and a Eurocode 5
 * wording per code. One lookup serves both: it picks the wording by the mode in force at the call,
 * inserts symbol bytes where a row asks for them, and falls back to the bare code number. Two
 * further functions name the verification variant and the equation of a failure mode. Composed
 * texts are written to static buffers, so a pointer returned earlier can change its content at the
 * same function's next call.
 */
#include "Wendrat/vmtexte.h"

#include <cstddef>

#include "Wendrat/holzmodus.h"
#include "platform/vukfmt.h"

namespace {

// The texts of one code: one per mode, NULL where the mode has none.
struct Text_Row {
  // Key of the row. The codes need no order and may leave gaps, since the lookup compares each row
  // in turn.
  int code;
  // Used while Holz_EC5_Modus() is false. NULL makes the lookup answer with the number in this
  // mode, as with "Meldung 13" for code 13.
  const char* din;
  // Used while Holz_EC5_Modus() is true. NULL has the same effect as for din: code 24 comes out as
  // "Meldung 24" here.
  const char* ec5;
  // One flag covers both wordings, so it has to suit din and ec5 alike. Without it the text is
  // handed out untouched and "%%" would show as two signs; with it a single "%" would be read as
  // the start of a conversion.
  bool formatiert;  // written through printf rules ("%%", symbol bytes for "%s")
};

// Given as the last argument of a row whose text is a format, such as one with "50%%" or "%s %s 8
// mm". The row functions below default to plain text.
constexpr bool kFormat = true;

// Both members point to the same text, so the design mode makes no difference for such a code.
constexpr Text_Row Beide(int code, const char* text, bool formatiert = false) {
  return {code, text, text, formatiert};
}
// The DIN wording comes first, the Eurocode wording second. Both are plain const char*, so swapped
// arguments compile without a word and would show each mode the clause numbers of the other.
constexpr Text_Row Je(int code, const char* din, const char* ec5, bool formatiert = false) {
  return {code, din, ec5, formatiert};
}
// For a code without a DIN wording in this table. Asking for it in DIN mode is still allowed and
// yields the number text. The other table may well have a DIN wording for the same code: 103 is
// Nur_EC5 among the messages and Beide among the explanations.
constexpr Text_Row Nur_EC5(int code, const char* ec5, bool formatiert = false) {
  return {code, nullptr, ec5, formatiert};
}
// The counterpart for DIN, used for code 24 among the messages and for code 1018 among the
// explanations. With Eurocode 5 switched on, these two come out as "Meldung 24" and "Meldung
// 1018".
constexpr Text_Row Nur_DIN(int code, const char* din, bool formatiert = false) {
  return {code, din, nullptr, formatiert};
}

// Texts for Get_Verbindung_Meldung. Callers know a text only by its number, so a number must not
// move when the wording changes. Gaps such as 5, 84 to 88, 133 and 1018 are answered with the
// number itself. Some codes share one wording, for instance 42 and 43 or 97 to 101, so a displayed
// text does not always lead back to a single code. A new text with "%%" or "%s" needs kFormat, and
// one with "%s" also needs a case in the switch of Text, or its placeholder gets no symbol.
constexpr Text_Row kMeldungen[] = {
    Beide(1, "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein"),
    Beide(2, "Klammerdurchmesser muss >= 1,0 und <= 1,6 mm sein"),
    Beide(3, "Verbindungen mit Klammern dürfen nur einschnittig ausgeführt werden"),
    Beide(4, "Durchmesser des Verbindungsmittels <= 0"),
    Beide(6, "Verbindungsmittel ist zu kurz "),
    Beide(7, "Verbindungsmittel ist zu kurz für zweischnittige Verbindung"),
    Beide(8, "Einschlagtiefe < 4 d "),
    Beide(9, "Einschraubtiefe < 4 d "),
    Beide(
        10,
        "Nägel, Schrauben oder Klammern können nur in einschnittiger Verbindung mit Blechen ausgeführt werden"),
    Beide(11, "Verbindungsmittel ist zu lang"),
    Beide(12, "Stahl-Stahl-Verbindungen können nicht nachgewiesen werden"),
    Nur_EC5(13, "Holz zu dünn, Spaltgefahr gem. Gl. (8.18)"),
    Je(14, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (218)",
       "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"),
    Je(15, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (218)",
       "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.19)"),
    Je(16, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (218)",
       "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"),
    Nur_EC5(17, "Hholz zu dünn, Spaltgefahr gem. Gl. (8.19)"),
    Je(18, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (219)",
       "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.18)"),
    Je(19, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (219)",
       "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.18)"),
    Je(20, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (219)",
       "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.18)"),
    Beide(21, "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1)"),
    Beide(22, "Mindestabstand a1 unterschritten "),
    Je(23, "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten ",
       "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten "),
    Nur_DIN(24, "Mindestholzdicke (24mm) des Mittenholz unterschritten, gem. DIN 1052, 7.2.3(1)"),
    Je(25, "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. DIN 1052, 13.3.3(10)",
       "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. 8.9 (2)"),
    Je(26, "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. DIN 1052, 13.3.3(10)",
       "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. 8.9 (2)"),
    Je(27, "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig",
       "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 1.2 nicht zulässig"),
    Je(28, "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig",
       "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 1.2 nicht zulässig"),
    Je(29, "ASSY-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig",
       "ASSY-Schrauben in Verbindung mit Gipskarton gemäß ETA-11/0190, 1.2 nicht zulässig"),
    Nur_EC5(
        30,
        "Holzwerkstoffe dürfen sich nur auf der Seite des Schraubenkopfes befinden (ETA-11/0190, 1.2)"),
    Je(31, "ASSY-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig",
       "ASSY-Schrauben in Verbindung mit Fermacell gemäß ETA-11/0190, 1.2 nicht zulässig"),
    Beide(
        32,
        "Keine kraftschlüssige Verbindung zum Stahlblech bei Verwendung von Zylinder- oder Tellerkopfschrauben"),
    Je(33, "gemäß ETA-11/0190, 4.2 muss die Holzdicke mindestens 1,2d betragen",
       "gemäß ETA-12/0114 4.2 muss die Holzdicke mindestens 1,2d betragen"),
    Beide(
        34,
        "gemäß Z-9.1-449, mässen bei Holzwerkstoffen mit Schrauben >=12mm Unterlegscheiben verwendet werden"),
    Beide(35, "gemäß ETA-11/0190 A.1.3.2 muss die Holzdicke mindestens 1,2d betragen"),
    Beide(
        36,
        "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 30 mm betragen"),
    Beide(
        37,
        "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 40 mm betragen"),
    Beide(
        38,
        "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 80 mm betragen"),
    Beide(
        39,
        "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 30 mm betragen"),
    Beide(
        40,
        "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 40 mm betragen"),
    Beide(
        41,
        "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 80 mm betragen"),
    Nur_EC5(42,
            "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert"),
    Nur_EC5(43,
            "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert"),
    Beide(44, "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. "),
    Nur_EC5(
        45,
        "Bei Dübeln besonderer Bauart sind nur fär Vollholz, Brett- oder Balkenschichtholz oder Furnierschichtholz zugelassen. "),
    Beide(46, "Vorderer/Hinterer Mindestrandabstand (e1c, e1t) unterschritten"),
    Nur_EC5(47, "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 24 mm betragen"),
    Nur_EC5(48, "gemäß ETA-11/0190, A.2.4.2 muss die Mittenholzdicke mindestens 24 mm betragen"),
    Je(49, "gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 30 mm betragen",
       "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 30 mm betragen"),
    Je(50, "gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 40 mm betragen",
       "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 40 mm betragen"),
    Nur_EC5(51, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 80 mm betragen"),
    Nur_EC5(52, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 100 mm betragen"),
    Je(53, "gemäß Z-9.1-614, 4.5 muss die Mittenholzdicke mindestens 30 mm betragen",
       "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 30 mm betragen"),
    Je(54, "gemäß Z-9.1-614, 4.5 muss die Mittenholzdicke mindestens 40 mm betragen",
       "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 40 mm betragen"),
    Nur_EC5(55, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 80 mm betragen"),
    Nur_EC5(56, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 100 mm betragen"),
    Je(57,
       "gemäß Z-9.1-614, 1.2 dürfen Schrauben %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden",
       "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden",
       kFormat),
    Beide(
        58,
        "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden",
        kFormat),
    Nur_EC5(59, "Schrauben mit d>4 dürfen nur in NKL 1 und 2 verwendet werden (ETA-11/0190, 1.2)"),
    Nur_EC5(60, "Schrauben mit d¾4 dürfen nur in NKL 1 verwendet werden (ETA-11/0190, 1.2)"),
    Nur_EC5(61, "gemäß ETA-11/0190, A.2.4.2 muss OSB mindestens 12 mm dick sein"),
    Nur_EC5(62, "gemäß ETA-11/0190, A.2.4.2 muss die Spanplatte mindestens 13 mm dick sein"),
    Beide(63, "SPAX-Schrauben in Laubholz nur mit Vorbohren gemäß Z-9.1-449, 4.3"),
    Nur_EC5(
        64,
        "Holzwerkstoff- und Stahlplatten sollten gemäß ETA-12/0114, 4.2.2 nur auf der Schraubenkopfseite angebracht sein"),
    Nur_EC5(65, "Mindestdicke gemäß ETA-12/0114, 4.2.2 unterschritten"),
    Beide(66, "Klammerdurchmesser muss >= 1 und <= 2 mm sein"),
    Beide(67, "Bei einseitiger Beplankung muss Rippenbreite/-höhe >= 0.25 sein"),
    Beide(68, "av muss bei Klammern <= 150 mm sein"),
    Beide(69, "av muss bei Nägeln <= 150 mm sein"),
    Beide(70, "av muss bei Schrauben <= 200 mm sein"),
    Beide(71, "Schraubendurchmesser muss >= 4.0 mm sein"),
    Beide(72, "Schraubenverbindungen in Fermacell nicht zulässig"),
    Beide(73, "Nagelabstand < 20 d"),
    Beide(74, "Nagelabstand a1 zu klein"),
    Beide(75, "Tafelmindestbreite muss >= H/4 sein"),
    Beide(76, "Bemessungslast Ed muss <= 5.0 KN/m sein"),
    Beide(77, "Verbindungsmittel zu kurz"),
    Je(78, "Vertikale Rippe zu schmal", "Vertikale Rippe/Lamelle zu schmal"),
    Je(79, "Horizontale Rippe zu schmal", "Horizontale Rippe/Lamelle zu schmal"),
    Nur_EC5(80, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten"),
    Je(81,
       "Nach DIN 1052 dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden",
       "Nach NAD dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden"),
    Beide(82, "fuk = 0"),
    Beide(83, "A = 0"),
    Nur_EC5(89, "Berechnung von Sondernägeln nur mit NAD möglich"),
    Beide(90, "Seitenholz zu kurz"),
    Je(91, "Mindestabstand a2,tc überschritten, Holz nicht hoch genug",
       "Mindestabstand a4,tc überschritten, Holz nicht hoch genug"),
    Beide(92, "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick"),
    Beide(93, "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!"),
    Beide(94, "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!"),
    Beide(95, "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!"),
    Beide(96, "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!"),
    Beide(97, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
    Beide(98, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
    Beide(99, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
    Beide(100, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
    Beide(101, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
    Beide(102, "Nagelabstände zu groß (Seitenholz ist zu lang)"),
    Nur_EC5(103, "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden"),
    Beide(104, "Nagelabstände zu groß, Seitenholz ist zu hoch"),
    Beide(105, "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick"),
    Beide(106, "Mindestdicke des Mittelholz unterschritten"),
    Beide(107, "Dübel zu hoch"),
    Beide(108, "Seitenholz zu dünn bzw. Nageldurchmesser zu groß"),
    Beide(109, "Mindestholzdicke im Seitenholz (24 mm) unterschritten"),
    Beide(110, "Mindestabstand a3,t in Faserrichtung zum beanspruchten Rand unterschritten "),
    Beide(111, "Mindestabstand a3,c in Faserrichtung zum unbeanspruchten Rand unterschritten "),
    Beide(112,
          "Mindestabstand a4,t senkrecht zur Faserrichtung zum beanspruchten Rand unterschritten "),
    Beide(
        113,
        "Mindestabstand a4,c senkrecht zur Faserrichtung zum unbeanspruchten Rand unterschritten "),
    Je(114, "Vorderer/Hinterer Mindestrandabstand (a1c, a1t) unterschritten",
       "Vorderer/Hinterer Mindestrandabstand (a3c, a3t) unterschritten"),
    Beide(115, "Oberer/Unterer Mindestrandabstand (a2c, a2t) unterschritten"),
    Nur_EC5(116, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten"),
    Nur_EC5(117, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a4c, a4t) unterschritten"),
    Nur_EC5(118, "Oberer/Unterer Mindestrandabstand am Sparren (a4c, a4t) unterschritten"),
    Beide(119, "Bitte mindestens eine gültige Schnittgrößenkombination eingeben"),
    Nur_EC5(120, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt"),
    Nur_EC5(121, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt"),
    Beide(122, "Seitenholz 1 nicht hoch genung "),
    Beide(123, "Seitenholz 2 nicht hoch genung "),
    Beide(124, "Der Steg ist zu schmal "),
    Beide(125, "Mindesteblechdicke (3mm) unterschritten"),
    Beide(126, "Blechrandabstand e2 oder e3 zu klein"),
    Nur_EC5(127, "Mindestdurchmesser 4mm unterschritten"),
    Beide(128, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ╦╦ sein "),
    Beide(129, "Der Durchmesser muss >= 4mm sein "),
    Beide(130, "Die Eindringtiefe von lef muss >= 8d sein "),
    Beide(131, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 4,5 sein "),
    Beide(132, "Der muss mindestens 3 Schichten durchdringen "),
    Nur_EC5(134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt "),
    Nur_EC5(135, "Rechtes Seitenholz nicht hoch genug "),
    Nur_EC5(136, "Mittenholz nicht hoch genug "),
    Nur_EC5(137, "gemäß 8.3.1.2(1) sollte die Eindringtiefe mindestens 8d betragen "),
    Nur_EC5(138, "Achtung! Eindringtiefe ist < 4d "),
    Nur_EC5(139, "DIN EN 1995-1-1, NA:2013 8.4 (NA.16) beachten "),
    Nur_EC5(140, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "),
    Nur_EC5(141, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "),
    Nur_EC5(142, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 6mm betragen "),
    Nur_EC5(143, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 8mm betragen "),
    Nur_EC5(144, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 6mm betragen "),
    Nur_EC5(145, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 8mm betragen "),
    Nur_EC5(146, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "),
    Nur_EC5(147, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "),
    Nur_EC5(
        148,
        "gemäß DIN EN 1995-1-1/NA, (NA.11) 8.3.2(1)P dürfen glattschäftige Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "),
    Nur_EC5(
        149,
        "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe glattschäftiger Nägel mindestens 8d betragen "),
    Nur_EC5(
        150,
        "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe von Nägeln mit profiliertem Schaft mindestens 6d betragen "),
    Nur_EC5(
        151,
        "gemäß DIN EN 1995-1-1, NA 2013(NA.16) sollte die Eindringtiefe von Klammern mindestens 12d betragen "),
    Nur_EC5(152, "gemäß DIN EN 1995-1-1, 8.7.2(3) sollte die geringste Eindringtiefe 6d betragen "),
    Nur_EC5(153,
            "Bei Klammern darf nur die beharzte Länge zur Ermittling von Rax angesetzt werden "),
    Nur_EC5(
        156,
        "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt "),
    Nur_EC5(157, "Fv,Rk nicht ermittelbar "),
    Nur_EC5(158, "Lochleibungsspannung im Seitenholz nicht ermittelbar "),
    Nur_EC5(159, "Lochleibungsspannung im Mittenholz nicht ermittelbar "),
    Nur_EC5(
        1000,
        "gemäß Zulassung ETA-03/0050 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sFv,Rk erhöht werden ",
        kFormat),
    Nur_EC5(
        1001,
        "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Fv,Rk nach NAD 8.3.1.3 (NA.9) um einen Anteil %sFv,Rk erhöht werden ",
        kFormat),
    Nur_EC5(
        1002,
        "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden ",
        kFormat),
    Nur_EC5(
        1003,
        "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden ",
        kFormat),
    Nur_EC5(
        1005,
        "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ",
        kFormat),
    Nur_EC5(
        1006,
        "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm nur in die Vollholzarten Fichte, Tanne oder Kiefer eingeschraubt werden ",
        kFormat),
    Nur_EC5(
        1007,
        "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden "),
    Nur_EC5(1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt "),
    Nur_EC5(1009, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b "),
    Nur_EC5(1010, "Abminderung von Rax auf 70%% gemäß 8.4.5(5) ", kFormat),
    Nur_EC5(1011, "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 "),
    Nur_EC5(
        1012,
        "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden ",
        kFormat),
    Nur_EC5(1013, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) "),
    Nur_EC5(1014, "Rax zu Null gesetzt, da der Einschraubwinkel < 15 (ETA-12/0114, 2.1) "),
    Nur_EC5(1015, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)"),
    Nur_EC5(
        1016,
        "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt "),
    Nur_EC5(
        1017,
        "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung "),
    Nur_EC5(1019, "Minimaler Abstand a1 unterschritten "),
};

// Texts for Get_Verbindung_Erlaeuterung. The numbers mean the same as in kMeldungen, but the
// tables differ in the codes they hold, in wording and in the modes they cover. Code 1 has no
// explanation and gives "Meldung 1" here, while 1020 exists only here. Code 44 has a DIN text
// among the messages but not here; for 120 it is the other way round. A change to a clause number
// or a limit therefore has to be followed up in both tables.
constexpr Text_Row
    kErlaeuterungen[] =
        {
            Beide(
                6,
                "Das Verbindungsmittel ist zu kurz und dringt nicht tief genug in das Seitenholz ein. Wählen Sie ein längeres Verbindungsmittel "),
            Beide(11, "Das Verbindungsmittel ist zu lang und durchdringt das äußere Seitenholz "),
            Je(14,
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten ",
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "),
            Je(15,
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten ",
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "),
            Je(16,
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten ",
               "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "),
            Je(23, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten ",
               "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten "),
            Nur_EC5(44, "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. "),
            Nur_EC5(
                45,
                "Bei Dübeln besonderer Bauart sind nur fär Vollholz, Brett- oder Balkenschichtholz oder Furnierschichtholz zugelassen. "),
            Beide(90, "Seitenholz zu kurz"),
            Je(91, "Mindestabstand a2tc überschritten, Holz nicht hoch genug",
               "Mindestabstand a4,tc überschritten, Holz nicht hoch genug"),
            Beide(92, "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick"),
            Beide(93, "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!"),
            Beide(94, "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!"),
            Beide(95, "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!"),
            Beide(96, "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!"),
            Je(97, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt",
               "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
            Nur_EC5(98, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
            Je(99, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt",
               "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
            Je(100, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt",
               "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
            Nur_EC5(101, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "),
            Beide(102, "Nagelabstände zu groß (Seitenholz ist zu lang)"),
            Beide(
                103,
                "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden"),
            Beide(104, "Nagelabstände zu groß, Seitenholz ist zu hoch"),
            Je(105, "Nägel zu kurz oder Seitenholz ist zu dick",
               "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick"),
            Beide(106, "Mindestdicke des Mittelholz unterschritten"),
            Beide(107, "Dübel zu hoch"),
            Beide(108, "Seitenholz zu dünn bzw. Nageldurchmesser zu groß"),
            Beide(109, "Mindestholzdicke im Seitenholz (24 mm) unterschritten"),
            Beide(116, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten"),
            Je(117, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a2c, a2t) unterschritten",
               "Oberer/Unterer Mindestrandabstand am Kehlbalken (a4c, a4t) unterschritten"),
            Je(118, "Oberer/Unterer Mindestrandabstand am Sparren (a2c, a2t) unterschritten",
               "Oberer/Unterer Mindestrandabstand am Sparren (a4c, a4t) unterschritten"),
            Beide(119, "Bitte mindestens eine  gültige Schnittgrößenkombination eingeben"),
            Beide(120, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt"),
            Beide(121, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt"),
            Beide(124, "Der Steg ist zu schmal "),
            Beide(134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt "),
            Beide(135, "Rechtes Seitenholz nicht hoch genug "),
            Beide(136, "Mittenholz nicht hoch genug "),
            Nur_EC5(137, "gemäß 8.3.1.2(1) sollte die Eindringtiefe mindestens 8d betragen "),
            Nur_EC5(138, "Achtung! Eindringtiefe ist < 4d "),
            Nur_EC5(139, "DIN EN 1995-1-1, NA:2013 8.4 (NA.16) beachten "),
            Nur_EC5(
                140,
                "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "),
            Nur_EC5(
                141,
                "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "),
            Nur_EC5(142,
                    "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 6mm betragen "),
            Nur_EC5(143,
                    "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 8mm betragen "),
            Nur_EC5(144, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 6mm betragen "),
            Nur_EC5(145, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 8mm betragen "),
            Nur_EC5(146,
                    "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "),
            Nur_EC5(147,
                    "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "),
            Nur_EC5(
                148,
                "gemäß DIN EN 1995-1-1/NA, (NA.11) 8.3.2(1)P dürfen glattschäftige Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "),
            Nur_EC5(
                149,
                "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe glattschäftiger Nägel mindestens 8d betragen "),
            Nur_EC5(
                150,
                "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe von Nägeln mit profiliertem Schaft mindestens 6d betragen "),
            Nur_EC5(
                151,
                "gemäß DIN EN 1995-1-1, NA 2013(NA.16) sollte die Eindringtiefe von Klammern mindestens 12d betragen "),
            Nur_EC5(
                152,
                "gemäß DIN EN 1995-1-1, 8.7.2(3) sollte die geringste Eindringtiefe 6d betragen "),
            Je(153,
               "Bei Klammern darf nur die beharzte Länge zur Ermittlung von Rax angesetzt werden (s. DIN 1052, 12.8.3(1) ",
               "Bei Klammern darf nur die beharzte Länge zur Ermittling von Rax angesetzt werden "),
            Beide(
                156,
                "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt "),
            Je(157, "Rk nicht ermittelbar ", "Fv,Rk nicht ermittelbar "),
            Beide(158, "Lochleibungsspannung im Seitenholz nicht ermittelbar "),
            Beide(159, "Lochleibungsspannung im Mittenholz nicht ermittelbar "),
            Je(1000,
               "gemäß Zulassung Z-9.1-434 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sRk erhöht werden ",
               "gemäß Zulassung ETA-03/0050 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sFv,Rk erhöht werden ",
               kFormat),
            Je(1001,
               "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Rk nach Gl. (226) um einen Anteil %sRk erhöht werden ",
               "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Fv,Rk nach NAD 8.3.1.3 (NA.9) um einen Anteil %sFv,Rk erhöht werden ",
               kFormat),
            Je(1002,
               "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden ",
               "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden ",
               kFormat),
            Je(1003,
               "Bei Verbindungen mit Passbolzen darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden ", "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden ",
               kFormat),
            Beide(
                1005,
                "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ",
                kFormat),
            Beide(
                1006,
                "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden ",
                kFormat),
            Je(1007,
               "gemäß DIN 1052, 12.8.1(3) dürfen Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden ",
               "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden "),
            Beide(1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt "),
            Je(1009, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052, 12.8.3(2) ",
               "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b "),
            Je(1010, "Abminderung von Rax auf 70%% gemäß DIN 1052, 12.8.3(3) ",
               "Abminderung von Rax auf 70%% gemäß 8.4.5(5) ", kFormat),
            Je(1011,
               "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1), => Rk=0 ",
               "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 "),
            Je(1012,
               "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf der Ausziehparameter f1,k mit 70%% in Ansatz gebracht werden ",
               "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden ",
               kFormat),
            Je(1013, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114 2.1) ",
               "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) "),
            Nur_EC5(1014, "Rax zu Null gesetzt, da der Einschraubwinkel < 15 (ETA-12/0114, 2.1) "),
            Je(1015, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190 A.1.3.1)",
               "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)"),
            Beide(
                1016,
                "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt "),
            Beide(
                1017,
                "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung "),
            Nur_DIN(
                1018,
                "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (219) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden "),
            Je(1019, "Minimaler Abstand a1 in Faserrichtung unterschritten ",
               "Minimaler Abstand a1 unterschritten "),
            Beide(
                1020,
                "gemäß ETA-12/0114, 4.2.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden ",
                kFormat),
            Beide(
                1021,
                "gemäß ETA-12/0114, 4.2.4 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ",
                kFormat),
            Beide(1022,
                  "Der charaktistische Wert des Ausziehparameters fhead,k muss >= 100E-6 ╦╦ sein "),
};

// Size in bytes, including the terminating zero. It limits only what is composed in the buffer,
// that is formatted rows and "Meldung n"; plain rows are returned from the table and may be
// longer. A formatted row has to fit with its symbols inserted, and an umlaut counts as two bytes
// when the text is encoded in UTF-8.
constexpr size_t kMeldungPuffer = 300;
// More room than for the messages. The formatted explanations include long sentences, those of
// 1000 and 1001 running to well over 200 characters.
constexpr size_t kErlaeuterungPuffer = 1024;
// A label is "Gl.(", a number or one letter, and ")". A 32-bit int takes at most 11 characters
// with its sign, so the longest label has 16.
constexpr size_t kLabelPuffer = 64;

// Holds the composed results of Get_Verbindung_Meldung. Such a text is good until the function
// composes the next one, so a caller that keeps two messages has to copy the first.
char g_meldung[kMeldungPuffer];
// Separate from g_meldung, so the message and the explanation of one code can be held side by
// side.
char g_erlaeuterung[kErlaeuterungPuffer];
// Shared by the number form and the letter form of Get_Gleichung_Label. Two labels for one output
// line need a copy of the first.
char g_label[kLabelPuffer];

// Common lookup for both tables. The table comes in as a reference to an array, so its length N is
// deduced and appended rows are found without a count to maintain. The result is NULL for code 0,
// a string constant for a plain row, and puffer for a composed text. Callers must therefore
// neither free it nor write to it. n is the size of puffer in bytes.
template <size_t N>
const char* Text(const Text_Row (&tabelle)[N], int code, char* puffer, size_t n) {
  // 0 means that there is nothing to report. The answer is NULL and not a blank text, so callers
  // have to test the pointer before they print it.
  if (code == 0) return nullptr;
  // Both texts of these notes stay blank when the German annex rules are off.
  if ((code == 1000 || code == 1001) && Holz_NA_Regeln_Aus()) return " ";
  // Asked at each call and not remembered, so after a change of mode the next call already gives
  // the other wording. The blank for 1000 and 1001 is returned before this point and so applies to
  // both modes and both tables. It is a string of one space and not NULL, so it can be printed
  // like the other texts.
  const bool ec5 = Holz_EC5_Modus();
  const Text_Row* row = nullptr;
  // The loop runs to the end without a break. The rows therefore need no order, and if a code
  // stood twice in a table, the later row would win.
  for (const Text_Row& r : tabelle)
    if (r.code == code) row = &r;
  // Two different gaps lead to the same NULL: a code without a row, such as 5, and a row without a
  // wording for the current mode. For 13 among the messages with Eurocode 5 off, the row is found
  // but din is NULL.
  const char* text = row ? (ec5 ? row->ec5 : row->din) : nullptr;
  // Covers both gaps at once. Code 13 in DIN mode gives "Meldung 13", and a negative code takes
  // the same path, so -3 gives "Meldung -3".
  if (!text) {
    // Callers print a text for every code but 0.
    Vuk_Snprintf(puffer, n, "Meldung %d", code);
    return puffer;
  }
  // row cannot be NULL here, because a text was found through it; the branch above has to stay in
  // front of this access. A plain wording goes out as the pointer stored in the table. It stays
  // valid for the whole run and leaves the last composed text in the buffer untouched.
  if (!row->formatiert) return text;
  // "%s" stands for a byte of the output font's symbol set.
  const char* erstes = "";
  // Both strings are set before the switch, so the one call at the end serves rows with two, one
  // or no placeholders.
  const char* zweites = "";
  // The choice goes by code, not by table or mode. 1000 to 1003 and 1006 stand in both tables and
  // get the same symbols in each. The DIN and the Eurocode wording of a row must therefore agree
  // in the number and order of their placeholders.
  switch (code) {
    // The wordings of these codes contain "%s %s 8 mm" and need both values. 57 and 58 stand only
    // among the messages, 1020 only among the explanations, 1006 in both.
    case 57:
    case 58:
    case 1006:
    case 1020:
      erstes = "\x8C";
      zweites = "\xF2";
      break;
    // These wordings have a single placeholder, directly in front of "Rk" or "Fv,Rk", so zweites
    // is not used. 1000 and 1001 get this far only while the German annex rules are on.
    case 1000:
    case 1001:
    case 1002:
    case 1003:
      // A hexadecimal escape takes in all hexadecimal digits that follow it, so the byte has to
      // end its own literal. Written directly in front of "Fv,Rk" in a table text, the escape
      // would swallow the F.
      erstes = "\xA3";
      break;
    // Flagged rows without a case here are 1005, 1010, 1012 and 1021. Their only conversion is
    // "%%", so they need no symbol.
    default:
      break;
  }
  // The table text itself is the format, so it may contain nothing but "%%" and up to two "%s" as
  // conversions; printf rules ignore arguments that no placeholder asks for. Code 1010 under
  // Eurocode 5 turns "auf 70%% gemäß 8.4.5(5)" into "auf 70% gemäß 8.4.5(5)".
  Vuk_Snprintf(puffer, n, text, erstes, zweites);
  return puffer;
}

}  // namespace

// Gives NULL for 0 and a text for any other code, known or not. Code 24 yields the sentence on the
// thickness of the middle timber in DIN mode and "Meldung 24" in Eurocode mode. Copy the result if
// it has to outlast the next call.
const char* Get_Verbindung_Meldung(int code) {
  // sizeof gives the full buffer size only here, where g_meldung is still an array. Inside Text it
  // is a pointer, which is why the size travels along as an argument.
  return Text(kMeldungen, code, g_meldung, sizeof(g_meldung));
}

// Takes the same codes as Get_Verbindung_Meldung, but one function having a text says nothing
// about the other. In DIN mode 1018 gives a full sentence here and "Meldung 1018" there. The
// buffers are separate, so both functions may be called before either text is used.
const char* Get_Verbindung_Erlaeuterung(int code) {
  return Text(kErlaeuterungen, code, g_erlaeuterung, sizeof(g_erlaeuterung));
}

// Label of a verification variant. A non-zero verweis selects the form that cites a clause of
// Eurocode 5 or its national annex. The design mode is not consulted, so the caller has to decide
// whether that reference fits. The results are string constants and stay valid, unlike the
// composed texts of the functions above.
const char* Get_Nachweisvariante_Text(int variante, int verweis) {
  switch (variante) {
    case 0:
      return verweis ? "Vereinfachter Nachweis nach NAD 8.2.1" : "Vereinfachter Nachweis";
    case 1:
      return verweis ? "Genauer Nachweis nach DIN EN 1995, 8.2.2" : "Genauer Nachweis";
    case 2:
      // This variant has no form with a clause, so verweis makes no difference.
      return "Bemessungswerte-Verfahren";
    default:
      // An unknown variant gives a string and not NULL, so the result can be printed without
      // testing the pointer.
      return "";
  }
}

// Label of the equation behind a failure mode number. The same number reads differently by design
// mode: 9 gives "Gl.(9)" under DIN and "Gl.(j)" under Eurocode 5. A stored label therefore no
// longer fits after a change of mode.
const char* Get_Gleichung_Label(int modus) {
  // Tested before the design mode, so 30 reads the same in both modes. It returns a constant and
  // leaves the last label in g_label intact.
  if (modus == 30) return "Alu-Lochleibungsspannung";
  if (!Holz_EC5_Modus()) {
    // The DIN form prints the number as it comes, without a range check, so 5 gives "Gl.(5)".
    Vuk_Snprintf(g_label, sizeof(g_label), "Gl.(%d)", modus);
    return g_label;
  }
  // EN 1995 names the failure modes by letters and leaves out i.
  int buchstabe = modus >= 1 && modus <= 8 ? 'a' + modus - 1
                  : modus == 9             ? 'j'
                  : modus == 10            ? 'k'
                                           : modus + 0x57;
  // 1 to 8 count up from 'a', so 1 gives "Gl.(a)" and 8 gives "Gl.(h)". 9 and 10 need cases of
  // their own, because counting on would give 'i' and 'j' where 'j' and 'k' are wanted. buchstabe
  // is an int because that is the type "%c" takes.
  Vuk_Snprintf(g_label, sizeof(g_label), "Gl.(%c)", buchstabe);
  // The pointer is the same one the DIN form returns, so this call also replaces a label obtained
  // earlier in the other mode.
  return g_label;
}
