"""Small helpers for the scripts that write games' SVG art into assets/art/.

Standard library only. A script builds a dict {sprite name: SVG text} and hands it to
`main`, which writes assets/art/NAME.svg for each, or with --check compares every file
on disk with what the script would write and exits 1 on the first difference.
The drawings keep to what the game's image loader draws: shapes, paths, groups with
transforms, gradients, fills, strokes and opacities (no text, masks, filters or styles).
"""
import os
import sys

# The repository's art folder, found from this file's place (scripts/ is beside assets/).
ART = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "art")

# The palette the games share: the two sides, and the quiet colours.
RED = "#F0684B"
BLUE = "#6A70BD"
GREEN = "#4CAF6E"
AMBER = "#F5C542"
GREY = "#5A5F6E"
INK = "#1E2233"
WHITE = "#FFFFFF"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#" + "".join("%02X" % max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca, cb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ca, cb)])


def shade(c, f):
    """c darkened (f < 1) or lightened towards white (f > 1)."""
    if f <= 1:
        return _hex([x * f for x in _rgb(c)])
    return mix(c, WHITE, f - 1)


def num(v):
    """A coordinate written short: 12, 12.5, not 12.000."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


# The shapes, as SVG elements; `extra` is more attributes, written as they are.
def rect(x, y, w, h, fill, rx=0, extra=""):
    r = ' rx="%s"' % num(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>' % (
        num(x), num(y), num(w), num(h), r, fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (num(cx), num(cy), num(r), fill, extra)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
        num(cx), num(cy), num(rx), num(ry), fill, extra)


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (
        " ".join("%s,%s" % (num(x), num(y)) for x, y in points), fill, extra)


def path(d, fill="none", extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def svg(width, height, body, view=None):
    """A whole drawing: `width` x `height` pixels, its viewBox `view` (w, h) or the same."""
    vw, vh = view if view else (width, height)
    lines = [l for l in body if l]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            % (num(width), num(height), num(vw), num(vh))
            + "".join("  " + l + "\n" for l in lines) + "</svg>\n")


def main(drawings, argv=None):
    """Writes (or with --check, compares) every drawing."""
    argv = sys.argv[1:] if argv is None else argv
    check = "--check" in argv
    if not os.path.isdir(ART):
        sys.exit("no art folder at " + ART)
    bad = 0
    for name in sorted(drawings):
        path = os.path.join(ART, name + ".svg")
        text = drawings[name]
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from the script: " + path)
                bad += 1
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if check and bad:
        sys.exit(1)
    print("%s %d drawings" % ("checked" if check else "wrote", len(drawings)))
