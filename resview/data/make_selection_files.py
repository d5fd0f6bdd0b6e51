#!/usr/bin/env python3
"""Writes the output control, the print and screen structure files and the
default selection files of application number 0 into this directory (code
page 850). Every item key that the output-list chapters and the result pages
ask for is listed. The screen shows every item; the printed list shows each
result once (see PRINT_OFF)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
APP = 0


def q(text):
    return "\u00ab" + text + "\u00bb"


SYSTEM = [
    (1001, "Allgemeine Angaben"), (1002, "Bemessungsvorgaben"), (1003, "Abschnitte"),
    (1004, "Querschnitte"), (1005, "Lager"), (1006, "Federn"), (1007, "Lasttabellen"),
    (1008, "Imperfektionen"), (1009, "Geforderte Nachweise"), (1010, "Nationale Anhänge"),
    (1011, "Faktortabellen"), (1101, "Systemskizze"), (1102, "Lastbilder"),
    (1103, "Struktur der Belastung"), (1201, "Grafik der Abschnitte"),
    (1202, "Querschnittsgrafiken"), (1203, "Erläuterung der Lager und Federn"),
    (1204, "Grafiken der Lasttabellen"), (1205, "Erläuterung der Imperfektionen"),
    (1206, "Erläuterung der Bemessung"), (1207, "Legende der Belastungsstruktur"),
    (1208, "Erläuterung der Nachweise"),
]
SUMMARY = [(5259, "Abschnittsweise Zusammenstellung"), (5260, "Bemerkung zur Zusammenfassung")]

# Result pages: (title, row codes) of diagrams (one key per curve) and tables.
MAIN = [
    ("Deformationen Durchlaufträger", list(range(701, 707))),
    ("Verformungen der Trägerachse", [230]), ("Verschiebungen der Trägerachse", [231]),
    ("Deformationen Schubmittelpunkt", list(range(721, 727))),
    ("Verformungen des Schubmittelpunkts", [210]), ("Verschiebungen des Schubmittelpunkts", [211]),
    ("Schnittgrößen Durchlaufträger", [708, 709, 710, 712, 713, 714]),
    ("Schnittgrößen der Trägerachse", [232]), ("Schnittkräfte der Trägerachse", [233]),
    ("Momente der Trägerachse", [234]),
    ("Schnittgrößen Hauptachsen", [728, 729, 730, 732, 733, 734]),
    ("Schnittgrößen im Hauptachsensystem", [212]), ("Schnittkräfte im Hauptachsensystem", [213]),
    ("Momente im Hauptachsensystem", [214]),
    ("Linienbettung Schubmittelpunkt", list(range(741, 745))),
    ("Linienbettung des Schubmittelpunkts", [216]),
]
SUPPORTS = [("Lager: Verformungen", [401]), ("Lager: Verschiebungen", [402]),
            ("Lager: Lagerreaktionen", [403]), ("Lager: Lagerkräfte", [404]),
            ("Lager: Lagermomente", [405])]
CONCRETE = [
    ("Beton Standard", [758, 759, 760, 755, 756, 757, 751, 752, 753, 754]),
    ("Beton Bemessung Standard", [801, 802, 803, 807, 818, 808, 809, 810, 811, 816, 812, 813, 814, 815, 817]),
    ("Bemessung", [251]), ("Schub", [252]),
    ("Beton Riss", list(range(821, 827))), ("Riss", [253]),
    ("Beton Spannung", list(range(831, 835))), ("Spannung", [254]),
    ("Beton Zustand2", [851] + list(range(842, 851))), ("Knicken (Zustand II)", [255, 256]),
    ("Beton Ermuedung", list(range(861, 870)) + [872, 870, 871]),
    ("Ermüdung Spannungen", [257]), ("Ermüdung", [258]),
]
KIND5 = [("Beton Standard (Bewehrung)", [202, 203, 204, 205, 206, 207, 210, 208, 209, 211, 201]),
         ("Bewehrung", [260])]
KINDS = [(2, MAIN + SUPPORTS), (6, MAIN + SUPPORTS), (7, MAIN + CONCRETE + SUPPORTS),
         (11, MAIN + CONCRETE + SUPPORTS), (15, MAIN + CONCRETE + SUPPORTS),
         (21, MAIN + CONCRETE + SUPPORTS), (5, KIND5)]


# What the printed list leaves out by default, so that it shows each result
# once and in one set of axes:
# - the shear centre's displacements and the principal-axis forces repeat
#   the beam axis's in the member's local axes (the beam axis's are printed,
#   in the global axes X, Y, Z, as the system description gives them);
# - tables that hold a part of a printed table's columns (displacements
#   without rotations, forces or moments alone; support displacements,
#   forces or moments alone);
# - a verification's set ("Nachweis n": kind 21, the collectives of the
#   verification, or kind 7, its extremes) prints the results along the
#   pile; its summary ("Zusammenfassung Nachweis n", kind 15) prints what is
#   its own: the supports and the fatigue page. Without the summary's
#   supports the verification's would be the same tables twice.
LOCAL_AXES = list(range(721, 727)) + [210, 211, 728, 729, 730, 732, 733, 734, 212, 213, 214]
PARTS = [231, 233, 234, 402, 404, 405]
SUPPORT_CODES = list(range(401, 406))
MAIN_CODES = [c for _, codes in MAIN for c in codes]
CONCRETE_CODES = [c for title, codes in CONCRETE if not title.startswith(("Beton Ermuedung", "Ermüdung")) for c in codes]
# The load cases' and actions' sets (kinds 2 and 6) are not printed by the
# result lists; they keep every item.
PRINT_OFF = {kind: set(LOCAL_AXES + PARTS) for kind in (7, 11, 15, 21)}
PRINT_OFF[7] |= set(SUPPORT_CODES)
PRINT_OFF[21] |= set(SUPPORT_CODES)
PRINT_OFF[15] |= set(MAIN_CODES + CONCRETE_CODES)


def groups():
    out = [(1, "System", "Systembeschreibung", SYSTEM), (2, "Zusammenfassung", "Zusammenfassung", SUMMARY)]
    taken = {k for k, _ in SYSTEM + SUMMARY}
    for kind, rows in KINDS:
        items = []
        for title, codes in rows:
            for i, code in enumerate(codes):
                key = kind * 1000 + code
                if key in taken:
                    continue
                taken.add(key)
                name = title if len(codes) == 1 else "%s, Kurve %d" % (title, i + 1)
                items.append((key, name))
        out.append((100 + kind, "Ergebnisart %d" % kind, "Ergebnisse der Ergebnisart %d" % kind, items))
    return out


def structure(title):
    g = groups()
    lines = [q(title) + " " + q("Ausgabeauswahl"), str(len(g))]
    for key, name, text, items in g:
        lines.append("2 %d 0 %d 0 %s %s" % (key, len(items), q(text), q(name)))
    for key, name, text, items in g:
        for item_key, item_name in items:
            lines.append("3 %d 0 0 %s %s" % (item_key, q(item_name[:99]), q(item_name[:29])))
    lines.append("0")  # aliases
    lines.append(str(len(g)))
    for key, name, text, items in g:
        lines.append("0 1 1 %d 0 %s" % (key, q(name)))
    return "\n".join(lines) + "\n"


def selection(printed):
    """Every item on (code 6) but, in the printed list, those of PRINT_OFF
    (code 4: row on, item off)."""
    lines = ["1 -1"]
    for key, name, text, items in groups():
        for item_key, _ in items:
            off = printed and item_key % 1000 in PRINT_OFF.get(item_key // 1000, ())
            lines += ["0 %d 1 %d 0x%x 0" % (key, item_key, 4 if off else 6), "0", "#"]
    return "\n".join(lines) + "\n-1\n"


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="cp850", newline="\n") as f:
        f.write(text)


write("OBJS%04d.PSL" % APP, q("Ausgabesteuerung") + " " + q("Pfahl") + "\n0\n0\n" + q("OBJ.PSL") + "\n0\n")
write("L000%04d.PSL" % APP, structure("Druckausgabe"))
write("X000%04d.PSL" % APP, structure("Bildschirmausgabe"))
write("S000%04d.PSL" % APP, selection(True))
write("Y000%04d.PSL" % APP, selection(False))
