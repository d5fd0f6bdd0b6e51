#!/usr/bin/env python3
"""Writes BEXATAB.DEF (code page 850): the information and cut formats of
the view model, then the formats of the pile's result pages: every beam
table (the format name followed by "0", a line table: point number and
station, then one column per component), every support table (followed by
"3", an element table: node number, then one column per component, the
first the node's position), the diagrams and their curves. The parts of a
line are separated by the bytes 3, 3."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\x03\x03"

HEAD = """#FEViewNode3DInfo
1 0 0
 Knoten{s} %s
0 1
 Koordinaten
0 0
0
-1 0 1 0 0 0 0 3 0 0
 x = %.4f  y = %.4f  z = %.4f
 Angeschlossene Knoten:
 %6d  %s

#FEViewNode2DInfo
1 0 0
 Knoten{s} %s
0 1
 Koordinaten
0 0
0
-1 0 1 0 0 0 0 3 0 0
 x = %.4f  y = %.4f
 Angeschlossene Knoten:
 %6d  %s

#XY_CUT_DESC
0 0 0
0 0
0 0
0
0 0 1 0 0 0 0 4 0 0
 Schnitt von (%.3f, %.3f) nach (%.3f, %.3f), L = %.3f
 Schnitt
 Schnitt an %s %s von (%.3f, %.3f) nach (%.3f, %.3f), L = %.3f
 %s %s an %s %s von (%.3f, %.3f) nach (%.3f, %.3f), L = %.3f
""".replace("{s}", SEP)

# The section forces carry the symbols of the result components: along the
# pile axis N and the torsion T, shears and moments by the horizontal axis
# they act in or about (Vx, My); in the global system the pile axis is Z, so
# the axial force is FZ, the head shear FX and its moment MY.
BEAM_NAMES = {2000: "ux", 2001: "uy", 2002: "uz", 2003: "phix", 2004: "phiy", 2005: "phiz",
              2007: "N", 2008: "Vx", 2009: "Vy", 2010: "T", 2011: "Mx", 2012: "My",
              2018: "uX", 2019: "uY", 2020: "uZ", 2021: "phiX", 2022: "phiY", 2023: "phiZ",
              2025: "FX", 2026: "FY", 2027: "FZ", 2028: "MX", 2029: "MY", 2030: "MZ",
              2032: "bfx", 2033: "σby", 2034: "σbz", 2035: "bmx"}
# The curves of the diagrams by the quantity they show.
BEAM_CURVE_NAMES = {"gUX": "uX", "gUY": "uY", "gUZ": "uZ", "gVX": "phiX", "gVY": "phiY", "gVZ": "phiZ",
                    "UX": "ux", "UY": "uy", "UZ": "uz", "VX": "phix", "VY": "phiy", "VZ": "phiz",
                    "gMX": "MX", "gMY": "MY", "gMZ": "MZ", "gQX": "FX", "gQY": "FY", "gQZ": "FZ",
                    "MX": "T", "MY": "Mx", "MZ": "My", "QX": "N", "QY": "Vx", "QZ": "Vy",
                    "bQX": "bfx", "bQY": "σby", "bQZ": "σbz", "bMX": "bmx"}
SUPPORT_NAMES = {1000: "ux", 1001: "uy", 1002: "uz", 1003: "phix", 1004: "phiy", 1005: "phiz",
                 1007: "Fx", 1008: "Fy", 1009: "Fz", 1010: "Mx", 1011: "My", 1012: "Mz"}


# The values of the verifications' concrete results, by their place among a
# set's values (the minima and maxima of the beam take places 0 to 83, so a
# verification's concrete values start at 84 and a collective's at 42): the
# symbol and unit of each, per kind of table. Places 95 on differ with the
# verification: the design and shear tables, the crack, stress, fatigue and
# state II tables each have their own.
REINFORCEMENT = {84: ("Asl", "cm²"), 85: ("Aslp", "cm²"), 86: ("asll", "cm²/m"), 87: ("µs", "%"),
                 88: ("ΔAsl", "cm²"), 89: ("ΔAslp", "cm²"), 90: ("Δasll", "cm²/m"), 91: ("As0l", "cm²"),
                 92: ("As0lp", "cm²"), 93: ("as0ll", "cm²/m"), 94: ("U,Asl", "")}
CONCRETE_KINDS = {
    "design": {95: ("Asbl", "cm²"), 96: ("Asblp", "cm²"), 97: ("asbll", "cm²/m"), 98: ("Asdl", "cm²"),
               99: ("Asdlp", "cm²"), 100: ("asdll", "cm²/m"), 101: ("asw", "cm²/m"), 102: ("AsT", "cm²"),
               103: ("aswT", "cm²/m"), 104: ("VEd", "kN"), 105: ("VRdct", "kN"), 106: ("VRdmax", "kN"),
               107: ("AB", ""), 108: ("TEd", "kNm"), 109: ("TRdmax", "kNm"), 110: ("min θ", "°"),
               111: ("max θ", "°"), 112: ("U,V+T", "")},
    "cracks": {95: ("Asl,Min", "cm²"), 96: ("Aslp,Min", "cm²"), 97: ("asll,Min", "cm²/m"), 98: ("zul dsR", "mm"),
               99: ("zul dsRp", "mm"), 100: ("zul dsRl", "mm")},
    "stresses": {95: ("min σs", "MN/m²"), 96: ("min σsp", "MN/m²"), 97: ("min σsl", "MN/m²"),
                 98: ("min σc", "MN/m²"), 99: ("max σs", "MN/m²"), 100: ("max σsp", "MN/m²"),
                 101: ("max σsl", "MN/m²"), 102: ("max σc", "MN/m²")},
    "fatigue": {95: ("Δσs", "MN/m²"), 96: ("Δσsp", "MN/m²"), 97: ("Δσsl", "MN/m²"), 98: ("Uc", ""),
                99: ("min σs", "MN/m²"), 100: ("min σsp", "MN/m²"), 101: ("min σsl", "MN/m²"),
                102: ("min σc", "MN/m²"), 103: ("max σs", "MN/m²"), 104: ("max σsp", "MN/m²"),
                105: ("max σsl", "MN/m²"), 106: ("max σc", "MN/m²"), 107: ("Δσsw", "MN/m²"),
                108: ("asw", "cm²/m"), 109: ("Δasw", "cm²/m"), 110: ("as0w", "cm²/m")},
    "state2": {95: ("min η", ""), 96: ("min ε0", "‰"), 97: ("min κη", "‰/m"), 98: ("min κζ", "‰/m"),
               99: ("Aeff/Ac", ""), 100: ("Ixef/Ixc", ""), 101: ("Iyef/Iyc", ""), 102: ("max ε0", "‰"),
               103: ("max κη", "‰/m"), 104: ("max κζ", "‰/m"), 105: ("Aeff/Ac", ""), 106: ("Iηef/Iηc", ""),
               107: ("Iζef/Iζc", ""), 108: ("Asbl", "cm²"), 109: ("Asblp", "cm²"), 110: ("asbll", "cm²/m")},
}
# A collective's state II values (places 53 to 62) by the verification's
# place they stand for.
STATE2_OF_COLLECTIVE = {53: 95, 54: 96, 55: 97, 56: 98, 57: 99, 58: 100, 59: 101, 60: 108, 61: 109, 62: 110}
# The reinforcement of the summary set, places 0 to 10.
TOTAL = {0: ("As0l", "cm²"), 1: ("As0lp", "cm²"), 2: ("as0ll", "cm²/m"), 3: ("Asl", "cm²"), 4: ("Aslp", "cm²"),
         5: ("asll", "cm²/m"), 6: ("µs", "%"), 7: ("asw", "cm²/m"), 8: ("AsT", "cm²"), 9: ("aswT", "cm²/m"),
         10: ("U,Asl", "")}


def concrete_kind(name):
    """The kind of concrete table or diagram a format name stands for."""
    for word, kind in (("Riss", "cracks"), ("Spannung", "stresses"), ("Ermuedung", "fatigue"), ("Z2", "state2"),
                       ("Zustand2", "state2")):
        if word in name:
            return kind
    return "design"


def concrete_value(code, kind, collective):
    """Symbol and unit of a concrete result component (code 2000 + place)."""
    place = code - 2000
    if collective:
        place = STATE2_OF_COLLECTIVE.get(place, place + 42) if kind == "state2" else 112 if place == 69 else place + 42
    return REINFORCEMENT.get(place) or CONCRETE_KINDS[kind].get(place)


# Units and decimals by quantity: displacements in mm, rotations in per
# mille (byte 0x89), forces in kN, moments in kNm, the axial bedding per
# metre; the bedding across the axis is a stress (the run divides it by the
# pile's width), in kN/m²; what the name does not tell (the concrete
# results) with two decimals.
PER_MILLE = "\u2030"
UNITS = [("u", "mm", 2), ("phi", PER_MILLE, 3), ("N", "kN", 2), ("V", "kN", 2), ("F", "kN", 2),
         ("M", "kNm", 2), ("T", "kNm", 2), ("bf", "kN/m", 2), ("σb", "kN/m²", 2),
         ("bm", "kNm/m", 2)]
# Code page 850 has no Greek letters nor a per-mille sign: the list's fonts
# draw these bytes as them.
SYMBOL_BYTES = {PER_MILLE: 0x89, "Δ": 0xA3, "ε": 0xBE, "η": 0xC1, "θ": 0xCA, "κ": 0xD5, "ζ": 0xD3, "σ": 0xE5,
                "τ": 0xE7}
# Characters a table row may take: the table font sets 125 in the text width.
ROW_CHARS = 124


def column_name(code, x):
    """The heading of a component; family X tables hold minima, then maxima."""
    if code >= 2000:
        base = BEAM_NAMES.get(code if not x or code < 2042 else code - 42)
        if base and x:
            return base + (",min" if code < 2042 else ",max")
        return base or "K%d" % (code - 2000)
    if code >= 1000:
        k = code - 1000
        base = SUPPORT_NAMES.get(code if k < 14 else code - 14)
        if base and x:
            return base + (",min" if k < 14 else ",max")
        return base or "K%d" % k
    return "z"


def unit_of(name):
    """Unit and decimals of a column by its name."""
    if name == "z":
        return "m", 3
    for prefix, unit, decimals in UNITS:
        if name.startswith(prefix) and not name.startswith("K"):
            return unit, decimals
    return "", 2


def columns(codes, x, concrete=None):
    """(heading, unit, decimals) of every value column; the columns of a
    concrete table ("design", "cracks", ... or "total") by their values."""
    out = []
    for c in codes:
        value = None
        if concrete == "total":
            value = TOTAL.get(c - 2000)
        elif concrete and c >= (2084 if x else 2042):
            value = concrete_value(c, concrete, not x)
        if value:
            out.append((value[0], value[1], 3 if value[1] in (PER_MILLE, PER_MILLE + "/m") else 2))
            continue
        name = column_name(c, x)
        unit, decimals = unit_of(name)
        out.append((name, unit, decimals))
    return out


def layout(lead, cols):
    """Value columns of width 9 (8 when they do not fit), in as few lines of
    at most ROW_CHARS characters (after the lead of each line) as hold
    them, the columns shared out evenly: the lines of a row, each a list of
    column indices, and the width."""
    n = len(cols)
    for count in range(1, n + 1):
        per = -(-n // count)
        for width in (9, 8):
            if lead + width * per <= ROW_CHARS:
                return [list(range(i, min(i + per, n))) for i in range(0, n, per)], width
    raise ValueError("a column wider than a row")


def joined(lines):
    """Physical lines of one logical format line, joined by backslashes."""
    return "\\\n".join(lines)


def table(name, title, lead_head, lead_units, lead_min, lead_max, lead_width, cols, row_formats):
    """A table format: title, heading and unit lines, the Min and Max lines
    (closing section 1) and the row format lines; the column boundaries in
    characters."""
    lines, width = layout(lead_width, cols)
    blank = " " * lead_width

    def per_line(lead, cell):
        return [(lead if i == 0 else blank) + "".join(cell(k) for k in line) for i, line in enumerate(lines)]
    conv = lambda k: " %%%d.%df" % (width - 1, cols[k][2])
    head = per_line(lead_head, lambda k: "%*s" % (width, cols[k][0][:width - 1]))
    units = per_line(lead_units, lambda k: "%*s" % (width, ("[%s]" % cols[k][1]) if cols[k][1] else ""))
    headings = []
    for i in range(len(lines)):
        headings += [head[i], units[i]]
    values = ["".join(conv(k) for k in line) for line in lines]
    body = [joined([lead + values[0]] + [blank + v for v in values[1:]]) for lead in row_formats]
    bounds = [lead_width] + [lead_width + width * (k + 1) for k in range(max(len(l) for l in lines))]
    out = ["#%s" % name, "1 0 0", " " + title, "%d 0" % len(headings)] + headings
    out += ["0 2", " Min" + SEP + joined([lead_min + values[0]] + [blank + v for v in values[1:]]),
            " Max" + SEP + joined([lead_max + values[0]] + [blank + v for v in values[1:]])]
    out += ["%d %s" % (len(bounds), " ".join("%d.0" % b for b in bounds)),
            "-1 0 1 0 0 0 0 %d 0 0" % len(body)] + body
    return "\n".join(out) + "\n"


def line_table(name, title, codes, x, concrete=None):
    # Point number and station, then the components.
    return table("%s0" % name, with_axes(title), "  Pkt         x", "            [m]", " Min   %8.3f", " Max   %8.3f", 15,
                 columns(codes, x, concrete), [" %5d %8.3f", "       %8.3f"])


def element_table(name, title, codes, x):
    # Node number and position, then the components.
    assert codes[0] == 100
    return table("%s3" % name, "Lager: " + title, " Knoten        z", "             [m]", " Min    %8.3f",
                 " Max    %8.3f", 16, columns(codes[1:], x), [" %6d %8.3f"])


# The axes a diagram's values are given in, by its title: the global axes of
# the system (Z along the pile, downwards) or the member's own.
AXES = {"Durchlaufträger": "globale Achsen X, Y, Z", "Trägerachse": "globale Achsen X, Y, Z",
        "Schubmittelpunkt": "lokale Stabachsen x, y, z", "Hauptachsen": "lokale Stabachsen x, y, z"}


def with_axes(title):
    axes = [a for word, a in AXES.items() if word in title]
    return title + (" (%s)" % axes[0] if axes else "")


def diagram(name, title):
    """A diagram's title, printed above it with the axes of its values (the
    first section; the second is the line the writer fills or clears)."""
    return "\n".join(["#" + name, "1 1 0", " " + with_axes(title), " " + title + SEP + " " + title + " %s %s", "0 0", "0 0",
                      "0", "0 0 1 0 0 0 0 0"]) + "\n"


def value_curve(name, symbol, unit):
    """A concrete curve's title: its smallest and largest value."""
    # The line is a printf format: a unit's "%" is written doubled.
    value = "%.2f" + ((" " + unit.replace("%", "%%")) if unit else "")
    return "\n".join(["#" + name, "0 0 2", " min " + symbol + SEP + " min " + symbol + " = " + value,
                      " max " + symbol + SEP + " max " + symbol + " = " + value, "0 0", "0 0", "0",
                      "0 0 1 0 0 0 0 0"]) + "\n"


def curve(name, text):
    """A curve's title: its smallest and largest value with the unit."""
    shown = BEAM_CURVE_NAMES.get(text, text)
    unit, decimals = unit_of(shown)
    value = "%%.%df%s" % (decimals, (" " + unit.replace("%", "%%")) if unit else "")
    return "\n".join(["#" + name, "0 0 2", " min " + shown + SEP + " min " + shown + " = " + value,
                      " max " + shown + SEP + " max " + shown + " = " + value, "0 0", "0 0", "0",
                      "0 0 1 0 0 0 0 0"]) + "\n"


def group(name, text):
    """The title of a group of curves (the minimum and the maximum of one
    component): its name and unit, printed as it stands."""
    shown = BEAM_CURVE_NAMES.get(text, text)
    unit, _ = unit_of(shown)
    return "\n".join(["#" + name, "0 1 0", " %s%s" % (shown, (" [%s]" % unit) if unit else ""), "0 0", "0 0", "0",
                      "0 0 1 0 0 0 0 0"]) + "\n"


def main():
    import re
    src = open(os.path.join(HERE, "..", "..", "viewer", "resultview.cpp"), encoding="utf-8").read()
    comps = {}
    for m in re.finditer(r"Set_Components\(g, (\d+), \{([0-9, ]+)\}\)", src):
        comps[int(m.group(1))] = [int(v) for v in m.group(2).split(",")]
    out = [HEAD]
    seen = set()

    def rng(a, b):
        return list(range(a, b + 1))
    # The component lists of the rows, as the result pages ask them.
    lists = {}
    beam = [rng(2000, 2005), [2000, 2001, 2002], rng(2007, 2012), [2007, 2008, 2009], [2010, 2011, 2012],
            rng(2032, 2035), rng(2018, 2023), [2018, 2019, 2020], rng(2025, 2030), [2025, 2026, 2027],
            [2028, 2029, 2030]]
    ids2 = [32768, 32769, 32770, 32771, 32772, 32774, 32775, 32776, 32777, 32778, 32779]
    for i, ident in enumerate(ids2):
        lists[ident] = beam[i]
        lists[ident + 26] = beam[i]
    lists.update(comps)
    x_lists = {32829: rng(2000, 2005) + rng(2042, 2047), 32831: rng(2007, 2012) + rng(2049, 2054),
               32835: rng(2032, 2035) + rng(2074, 2077), 32836: rng(2018, 2023) + rng(2060, 2065),
               32838: rng(2025, 2030) + rng(2067, 2072)}
    lists.update(x_lists)
    lists[32842] = lists[32831]
    lists[32874] = rng(2000, 2005) + [2008, 2006, 2007, 2009, 2010]

    def block(name):
        body = re.search(r"std::vector<int32_t> " + name + r"\[\d*\] = \{(.*?)\};", src, re.S).group(1)
        return [[int(v) for v in grp.split(",")] for grp in re.findall(r"\{([0-9, ]+)\}", body)]
    c11, z2, z2x = block("c11"), block("z2"), block("z2x")
    raised = lambda codes: [c + 42 if c >= 2042 else c for c in codes]
    for i, codes in enumerate(c11):
        lists[32807 + i] = codes
    for i in range(5):
        lists[32844 + i] = raised(c11[i])
    for i in range(10):
        lists[32850 + i] = raised(c11[6 + i])
    for i in range(3):
        lists[32823 + i] = lists[32826 + i] = z2[i]
        lists[32860 + i] = lists[32863 + i] = z2x[i]
    tables = re.findall(r'\{"([^"]+)", \{(\d+), (\d+), (\d+)\}, \{("[^"]*"|nullptr), ("[^"]*"|nullptr), "([^"]+)"\}\}', src)
    for title, i2, i11, ix, f2, f11, fx in tables:
        for ident, fmt, x in ((int(i2), f2, False), (int(i11), f11, False), (int(ix), '"%s"' % fx, True)):
            if ident and fmt != "nullptr" and fmt.strip('"') not in seen and ident in lists:
                seen.add(fmt.strip('"'))
                out.append(line_table(fmt.strip('"'), title, lists[ident], x))
    concrete = re.findall(r'\{"([^"]+)", (\d+), (\d+), "([^"]+)", ("[^"]+"|nullptr)\}', src)
    for title, i11, ix, fmt, f11 in concrete:
        for ident, name in ((int(ix), fmt), (int(i11), f11.strip('"') if f11 != "nullptr" else fmt)):
            if ident and name not in seen and ident in lists:
                seen.add(name)
                out.append(line_table(name, title, lists[ident], ident >= 32829, concrete_kind(name)))
    for k, name in enumerate(["B_TotalASALLDL", "B_TotalASALLL", "B_TotalASALLD", "B_TotalASALLPL", "B_TotalASALL"]):
        out.append(line_table(name, "Bewehrung", lists[32874 + k], False, "total"))
    supports = [("C_LRESULT", "C_DEFORM", "C_UI", "C_LREACT", "C_LVI", "C_LMI"),
                ("C_RESULT", "C_DEFORM", "C_UI", "C_REACT", "C_VI", "C_MI"),
                ("C_XRESULT", "C_XDEFORM", "C_XUI", "C_XREACT", "C_XVI", "C_XMI")]
    titles = ["Ergebnisse", "Verformungen", "Verschiebungen", "Lagerreaktionen", "Lagerkräfte", "Lagermomente"]
    sup_lists = {}
    for first in (65536, 65548):
        sup_lists[first] = [100] + rng(1007, 1012) + rng(1000, 1005)
        sup_lists[first + 1] = [100] + rng(1000, 1005)
        sup_lists[first + 2] = [100, 1000, 1001, 1002]
        sup_lists[first + 3] = [100] + rng(1007, 1012)
        sup_lists[first + 4] = [100, 1007, 1008, 1009]
        sup_lists[first + 5] = [100, 1010, 1011, 1012]
    sup_lists[65554] = [100] + rng(1007, 1012) + rng(1000, 1005) + rng(1021, 1026) + rng(1014, 1019)
    sup_lists[65555] = [100] + rng(1000, 1005) + rng(1014, 1019)
    sup_lists[65556] = [100, 1000, 1001, 1002, 1014, 1015, 1016]
    sup_lists[65557] = [100] + rng(1007, 1012) + rng(1021, 1026)
    sup_lists[65558] = [100, 1007, 1008, 1009, 1021, 1022, 1023]
    sup_lists[65559] = [100, 1010, 1011, 1012, 1024, 1025, 1026]
    for f, first in enumerate((65536, 65548, 65554)):
        for k in range(6):
            name = supports[f][k]
            if name not in seen:
                seen.add(name)
                out.append(element_table(name, titles[k], sup_lists[first + k], f == 2))
    for m in re.finditer(r'\{"([^"]+)", "[^"]*", "[^"]*", "(XY_BEAM_[A-Za-z]+)", "(XY_BEAM_X[A-Za-z]+)",', src):
        out.append(diagram(m.group(2), m.group(1)))
        out.append(diagram(m.group(3), m.group(1)))
    # The concrete diagrams and their curves: curve i of a diagram shows the
    # verification's value at place 84 + first offset + i.
    for m in re.finditer(r'\{"(Beton [^"]+)", "[^"]*", "(XY_BEAM_[A-Za-z0-9_]+)", (\d+), (\d+)\}', src):
        title, fmt, count, first = m.group(1), m.group(2), int(m.group(3)), int(m.group(4))
        out.append(diagram(fmt, title))
        for i in range(count):
            place = 84 + first + i
            value = REINFORCEMENT.get(place) or CONCRETE_KINDS[concrete_kind(fmt)].get(place)
            if value:
                out.append(value_curve("%s_%d" % (fmt, i + 1), value[0], value[1]))
    out.append(diagram("XY_BEAM_BetonTotal", "Bewehrung"))
    for i in range(11):
        out.append(value_curve("XY_BEAM_BetonTotal_%d" % (i + 1), *TOTAL[i]))
    for m in re.finditer(r'\{"(g?[UVMQb][XYZQM]+|[UVMQ][XYZ])", (\d+), (\d+), (true|false)\}', src):
        out.append(curve("XY_BEAM_FRM_" + m.group(1), m.group(1)))
        out.append(group("XY_BEAM_FRM_X" + m.group(1), m.group(1)))
    # Code page 850 has no per-mille sign: the fonts draw byte 0x89 as one.
    data = "\n".join(out)
    for k, symbol in enumerate(SYMBOL_BYTES):
        data = data.replace(symbol, chr(0x10 + k))
    data = data.encode("cp850")
    for k, byte in enumerate(SYMBOL_BYTES.values()):
        data = data.replace(bytes([0x10 + k]), bytes([byte]))
    with open(os.path.join(HERE, "BEXATAB.DEF"), "wb") as f:
        f.write(data)


main()
