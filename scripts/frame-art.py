#!/usr/bin/env python3
"""Writes the SVG art of the app's own panels and screens and of the Gromax challenge
series into assets/art/: the game shell's pictures (score back, loading mark, countdown
numbers, tutorial bubble and mascot, popup card, bot faces and level buttons), the home
screen's marks, and the series' runners, figures, cars, meteors, bombs and blasts.

Deterministic and standard library only. `--check` compares instead of writing and fails
when a file is missing or differs.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "art")

RED, RED_D = "#F0684B", "#B84834"
BLUE, BLUE_D = "#6A70BD", "#474C8C"
GREEN, GREEN_D = "#4CAF6E", "#357A4D"
AMBER, AMBER_D = "#F5C542", "#C49A2C"
GREY, GREY_D = "#5A5F6E", "#3E424D"
PURPLE = "#C86BD6"
INK = "#1E2233"
CARD = "#2B3047"
WHITE = "#FFFFFF"

FILES = {}


def num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(name, w, h, body):
    FILES[name] = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
        % (num(w), num(h), num(w), num(h))
        + "".join("  " + line + "\n" for line in body)
        + "</svg>\n"
    )


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = ' rx="%s"' % num(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>' % (
        num(x), num(y), num(w), num(h), r, fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (num(cx), num(cy), num(r), fill, extra)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
        num(cx), num(cy), num(rx), num(ry), fill, extra)


def path(d, fill="none", stroke=None, width=None, extra=""):
    s = ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (
        stroke, num(width)) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (
        " ".join("%s,%s" % (num(x), num(y)) for x, y in points), fill, extra)


def pill(w, h, top, rim, shine=0.35, inset=0):
    """A rounded plate: a darker rim below, the face, one light streak."""
    r = h / 2 if h < w else w / 2
    rim_h = max(2, h * 0.12)
    return [
        rect(inset, inset, w - 2 * inset, h - 2 * inset, rim, r - inset),
        rect(inset, inset, w - 2 * inset, h - 2 * inset - rim_h, top, r - inset),
        rect(w * 0.1, h * 0.14, w * 0.8, h * 0.16, WHITE, h * 0.08,
             ' fill-opacity="%s"' % num(shine)),
    ]


def star_points(cx, cy, outer, inner, n=5):
    import math
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- the game shell ---------------------------------------------------------------------

def shell_art():
    # Drawn in white and greys: the score line tints it with the ink.
    svg("ScoreBack", 84, 300, [
        rect(0, 0, 84, 300, "#B8BCC8", 42),
        rect(4, 0, 76, 294, WHITE, 38),
        rect(14, 30, 10, 240, "#DADDE5", 5),
    ])

    # A ring of dots fading round, on the dark cover.
    import math
    dots = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        dots.append(circle(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), 16 - i, AMBER,
                           ' fill-opacity="%s"' % num(1 - i * 0.11)))
    svg("LoadingIcon", 160, 160, dots)

    # The count, 3 2 1, as thick strokes on the go-colours' discs.
    digits = {
        "3": "M112 108 C124 70 204 70 206 116 C208 146 182 160 160 162 C192 162 216 182 212 214 "
             "C206 258 128 262 110 224",
        "2": "M112 120 C116 78 204 72 206 120 C208 152 172 178 112 244 L212 244",
        "1": "M122 114 L170 80 L170 246",
    }
    for label, top, rim in (("3", RED, RED_D), ("2", AMBER, AMBER_D), ("1", GREEN, GREEN_D)):
        d = digits[label]
        svg("Countdown" + label, 320, 320, [
            circle(160, 164, 154, rim),
            circle(160, 156, 150, top),
            ellipse(112, 84, 52, 26, WHITE, ' fill-opacity="0.3"'),
            path(d, stroke=INK, width=40, extra=' stroke-opacity="0.35" transform="translate(0 8)"'),
            path(d, stroke=WHITE, width=40),
        ])

    # A speech bubble (the panel tints it), its tail up towards the mascot at the left.
    svg("TutorialIntro", 960, 260, [
        polygon([(96, 40), (120, 0), (170, 40)], "#D5D8E0"),
        rect(0, 32, 960, 228, "#D5D8E0", 36),
        polygon([(100, 44), (122, 8), (164, 44)], WHITE),
        rect(0, 32, 960, 220, WHITE, 34),
        rect(40, 52, 880, 12, "#EEF0F4", 6),
    ])

    # The mascot: a round sunny face; blinking and talking in the second picture.
    def mascot(open_mouth):
        body = [
            circle(90, 96, 80, AMBER_D),
            circle(90, 90, 80, AMBER),
            path("M90 14 C96 0 112 0 116 6", stroke=GREEN_D, width=8),
            ellipse(118, 10, 16, 9, GREEN, ' transform="rotate(-20 118 10)"'),
            ellipse(60, 46, 22, 12, WHITE, ' fill-opacity="0.35"'),
            ellipse(48, 112, 14, 9, "#F0684B", ' fill-opacity="0.45"'),
            ellipse(132, 112, 14, 9, "#F0684B", ' fill-opacity="0.45"'),
        ]
        if open_mouth:
            body += [
                path("M50 84 Q62 72 74 84", stroke=INK, width=7),
                path("M106 84 Q118 72 130 84", stroke=INK, width=7),
                path("M66 112 Q90 150 114 112 Z", fill=INK),
                ellipse(90, 126, 12, 7, "#F0684B"),
            ]
        else:
            body += [
                circle(62, 82, 11, INK), circle(118, 82, 11, INK),
                circle(66, 78, 4, WHITE), circle(122, 78, 4, WHITE),
                path("M62 116 Q90 140 118 116", stroke=INK, width=7),
            ]
        return body
    svg("Mascot0", 180, 180, mascot(False))
    svg("Mascot1", 180, 180, mascot(True))

    # The popups' card, in white and greys for the card colour's tint; one size for all
    # the cards, stretched a little to each.
    svg("Card", 940, 800, [
        rect(0, 0, 940, 800, "#9EA3B3", 30),
        rect(0, 0, 940, 790, WHITE, 30),
        rect(8, 8, 924, 774, "#E6E8EE", 24),
    ])

    # The bot's three faces: a cheerful green robot, a steady amber one, a cross red one.
    def bot(top, rim, mood):
        body = [
            path("M150 52 L150 22", stroke=GREY_D, width=10),
            circle(150, 20, 16, AMBER if mood != "hard" else RED_D),
            rect(30, 62, 240, 216, rim, 60),
            rect(30, 56, 240, 210, top, 58),
            rect(10, 130, 24, 70, GREY_D, 10),
            rect(266, 130, 24, 70, GREY_D, 10),
            rect(58, 96, 184, 132, INK, 40),
            rect(70, 104, 60, 12, WHITE, 6, ' fill-opacity="0.25"'),
        ]
        if mood == "easy":
            body += [
                path("M88 154 Q108 132 128 154", stroke=top, width=12),
                path("M172 154 Q192 132 212 154", stroke=top, width=12),
                path("M110 186 Q150 214 190 186", stroke=top, width=12),
            ]
        elif mood == "normal":
            body += [
                circle(110, 150, 16, top), circle(190, 150, 16, top),
                path("M114 194 L186 194", stroke=top, width=12),
            ]
        else:
            body += [
                path("M86 126 L132 144", stroke=top, width=12),
                path("M214 126 L168 144", stroke=top, width=12),
                circle(112, 162, 13, top), circle(188, 162, 13, top),
                path("M108 206 Q150 184 192 206", stroke=top, width=12),
            ]
        return body
    for label, top, rim, mood in (("EASY", GREEN, GREEN_D, "easy"),
                                  ("NORMAL", AMBER, AMBER_D, "normal"),
                                  ("HARD", RED, RED_D, "hard")):
        svg("BotFace" + label, 300, 300, bot(top, rim, mood))
        svg("PlayButton" + label, 560, 160, pill(560, 160, top, rim))
        # The chosen level's button: its colour inside a white ring.
        svg("LevelIcon" + label, 280, 130, [
            rect(0, 0, 280, 130, WHITE, 65),
            rect(8, 8, 264, 114, rim, 57),
            rect(8, 8, 264, 104, top, 52),
            rect(40, 20, 200, 14, WHITE, 7, ' fill-opacity="0.35"'),
        ])
    svg("LevelIconNone", 280, 130, pill(280, 130, GREY, GREY_D, 0.18, 8))


# ---- the app's own screens ----------------------------------------------------------------

def home_art():
    # The maker's mark: an amber medal with a bold V.
    svg("VelkorLogo", 420, 420, [
        circle(210, 218, 200, AMBER_D),
        circle(210, 210, 200, AMBER),
        circle(210, 210, 160, "none", ' stroke="#FFE08A" stroke-width="10"'),
        polygon([(112, 120), (172, 120), (210, 240), (248, 120), (308, 120), (240, 312),
                 (180, 312)], INK, ' transform="translate(0 6)" fill-opacity="0.3"'),
        polygon([(112, 120), (172, 120), (210, 240), (248, 120), (308, 120), (240, 312),
                 (180, 312)], INK),
        ellipse(140, 90, 60, 26, WHITE, ' fill-opacity="0.35" transform="rotate(-25 140 90)"'),
    ])
    # A game's card, for the card colour's tint: a lighter face, a darker foot.
    svg("GameCard", 500, 570, [
        rect(0, 0, 500, 570, "#9EA3B3", 40),
        rect(0, 0, 500, 558, WHITE, 40),
        rect(18, 18, 464, 404, "#D9DCE4", 28),
    ])
    # Ribbons under the words NEW and PREMIUM, tinted by the marks' colours.
    svg("NewMark", 130, 64, [
        rect(0, 0, 130, 64, "#C8CCD6", 18),
        rect(0, 0, 130, 58, WHITE, 18),
        rect(14, 8, 102, 8, WHITE, 4),
    ])
    svg("PremiumMark", 200, 64, [
        rect(0, 0, 200, 64, "#C8CCD6", 18),
        rect(0, 0, 200, 58, WHITE, 18),
        polygon([(12, 18), (20, 30), (28, 18), (36, 30), (44, 18), (40, 44), (16, 44)],
                "#E8D6EE"),
    ])
    svg("FavouriteGuide", 400, 60, [
        rect(0, 0, 400, 60, "#C8CCD6", 30),
        rect(0, 0, 400, 56, WHITE, 28),
        polygon([(330, 56), (350, 56), (340, 60)], WHITE),
    ])
    pts = star_points(55, 57, 48, 21)
    svg("FavouriteOn", 110, 110, [
        polygon(star_points(55, 61, 48, 21), AMBER_D),
        polygon(pts, AMBER),
        ellipse(42, 40, 10, 6, WHITE, ' fill-opacity="0.5" transform="rotate(-30 42 40)"'),
    ])
    svg("FavouriteOff", 110, 110, [
        polygon(pts, INK, ' fill-opacity="0.45"'),
        polygon(pts, "none", ' stroke="#B8BCC8" stroke-width="6" stroke-linejoin="round"'),
    ])


def main():
    shell_art()
    home_art()
    check = "--check" in sys.argv[1:]
    bad = 0
    for name, text in sorted(FILES.items()):
        target = os.path.join(ART, name + ".svg")
        if check:
            try:
                with open(target, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs: " + target)
                bad += 1
        else:
            os.makedirs(ART, exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
    if check and bad:
        return 1
    if not check:
        print("wrote %d drawings" % len(FILES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
