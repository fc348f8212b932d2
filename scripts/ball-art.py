#!/usr/bin/env python3
"""Writes the SVG art of the ball games (Football, Volleyball, Pin Ball, Carrom, Sling Puck,
Ping Pong, Pingpong New, Block Breaker) under assets/art/.

One flat style for all of them: each object over a darker rim or shadow shape, one light
highlight, red's things in red and blue's in blue. Every drawing's width and height are the
proportions of the sprite the game asks for, so it fills its sprite. Run it again after an
edit; `--check` only tells whether the files on disk are what it would write.
"""
import math
import pathlib
import sys

ART = pathlib.Path(__file__).resolve().parent.parent / "assets" / "art"

RED, RED_DARK, RED_LIGHT = "#F0684B", "#B84834", "#FF9A80"
BLUE, BLUE_DARK, BLUE_LIGHT = "#6A70BD", "#474C8C", "#959BE0"
AMBER, AMBER_DARK = "#F5C542", "#C9A93E"
INK, GREY = "#1E2233", "#5A5F6E"
SKIN, SKIN_DARK = "#FFD9B8", "#D9A77F"
SIDES = {"Red": (RED, RED_DARK, RED_LIGHT), "Blue": (BLUE, BLUE_DARK, BLUE_LIGHT)}

FILES = {}


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(name, w, h, body):
    FILES[name] = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(w)}" height="{num(h)}" '
                   f'viewBox="0 0 {num(w)} {num(h)}">\n' + "".join(f"  {b}\n" for b in body) +
                   "</svg>\n")


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = f' rx="{num(rx)}"' if rx else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} '
            f'fill="{fill}"{extra}/>')


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"{extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'fill="{fill}"{extra}/>')


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def stroke(colour, width, cap="round"):
    return f' stroke="{colour}" stroke-width="{num(width)}" stroke-linecap="{cap}" stroke-linejoin="round"'


def polygon(points, fill, extra=""):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{extra}/>'


HIGHLIGHT = ' fill-opacity="0.35"'


def plain(name, w, h, fill, rim=None):
    """A flat bar or field: its colour, and a darker edge along the bottom if asked."""
    body = [rect(0, 0, w, h, fill)]
    if rim:
        t = max(1.0, min(h, w) * 0.2)
        body.append(rect(0, h - t, w, t, rim))
    svg(name, w, h, body)


def pill(name, w, h, fill, rim, shine=True):
    """A rounded bar: a darker rim shape below, the face, one highlight along the top."""
    r = min(w, h) / 2
    body = [rect(0, 0, w, h, rim, r), rect(0, 0, w, h * 0.86, fill, r * 0.86)]
    if shine:
        body.append(rect(r * 0.8, h * 0.16, w - 1.6 * r, h * 0.16, "#FFFFFF", h * 0.08,
                         HIGHLIGHT))
    svg(name, w, h, body)


def disc(name, d, fill, rim, shine=True):
    """A round object: a darker rim, the face a little above it, a highlight up left."""
    c = d / 2
    body = [circle(c, c, c, rim), circle(c, c * 0.96, c * 0.88, fill)]
    if shine:
        body.append(ellipse(c * 0.66, c * 0.58, c * 0.28, c * 0.17, "#FFFFFF", HIGHLIGHT))
    svg(name, d, d, body)


# Letters as strokes on a 10 x 14 cell, for words that must show as pictures.
LETTERS = {
    "H": "M1 0 V14 M9 0 V14 M1 7 H9",
    "I": "M2 0 V14",
    "T": "M0 0 H10 M5 0 V14",
}


def word(text, x, y, height, colour, width):
    """`text` in stroke letters, its top left at x, y, `height` tall."""
    s = height / 14
    out, cx = [], x
    for ch in text:
        out.append(f'<g transform="translate({num(cx)} {num(y)}) scale({num(s)})">'
                   + path(LETTERS[ch], extra=stroke(colour, width / s)) + "</g>")
        cx += (10 if ch != "I" else 4) * s + height * 0.3
    return out


def word_width(text, height):
    s = height / 14
    return sum((10 if ch != "I" else 4) * s for ch in text) + height * 0.3 * (len(text) - 1)


# --- Football ----------------------------------------------------------------------------

def football():
    line = "#E8F3E6"
    for i in range(8):
        base = "#3C8F46" if i % 2 else "#44A04F"
        svg(f"Football_Stripe{i}", 1200, 125, [rect(0, 0, 1200, 125, base)])
    for name, w, h in [("HalfwayLine", 1200, 6), ("EndLineTop", 1200, 6),
                       ("EndLineBottom", 1200, 6), ("BoxFrontTop", 380, 6),
                       ("BoxFrontBottom", 380, 6)] + [
            (f"Box{s}{e}", 6, 110) for s in ("Left", "Right") for e in ("Top", "Bottom")]:
        plain(f"Football_{name}", w, h, line)
    svg("Football_CentreCircle", 200, 200, [circle(100, 100, 100, line)])
    svg("Football_CentreFace", 188, 188, [circle(94, 94, 94, "#40974A")])
    svg("Football_CentreSpot", 14, 14, [circle(7, 7, 7, line)])
    svg("Football_Corner", 120, 120, [rect(0, 0, 120, 120, "#2F6E37"),
                                      rect(8, 8, 104, 104, "#2A6432")])
    for side, (c, dark, _) in SIDES.items():
        # The net seen from above: a white mesh on a shaded floor inside the frame.
        net = [rect(0, 0, 240, 50, "#9AA3B5"), rect(3, 3, 234, 44, "#D9DEE8")]
        mesh = " ".join(f"M{x} 3 V47" for x in range(15, 240, 15))
        mesh += " " + " ".join(f"M3 {y} H237" for y in range(12, 50, 12))
        net.append(path(mesh, extra=stroke("#9AA3B5", 2, "butt")))
        svg(f"Football_{side}Net", 240, 50, net)
        svg(f"Football_{side}GoalLine", 260, 10, [rect(0, 0, 260, 10, dark, 5),
                                                  rect(0, 0, 260, 7, c, 3.5)])
        svg(f"Football_{side}Post", 10, 50, [rect(0, 0, 10, 50, dark, 4),
                                             rect(0, 0, 7, 50, c, 3.5),
                                             rect(1.5, 3, 2, 44, "#FFFFFF", 1, HIGHLIGHT)])
    # The ball: white with black patches, a rim and a shine.
    patches = []
    for k in range(5):
        a = math.radians(90 + 72 * k)
        patches.append(polygon([(22 + 15 * math.cos(a + math.radians(d)) * f,
                                 21 - 15 * math.sin(a + math.radians(d)) * f)
                                for d, f in ((-14, 1.05), (14, 1.05), (0, 0.78))], INK))
    pent = [(22 + 6.5 * math.cos(math.radians(90 + 72 * k)),
             21 - 6.5 * math.sin(math.radians(90 + 72 * k))) for k in range(5)]
    svg("Football_Ball", 44, 44, [circle(22, 22, 22, "#9AA0AE"), circle(22, 21, 20, "#FFFFFF"),
                                  polygon(pent, INK)] + patches +
        [ellipse(15, 12, 6, 3.5, "#FFFFFF", ' fill-opacity="0.8"')])
    # A floating stick, drawn white so the side's colour tints it.
    svg("Football_StickBase", 240, 240, [circle(120, 120, 120, "#FFFFFF", ' fill-opacity="0.75"'),
                                         circle(120, 120, 112, "none", stroke("#FFFFFF", 10))])
    svg("Football_StickKnob", 120, 120, [circle(60, 60, 60, "#C8C8C8"),
                                         circle(60, 57, 53, "#FFFFFF")])
    # A player seen from above, running up the picture (its head is a sprite of its own).
    for side, (c, dark, light) in SIDES.items():
        def player(name, left, right, arm):
            body = []
            boot = "#2B2B2B"
            for x, y in ((26, 36 - left), (46, 36 - right)):
                body.append(ellipse(x, y, 6, 9, boot))
            for x, dy in ((10, arm), (62, -arm)):
                body.append(ellipse(x, 38 + dy, 6.5, 8, SKIN_DARK))
                body.append(ellipse(x, 37 + dy, 5.5, 7, SKIN))
            body += [ellipse(36, 40, 28, 17, dark), ellipse(36, 38, 27, 15.5, c),
                     rect(33, 24, 6, 29, light, 3),
                     ellipse(26, 31, 9, 3.5, "#FFFFFF", HIGHLIGHT)]
            svg(name, 72, 72, body)
        player(f"Football_{side}", 6, 6, 0)
        player(f"Football_{side}Run1", 20, -8, 7)
        player(f"Football_{side}Run2", -8, 20, -7)
    svg("Football_Head", 30, 30, [circle(15, 15, 15, SKIN_DARK), circle(15, 15.5, 13.5, SKIN),
                                  path("M1.6 14 Q2 2 15 2 Q28 2 28.4 14 Q15 7 1.6 14 Z", "#4A3426"),
                                  circle(10.5, 16, 2, INK), circle(19.5, 16, 2, INK),
                                  path("M11.5 21 Q15 23.5 18.5 21", extra=stroke(INK, 1.2))])
    svg("Football_ClockBack", 84, 220, [rect(0, 0, 84, 220, "#0F1117", 26),
                                        rect(0, 0, 84, 214, "#1B1E27", 26),
                                        rect(14, 10, 56, 8, "#FFFFFF", 4, ' fill-opacity="0.12"')])


# --- Volleyball ---------------------------------------------------------------------------

def volleyball():
    w = 582.5  # the court across on a 9:16 screen; the scene stretches it to the screen
    svg("Volleyball_CourtRed", w, 500, [rect(0, 0, w, 500, "#E7C9A0"),
                             rect(0, 0, w, 500, RED, 0, ' fill-opacity="0.08"')] +
        [circle(40 + (k * 97) % 540, 60 + (k * 173) % 400, 3, "#C9A878") for k in range(14)])
    svg("Volleyball_CourtBlue", w, 500, [rect(0, 0, w, 500, "#D6CFB8"),
                              rect(0, 0, w, 500, BLUE, 0, ' fill-opacity="0.08"')] +
        [circle(30 + (k * 131) % 540, 50 + (k * 151) % 400, 3, "#B9B096") for k in range(14)])
    plain("Volleyball_CourtLineRed", w, 4, "#FFFFFF")
    plain("Volleyball_CourtLineBlue", w, 4, "#FFFFFF")
    plain("Volleyball_NetShadow", w, 16, "#8C7A5C")
    mesh = " ".join(f"M{x} 0 V10" for x in range(8, 583, 12))
    svg("Volleyball_Net", w, 10, [rect(0, 0, w, 10, "#F5F5F5"), path(mesh, extra=stroke("#B9BCC6", 1.5, "butt")),
                       rect(0, 0, w, 2.5, "#FFFFFF")])
    # The ball: cream panels curving round it.
    svg("Volleyball_Ball", 100, 100, [
        circle(50, 50, 50, "#C9B98F"), circle(50, 48, 46, "#FFF4DC"),
        path("M50 2 Q28 40 52 94", extra=stroke(AMBER, 5)),
        path("M8 34 Q50 36 92 66", extra=stroke(BLUE, 5)),
        path("M20 82 Q52 56 90 28", extra=stroke("#D9C9A0", 4)),
        ellipse(33, 24, 12, 7, "#FFFFFF", ' fill-opacity="0.7"')])

    # A player from above, facing up the picture toward the ball: arms, shoulders, a head
    # with eyes and a mouth at the front.
    def player(name, c, dark, arms):
        body = []
        if arms == "hit":  # both arms up and forward, hands together for the dig
            body += [path("M22 46 L36 14 M62 46 L48 14", extra=stroke(SKIN_DARK, 11)),
                     path("M22 45 L36 14 M62 45 L48 14", extra=stroke(SKIN, 8)),
                     circle(42, 12, 7, SKIN)]
        elif arms == "run":
            body += [path("M14 50 L10 30 M70 50 L76 66", extra=stroke(SKIN_DARK, 10)),
                     path("M14 50 L10 31 M70 50 L75 65", extra=stroke(SKIN, 7))]
        else:
            body += [path("M14 50 L12 66 M70 50 L72 66", extra=stroke(SKIN_DARK, 10)),
                     path("M14 50 L12 65 M70 50 L72 65", extra=stroke(SKIN, 7))]
        body += [ellipse(42, 56, 31, 19, dark), ellipse(42, 54, 30, 17.5, c),
                 ellipse(30, 48, 9, 4, "#FFFFFF", HIGHLIGHT),
                 circle(42, 38, 16, SKIN_DARK), circle(42, 37, 14.5, SKIN),
                 path("M27.6 35 Q28 22.5 42 22.5 Q56 22.5 56.4 35 Q42 27 27.6 35 Z", "#4A3426"),
                 circle(36.5, 37, 2.6, INK), circle(47.5, 37, 2.6, INK),
                 path("M38 43 Q42 46 46 43", extra=stroke(INK, 1.6))]
        svg(name, 84, 84, body)

    for side, (c, dark, light) in SIDES.items():
        player(f"Volleyball_{side}", c, dark, "rest")
        player(f"Volleyball_{side}Hit", light, c, "hit")
        run = "#D9553A" if side == "Red" else "#555AA6"
        player(f"Volleyball_{side}Run1", run, dark, "run")
    # The reach round the marked player, white so the scene's see-through tint shows it.
    svg("Volleyball_AreaHit", 180, 180, [circle(90, 90, 90, "#FFFFFF", ' fill-opacity="0.55"'),
                                         circle(90, 90, 85, "none", stroke("#FFFFFF", 8))])
    svg("Volleyball_AreaHitNewBall", 140, 140, [
        circle(70, 70, 70, AMBER, ' fill-opacity="0.35"'),
        circle(70, 70, 64, "none", stroke(AMBER, 8)),
        circle(70, 70, 64, "none", stroke("#FFF1B8", 2))])
    for side, (c, dark, _) in SIDES.items():
        name = f"Volleyball_{side}ButtonSkill"
        ww = word_width("HIT", 30)
        svg(name, 110, 110, [circle(55, 55, 55, dark), circle(55, 52, 50, c),
                             ellipse(38, 28, 16, 8, "#FFFFFF", HIGHLIGHT)] +
            word("HIT", 55 - ww / 2, 37, 30, "#FFFFFF", 6))
        # The cooldown wipe: a white disc the scene makes see-through.
        svg(name + "Cooldown", 110, 110, [circle(55, 55, 55, "#FFFFFF")])


# --- Pin Ball -----------------------------------------------------------------------------

def pinball():
    pill("PinBall_Wall", 1300, 30, "#8A8FA3", "#5C6072")
    pill("PinBall_Guide", 152, 16, "#8A8FA3", "#5C6072")
    for side, (c, dark, _) in SIDES.items():
        for hand in ("Left", "Right"):
            # A flipper: round and wide at its pivot, tapering to its tip.
            w, h = 89, 26
            if hand == "Left":
                d = "M13 0 A13 13 0 0 0 13 26 L84 19 A5 5 0 0 0 84 7 Z"
                shine = ellipse(20, 7, 10, 3, "#FFFFFF", HIGHLIGHT)
            else:
                d = "M76 0 A13 13 0 0 1 76 26 L5 19 A5 5 0 0 1 5 7 Z"
                shine = ellipse(69, 7, 10, 3, "#FFFFFF", HIGHLIGHT)
            svg(f"PinBall_{side}Stick{hand}", w, h,
                [path(d, dark), f'<g transform="translate(0 -2)">' + path(d, c) + "</g>", shine])
    svg("PinBall_Pivot", 16, 16, [circle(8, 8, 8, "#15171D"), circle(8, 8, 6, "#2A2D38"),
                                  circle(6, 6, 2, "#FFFFFF", HIGHLIGHT)])
    # A bumper: an amber mushroom cap with a star on it, a lighter cap in the middle.
    star = [(36 + (30 if k % 2 == 0 else 22) * math.sin(math.radians(45 * k)),
             35 - (30 if k % 2 == 0 else 22) * math.cos(math.radians(45 * k))) for k in range(8)]
    svg("PinBall_Bumper", 72, 72, [circle(36, 36, 36, AMBER_DARK), circle(36, 34.5, 33, AMBER),
                                   polygon(star, "#FFDD75"),
                                   ellipse(22, 18, 9, 5, "#FFFFFF", HIGHLIGHT)])
    svg("PinBall_BumperRing", 47, 47, [circle(23.5, 23.5, 23.5, "#E0B43A"),
                                       circle(23.5, 22.5, 20, "#FFF1B8"),
                                       circle(23.5, 22.5, 9, "#FFFFFF"),
                                       circle(23.5, 22.5, 20, "none", stroke("#FFFFFF", 2))])
    svg("PinBall_RedHalf", 460, 500, [rect(0, 0, 460, 500, "#3A2326")] +
        [polygon([(230, 340 - 60 * k), (250, 360 - 60 * k), (230, 352 - 60 * k),
                  (210, 360 - 60 * k)], RED, ' fill-opacity="0.18"') for k in range(3)])
    svg("PinBall_BlueHalf", 460, 500, [rect(0, 0, 460, 500, "#23253A")] +
        [polygon([(230, 160 + 60 * k), (250, 140 + 60 * k), (230, 148 + 60 * k),
                  (210, 140 + 60 * k)], BLUE, ' fill-opacity="0.18"') for k in range(3)])
    plain("PinBall_Middle", 460, 4, "#5A5D6E")
    svg("PinBall_RedGoal", 146, 10, [rect(0, 0, 146, 10, RED_DARK, 5), rect(0, 0, 146, 7, RED, 3.5)])
    svg("PinBall_BlueGoal", 146, 10, [rect(0, 0, 146, 10, BLUE_DARK, 5), rect(0, 3, 146, 7, BLUE, 3.5)])
    # The steel ball.
    svg("PinBall_Ball", 40, 40, [circle(20, 20, 20, "#7C8293"), circle(20, 19, 18, "#D5D9E2"),
                                 circle(17, 16, 11, "#F2F2F2"),
                                 ellipse(13, 11, 5, 3, "#FFFFFF")])


# --- Carrom -------------------------------------------------------------------------------

def carrom():
    svg("Carrom_Board", 420, 420, [rect(0, 0, 420, 420, "#4E2C15", 18),
                                   rect(4, 4, 412, 412, "#6B3E1F", 16),
                                   rect(14, 10, 392, 6, "#FFFFFF", 3, ' fill-opacity="0.18"')] +
        [path(f"M{x} 8 V412", extra=stroke("#5A3318", 2, "butt")) for x in (60, 150, 260, 350)])
    svg("Carrom_Surface", 360, 360, [rect(0, 0, 360, 360, "#D9B274"),
                                     rect(3, 3, 354, 354, "#EBCB8F"),
                                     path("M30 30 L120 120 M330 30 L240 120 M30 330 L120 240 M330 330 L240 240",
                                          extra=stroke("#B8864F", 2))])
    svg("Carrom_Ring", 176, 176, [circle(88, 88, 88, "#B8864F")])
    star = [(84 + (30 if k % 2 == 0 else 12) * math.sin(math.radians(45 * k)),
             84 - (30 if k % 2 == 0 else 12) * math.cos(math.radians(45 * k))) for k in range(8)]
    svg("Carrom_RingFace", 168, 168, [circle(84, 84, 84, "#EBCB8F"),
                                      circle(84, 84, 40, "none", stroke("#B8864F", 2)),
                                      polygon(star, "#C0392B", ' fill-opacity="0.8"')])
    svg("Carrom_Baseline", 224, 46, [rect(0, 0, 224, 46, "#D9B274", 23),
                                     rect(3, 3, 218, 40, "#EBCB8F", 20),
                                     rect(3, 3, 218, 40, "none", 20, stroke("#B8864F", 2))])
    disc("Carrom_BaselineEnd", 18, "#C0392B", "#8A2418", shine=False)
    svg("Carrom_Hole", 48, 48, [circle(24, 24, 24, "#8A5A2E"), circle(24, 24, 21, "#1B1410"),
                                circle(24, 27, 16, "#000000", ' fill-opacity="0.6"')])
    svg("Carrom_TutorialHole", 64, 64, [circle(32, 32, 32, "#8A5A2E"),
                                        circle(32, 32, 28, "#1B1410"),
                                        circle(32, 36, 21, "#000000", ' fill-opacity="0.6"')])

    def coin(name, d, face, rim, ring):
        c = d / 2
        svg(name, d, d, [circle(c, c, c, rim), circle(c, c * 0.95, c * 0.86, face),
                         circle(c, c * 0.95, c * 0.55, "none", stroke(ring, d * 0.06)),
                         ellipse(c * 0.66, c * 0.55, c * 0.26, c * 0.15, "#FFFFFF", HIGHLIGHT)])

    coin("Carrom_Queen", 30, "#D1344B", "#8E1E30", "#F5A0AC")
    coin("Carrom_Dark", 30, "#33302C", "#141210", "#6B655C")
    coin("Carrom_Light", 30, "#FBF3E2", "#B9A98A", "#D9C7A0")
    coin("Carrom_TutorialPiece", 40, "#FBF3E2", "#B9A98A", "#D9C7A0")
    for side, (c, dark, light) in SIDES.items():
        coin(f"Carrom_{side}Striker", 40, c, dark, light)
        # The knob that slides the striker: arrows both ways on it.
        arrows = ("M10 24 H38 M10 24 L17 17 M10 24 L17 31 M38 24 L31 17 M38 24 L31 31")
        body = [circle(18, 18, 18, dark), circle(18, 17, 16, c),
                f'<g transform="scale(0.75)">' + path(arrows, extra=stroke("#FFFFFF", 4)) + "</g>"]
        svg(f"Carrom_{side}StrikerKnob", 36, 36, body)
    coin("Carrom_TutorialStriker", 56, RED, RED_DARK, RED_LIGHT)
    arrows = "M12 35 H58 M12 35 L22 25 M12 35 L22 45 M58 35 L48 25 M58 35 L48 45"
    svg("Carrom_TutorialKnob", 70, 70, [circle(35, 35, 35, RED_DARK), circle(35, 33, 31, RED),
                                        path(arrows, extra=stroke("#FFFFFF", 6))])
    svg("Carrom_Aim", 7, 80, [rect(0, 0, 7, 80, "#3A2616", 3.5)])
    svg("Carrom_AimHead", 14, 14, [polygon([(7, 0), (14, 14), (0, 14)], "#3A2616")])
    svg("Carrom_Track", 260, 12, [rect(0, 0, 260, 12, "#2E3140", 6), rect(2, 2, 256, 6, "#4A4F63", 3)])
    # The turn banners, white and grey so the side's colour tints them.
    for name in ("RedPanel", "BluePanel", "BlueBoxTurn"):
        svg(f"Carrom_{name}", 560, 110, [rect(0, 0, 560, 110, "#9A9A9A", 30), rect(0, 0, 560, 102, "#FFFFFF", 30),
                             rect(30, 12, 500, 10, "#FFFFFF", 5)])


# --- Sling Puck ---------------------------------------------------------------------------

def slingpuck():
    for side, (c, dark, light) in SIDES.items():
        # The scene lays a light ring of its own over the middle.
        coin = [circle(38, 38, 38, dark), circle(38, 36, 34, c),
                ellipse(26, 20, 10, 5.5, "#FFFFFF", HIGHLIGHT)]
        svg(f"SlingPuck_{side}Coin", 76, 76, coin)
    svg("SlingPuck_TutorialCoin", 76, 76, [circle(38, 38, 38, RED_DARK), circle(38, 36, 34, RED),
                                           circle(38, 36, 24, "none", stroke(RED_DARK, 3)),
                                           ellipse(26, 22, 10, 5.5, "#FFFFFF", HIGHLIGHT)])
    svg("SlingPuck_CoinRing", 45.6, 45.6, [circle(22.8, 22.8, 20, "none",
                                                  stroke("#FFFFFF", 4) + ' stroke-opacity="0.45"')])
    svg("SlingPuck_MiddleWall", 1000, 20, [rect(0, 0, 1000, 20, "#8C7552"),
                                           rect(0, 0, 1000, 16, "#C9B28A"),
                                           rect(0, 3, 1000, 3, "#FFFFFF", 0, ' fill-opacity="0.3"')] +
        [path(f"M{x} 0 V16", extra=stroke("#A89068", 2, "butt")) for x in range(60, 1000, 120)])
    svg("SlingPuck_RedHalf", 1200, 520, [rect(0, 0, 1200, 520, "#3A2A2A")] +
        [path(f"M0 {y} H1200", extra=stroke("#453232", 3, "butt")) for y in range(40, 520, 80)])
    svg("SlingPuck_BlueHalf", 1200, 520, [rect(0, 0, 1200, 520, "#262B45")] +
        [path(f"M0 {y} H1200", extra=stroke("#2E3452", 3, "butt")) for y in range(40, 520, 80)])
    plain("SlingPuck_CrossLine", 1200, 3, "#55596B")


# --- Table tennis (Ping Pong and Pingpong New) --------------------------------------------

def table_tennis():
    def pad(name, d, side):
        c, dark, light = SIDES[side]
        r = d / 2
        dots = [circle(r + r * 0.62 * math.cos(math.radians(a)), r + r * 0.62 * math.sin(math.radians(a)),
                       r * 0.05, dark, ' fill-opacity="0.5"') for a in range(0, 360, 30)]
        svg(name, d, d, [circle(r, r, r, dark), circle(r, r * 0.96, r * 0.9, c)] + dots +
            [ellipse(r * 0.6, r * 0.5, r * 0.3, r * 0.16, "#FFFFFF", HIGHLIGHT)])

    def grip(name, d, side):
        r = d / 2
        wood, woodDark = ("#B8432B", "#7E2A1A") if side == "Red" else ("#454A8F", "#2C305F")
        svg(name, d, d, [circle(r, r, r, woodDark), circle(r, r * 0.95, r * 0.84, wood),
                         circle(r, r * 0.95, r * 0.5, "none", stroke(woodDark, r * 0.08)),
                         ellipse(r * 0.68, r * 0.55, r * 0.25, r * 0.13, "#FFFFFF", HIGHLIGHT)])

    def ball(name, d):
        r = d / 2
        svg(name, d, d, [circle(r, r, r, "#D9C9A8"), circle(r, r * 0.95, r * 0.88, "#FFF4DC"),
                         ellipse(r * 0.66, r * 0.56, r * 0.3, r * 0.18, "#FFFFFF")])

    for side in ("Red", "Blue"):
        pad(f"PingPong_{side}Pad", 180, side)
        grip(f"PingPong_{side}Grip", 81, side)
        pad(f"PingpongNew_{side}Pad", 130, side)
        grip(f"PingpongNew_{side}PadGrip", 58.5, side)
    ball("PingPong_BallImage", 56)
    ball("PingpongNew_Ball", 45)
    # Drawn white: the scene tints the shadow dark and the bounce rings by kind.
    svg("PingPong_Shadow", 56, 56, [circle(28, 28, 28, "#FFFFFF")])
    for i, d in ((1, 145.6), (2, 100.8)):
        r = d / 2
        svg(f"PingPong_BounceEffect{i}", d, d, [circle(r, r, r, "#FFFFFF", ' fill-opacity="0.35"'),
                                               circle(r, r, r * 0.9, "none",
                                                      stroke("#FFFFFF", r * 0.12))])
    svg("PingpongNew_MarkRing", 90, 90, [circle(45, 45, 45, "#FFFFFF", ' fill-opacity="0.25"'),
                                         circle(45, 45, 40, "none",
                                                stroke("#FFFFFF", 7) + ' stroke-opacity="0.6"')])
    svg("PingpongNew_MarkDot", 35, 35, [circle(17.5, 17.5, 17.5, AMBER_DARK),
                                        circle(17.5, 16.5, 15, AMBER)])
    # The table's pieces, shared by both games: white and greys, each piece tinted its
    # colour by the scene and squeezed over it.
    w, h, line = 600, 1100, 8
    svg("TableTennis_Table", w, h, [rect(0, 0, w, h, "#B4B4B4"), rect(0, 0, w, h - 10, "#FFFFFF"),
                                    rect(0, h / 2, w, h / 2 - 10, "#F0F0F0")])
    for name, pw, ph in (("EdgeLeft", line, h), ("EdgeRight", line, h), ("CentreLine", 4.8, h),
                         ("EndRed", w, line), ("EndBlue", w, line)):
        svg(f"TableTennis_{name}", pw, ph, [rect(0, 0, pw, ph, "#FFFFFF")])
    nw = w + 6 * line
    svg("TableTennis_NetShadow", nw, 20.8, [rect(0, 0, nw, 20.8, "#FFFFFF", 6)])
    mesh = " ".join(f"M{x} 3.5 V12.8" for x in range(10, int(nw) - 6, 8))
    svg("TableTennis_Net", nw, 12.8, [
        rect(0, 0, nw, 12.8, "#8C8C8C"), rect(0, 0, nw, 3.5, "#FFFFFF"),
        path(mesh, extra=stroke("#FFFFFF", 1.4, "butt")),
        rect(0, 0, 10, 12.8, "#3C3C3C", 2), rect(nw - 10, 0, 10, 12.8, "#3C3C3C", 2)])


# --- Block Breaker ------------------------------------------------------------------------

def blockbreaker():
    shades = {"Red": ["#F0684B", "#D4533A", "#B3402B", "#8A2E1E"],
              "Blue": ["#8C91D6", "#6A70BD", "#4F559E", "#363B78"]}
    for side, cols in shades.items():
        for h, c in enumerate(cols):
            # A brick: a rim below, a shine and a bevel, kept clear in the middle for the
            # number the scene writes on it. Every extra hit still needed adds a rivet in a
            # corner; the last hit shows a crack.
            body = [rect(0, 0, 64, 50, "#000000", 8, ' fill-opacity="0.45"'),
                    rect(0, 0, 64, 45, c, 8),
                    rect(3, 3, 58, 39, "none", 6, stroke("#000000", 1.5) + ' stroke-opacity="0.2"'),
                    rect(8, 5, 48, 4, "#FFFFFF", 2, HIGHLIGHT)]
            if h == 0:
                body.append(path("M47 3 L43 10 L50 14 L47 20 M9 42 L13 35 L8 31",
                                 extra=stroke("#2A1010" if side == "Red" else "#14163A", 1.8)))
            for x, y in ((7, 37), (57, 37), (7, 13))[:h]:
                body.append(circle(x, y, 2.4, "#FFFFFF", ' fill-opacity="0.55"'))
            svg(f"BlockBreaker_{side}Brick{h + 1}", 64, 50, body)
        c, dark, _ = SIDES[side]
        pill(f"BlockBreaker_{side}Player", 130, 22, c, dark)
    for name, face, rim in (("Ball", "#FFFFFF", "#A9AEBD"), ("RedBall", "#FFB3A3", RED_DARK),
                            ("BlueBall", "#BFC3F5", BLUE_DARK)):
        svg(f"BlockBreaker_{name}", 26, 26, [circle(13, 13, 13, rim), circle(13, 12.4, 11.4, face),
                                             ellipse(9, 8, 4, 2.4, "#FFFFFF", ' fill-opacity="0.8"')])
    svg("BlockBreaker_RedHalf", 1200, 500, [rect(0, 0, 1200, 500, "#2A2130")] +
        [path(f"M{x} 0 V500", extra=stroke("#312738", 2, "butt")) for x in range(50, 1200, 100)])
    svg("BlockBreaker_BlueHalf", 1200, 500, [rect(0, 0, 1200, 500, "#20243A")] +
        [path(f"M{x} 0 V500", extra=stroke("#272C45", 2, "butt")) for x in range(50, 1200, 100)])
    svg("BlockBreaker_Dash", 24, 5, [rect(0, 0, 24, 5, "#5A6078", 2.5)])


def main():
    for build in (football, volleyball, pinball, carrom, slingpuck, table_tennis, blockbreaker):
        build()
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in sorted(FILES.items()):
        f = ART / f"{name}.svg"
        if check:
            if not f.exists() or f.read_text() != text:
                stale.append(f.name)
        else:
            f.write_text(text)
    if stale:
        print("out of date:", " ".join(stale))
        return 1
    if not check:
        print(f"wrote {len(FILES)} drawings to {ART}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
