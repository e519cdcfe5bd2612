"""Builders shared by the games' art generators (games/<name>/art/make_art.py).

A generator describes its game's placeholder art library (format: platform/include/pg/art.hpp)
with these builders and writes it as JSON. Run one with Python 3.11 from anywhere:

    python3 games/<name>/art/make_art.py [OUT.json]

Without OUT it rewrites the library beside the script.

The committed libraries differ in small matters of spelling: how far numbers are rounded, the
order of keys, whether a left alignment is written. A Library carries the spelling of its file,
so that running an unchanged generator leaves its library the same byte for byte.
"""
import json
import os
import sys

# Placement fields that hold a number (rounded to a Library's place_digits).
NUMBER_FIELDS = frozenset(("x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha"))
WHITE = "#FFFFFF"


def sound(duration, timbre, gain):
    """A library sound: `duration` ms of a synthesised `timbre`."""
    return {"duration": duration, "timbre": timbre, "gain": gain}


def _paint(shape, fill=None, radius=None, stroke=None, width=None, alpha=None):
    if fill:
        shape["fill"] = fill
    if radius:
        shape["radius"] = radius
    if stroke:
        shape["stroke"] = stroke
        shape["width"] = width or 2
    if alpha is not None:
        shape["alpha"] = alpha
    return shape


def _lines(doc):
    """The library with one line per sound and per symbol, so that it reads and diffs by entry."""
    parts = []
    for field, value in doc.items():
        if field in ("sounds", "symbols"):
            entries = ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in value.items())
            parts.append(" %s: {\n%s\n }" % (json.dumps(field), entries))
        else:
            parts.append(" %s: %s" % (json.dumps(field), json.dumps(value)))
    return "{\n" + ",\n".join(parts) + "\n}"


LAYOUTS = {
    "indent": lambda doc: json.dumps(doc, indent=1),
    "compact": lambda doc: json.dumps(doc, separators=(",", ":")),
    "lines": _lines,
}


class Library:
    """The symbols of one art library, and builders that spell its entries.

    digits: decimals kept in shape coordinates and text boxes (None: as computed).
    place_digits: decimals kept in placement fields and tween keys (None: as computed).
    order: placement fields that come first, in this order; the others follow as given.
    labels_first: a symbol lists its labels before its children.
    tween_first: a tween key has "tween" right after its frame.
    text_size, text_color, text_align: what a text is unless told otherwise.
    align_always: a text states its alignment, ahead of "bold", even when it is left.
    """

    def __init__(self, digits=None, place_digits=None, order=(), labels_first=False, tween_first=False,
                 text_size=None, text_color=WHITE, text_align="left", align_always=False):
        self.symbols = {}
        self.digits = digits
        self.place_digits = place_digits
        self.order = tuple(order)
        self.labels_first = labels_first
        self.tween_first = tween_first
        self.text_size = text_size
        self.text_color = text_color
        self.text_align = text_align
        self.align_always = align_always

    # ------------------------------------------------------------ numbers

    def _coords(self, values):
        if self.digits is None:
            return list(values)
        return [round(v, self.digits) for v in values]

    def _place_number(self, v):
        if self.place_digits is None or isinstance(v, bool) or not isinstance(v, (int, float)):
            return v
        return round(v, self.place_digits)

    # ------------------------------------------------------------ shapes

    def rect(self, x, y, w, h, fill=None, radius=None, stroke=None, width=None, alpha=None):
        return _paint({"rect": self._coords((x, y, w, h))}, fill, radius, stroke, width, alpha)

    def ellipse(self, cx, cy, rx, ry=None, fill=None, stroke=None, width=None, alpha=None):
        """An ellipse of radii rx, ry centred on (cx, cy); a circle without ry."""
        return _paint({"ellipse": self._coords((cx, cy, rx, rx if ry is None else ry))}, fill, None, stroke, width, alpha)

    def poly(self, points, fill=None, stroke=None, width=None, alpha=None):
        """A polygon through the flat list of points x0, y0, x1, y1, ..."""
        return _paint({"poly": self._coords(points)}, fill, None, stroke, width, alpha)

    def bar(self, x1, y1, x2, y2, fill, width):
        """A straight stroke from (x1, y1) to (x2, y2), as a thin quadrilateral."""
        dx, dy = x2 - x1, y2 - y1
        n = max((dx * dx + dy * dy) ** 0.5, 0.001)
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        return self.poly([x1 + ox, y1 + oy, x2 + ox, y2 + oy, x2 - ox, y2 - oy, x1 - ox, y1 - oy], fill)

    # ------------------------------------------------------------ children

    def place(self, child, **fields):
        """Sets placement fields on a child; a field given as None stays unset. `frames` is one frame
        or a span [first, last]."""
        named = [k for k in self.order if k in fields] + [k for k in fields if k not in self.order]
        for k in named:
            v = fields[k]
            if v is None:
                continue
            if k == "frames" and isinstance(v, (list, tuple)):
                v = list(v)
            elif k in NUMBER_FIELDS:
                v = self._place_number(v)
            child[k] = v
        return child

    def shapes(self, *items, **place):
        return self.place({"shapes": list(items)}, **place)

    def inst(self, symbol, name=None, x=None, y=None, **place):
        """An instance of a symbol."""
        return self.place({"symbol": symbol}, name=name, x=x, y=y, **place)

    def text(self, value, box, size=None, color=None, bold=False, align=None, wrap=False, **place):
        """A text field: `box` is x, y, width, height."""
        align = align or self.text_align
        t = {"text": value, "box": self._coords(box), "size": self.text_size if size is None else size,
             "color": color or self.text_color}
        if self.align_always:
            t["align"] = align
        if bold:
            t["bold"] = True
        if align != "left" and not self.align_always:
            t["align"] = align
        if wrap:
            t["wrap"] = True
        return self.place(t, **place)

    def key(self, frame, tween=True, **props):
        """A key of a child's timeline: its props from `frame` on, tweened there from the key before."""
        k = {"frame": frame}
        if tween and self.tween_first:
            k["tween"] = True
        k.update({p: self._place_number(v) for p, v in props.items()})
        if tween and not self.tween_first:
            k["tween"] = True
        return k

    # ------------------------------------------------------------ symbols

    def sym(self, name, frames=1, labels=None, children=()):
        """Registers a clip symbol of `frames` frames; children given as None are left out."""
        s = {"frames": frames}
        if labels and self.labels_first:
            s["labels"] = labels
        s["children"] = [c for c in children if c]
        if labels and not self.labels_first:
            s["labels"] = labels
        self.symbols[name] = s
        return name

    def button_states(self, name, look, colours, hit):
        """Registers a button symbol: `look(colour)` draws the up, over and down states from the three
        colours; `hit` is the children of its hit area."""
        up, over, down = colours
        self.symbols[name] = {"button": {"up": look(up), "over": look(over), "down": look(down), "hit": hit}}
        return name

    def button(self, name, label, w, h, colours, size, radius, label_box):
        """Registers a w x h plate button centred on its origin, with a white label of `size` whose box
        has the top and the height in `label_box`."""
        top, height = label_box

        def look(colour):
            return [self.shapes(self.rect(-w / 2, -h / 2, w, h, colour, radius=radius, stroke=WHITE, width=3)),
                    self.text(label, (-w / 2, top, w, height), size, WHITE, bold=True, align="center")]
        return self.button_states(name, look, colours, [self.shapes(self.rect(-w / 2, -h / 2, w, h, "#000000"))])

    # ------------------------------------------------------------ the file

    def write(self, script, file_name, size, color, sounds, include=(), layout="indent", newline=True):
        """Writes the library of area `size` (width, height) and background `color` to the path on the
        command line, or else to `file_name` beside `script`. `layout` is one of LAYOUTS."""
        out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(script)), file_name)
        doc = {"area": {"width": size[0], "height": size[1], "color": color}}
        if include:
            doc["include"] = list(include)
        doc["sounds"] = sounds
        doc["symbols"] = self.symbols
        with open(out, "w") as f:
            f.write(LAYOUTS[layout](doc) + ("\n" if newline else ""))
        print("wrote", out, len(self.symbols), "symbols")
