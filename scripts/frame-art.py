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

    # The result band behind RED WIN / BLUE WIN / YOU WIN, for the result colour's tint:
    # bright edges and a few light streaks across it.
    band = [rect(0, 0, 1080, 320, "#D5D8E0"), rect(0, 14, 1080, 292, WHITE),
            rect(0, 24, 1080, 6, "#E4E6EC"), rect(0, 290, 1080, 6, "#E4E6EC")]
    for x in range(-200, 1200, 260):
        band.append(polygon([(x, 306), (x + 60, 306), (x + 200, 14), (x + 140, 14)], "#EEF0F4"))
    svg("ResultBand", 1080, 320, band)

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

    # The tournament's winner: a trophy on the winning side's colour; a draw splits the
    # disc between the two sides.
    def trophy(cup, rim):
        return [
            path("M112 120 C60 120 60 190 128 200", stroke=rim, width=16),
            path("M248 120 C300 120 300 190 232 200", stroke=rim, width=16),
            path("M110 96 L250 96 L240 170 C232 222 200 240 180 240 C160 240 128 222 120 170 Z",
                 fill=rim),
            path("M116 90 L244 90 L234 164 C226 214 198 232 180 232 C162 232 134 214 126 164 Z",
                 fill=cup),
            rect(166, 236, 28, 40, rim),
            rect(128, 272, 104, 26, rim, 8),
            rect(112, 292, 136, 22, cup, 8),
            path("M146 110 L140 170", stroke=WHITE, width=10, extra=' stroke-opacity="0.55"'),
        ]
    for label, top, rim in (("Red", RED, RED_D), ("Blue", BLUE, BLUE_D)):
        svg("Big" + label, 360, 360, [
            circle(180, 186, 174, rim),
            circle(180, 180, 174, top),
            circle(180, 180, 150, WHITE, ' fill-opacity="0.12"'),
        ] + trophy(AMBER, AMBER_D) + [
            polygon(star_points(70, 80, 22, 9), WHITE, ' fill-opacity="0.8"'),
            polygon(star_points(292, 110, 16, 7), WHITE, ' fill-opacity="0.8"'),
        ])
    svg("BigDraw", 360, 360, [
        circle(180, 186, 174, GREY_D),
        path("M180 6 A174 174 0 0 0 180 354 Z", fill=RED),
        path("M180 6 A174 174 0 0 1 180 354 Z", fill=BLUE),
        rect(110, 140, 140, 26, WHITE, 13),
        rect(110, 194, 140, 26, WHITE, 13),
    ])
    # The settings switch: the knob at the right and green when on, at the left and grey
    # when off.
    for label, on in (("SwitchOn", True), ("SwitchOff", False)):
        top, rim = (GREEN, GREEN_D) if on else (GREY, GREY_D)
        x = 135 if on else 45
        svg(label, 180, 90, [
            rect(0, 0, 180, 90, rim, 45),
            rect(4, 4, 172, 80, top, 40),
            circle(x, 47, 36, "#000000", ' fill-opacity="0.2"'),
            circle(x, 44, 36, WHITE),
            ellipse(x - 10, 30, 12, 7, "#F2F3F6"),
        ])
    # The rating's stars, lit and unlit.
    svg("StarOn", 140, 140, [
        polygon(star_points(70, 78, 64, 28), AMBER_D),
        polygon(star_points(70, 72, 64, 28), AMBER),
        ellipse(52, 46, 12, 7, WHITE, ' fill-opacity="0.5" transform="rotate(-30 52 46)"'),
    ])
    svg("StarOff", 140, 140, [
        polygon(star_points(70, 72, 64, 28), INK, ' fill-opacity="0.5"'),
        polygon(star_points(70, 72, 60, 26), "none",
                ' stroke="#8A8E9B" stroke-width="6" stroke-linejoin="round"'),
    ])
    # The search field: a white field with a magnifying glass at its end.
    svg("SearchField", 1000, 110, [
        rect(0, 0, 1000, 110, "#C8CCD6", 55),
        rect(0, 0, 1000, 104, WHITE, 52),
        circle(918, 48, 20, "none", ' stroke="%s" stroke-width="8"' % GREY),
        path("M933 63 L954 84", stroke=GREY, width=10),
    ])
    # One dot of the tournament's progress, white for the side colour's tint.
    svg("ProgressDot", 64, 64, [
        circle(32, 34, 30, "#B8BCC8"),
        circle(32, 32, 30, WHITE),
        ellipse(24, 20, 9, 5, WHITE),
        circle(32, 32, 22, "#EEF0F4"),
    ])
    # The settings sliders' groove (tinted grey) and their round handle.
    svg("SliderTrack", 620, 28, [
        rect(0, 0, 620, 28, "#9EA3B3", 14),
        rect(0, 4, 620, 24, WHITE, 12),
    ])
    svg("SliderHandle", 70, 70, [
        circle(35, 38, 31, "#000000", ' fill-opacity="0.25"'),
        circle(35, 35, 31, "#D7DAE2"),
        circle(35, 33, 29, WHITE),
        circle(35, 35, 10, AMBER),
    ])


# ---- the Gromax challenge series ----------------------------------------------------------

SKIN, SKIN_D = "#F2C9A0", "#D9A57A"
FIRE = ("#FFF3B0", "#FFB627", "#FF6B35", "#E63946")


def you_tag(name):
    # The player's marker: an amber tag with YOU in ink strokes, a point down to the player.
    body = [
        polygon([(40, 34), (56, 34), (48, 44)], AMBER_D),
        rect(0, 0, 96, 38, AMBER_D, 12),
        rect(0, 0, 96, 34, AMBER, 12),
        rect(8, 4, 80, 5, WHITE, 2.5, ' fill-opacity="0.4"'),
    ]
    ink = ' stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" fill="none"' % INK
    body += [
        '<path d="M20 9 L28 18 L36 9 M28 18 L28 26"%s/>' % ink,
        '<ellipse cx="48" cy="17.5" rx="7" ry="8.5"%s/>' % ink,
        '<path d="M62 9 L62 21 Q62 26.5 69 26.5 Q76 26.5 76 21 L76 9"%s/>' % ink,
    ]
    svg(name, 96, 44, body)


def blast(name, size, frame):
    """Explosion frames: a white-hot flash, a fiery burst, a wide ring of fire, smoke."""
    c = size / 2
    u = size / 100.0
    if frame == 0:
        body = [
            polygon(star_points(c, c, 48 * u, 26 * u, 8), FIRE[1]),
            circle(c, c, 30 * u, FIRE[0]),
            circle(c, c, 16 * u, WHITE),
        ]
    elif frame == 1:
        body = [
            polygon(star_points(c, c, 49 * u, 30 * u, 10), FIRE[2]),
            polygon(star_points(c, c, 40 * u, 24 * u, 10), FIRE[1]),
            circle(c, c, 20 * u, FIRE[0]),
        ]
    elif frame == 2:
        body = [
            polygon(star_points(c, c, 49 * u, 36 * u, 12), FIRE[3]),
            polygon(star_points(c, c, 42 * u, 30 * u, 12), FIRE[2]),
            circle(c, c, 28 * u, FIRE[1]),
            circle(c, c, 14 * u, FIRE[0], ' fill-opacity="0.8"'),
        ]
    else:
        body = [
            circle(c - 18 * u, c + 6 * u, 26 * u, "#6B6F7D", ' fill-opacity="0.7"'),
            circle(c + 18 * u, c + 8 * u, 24 * u, "#6B6F7D", ' fill-opacity="0.7"'),
            circle(c, c - 14 * u, 28 * u, "#8A8E9B", ' fill-opacity="0.7"'),
            circle(c, c + 4 * u, 18 * u, FIRE[3], ' fill-opacity="0.6"'),
            circle(c - 10 * u, c - 22 * u, 8 * u, "#B8BCC8", ' fill-opacity="0.6"'),
        ]
    svg(name, size, size, body)


def bomb(name, size):
    # A round black bomb, its fuse burning at the top right.
    svg(name, size, size, ['<g transform="scale(%s)">' % num(size / 100.0),
        rect(56, 14, 18, 16, GREY_D, 3, ' transform="rotate(35 65 22)"'),
        path("M70 16 Q80 4 88 10", stroke="#C9A66B", width=4),
        polygon(star_points(88, 10, 10, 4, 6), FIRE[1]),
        circle(88, 10, 3.5, FIRE[0]),
        circle(46, 58, 38, "#0E1018"),
        circle(46, 56, 36, "#2A2D3A"),
        ellipse(32, 42, 10, 7, WHITE, ' fill-opacity="0.35" transform="rotate(-35 32 42)"'),
        "</g>"])


def joystick(prefix_base, base, prefix_knob, knob, dark):
    b = base / 2
    ring = INK if dark else WHITE
    svg(prefix_base, base, base, [
        circle(b, b, b - 2, ring, ' fill-opacity="0.22"'),
        circle(b, b, b - 5, "none", ' stroke="%s" stroke-opacity="0.55" stroke-width="5"' % ring),
        circle(b, b, b * 0.55, ring, ' fill-opacity="0.12"'),
    ])
    k = knob / 2
    svg(prefix_knob, knob, knob, [
        circle(k, k + 3, k - 3, INK, ' fill-opacity="0.35"'),
        circle(k, k, k - 3, WHITE, ' fill-opacity="0.9"'),
        circle(k, k, k * 0.55, "#E4E6EC"),
        ellipse(k * 0.7, k * 0.6, k * 0.3, k * 0.18, WHITE),
    ])


def runner_art():
    # Two running frames each: a dark outline, the shirt in white and greys for the
    # runner's colour, a face, swinging arms and striding legs.
    for f in (0, 1):
        lean = -2 if f == 0 else 2
        svg("GromaxRunner_Body%d" % f, 70, 74, [
            rect(4, 6, 62, 66, INK, 22, ' transform="rotate(%d 35 38)"' % lean),
        ])
        svg("GromaxRunner_Shirt%d" % f, 58, 60, [
            rect(2, 2, 54, 56, "#C9CDD8", 18),
            rect(2, 2, 54, 52, WHITE, 18),
            path("M20 4 Q29 14 38 4", stroke="#C9CDD8", width=4),
            rect(8 if f == 0 else 14, 12, 6, 34, WHITE, 3, ' fill-opacity="0.9"'),
            path("M22 30 L36 30 M24 38 L34 38", stroke="#D7DAE2", width=4),
        ])
        svg("GromaxRunner_Head%d" % f, 46, 46, [
            circle(23, 24, 21, SKIN_D),
            circle(23, 23, 20, SKIN),
            path("M4 20 Q6 2 23 2 Q40 2 42 20 Q32 10 23 12 Q12 10 4 20 Z", fill="#5B3A29"),
            circle(16, 24, 3, INK), circle(30, 24, 3, INK),
            path("M17 32 Q23 37 29 32" if f == 0 else "M18 33 Q23 35 28 33", stroke=INK, width=2.5),
            ellipse(11, 29, 3, 2, RED, ' fill-opacity="0.4"'),
            ellipse(35, 29, 3, 2, RED, ' fill-opacity="0.4"'),
        ])
    svg("GromaxRunner_Arms0", 84, 20, [
        rect(0, 4, 84, 12, SKIN_D, 6),
        rect(0, 3, 84, 11, SKIN, 5.5),
        circle(7, 10, 7, SKIN_D), circle(77, 10, 7, SKIN_D),
    ])
    svg("GromaxRunner_Arms1", 64, 20, [
        rect(0, 4, 64, 12, SKIN_D, 6),
        rect(0, 3, 64, 11, SKIN, 5.5),
        circle(7, 6, 7, SKIN_D), circle(57, 14, 7, SKIN_D),
    ])
    svg("GromaxRunner_Legs0", 52, 30, [
        path("M22 2 L8 24", stroke="#3A3F55", width=11),
        path("M30 2 L44 24", stroke="#3A3F55", width=11),
        ellipse(7, 25, 7, 4.5, INK), ellipse(45, 25, 7, 4.5, INK),
    ])
    svg("GromaxRunner_Legs1", 52, 30, [
        path("M18 2 L18 24", stroke="#3A3F55", width=11),
        path("M34 2 L34 20", stroke="#3A3F55", width=11),
        ellipse(18, 25, 7, 4.5, INK), ellipse(34, 21, 7, 4.5, INK),
    ])
    # Out: lying flat, eyes crossed; greys, so the runner's colour tints it.
    svg("GromaxRunner_Out", 96, 54, [
        ellipse(48, 46, 44, 7, "#000000", ' fill-opacity="0.18"'),
        rect(6, 24, 26, 10, "#8A8E9B", 5),
        rect(24, 14, 44, 28, "#9EA3B3", 12),
        rect(26, 14, 40, 24, WHITE, 11),
        rect(60, 12, 12, 8, "#B8BCC8", 4), rect(60, 36, 12, 8, "#B8BCC8", 4),
        circle(80, 28, 14, "#D7DAE2"),
        path("M74 22 L79 27 M79 22 L74 27 M82 29 L87 34 M87 29 L82 34", stroke=INK, width=2.5),
    ])
    you_tag("GromaxRunner_Tag")


def figure_art(prefix, colour, dark):
    """A round figure seen from above, its face towards the top: a rim, the body, eyes,
    two hands (one forward in each walking frame) and two feet; the fourth frame is the
    figure knocked out, in greys."""
    for f in range(4):
        out = f == 3
        n = str(f)
        svg(prefix + "Border" + n, 86, 86, [
            circle(43, 43, 42, "#555555" if out else INK),
        ])
        body = [circle(36, 36, 35, "#7D7D7D" if out else dark),
                circle(36, 34, 33, "#9A9A9A" if out else colour),
                ellipse(24, 20, 11, 7, WHITE, ' fill-opacity="0.35" transform="rotate(-30 24 20)"')]
        if out:
            body.append(path("M24 40 L48 40", stroke="#5A5A5A", width=4))
        svg(prefix + "Body" + n, 72, 72, body)
        if out:
            eyes = [path("M6 3 L14 11 M14 3 L6 11 M30 3 L38 11 M38 3 L30 11", stroke="#5A5A5A", width=3)]
        else:
            eyes = [circle(10, 7, 6.5, WHITE), circle(34, 7, 6.5, WHITE),
                    circle(10, 5, 3.5, INK), circle(34, 5, 3.5, INK)]
        svg(prefix + "Eyes" + n, 44, 14, eyes)
        hand = "#777777" if out else SKIN
        rim = "#5A5A5A" if out else SKIN_D
        left = 10 if f == 1 else 8
        right = 10 if f == 2 else 8
        svg(prefix + "Hands" + n, 96, 22, [
            circle(11, 11 if f != 1 else 10, left, rim), circle(11, 10, left - 1.5, hand),
            circle(85, 11 if f != 2 else 10, right, rim), circle(85, 10, right - 1.5, hand),
        ])
        shoe = "#777777" if out else "#3A3F55"
        if f == 1:
            feet = [ellipse(14, 6, 9, 5.5, shoe), ellipse(36, 12, 9, 5.5, shoe)]
        elif f == 2:
            feet = [ellipse(14, 12, 9, 5.5, shoe), ellipse(36, 6, 9, 5.5, shoe)]
        else:
            feet = [ellipse(14, 9, 9, 6, shoe), ellipse(36, 9, 9, 6, shoe)]
        svg(prefix + "Feet" + n, 50, 18, feet)


def series_art():
    # The series' top band and end popup: the skip button's video mark, the win star and
    # the lose cross.
    svg("SkipVideoMark", 64, 64, [
        circle(32, 34, 30, AMBER_D),
        circle(32, 32, 30, AMBER),
        polygon([(25, 18), (48, 32), (25, 46)], INK),
        ellipse(22, 16, 8, 4, WHITE, ' fill-opacity="0.4"'),
    ])
    svg("WinStar", 220, 220, [
        polygon(star_points(110, 122, 104, 46), AMBER_D),
        polygon(star_points(110, 114, 104, 46), AMBER),
        polygon(star_points(110, 114, 60, 27), "#FFE08A"),
        ellipse(80, 72, 18, 10, WHITE, ' fill-opacity="0.55" transform="rotate(-35 80 72)"'),
    ])
    svg("LoseCross", 220, 220, [
        circle(110, 116, 104, RED_D),
        circle(110, 110, 104, RED),
        path("M70 70 L150 150 M150 70 L70 150", stroke=RED_D, width=30,
             extra=' transform="translate(0 6)"'),
        path("M70 70 L150 150 M150 70 L70 150", stroke=WHITE, width=30),
        ellipse(70, 52, 26, 12, WHITE, ' fill-opacity="0.3" transform="rotate(-30 70 52)"'),
    ])


def gromax_art():
    series_art()
    runner_art()
    # Level 1: the lights and the track.
    lamps = (("Off", "#4A4F66", None), ("Green", "#3DDC84", "#2A9C5D"),
             ("Yellow", "#FFD23F", "#C9A22C"), ("Red", "#FF3B30", "#B82A22"))
    for label, lamp, rim in lamps:
        body = [
            rect(22, 84, 12, 12, "#2A2E40"),
            rect(2, 2, 52, 84, "#23273A", 14),
            rect(4, 2, 48, 80, "#3A3F55", 12),
            rect(10, 8, 36, 8, WHITE, 4, ' fill-opacity="0.12"'),
        ]
        if rim:
            body += [circle(28, 46, 22, rim), circle(28, 45, 20, lamp),
                     circle(28, 45, 26, lamp, ' fill-opacity="0.25"'),
                     ellipse(21, 37, 7, 5, WHITE, ' fill-opacity="0.6"')]
        else:
            body += [circle(28, 46, 20, "#2A2E40"), circle(28, 45, 18, lamp)]
        svg("GromaxLight_" + label, 56, 96, body)
    svg("GromaxTrack_Mark", 1080, 6, [
        rect(i * 90 + 15, 0, 60, 6, "#CDBB93", 3) for i in range(12)
    ])
    svg("GromaxTrack_Start", 1080, 14, [
        rect(0, 0, 1080, 14, "#FFFFFF"),
        rect(0, 10, 1080, 4, "#D9CBA8"),
    ])
    checks = [rect(0, 0, 1080, 70, INK)]
    for col in range(36):
        for row in range(2):
            if (col + row) % 2 == 0:
                checks.append(rect(col * 30, 5 + row * 30, 30, 30, WHITE))
    checks.append(rect(0, 0, 1080, 5, AMBER))
    checks.append(rect(0, 65, 1080, 5, AMBER))
    svg("GromaxTrack_Finish", 1080, 70, checks)

    # Level 2: the warning row, the fireballs and the rolling rocks.
    stripes = [rect(0, 0, 1080, 150, "#FF3B30", 0, ' fill-opacity="0.22"')]
    for i in range(0, 1200, 90):
        stripes.append(polygon([(i, 150), (i + 40, 150), (i + 100, 0), (i + 60, 0)], "#FF3B30",
                               ' fill-opacity="0.16"'))
    stripes += [rect(0, 0, 1080, 6, "#FF3B30", 0, ' fill-opacity="0.7"'),
                rect(0, 144, 1080, 6, "#FF3B30", 0, ' fill-opacity="0.7"')]
    svg("GromaxWarning_Band", 1080, 150, stripes)
    svg("GromaxWarning_Arrow", 120, 90, [
        path("M18 14 L52 45 L18 76", stroke="#B82A22", width=18, extra=' transform="translate(0 3)"'),
        path("M62 14 L96 45 L62 76", stroke="#B82A22", width=18, extra=' transform="translate(0 3)"'),
        path("M18 14 L52 45 L18 76", stroke="#FF3B30", width=16),
        path("M62 14 L96 45 L62 76", stroke="#FF3B30", width=16),
    ])
    # Flying left: the ball in front, its flames streaming behind to the right.
    for f, (outer, inner) in enumerate((("#FF6B1A", "#FFB703"), ("#FFB703", "#FF6B1A"))):
        # Three flame tongues, tapering; the second frame flickers them the other way.
        if f == 0:
            tail = [(60, 24), (150, 30), (198, 44), (140, 58), (190, 72), (140, 86), (196, 104),
                    (150, 112), (60, 118)]
            core = [(70, 44), (140, 50), (112, 64), (160, 72), (112, 82), (140, 94), (70, 100)]
        else:
            tail = [(60, 24), (140, 22), (188, 34), (146, 52), (198, 68), (146, 86), (186, 110),
                    (140, 118), (60, 118)]
            core = [(70, 44), (130, 40), (150, 54), (118, 70), (156, 88), (128, 100), (70, 100)]
        # Drawn 200 by 180 on screen: squeezed here so the ball shows round.
        svg("GromaxFire_%d" % f, 200, 140, [
            '<g transform="translate(0 70) scale(1 0.7778) translate(0 -70)">',
            polygon(tail, outer),
            polygon(core, inner),
            circle(62, 72, 50, "#E63946"),
            circle(62, 70, 46, outer),
            circle(56, 66, 28, inner),
            circle(50, 60, 12, "#FFF3B0"),
            "</g>",
        ])
    for f in (0, 1):
        turn = 0 if f == 0 else 40
        svg("GromaxRock_%d" % f, 180, 180, [
            '<g transform="rotate(%d 90 88)">' % turn,
            polygon([(30, 70), (60, 22), (120, 18), (160, 60), (158, 120), (118, 160), (56, 156),
                     (24, 118)], "#4A3B55"),
            polygon([(34, 70), (62, 28), (118, 24), (152, 62), (150, 116), (114, 152), (58, 148),
                     (30, 114)], "#6D597A"),
            path("M70 60 L92 84 L84 112 M92 84 L124 92", stroke="#4A3B55", width=6),
            ellipse(70, 44, 16, 8, WHITE, ' fill-opacity="0.25"'),
            "</g>",
        ])
    joystick("GromaxJoystick_Base", 160, "GromaxJoystick_Knob", 70, True)

    # Level 3: the floors over the sea, the bombs, the two teams.
    for f, (top, rim) in enumerate((("#C9A66B", "#8E6D3C"), ("#A97C50", "#6E4E2E"))):
        body = [rect(0, 0, 180, 180, rim, 14), rect(4, 4, 172, 168, top, 12)]
        for y in (58, 114):
            body.append(rect(4, y, 172, 5, rim, 0, ' fill-opacity="0.6"'))
        body += [circle(20, 20, 5, rim), circle(160, 20, 5, rim), circle(20, 156, 5, rim),
                 circle(160, 156, 5, rim), rect(14, 10, 120, 8, WHITE, 4, ' fill-opacity="0.25"')]
        svg("GromaxL3_Block%d" % f, 180, 180, body)
    waves = [rect(0, 0, 1080, 400, "#2F6690")]
    # The sea is stretched tall over the level: flat, thin wave crests keep their look.
    for row in range(10):
        y = 20 + row * 40
        shift = 90 if row % 2 else 0
        d = " ".join("M%d %d q20 -3 40 0 t40 0" % (x + shift, y) for x in range(-180, 1080, 180))
        waves.append(path(d, stroke="#5B95C0", width=2, extra=' stroke-opacity="0.8"'))
    svg("GromaxL3_Sea", 1080, 400, waves)
    bomb("GromaxL3_Bomb", 56)
    for i in range(4):
        blast("GromaxL3_Blast%d" % i, 70 + 30 * i, i)
    figure_art("GromaxL3_Red", RED, RED_D)
    figure_art("GromaxL3_Blue", BLUE, BLUE_D)
    joystick("GromaxL3_JoyBase", 200, "GromaxL3_JoyKnob", 90, False)
    you_tag("GromaxL3_You")

    # Level 4: cars, meteors and bombs on the square.
    cars = (("PlayerCar", RED, RED_D), ("BotCar1", BLUE, BLUE_D), ("BotCar2", "#2EC4B6", "#1F8A80"),
            ("BotCar3", "#9B5DE5", "#6C3FA3"), ("BotCar4", "#3DDC84", "#2A9C5D"))
    for name, top, rim in cars:
        svg("GromaxL4_Car" + name, 72, 120, [
            rect(0, 0, 72, 120, rim, 22),
            rect(2, 2, 68, 112, top, 20),
            rect(12, 44, 48, 44, rim, 10, ' fill-opacity="0.45"'),
            rect(14, 46, 44, 38, top, 9),
            rect(10, 6, 8, 34, WHITE, 4, ' fill-opacity="0.35"'),
            rect(26, 96, 20, 10, rim, 4),
        ])
    svg("GromaxL4_Wheel", 18, 30, [
        rect(0, 0, 18, 30, "#0E1018", 6),
        path("M4 8 L14 8 M4 15 L14 15 M4 22 L14 22", stroke="#3A3F55", width=2.5),
    ])
    svg("GromaxL4_Glass", 54, 26, [
        path("M6 24 L2 6 Q27 -2 52 6 L48 24 Q27 20 6 24 Z", fill="#7FB8D6"),
        path("M8 21 L5 8 Q27 2 49 8 L46 21 Q27 18 8 21 Z", fill="#BFE3F2"),
        path("M12 16 L20 6", stroke=WHITE, width=3),
    ])
    svg("GromaxL4_Lights", 60, 10, [
        rect(0, 0, 18, 10, "#C9B864", 5), rect(1, 1, 16, 7, "#FFF3B0", 4),
        rect(42, 0, 18, 10, "#C9B864", 5), rect(43, 1, 16, 7, "#FFF3B0", 4),
    ])
    svg("GromaxL4_Lane", 16, 90, [rect(0, 0, 16, 90, "#5B5F7D", 8)])
    svg("GromaxL4_Spot", 250, 250, [
        circle(125, 125, 123, "#FF4033", ' fill-opacity="0.28"'),
        circle(125, 125, 118, "none", ' stroke="#FF4033" stroke-opacity="0.8" stroke-width="6"'),
        circle(125, 125, 78, "none", ' stroke="#FF4033" stroke-opacity="0.5" stroke-width="5"'),
        path("M125 20 L125 60 M125 190 L125 230 M20 125 L60 125 M190 125 L230 125",
             stroke="#FF4033", width=6, extra=' stroke-opacity="0.7"'),
    ])
    svg("GromaxL4_Meteor", 90, 90, [
        circle(45, 47, 40, "#4E2F1A"),
        circle(45, 45, 38, "#7B4B2A"),
        circle(32, 36, 9, "#5E3920"), circle(58, 56, 11, "#5E3920"), circle(60, 28, 6, "#5E3920"),
        ellipse(30, 24, 10, 5, WHITE, ' fill-opacity="0.25" transform="rotate(-30 30 24)"'),
    ])
    # Falling in from the upper right: flames trail up and to the right.
    for i, flame in enumerate(("#FF6B35", "#FFB627", "#E63946")):
        size = 100 + 8 * i
        u = size / 100.0
        sway = (0, 6, -6)[i]
        svg("GromaxL4_MeteorFly%d" % i, size, size, ['<g transform="scale(%s)">' % num(u),
            polygon([(13, 45), (44, 30 + sway), (70, 10), (98 + sway, 2 - sway), (80, 40 - sway),
                      (62, 64 + sway), (55, 87)], flame),
            polygon([(24, 52), (50, 40), (82, 16 - sway), (64, 52), (48, 76)], "#FFF3B0",
                    ' fill-opacity="0.85"'),
            circle(36, 64, 30, "#4E2F1A"),
            circle(36, 62, 28, "#7B4B2A"),
            circle(28, 56, 7, "#5E3920"), circle(46, 70, 8, "#5E3920"),
            "</g>"])
    for i in range(4):
        blast("GromaxL4_MeteorBlast%d" % i, 210 + 25 * i, i)
        blast("GromaxL4_BombBlast%d" % i, 210 + 25 * i, i)
    svg("GromaxL4_BombRing", 250, 250, [
        circle(125, 125, 123, "#FF8C1A", ' fill-opacity="0.2"'),
        circle(125, 125, 119, "none", ' stroke="#FF8C1A" stroke-opacity="0.75" stroke-width="6"'),
    ])
    bomb("GromaxL4_Bomb", 96)
    joystick("GromaxL4_JoyBase", 200, "GromaxL4_JoyKnob", 90, False)
    you_tag("GromaxL4_You")

    # Level 5: the stepping stones, their warnings, the saw, the strikes.
    svg("GromaxL5_Block", 210, 210, [
        circle(105, 110, 100, "#5C6678"),
        circle(105, 104, 98, "#8D99AE"),
        circle(105, 104, 76, "#9DA8BB"),
        path("M60 80 L80 96 L76 120 M140 70 L128 92", stroke="#6E788C", width=5),
        ellipse(72, 50, 26, 12, WHITE, ' fill-opacity="0.25" transform="rotate(-25 72 50)"'),
    ])
    warn = [circle(105, 105, 103, "#FF4033", ' fill-opacity="0.45"')]
    for k in range(8):
        warn.append(path("M105 105 L105 8", stroke="#FFD23F", width=10,
                         extra=' stroke-opacity="0.5" transform="rotate(%d 105 105)"' % (k * 45)))
    warn.append(circle(105, 105, 98, "none", ' stroke="#FF4033" stroke-width="8"'))
    svg("GromaxL5_Warning", 210, 210, warn)
    import math
    teeth = []
    for k in range(12):
        a = k * math.pi / 6
        teeth.append((55 + 54 * math.cos(a), 55 + 54 * math.sin(a)))
        teeth.append((55 + 42 * math.cos(a + 0.3), 55 + 42 * math.sin(a + 0.3)))
    svg("GromaxL5_Saw", 110, 110, [
        polygon(teeth, "#8A929E"),
        circle(55, 55, 42, "#C0C6CF"),
        circle(55, 55, 30, "#D8DDE3"),
        circle(55, 55, 10, "#5A5F6E"),
        ellipse(40, 34, 12, 6, WHITE, ' fill-opacity="0.6" transform="rotate(-40 40 34)"'),
    ])
    bolt = "M70 8 L34 66 L58 66 L46 112 L86 48 L62 48 Z"
    svg("GromaxL5_Lightning", 120, 120, [
        circle(60, 62, 56, "#C9A22C"),
        circle(60, 60, 55, "#FFD23F"),
        path(bolt, fill="#FFF6CC", extra=' fill-opacity="0.7"'),
    ])
    bomb_mark = [circle(60, 62, 56, "#B84A22"), circle(60, 60, 55, "#FF6B35"),
                 circle(60, 64, 30, "#FFB08A", ' fill-opacity="0.6"'),
                 rect(56, 20, 10, 14, "#FFB08A", 2, ' fill-opacity="0.6"')]
    svg("GromaxL5_Bomb", 120, 120, bomb_mark)
    for i in range(4):
        size = 160 + 40 * i
        u = size / 120.0
        if i % 2 == 0:
            body = [circle(size / 2, size / 2, size / 2 - 2, WHITE, ' fill-opacity="%s"' % ("0.9" if i == 0 else "0.45")),
                    '<g transform="scale(%s)">' % num(u), path(bolt, fill="#FFE066"), "</g>"]
        else:
            body = [circle(size / 2, size / 2, size / 2 - 2, "#FFE066", ' fill-opacity="0.5"'),
                    '<g transform="scale(%s)">' % num(u), path(bolt, fill=WHITE),
                    path(bolt, stroke="#FFD23F", width=3), "</g>"]
        svg("GromaxL5_LightningStrike%d" % i, size, size, body)
        blast("GromaxL5_BombStrike%d" % i, size, i)
    svg("GromaxL5_HPBack", 84, 16, [rect(0, 0, 84, 16, INK, 5), rect(2, 2, 80, 12, "#3A3F55", 4)])
    svg("GromaxL5_HPFill", 80, 12, [rect(0, 0, 80, 12, "#2A9C5D", 4), rect(0, 0, 80, 9, "#3DDC84", 4),
                                    rect(4, 2, 72, 3, WHITE, 1.5, ' fill-opacity="0.4"')])
    figure_art("GromaxL5_Player", RED, RED_D)
    figure_art("GromaxL5_Bot1", BLUE, BLUE_D)
    figure_art("GromaxL5_Bot2", "#2EC4B6", "#1F8A80")
    joystick("GromaxL5_JoyBase", 200, "GromaxL5_JoyKnob", 90, False)
    you_tag("GromaxL5_You")


def main():
    shell_art()
    home_art()
    gromax_art()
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
