#!/usr/bin/env python3
"""Draws the plain pictures of the design-option pages as 4-bit BMP files
(white ground, black lines, red flames, blue reinforcement). Run from this
directory; the files are kept in the repository."""
import math
import struct

PALETTE = [(255, 255, 255), (0, 0, 0), (220, 0, 0), (0, 0, 200), (192, 192, 192), (255, 160, 0)]
W, K, R, B, G, O = range(6)


class Bild:
    def __init__(self, w, h, ground=W):
        self.w, self.h = w, h
        self.px = [[ground] * w for _ in range(h)]

    def punkt(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[int(y)][int(x)] = c

    def linie(self, x1, y1, x2, y2, c=K):
        n = int(max(abs(x2 - x1), abs(y2 - y1))) + 1
        for i in range(n + 1):
            t = i / n
            self.punkt(round(x1 + (x2 - x1) * t), round(y1 + (y2 - y1) * t), c)

    def rechteck(self, x1, y1, x2, y2, c=K):
        self.linie(x1, y1, x2, y1, c)
        self.linie(x2, y1, x2, y2, c)
        self.linie(x2, y2, x1, y2, c)
        self.linie(x1, y2, x1, y1, c)

    def kreis(self, cx, cy, r, c=K):
        for i in range(int(8 * r) + 8):
            a = 2 * math.pi * i / (8 * r + 8)
            self.punkt(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)

    def voll(self, cx, cy, r, c=B):
        for y in range(-r, r + 1):
            for x in range(-r, r + 1):
                if x * x + y * y <= r * r:
                    self.punkt(cx + x, cy + y, c)

    def dreieck(self, x1, y1, x2, y2, c):
        # A filled flame pointing up (or down when y2 < y1).
        for y in range(min(y1, y2), max(y1, y2) + 1):
            t = (y - y1) / (y2 - y1) if y2 != y1 else 0
            halb = (x2 - x1) / 2 * (1 - t)
            for x in range(round((x1 + x2) / 2 - halb), round((x1 + x2) / 2 + halb) + 1):
                self.punkt(x, y, c)

    def speichern(self, name):
        stride = ((self.w * 4 + 31) // 32) * 4
        daten = bytearray()
        for y in range(self.h - 1, -1, -1):
            zeile = bytearray(stride)
            for x in range(self.w):
                c = self.px[y][x]
                zeile[x // 2] |= c << (4 if x % 2 == 0 else 0)
            daten += zeile
        pal = b"".join(struct.pack("<BBBB", b_, g_, r_, 0) for (r_, g_, b_) in PALETTE)
        pal += b"\0" * (64 - len(pal))
        kopf = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 4, 0, len(daten), 2835, 2835, 16, 0)
        offset = 14 + len(kopf) + len(pal)
        datei = b"BM" + struct.pack("<IHHI", offset + len(daten), 0, 0, offset)
        with open(name, "wb") as f:
            f.write(datei + kopf + pal + daten)


def achsen(b, x0, y0, x1, y1):
    b.linie(x0, y0, x1, y0)
    b.linie(x0, y0, x0, y1)


def stahl():
    b = Bild(200, 140)
    achsen(b, 20, 120, 190, 10)
    b.linie(20, 120, 60, 40, B)
    b.linie(60, 40, 180, 30, B)
    b.linie(60, 40, 60, 120, G)
    b.linie(180, 30, 180, 120, G)
    b.speichern("tools/bemop_fyk.bmp")


def beton():
    b = Bild(200, 200)
    achsen(b, 20, 180, 190, 10)
    for i in range(101):
        e = i / 100
        b.punkt(20 + 100 * e, 180 - 150 * (1 - (1 - e) ** 2), B)
    b.linie(120, 30, 180, 30, B)
    b.linie(180, 30, 180, 180, G)
    b.speichern("tools/bemop_fcd.bmp")


def stab(b, x, y):
    b.voll(x, y, 3, B)


def anordnung():
    # Four cells of 119 x 39 stacked: symmetric, top and bottom, left and
    # right, each corner its own.
    b = Bild(119, 4 * 39)
    for k in range(4):
        y0 = 39 * k
        b.rechteck(30, y0 + 5, 89, y0 + 33)
        for (x, y) in ((36, y0 + 11), (83, y0 + 11), (36, y0 + 27), (83, y0 + 27)):
            stab(b, x, y)
        if k == 1:
            b.linie(36, y0 + 19, 83, y0 + 19, G)
        if k == 2:
            b.linie(59, y0 + 8, 59, y0 + 30, G)
        if k == 3:
            b.linie(36, y0 + 19, 83, y0 + 19, G)
            b.linie(59, y0 + 8, 59, y0 + 30, G)
    b.speichern("tools/stbemop_sym.bmp")


def querschnitt(name, form, stabreihen=1, flansch=None):
    b = Bild(200, 240)
    if form == "R":
        b.rechteck(60, 30, 140, 210)
        for r in range(stabreihen):
            for x in (70, 100, 130):
                stab(b, x, 200 - 8 * r)
                stab(b, x, 40 + 8 * r)
    elif form in ("K", "Kw", "Kr"):
        b.kreis(100, 120, 70)
        if form == "Kr":
            b.kreis(100, 120, 40)
        for i in range(8):
            a = 2 * math.pi * i / 8
            stab(b, round(100 + 58 * math.cos(a)), round(120 + 58 * math.sin(a)))
        if form == "Kw":
            b.kreis(100, 120, 63, B)
    elif form in ("PBu", "PBo"):
        oben = form == "PBu"
        fy = 30 if oben else 180
        b.rechteck(20, fy, 180, fy + 30)
        b.rechteck(75, 60 if oben else 30, 125, 210 if oben else 180)
        for r in range(stabreihen):
            for x in (85, 100, 115):
                stab(b, x, (200 if oben else 40) - 8 * r * (1 if oben else -1))
        if flansch:
            for x in (30, 170):
                stab(b, x, fy + 15)
    elif form == "DT":
        b.rechteck(20, 30, 180, 60)
        b.rechteck(45, 60, 75, 210)
        b.rechteck(125, 60, 155, 210)
        for r in range(stabreihen):
            for x in (55, 65, 135, 145):
                stab(b, x, 200 - 8 * r)
    b.speichern("tools/" + name)


def sonstige():
    b = Bild(200, 180)
    b.linie(20, 160, 60, 160)
    for i in range(6):
        b.linie(60 + 20 * i, 160 - 20 * i, 80 + 20 * i, 160 - 20 * i)
        b.linie(80 + 20 * i, 160 - 20 * i, 80 + 20 * i, 140 - 20 * i)
    b.linie(20, 170, 180, 50)
    b.speichern("tools/stbemop_Treppe.bmp")
    b = Bild(200, 160)
    b.rechteck(40, 20, 70, 140)
    b.rechteck(70, 110, 170, 140)
    b.speichern("tools/stbemop_Winkl.bmp")
    for name, quer in (("tools/stbemop_Wand.bmp", False), ("tools/stbemop_Wand2.bmp", True)):
        b = Bild(200, 180)
        b.rechteck(70, 10, 130, 170)
        for y in range(20, 170, 25):
            stab(b, 80, y)
            stab(b, 120, y)
            if quer:
                b.linie(80, y + 12, 120, y + 12, B)
        b.speichern(name)


def brand():
    for name, seiten in (("edt_brand.bmp", 4), ("edt_brand_1.bmp", 2)):
        b = Bild(160, 140)
        b.rechteck(50, 30, 110, 110)
        if seiten == 2:
            b.rechteck(20, 30, 140, 50)
        b.speichern(name)
    b = Bild(35, 25)
    b.dreieck(3, 24, 32, 2, R)
    b.dreieck(10, 24, 25, 10, O)
    b.speichern("edt_flamme.bmp")
    b = Bild(35, 25)
    b.dreieck(3, 0, 32, 22, R)
    b.dreieck(10, 0, 25, 14, O)
    b.speichern("edt_flammo.bmp")
    b = Bild(48, 32, G)
    b.rechteck(4, 4, 43, 27, K)
    b.linie(8, 22, 20, 10, B)
    b.linie(20, 10, 39, 8, B)
    b.speichern("gtoamatr2.bmp")


if __name__ == "__main__":
    stahl()
    beton()
    anordnung()
    querschnitt("stbemop_R1x.bmp", "R")
    querschnitt("stbemop_R2x.bmp", "R", 2)
    querschnitt("stbemop_Kv.bmp", "K")
    querschnitt("stbemop_Kw.bmp", "Kw")
    querschnitt("stbemop_Kr.bmp", "Kr")
    querschnitt("stbemop_PBu1x.bmp", "PBu")
    querschnitt("stbemop_PBu2x.bmp", "PBu", 2)
    querschnitt("stbemop_PBuFW.bmp", "PBu", 1, True)
    querschnitt("stbemop_PBo1x.bmp", "PBo")
    querschnitt("stbemop_PBoFW.bmp", "PBo", 1, True)
    querschnitt("stbemop_DT1x.bmp", "DT")
    querschnitt("stbemop_DT2x.bmp", "DT", 2)
    sonstige()
    brand()
