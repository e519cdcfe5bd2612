#!/usr/bin/env python3
"""Writes cupidcam.json, the game's placeholder art library (format: platform/include/pg/art.hpp).

The frame numbers, labels, frame counts and instance names that the game's code relies on are
fixed here; the look and the placement are ours. Run it from anywhere, `python3 make_art.py
[OUT.json]`: without OUT it writes beside itself.

Coordinates: the module's area is 1000 x 650; the level clip, its scene holder and the camera all
work in it unscaled. Scene clips of levels 1, 2 and 4 stand in the holder at scale 1.4 and are
drawn in 700 x 385 units; level 3's scene stands at scale 1 and is drawn in 980 x 539 units. Both
fill the scene area (10, 45) - (990, 584).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

W, H = 1000, 650
SCENE_X, SCENE_Y = 10, 45

INK = "#2B1B3D"
PINK = "#E8558C"
PINK_HI = "#F27AA8"
PINK_LO = "#B83A6A"
CREAM = "#FFF4F8"
GOLD = "#FFD166"

# Every instance states its position, ahead of its name.
art = Library(digits=2, place_digits=2, order=("x", "y", "name"), text_color=INK)
sym, rect, ellipse, poly, shapes, text, key = art.sym, art.rect, art.ellipse, art.poly, art.shapes, art.text, art.key

# ---------------------------------------------------------------- helpers


def inst(symbol, name=None, x=0, y=0, **place):
    return art.inst(symbol, name, x, y, **place)


def button(name, label, w, h, fill=PINK, hi=PINK_HI, lo=PINK_LO, size=None):
    size = size or int(h * 0.42)
    return art.button(name, label, w, h, (fill, hi, lo), size, 12, (-size * 0.68, size * 1.4))


def heart(cx, cy, s, fill):
    """A heart of about 2s across, centred on (cx, cy)."""
    return [ellipse(cx - s * 0.5, cy - s * 0.25, s * 0.55, fill=fill),
            ellipse(cx + s * 0.5, cy - s * 0.25, s * 0.55, fill=fill),
            poly([cx - s * 1.02, cy - s * 0.05, cx + s * 1.02, cy - s * 0.05, cx, cy + s * 1.05], fill)]


# ---------------------------------------------------------------- buttons

button("BtnPlay", "PLAY", 240, 72)
button("BtnSkip", "SKIP >", 130, 46, fill="#6B4C7A", hi="#84629A", lo="#4F3759")
button("BtnContinue", "CONTINUE", 230, 58)
button("BtnReady", "READY", 150, 46)
button("BtnTap", "TAP TO CONTINUE", 280, 54)
button("BtnTryAgain", "TRY AGAIN", 170, 52)
button("BtnLevels", "LEVELS", 170, 52, fill="#6B4C7A", hi="#84629A", lo="#4F3759")
button("BtnNext", "NEXT >", 170, 52, fill="#3C9D5D", hi="#4FB872", lo="#2C7A47")
button("BtnPlayAgain", "PLAY AGAIN", 190, 52)
for name, label in (("BtnFeedback", "FEEDBACK"), ("BtnMoreGames", "MORE GAMES"), ("BtnRateUs", "RATE US")):
    button(name, label, 170, 44, fill="#5A3F6B", hi="#735489", lo="#43304F", size=17)

# The lose panel's Next is a plain clip that takes taps.
sym("NextLevelClip", children=[
    shapes(rect(-85, -26, 170, 52, "#3C9D5D", radius=12, stroke="#FFFFFF", width=3)),
    text("NEXT >", (-85, -15, 170, 30), 22, "#FFFFFF", bold=True, align="center"),
])

# ---------------------------------------------------------------- figures


def person(x, y, body, skin="#F2C29B", hair="#4A2C2A", s=1.0):
    """A standing figure with its feet at (x, y), about 60 units tall at s = 1."""
    return [rect(x - 9 * s, y - 38 * s, 18 * s, 38 * s, body, radius=6 * s),
            ellipse(x, y - 48 * s, 10 * s, fill=skin),
            ellipse(x, y - 55 * s, 10 * s, 5 * s, fill=hair)]


# A couple, centred on its origin: the photo target sits on them.
sym("Couple", children=[shapes(*person(-12, 30, "#5B7BD5", hair="#2E1F1B"), *person(12, 30, "#E05A8A", hair="#8A4B2A"),
                               *heart(0, -38, 7, "#FF4F7B"))])
sym("Dancer", children=[shapes(*person(0, 30, "#8E5BD5", hair="#3A2A22"),
                               rect(-22, -4, 44, 5, "#8E5BD5", radius=2))])
sym("Worker", children=[shapes(*person(0, 30, "#6C7A89", hair="#1F1A17"),
                               rect(10, -12, 14, 10, "#FFFFFF", stroke="#555555", width=1))])
# The target marker: visible in the scene, left out of every photo.
sym("TargetMarker", children=[shapes(ellipse(0, 0, 26, fill="#FF4FA0", alpha=0.12),
                                     ellipse(0, 0, 26, stroke="#FF4FA0", width=4),
                                     ellipse(0, 0, 4, fill="#FF4FA0"))])
# A decoy that the first photo clears.
sym("DecoyMarker", children=[shapes(ellipse(0, 0, 20, stroke="#B0B0C8", width=3, alpha=0.8)),
                             text("?", (-20, -14, 40, 28), 22, "#B0B0C8", bold=True, align="center")])

# ---------------------------------------------------------------- scenes


def mover(symbol, name, span, keys):
    """An instance on a span of frames that starts at keys[0] (x, y) and tweens through the
    (frame, x, y) keys after it."""
    (x, y), later = keys[0], keys[1:]
    return inst(symbol, name, x, y, frames=list(span), keys=[key(f, x=kx, y=ky) for f, kx, ky in later] or None)


def target(span, keys):
    """A couple and its marker on a span of frames, moving through the same keys."""
    return [mover("Couple", None, span, keys), mover("TargetMarker", "area", span, keys)]


def walker(symbol, frames, keys):
    return mover(symbol, None, (1, frames), keys)


def studio():
    return [shapes(rect(0, 0, 700, 385, "#F6D6E4"), rect(0, 215, 700, 170, "#C98F5E"),
                   *[rect(30 + i * 170, 30, 140, 160, "#DDEFF7", stroke="#B7C9D2", width=3) for i in range(4)],
                   rect(0, 150, 700, 6, "#8C5A3C"), rect(0, 215, 700, 4, "#A87449"),
                   *[ellipse(90 + i * 175, 12, 28, 8, fill="#FFF1B8") for i in range(4)]),
            text("DANCE PRACTICE", (20, 350, 300, 26), 18, "#7A4A32", bold=True)]


def office():
    desks = []
    for i, (dx, dy) in enumerate(((60, 235), (300, 235), (540, 235), (180, 300), (430, 300))):
        desks += [rect(dx, dy, 130, 16, "#8B6B4E"), rect(dx + 8, dy + 16, 8, 40, "#6E5440"),
                  rect(dx + 114, dy + 16, 8, 40, "#6E5440"), rect(dx + 40, dy - 34, 48, 32, "#2F3A4A", radius=3)]
    return [shapes(rect(0, 0, 700, 385, "#DCE3EA"), rect(0, 270, 700, 115, "#9AA5B1"),
                   *[rect(40 + i * 165, 30, 120, 110, "#A9D6F5", stroke="#FFFFFF", width=4) for i in range(4)],
                   rect(640, 150, 36, 90, "#CFE8FF", stroke="#7FA7C9", width=2), *desks),
            text("OFFICE", (20, 350, 300, 26), 18, "#3F4B59", bold=True)]


def parking():
    lines = [rect(60 + i * 120, 300, 6, 90, "#F2F2F2") for i in range(8)]
    cars = []
    for i, (cx, cy, colour) in enumerate(((120, 320, "#D9534F"), (370, 320, "#5BC0DE"), (610, 320, "#F0AD4E"),
                                          (490, 130, "#5CB85C"), (140, 130, "#9B59B6"))):
        cars += [rect(cx - 55, cy - 28, 110, 56, colour, radius=14), rect(cx - 32, cy - 22, 64, 20, "#DDEEFF", radius=6),
                 ellipse(cx - 34, cy + 28, 12, fill="#222222"), ellipse(cx + 34, cy + 28, 12, fill="#222222")]
    lamps = [s for x in (260, 740) for s in (rect(x, 20, 8, 200, "#555555"), ellipse(x + 4, 20, 22, 10, fill=GOLD))]
    return [shapes(rect(0, 0, 980, 539, "#4A4E57"), rect(0, 0, 980, 60, "#2E3240"), *lines, *lamps, *cars),
            text("PARKING LOT", (20, 505, 300, 26), 18, "#E6E6E6", bold=True)]


def bedroom():
    return [shapes(rect(0, 0, 700, 385, "#F3E1C7"), rect(0, 280, 700, 105, "#B98B68"),
                   rect(470, 40, 150, 120, "#9DD3F2", stroke="#FFFFFF", width=5),
                   rect(60, 200, 260, 90, "#E6A4B4", radius=14), rect(60, 175, 70, 40, "#FFFFFF", radius=10),
                   rect(330, 170, 50, 110, "#8B5E3C"), ellipse(355, 160, 22, 14, fill=GOLD),
                   rect(600, 180, 80, 170, "#A0724F", radius=4)),
            text("BEDROOM", (20, 350, 300, 26), 18, "#7A4A32", bold=True)]


# Level 1: the first couple waits where the tutorial wants the camera (scene frame 145).
T1 = ((415 - SCENE_X) / 1.4, (305 - SCENE_Y) / 1.4)
sym("LEVEL1_MC_47", frames=1034, children=[
    *studio(),
    walker("Dancer", 1034, [(90, 300), (500, 120, 300), (1034, 80, 310)]),
    walker("Dancer", 1034, [(620, 320), (500, 200, 310), (1034, 600, 300)]),
    *target((1, 300), [T1]),
    *target((301, 1034), [(120, 230), (700, 560, 205), (1034, 320, 240)]),
    inst("DecoyMarker", "fake", 560, 110),
])
sym("LEVEL2_MC_107", frames=828, children=[
    *office(),
    walker("Worker", 828, [(640, 330), (414, 90, 330), (828, 640, 330)]),
    *target((1, 207), [(150, 200)]),
    *target((208, 414), [(520, 170), (414, 600, 215)]),
    *target((415, 621), [(360, 250), (621, 290, 240)]),
    *target((622, 828), [(600, 120), (828, 190, 150)]),
])
sym("LEVEL3_MC_20", frames=717, children=[
    *parking(),
    *[dict(c, scale=1.4) for c in target((1, 358), [(300, 250), (358, 380, 250)])],
    *[dict(c, scale=1.4) for c in target((359, 717), [(700, 240), (717, 600, 330)])],
    inst("DecoyMarker", "fake", 830, 120, scale=1.4),
])
sym("LEVEL4_MC_150", frames=523, children=[
    *bedroom(),
    *target((1, 130), [(200, 190)]),
    *target((131, 260), [(480, 200), (260, 530, 220)]),
    *target((261, 390), [(350, 255)]),
    *target((391, 523), [(580, 250), (523, 160, 230)]),
])

# Level 3's second layer: a car cruising along the front row, in step with the scene.
sym("Symbol2_143", frames=717, children=[
    shapes(rect(-70, -30, 140, 60, "#E0E0E0", radius=16), rect(-40, -24, 80, 22, "#223344", radius=6),
           ellipse(-42, 30, 14, fill="#111111"), ellipse(42, 30, 14, fill="#111111"), ellipse(68, -4, 6, fill=GOLD),
           x=-120, y=470, keys=[key(717, x=1100, y=470)])])

sym("Instruction1", children=[
    shapes(rect(-240, -120, 480, 190, CREAM, radius=16, stroke=PINK, width=4)),
    text("PARKING LOT", (-220, -105, 440, 34), 26, PINK_LO, bold=True, align="center"),
    text("A couple is sneaking between the cars. Watch the scene first - the camera wakes up in a moment.",
         (-215, -60, 430, 110), 20, INK, wrap=True, align="center"),
])
sym("Instruction2", children=[
    shapes(rect(-240, -120, 480, 200, CREAM, radius=16, stroke=PINK, width=4)),
    text("YOUR TURN", (-220, -105, 440, 34), 26, PINK_LO, bold=True, align="center"),
    text("Drag the camera by its handle onto the pink ring and press its screen. Two good photos win.",
         (-215, -62, 430, 80), 20, INK, wrap=True, align="center"),
    inst("BtnTap", "tapBtn2", 0, 48),
])

# Good-photo meters of the scene holder (frame = good photos + 1).


def meter(name, hearts):
    children = [shapes(rect(-8, -8, hearts * 34 + 10, 40, "#FFFFFF", radius=10, alpha=0.7))]
    for f in range(1, 6):
        filled = min(f - 1, hearts)
        items = []
        for i in range(hearts):
            items += heart(12 + i * 34, 12, 10, "#FF4F7B" if i < filled else "#D8C8D8")
        children.append(shapes(*items, frames=f))
    sym(name, frames=5, children=children)


meter("MeterTwo", 2)
meter("MeterFour", 4)

# The scene holder: frame n is level n.
scale_of = {1: 1.4, 2: 1.4, 3: 1.0, 4: 1.4}
scene_of = {1: "LEVEL1_MC_47", 2: "LEVEL2_MC_107", 3: "LEVEL3_MC_20", 4: "LEVEL4_MC_150"}
holder = []
for n in range(1, 5):
    holder.append(inst(scene_of[n], "ani_mc", SCENE_X, SCENE_Y, frames=n, scale=scale_of[n]))
    if n == 3:
        holder.append(inst("Symbol2_143", "ani1_mc", SCENE_X, SCENE_Y, frames=3))
    # Right of the host's Home button, which stands over the scene's top-left corner.
    holder.append(inst("MeterTwo" if n in (1, 3) else "MeterFour", "progress_meter", SCENE_X + 55, SCENE_Y + 14,
                       frames=n, stopped=True))
holder += [inst("Instruction1", "instruction1", 500, 290, frames=3),
           inst("BtnTap", "tapBtn", 500, 420, frames=3),
           inst("Instruction2", "instruction2", 500, 290, frames=3)]
sym("bg_mc_19", frames=4, children=holder)

# ---------------------------------------------------------------- the camera

sym("PhotoScreen", children=[shapes(
    rect(-50, -37.5, 100, 75, "#FFFFFF", alpha=0.14), rect(-50, -37.5, 100, 75, stroke="#FFFFFF", width=2),
    *[rect(x, y, 16, 4, "#FFFFFF") for x in (-50, 34) for y in (-37.5, 33.5)],
    *[rect(x, y, 4, 16, "#FFFFFF") for x in (-50, 46) for y in (-37.5, 21.5)],
    rect(-8, -1, 16, 2, "#FFFFFF"), rect(-1, -8, 2, 16, "#FFFFFF"),
    ellipse(-40, -28, 4, fill="#FF3B3B"))])
sym("HoldHandle", frames=103, children=[
    shapes(rect(-6, -25, 12, 11, "#5A3F6B")),
    shapes(rect(-38, -14, 76, 28, PINK, radius=10, stroke="#FFFFFF", width=3)),
    text("DRAG", (-38, -9, 76, 20), 15, "#FFFFFF", bold=True, align="center"),
    # The hint: arrows that pulse until the handle rests on its last frame.
    shapes(poly([-46, 0, -58, -9, -58, 9], GOLD), poly([46, 0, 58, -9, 58, 9], GOLD), frames=[1, 102],
           keys=[key(f, alpha=a) for f, a in ((26, 0.15), (51, 1), (77, 0.15), (102, 1))]),
])
sym("CenterGlow", children=[shapes(rect(-50, -22, 100, 44, GOLD, radius=18, alpha=0.35),
                                   rect(-50, -22, 100, 44, stroke=GOLD, width=3, radius=18))])
sym("loadingSnap_159", frames=12, children=[
    shapes(rect(-50, -37.5, 100, 75, "#FFFFFF"), frames=[2, 12], alpha=0.95, keys=[key(12, alpha=0)]),
    text("SNAP!", (-50, -12, 100, 24), 18, PINK_LO, bold=True, align="center", frames=[2, 8]),
])
sym("CameraRig", children=[
    inst("loadingSnap_159", "loader1_mc"),
    inst("PhotoScreen", "photoScreen"),
    inst("CenterGlow", "center_glow", 0, 62),
    inst("HoldHandle", "hold_btn", 0, 62),
])

# ---------------------------------------------------------------- the strip and the HUD

sym("ThumbPicture")
sym("tumbNailHolder", children=[shapes(rect(0, 0, 100, 75, "#FFFFFF")), inst("ThumbPicture", "tumbnail_mc")])
sym("ResultBox", frames=3, children=[
    shapes(rect(0, 0, 85, 56.25, stroke="#9C7BAE", width=2), frames=1),
    shapes(rect(0, 0, 85, 56.25, stroke="#3CCB6B", width=4), ellipse(80, 4, 11, fill="#3CCB6B"), frames=2),
    text("OK", (69, -5, 22, 18), 11, "#FFFFFF", bold=True, align="center", frames=2),
    shapes(rect(0, 0, 85, 56.25, stroke="#E04848", width=4), ellipse(80, 4, 11, fill="#E04848"), frames=3),
    text("X", (69, -5, 22, 18), 12, "#FFFFFF", bold=True, align="center", frames=3),
])
SLOT_X = [-168 + 121.5 * k for k in range(4)]
sym("tumbMainHolder_169", children=[
    shapes(rect(-190, 20, 496, 72, "#3A2347", radius=12, stroke="#6B4C7A", width=2)),
    text("PHOTOS", (-300, 46, 100, 22), 16, "#F2D7E6", bold=True),
    *[inst("ResultBox", "result_box%d" % (k + 1), SLOT_X[k], 28, stopped=True) for k in range(4)],
    inst("tumbNailHolder", "tumbnailHolder", SLOT_X[0], 28, visible=False),
])


def counter(name, of):
    sym(name, frames=5, children=[text("%d / %d" % (f - 1, of), (0, 0, 80, 28), 22, "#FFFFFF", bold=True, frames=f)
                                  for f in range(1, 6)])


counter("GoodCount2", 2)
counter("GoodCount4", 4)
sym("PhotoProgress", frames=4, children=[
    text("GOOD PHOTOS", (0, 8, 140, 22), 16, "#F2D7E6", bold=True),
    *[inst("GoodCount2" if f in (1, 3) else "GoodCount4", "level", 150, 3, frames=f, stopped=True) for f in range(1, 5)],
])
sym("levelTime_mc_176", frames=21)
sym("SnapFlash", children=[shapes(rect(SCENE_X, SCENE_Y, 980, 539, "#FFFFFF"))])
sym("HitFrame", children=[shapes(rect(SCENE_X, SCENE_Y, 980, 539, stroke="#FFFFFF", width=2, alpha=0.4))])

# The tutorial popup: five pages and an empty frame. Pages stand clear of the drop zone and of
# the camera's first place.
PAGES = [
    ("WELCOME, SPY!", "Couples are sneaking off all over town. Catch them on camera - but take your time."),
    ("THE SCENE PAUSES", "See the pink ring on the dancing couple? That is your target."),
    ("DRAG THE CAMERA", "Hold the DRAG handle and drop the camera's frame right on the pink ring."),
    ("SNAP IT", "Now press the camera's screen to take the photo."),
    ("GREAT SHOT!", "The better the frame covers the target, the more points. Good luck!"),
]
popup = [shapes(rect(610, 58, 370, 200, CREAM, radius=16, stroke=PINK, width=4), frames=[1, 5])]
for f, (title, body) in enumerate(PAGES, start=1):
    popup += [text(title, (625, 70, 340, 30), 24, PINK_LO, bold=True, frames=f),
              text(body, (625, 106, 340, 90), 18, INK, wrap=True, frames=f)]
popup.append(inst("BtnReady", "ready_btn", 795, 222, frames=[1, 2]))
sym("StartPopup", frames=6, labels={"blank": 6}, children=popup)

sym("LevelMC_14", children=[
    inst("SnapFlash", "snapComp_mc"),
    inst("bg_mc_19", "bg_mc"),
    inst("HitFrame", "hit_mc"),
    shapes(rect(0, 0, W, SCENE_Y, "#2B1B3D"), rect(0, 584, W, 66, "#2B1B3D")),
    inst("PhotoProgress", "photo_progress", 64, 8, stopped=True),
    text("TIME", (790, 14, 60, 22), 16, "#F2D7E6", bold=True),
    text("1:30", (850, 6, 120, 34), 26, "#FFFFFF", bold=True, name="time_txt"),
    inst("tumbMainHolder_169", "tumbMainHolder", 443, 556),
    inst("levelTime_mc_176", "levelTime_mc"),
    inst("CameraRig", "obj1_mc", 700, 420),
    inst("StartPopup", "start_popup", stopped=True),
])

# ---------------------------------------------------------------- story

sym("StoryScene", frames=96, children=[
    shapes(rect(0, 0, W, H, "#3B2A55"), *[rect(40 + i * 120, 260 - (i % 3) * 60, 90, 390, "#2B1F40") for i in range(8)],
           *[rect(60 + i * 120 + j * 30, 300 - (i % 3) * 60 + k * 50, 14, 20, GOLD, alpha=0.8)
             for i in range(8) for j in range(2) for k in range(3)],
           rect(0, 560, W, 90, "#241A33")),
    shapes(*person(170, 590, "#2F2F3F", hair="#111111", s=2.2), rect(195, 440, 60, 40, "#222222", radius=6),
           ellipse(225, 460, 13, fill="#7FD1FF")),
    shapes(*person(700, 590, "#5B7BD5", s=2.0), *person(760, 590, "#E05A8A", hair="#8A4B2A", s=2.0)),
    shapes(*heart(730, 430, 14, "#FF4F7B"), x=0, y=0, keys=[key(48, y=-60, alpha=0.2), key(96, y=0, alpha=1)]),
])
BUBBLE = [
    (1, 115, "Psst! Cupid here - off duty, camera in hand."),
    (116, 230, "Couples are sneaking off all over town: the dance studio, the office, the parking lot..."),
    (231, 345, "Sneak up, frame them nicely and snap. Ready for your first job?"),
]
sym("bubble_7", frames=345, children=[
    shapes(rect(0, 0, 400, 150, "#FFFFFF", radius=24, stroke=PINK, width=4), poly([60, 148, 100, 148, 30, 200], "#FFFFFF")),
    *[text(line, (20, 22, 360, 110), 22, INK, wrap=True, frames=[a, b]) for a, b, line in BUBBLE],
])
sym("AnimMC_6", children=[
    inst("StoryScene"),
    inst("bubble_7", "bubble_mc", 330, 90),
    inst("BtnSkip", "proceed_mc", 910, 606),
    inst("BtnContinue", "continue_mc", 500, 600),
])

# ---------------------------------------------------------------- end panels and level select

NAMES = ["Dance Practice", "Office", "Parking Lot", "Bedroom"]


def panel(w, h, colour):
    return shapes(rect(-w / 2, -h / 2, w, h, CREAM, radius=22, stroke=colour, width=5))


def level_panel(name, levels, colour, title, title_colour, line, buttons):
    """An end panel whose frame n names level n, over a line and a row of three buttons."""
    sym(name, frames=levels, children=[
        panel(620, 340, colour),
        *[text(title % (f, NAMES[f - 1].upper()), (-290, -150, 580, 40), 30, title_colour, bold=True,
               align="center", frames=f) for f in range(1, levels + 1)],
        text(line, (-290, -80, 580, 60), 22, INK, wrap=True, align="center"),
        *buttons,
    ])


level_panel("screens_mc_195", 4, "#E04848", "LEVEL %d - %s", "#B83434",
            "Not enough good photos - the couple got away!", [
                inst("BtnTryAgain", "try_again", -200, 100),
                inst("BtnLevels", "lvl_select", 0, 100),
                inst("NextLevelClip", "next_lvl", 200, 100, frames=[1, 3])])
level_panel("WinLevels", 3, "#3C9D5D", "LEVEL %d - %s WON!", "#2C7A47",
            "Lovely shots. The next location is open.", [
                inst("BtnPlayAgain", "play_again", -200, 100),
                inst("BtnLevels", "lvl_select", 0, 100),
                inst("BtnNext", "next_lvl", 200, 100)])
sym("WinPanel", frames=2, children=[
    inst("WinLevels", "win_levels", frames=1, stopped=True),
    shapes(rect(-310, -170, 620, 340, CREAM, radius=22, stroke=GOLD, width=5), frames=2),
    text("ALL FOUR LOCATIONS DONE!", (-290, -150, 580, 40), 30, "#B8860B", bold=True, align="center", frames=2),
    text("Cupid is proud of you. Play the bedroom again or pick any location.", (-290, -80, 580, 60), 22, INK,
         wrap=True, align="center", frames=2),
    inst("BtnPlayAgain", "play_again", -110, 100, frames=2),
    inst("BtnLevels", "lvl_select", 110, 100, frames=2),
])

ICON = {1: [rect(-50, -20, 100, 40, "#F6D6E4"), rect(-50, 10, 100, 10, "#C98F5E")],
        2: [rect(-50, -20, 100, 40, "#DCE3EA"), rect(-30, 0, 60, 8, "#8B6B4E")],
        3: [rect(-50, -20, 100, 40, "#4A4E57"), rect(-30, -8, 40, 20, "#D9534F", radius=6)],
        4: [rect(-50, -20, 100, 40, "#F3E1C7"), rect(-40, -2, 60, 18, "#E6A4B4", radius=5)]}
for n in range(1, 5):
    sym("LevelTile%d" % n, children=[
        shapes(rect(-100, -120, 200, 240, "#FFFFFF", radius=20, stroke=PINK, width=4)),
        text(str(n), (-100, -108, 200, 60), 48, PINK_LO, bold=True, align="center"),
        shapes(*ICON[n], y=10),
        text(NAMES[n - 1].upper(), (-100, 60, 200, 30), 19, INK, bold=True, align="center"),
    ])
sym("LockIcon", children=[shapes(
    rect(-100, -120, 200, 240, "#2B1B3D", radius=20, alpha=0.72),
    rect(-30, -10, 60, 48, "#C0C0CC", radius=8), rect(-20, -42, 40, 40, stroke="#C0C0CC", width=8, radius=18),
    ellipse(0, 12, 7, fill="#2B1B3D"))])

TILE_X = [185, 395, 605, 815]
sym("TitleArt", children=[
    shapes(rect(0, 0, W, H, "#3B2A55"), *heart(180, 140, 40, "#5A3F6B"), *heart(840, 420, 56, "#5A3F6B"),
           rect(400, 120, 200, 130, "#222222", radius=22), ellipse(500, 185, 46, fill="#7FD1FF"),
           ellipse(500, 185, 28, fill="#2B6A8F"), rect(430, 100, 60, 30, "#222222", radius=8),
           *heart(500, 185, 13, "#FF4F7B")),
    text("CUPIDCAM", (0, 270, W, 90), 80, "#FFFFFF", bold=True, align="center"),
    text("Spy on love with your camera - four locations, four couples to catch.", (0, 370, W, 34), 24,
         "#F2D7E6", align="center"),
])

root = [
    shapes(rect(0, 0, W, H, "#2B1B3D")),
    text("Loading...", (0, 300, W, 40), 28, "#F2D7E6", align="center", frames=1),
    inst("TitleArt", None, frames=2),
    inst("BtnPlay", "playBtn", 500, 500, frames=2),
    inst("AnimMC_6", "anim_mc", frames=4),
    inst("LevelMC_14", "game_mc", frames=5),
    inst("screens_mc_195", "lose_mc", 500, 270, frames=7),
    inst("WinPanel", "win_mc", 500, 270, frames=8, stopped=True),
    text("CHOOSE A LOCATION", (0, 90, W, 60), 44, "#FFFFFF", bold=True, align="center", frames=9),
    text("Win a location to open the next one.", (0, 540, W, 30), 22, "#F2D7E6", align="center", frames=9),
]
for suffix, frame in (("", 7), ("1", 8)):
    root += [inst("BtnFeedback", "feedback_btn" + suffix, 310, 590, frames=frame),
             inst("BtnMoreGames", "MoreGames" + suffix, 500, 590, frames=frame),
             inst("BtnRateUs", "RateUs" + suffix, 690, 590, frames=frame)]
for n in range(1, 5):
    root.append(inst("LevelTile%d" % n, "level_%d" % n, TILE_X[n - 1], 320, frames=9))
for n in range(1, 5):
    root.append(inst("LockIcon", "lock_%d" % n, TILE_X[n - 1], 320, frames=9))
sym("DocumentClass_CC7", frames=9,
    labels={"lblgameintro": 2, "anim": 4, "lblgame": 5, "game_over": 7, "game_completed": 8, "LevelSelection": 9},
    children=root)

SOUNDS = {
    "communiSound_CC7": sound(16000, "music:ccr-intro", 0.45),
    "level1_4_Sound": sound(20000, "music:ccr-dance", 0.45),
    "level2Sound": sound(20000, "music:ccr-office", 0.45),
    "level3Sound": sound(20000, "music:ccr-parking", 0.45),
}

if __name__ == "__main__":
    art.write(__file__, "cupidcam.json", (W, H), "#2B1B3D", SOUNDS, include=["kit.json"])
