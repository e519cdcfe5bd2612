#!/usr/bin/env python3
"""Writes games/snoopwell/art/snoopwell.json: the placeholder art of game Snoopwell.

Run it from anywhere, `python3 make_art.py [OUT.json]`: without OUT it writes beside itself.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

W, H = 1024, 688          # the game clip's area
ROOT_W, ROOT_H = 1280, 720

art = Library(text_size=20, align_always=True)
sym, rect, ellipse, poly, shapes, text, inst, key = (art.sym, art.rect, art.ellipse, art.poly, art.shapes, art.text,
                                                     art.inst, art.key)

PINK = ("#E0457B", "#F0609A", "#B0305E")
BLUE = ("#3A8DDE", "#5AA5F0", "#2A6DB0")
GREY = ("#555A70", "#6C7290", "#40445A")


def button(name, label, w, h, colours=PINK, size=24):
    return art.button(name, label, w, h, colours, size, 12, (-size * 0.72, size * 1.45))


def person(shirt, skin="#F2C6A0", hair="#3B2A20", cap=None, scale=1.0):
    """A small figure with its origin at the chest: half width 10, from y -32 to 28."""
    k = scale
    items = [
        rect(-7 * k, 12 * k, 5 * k, 16 * k, "#2F3545"),       # legs
        rect(2 * k, 12 * k, 5 * k, 16 * k, "#2F3545"),
        rect(-9 * k, -12 * k, 18 * k, 26 * k, shirt, radius=4 * k),
        ellipse(0, -22 * k, 9 * k, 10 * k, skin),
        ellipse(0, -28 * k, 9 * k, 4 * k, hair),
    ]
    if cap:
        items.append(rect(-10 * k, -32 * k, 20 * k, 6 * k, cap, radius=2 * k))
    return items


# ---------------------------------------------------------------- sounds
SOUNDS = {
    "IntroSound": sound(16000, "music:sw-intro", 0.4),
    "Level_1": sound(20000, "music:sw-football", 0.35),
    "Level_2": sound(20000, "music:sw-beach", 0.35),
    "Level_3": sound(20000, "music:sw-club", 0.35),
    "Level_4": sound(20000, "music:sw-class", 0.35),
    "camera": sound(250, "click", 0.8),
}

# ---------------------------------------------------------------- buttons
button("PlayButton", "PLAY", 220, 70, size=32)
button("InsButton", "GOT IT", 200, 60)
button("OkButton", "OK", 140, 52, BLUE)
button("InvestigateButton", "INVESTIGATE", 240, 56, ("#3B5998", "#5274B8", "#2B4478"), size=22)
button("NextButton", "NEXT", 200, 60)
button("PlayAgainButton", "PLAY AGAIN", 220, 60, size=22)
button("CasesButton", "CASES", 200, 60, ("#7A5AC8", "#9577DE", "#5E43A0"))
for name, label in (("MoreGamesButton", "MORE GAMES"), ("RateUsButton", "RATE US"), ("FeedbackButton", "FEEDBACK")):
    button(name, label, 180, 44, GREY, size=18)
button("SkipButton", "SKIP", 140, 48, GREY, size=22)
button("CaseButton", "OPEN CASE", 200, 50, BLUE, size=20)
art.button_states("ShutterButton", lambda c: [shapes(ellipse(0, 0, 21, 21, "#FFFFFF"), ellipse(0, 0, 16, 16, c))],
                  ("#D23A3A", "#F05050", "#901E1E"), [shapes(ellipse(0, 0, 21, 21, "#000000"))])

# ---------------------------------------------------------------- the viewfinder
# The window is 150 x 110 with its centre, the aim point, at (100, 73.5) of the viewfinder.
WIN_X, WIN_Y, WIN_W, WIN_H = 25, 18.5, 150, 110
sym("ViewWindow", 1, children=[
    shapes(rect(0, 0, WIN_W, WIN_H, "#FFFFFF", alpha=0.06)),
    shapes(
        rect(3, 3, 24, 3, "#FFFFFF"), rect(3, 3, 3, 24, "#FFFFFF"),
        rect(WIN_W - 27, 3, 24, 3, "#FFFFFF"), rect(WIN_W - 6, 3, 3, 24, "#FFFFFF"),
        rect(3, WIN_H - 6, 24, 3, "#FFFFFF"), rect(3, WIN_H - 27, 3, 24, "#FFFFFF"),
        rect(WIN_W - 27, WIN_H - 6, 24, 3, "#FFFFFF"), rect(WIN_W - 6, WIN_H - 27, 3, 24, "#FFFFFF"),
        rect(WIN_W / 2 - 8, WIN_H / 2 - 1, 16, 2, "#FFFFFF", alpha=0.8),
        rect(WIN_W / 2 - 1, WIN_H / 2 - 8, 2, 16, "#FFFFFF", alpha=0.8)
    ),
])
sym("ViewGlow", 24, children=[
    shapes(rect(-6, -6, 212, 159, None, radius=14, stroke="#FFE15A", width=4), alpha=0.9,
           keys=[key(12, alpha=0.3), key(24, alpha=0.9)]),
])
sym("CenterGlow", 24, children=[
    shapes(ellipse(0, 0, 26, 26, None, stroke="#FFE15A", width=4), alpha=1,
           keys=[key(12, scale=1.3, alpha=0.3), key(24, scale=1, alpha=1)]),
])
BODY = "#2B2B33"
sym("Viewfinder", 1, children=[
    shapes(
        rect(0, 0, 200, WIN_Y, BODY, alpha=0.92),
        rect(0, WIN_Y + WIN_H, 200, 147 - WIN_Y - WIN_H, BODY, alpha=0.92),
        rect(0, WIN_Y, WIN_X, WIN_H, BODY, alpha=0.92),
        rect(WIN_X + WIN_W, WIN_Y, 200 - WIN_X - WIN_W, WIN_H, BODY, alpha=0.92),
        rect(198, 62, 8, 23, BODY),
        rect(14, 4, 30, 10, "#5A5A66", radius=3),
        ellipse(180, 9, 4, 4, "#D23A3A")
    ),
    inst("ViewWindow", "dot_mc", WIN_X, WIN_Y),
    inst("ViewGlow", "Glowmc"),
    inst("CenterGlow", "center_glow", 100, 73.5),
    inst("ShutterButton", "clickBtn", 224, 73.5),
])

# The target marker: a red ring around the target while the camera is armed.
sym("TargetMarker", 16, children=[
    shapes(ellipse(0, 0, 30, 30, None, stroke="#FF3344", width=3),
           rect(-38, -1.5, 12, 3, "#FF3344"), rect(26, -1.5, 12, 3, "#FF3344"),
           rect(-1.5, -38, 3, 12, "#FF3344"), rect(-1.5, 26, 3, 12, "#FF3344"),
           keys=[key(8, scale=1.12), key(16, scale=1)]),
])

# ---------------------------------------------------------------- photo slots and meters
sym("ResultBox", 3, children=[
    shapes(ellipse(0, 0, 13, 13, "#2FA84F"), poly([-7, 0, -2, 6, 8, -6, 5, -8, -2, 2, -5, -2], "#FFFFFF"), frames=2),
    shapes(ellipse(0, 0, 13, 13, "#D23A3A"),
           poly([-7, -5, -5, -7, 7, 5, 5, 7], "#FFFFFF"), poly([5, -7, 7, -5, -5, 7, -7, 5], "#FFFFFF"), frames=3),
])
sym("PhotoHolder", 1, children=[])
sym("Paper", 1, children=[
    shapes(rect(3, 4, 110, 86, "#000000", radius=4, alpha=0.35), rect(0, 0, 110, 86, "#FAFAF5", radius=4),
           rect(5, 5, 100, 73.3, "#D9D9D2")),
    inst("PhotoHolder", "MC", 5, 5, scale=2 / 3),
    inst("ResultBox", "result_box", 98, 74, stopped=True),
])


def meter(name, slots):
    kids = [shapes(rect(0, 0, 34 * slots + 14, 40, "#000000", radius=8, alpha=0.5))]
    for f in range(1, 6):
        filled = min(f - 1, slots)
        items = []
        for i in range(slots):
            c = "#FFD23F" if i < filled else "#5A5A66"
            items.append(rect(8 + 34 * i, 8, 28, 24, c, radius=4))
        kids.append(shapes(*items, frames=f))
    sym(name, 5, children=kids)


meter("EvidenceMeter2", 2)
meter("EvidenceMeter4", 4)

# ---------------------------------------------------------------- hints and feedback clips


def popup_clip(name, frames, lines, w, h, fill, shown=(2, None), size=30):
    first, last = shown
    last = last or frames
    kids = [shapes(rect(-w / 2, -h / 2, w, h, fill, radius=18, stroke="#FFFFFF", width=4), frames=[first, last],
                   scale=0.6, keys=[key(first + 6, scale=1)])]
    y = -h / 2 + (h - len(lines) * size * 1.4) / 2
    for i, line in enumerate(lines):
        kids.append(text(line, [-w / 2, y + i * size * 1.4, w, size * 1.4], size=size if i == 0 else int(size * 0.7),
                         bold=i == 0, align="center", frames=[first, last]))
    sym(name, frames, children=kids)


popup_clip("box_mc_362", 60, ["GREAT SHOTS!", "The evidence is in the bag."], 520, 150, "#2FA84F", (2, 60))
popup_clip("loose_mc_363", 55, ["NOT ENOUGH PROOF", "The suspect got away this time."], 560, 150, "#D23A3A", (2, 55))
popup_clip("inter_4_128", 90, ["MISSED!", "Keep the marker in the window and try again."], 520, 140, "#D23A3A", (2, 90))
popup_clip("miss_mc_158", 80, ["NICE SHOT!", "Now wait for the next window."], 420, 120, "#2FA84F", (2, 80), size=28)
popup_clip("ready_157", 100, ["YOU ARE READY, DETECTIVE!", "Choose your first case."], 560, 140, "#7A5AC8", (2, 100), size=28)
popup_clip("nice_mc_155", 24, ["NICE!"], 220, 80, "#2FA84F", (2, 24))
popup_clip("miss_mc_new_159", 40, ["MISS!"], 220, 80, "#D23A3A", (2, 40))


HINT_PAD = 18   # between a tip's text and the edges of its bubble


def hint(name, line, w, arrow=None):
    kids = [shapes(rect(0, 0, w, 44, "#FFFFFF", radius=10, alpha=0.92)),
            text(line, [HINT_PAD, 9, w - 2 * HINT_PAD, 28], size=20, color="#2B2B33", bold=True, align="center")]
    if arrow:
        kids.append(shapes(poly(arrow, "#FFFFFF", alpha=0.92)))
    sym(name, 1, children=kids)


hint("HintDrag", "Press and drag the camera", 360, [160, 44, 200, 44, 180, 64])
hint("HintWindow", "Bring the window onto the red marker", 480)
hint("HintTap", "Now tap the red shutter!", 330)

# ---------------------------------------------------------------- scenes


def backdrop_football():
    return [shapes(
        rect(0, 0, W, 190, "#8FD3FF"),
        rect(0, 150, W, 40, "#5E8C4A"),
        rect(0, 190, W, H - 190, "#3FA34D"),
        # The last stripe ends with the clip's area.
        *[rect(0, 190 + 60 * i, W, min(30, H - 190 - 60 * i), "#47B056") for i in range(0, 9, 2)],
        rect(40, 210, W - 80, 460, None, stroke="#FFFFFF", width=4),
        rect(W / 2 - 2, 210, 4, 460, "#FFFFFF"),
        ellipse(W / 2, 440, 70, 70, None, stroke="#FFFFFF", width=4),
        rect(40, 360, 70, 160, None, stroke="#FFFFFF", width=4),
        rect(W - 110, 360, 70, 160, None, stroke="#FFFFFF", width=4),
        rect(20, 390, 20, 100, None, stroke="#EEEEEE", width=5),
        rect(W - 40, 390, 20, 100, None, stroke="#EEEEEE", width=5),
        rect(820, 60, 150, 90, "#B86B4B"), poly([810, 60, 895, 20, 980, 60], "#7A3E2A"),
        text_shape_free()
    )]


def text_shape_free():
    # a sign on the clubhouse, as a shape: three stripes
    return rect(845, 85, 100, 12, "#F2E3C6")


def backdrop_beach():
    return [shapes(
        rect(0, 0, W, 230, "#FFC98F"),
        ellipse(820, 120, 60, 60, "#FFE66B"),
        rect(0, 230, W, 130, "#2E86C1"),
        rect(0, 300, W, 20, "#5DADE2", alpha=0.6),
        rect(0, 360, W, H - 360, "#F4D58D"),
        rect(0, 350, W, 16, "#FFFFFF", alpha=0.7),
        rect(120, 250, 14, 200, "#8B5A2B"), ellipse(127, 245, 70, 26, "#2E8B57"), ellipse(150, 262, 50, 18, "#3CB371"),
        rect(900, 260, 14, 200, "#8B5A2B"), ellipse(907, 255, 70, 26, "#2E8B57"),
        ellipse(600, 600, 60, 14, "#E5B96A"), rect(560, 560, 8, 40, "#8B5A2B"), poly([500, 565, 564, 520, 630, 565], "#E74C3C")
    )]


def backdrop_club():
    return [shapes(
        rect(0, 0, W, H, "#1A1033"),
        rect(0, 420, W, H - 420, "#2A1A4A"),
        *[rect(80 + 120 * i, 440 + 40 * (i % 2), 110, 36, ["#FF4FA0", "#4FD3FF", "#FFE15A", "#7CFF6B"][i % 4], alpha=0.35)
          for i in range(7)],
        rect(60, 60, 220, 120, "#332255", radius=8), rect(80, 80, 180, 80, "#FF4FA0", alpha=0.6),
        rect(760, 40, 200, 260, "#2A2244", radius=10), rect(780, 60, 160, 40, "#4FD3FF", alpha=0.6),
        ellipse(W / 2, 50, 30, 30, "#CCCCDD")
    )]


def backdrop_classroom():
    return [shapes(
        rect(0, 0, W, H, "#F3E6C8"),
        rect(0, 470, W, H - 470, "#B98B5E"),
        rect(180, 40, 660, 200, "#2F5D46", stroke="#8B5A2B", width=10),
        rect(220, 80, 260, 6, "#FFFFFF", alpha=0.7), rect(220, 110, 340, 6, "#FFFFFF", alpha=0.7),
        rect(220, 140, 200, 6, "#FFFFFF", alpha=0.7),
        ellipse(930, 80, 40, 40, "#FFFFFF", stroke="#444444", width=4), rect(928, 52, 4, 30, "#444444"),
        *[rect(100 + 230 * i, 430, 170, 20, "#8B5A2B") for i in range(4)],
        *[rect(100 + 230 * i, 560, 170, 20, "#8B5A2B") for i in range(4)],
        rect(40, 250, 90, 210, "#A0522D")
    )]


def path_keys(points):
    """Placement fields for a figure walking through (frame, x, y) points, tweened between them."""
    f0, x0, y0 = points[0]
    keys = [key(f, x=x, y=y) for f, x, y in points[1:]]
    return {"x": x0, "y": y0, "keys": keys}, f0, points[-1][0]


def patrol(frames, x0, x1, y, period, offset=0):
    """Points of a figure walking between x0 and x1."""
    pts = []
    f = 1
    go = offset % 2 == 0
    while f < frames:
        pts.append((f, x0 if go else x1, y))
        go = not go
        f = min(frames, f + period)
    pts.append((frames, x0 if go else x1, y))
    return pts


def extra(points, shirt, **kw):
    place, first, last = path_keys(points)
    d = shapes(*person(shirt, **kw), frames=[first, last])
    d.update(place)
    return d


def bob(points, shirt, frames, amp=8, period=12, **kw):
    """A dancer bobbing up and down on the spot."""
    x, y = points
    pts = []
    f = 1
    up = True
    while f < frames:
        pts.append((f, x, y - (amp if up else 0)))
        up = not up
        f = min(frames, f + period)
    pts.append((frames, x, y))
    return extra(pts, shirt, **kw)


TARGET_SHIRT = "#E53935"


def target_symbol():
    sym("Suspect", 1, children=[shapes(*person(TARGET_SHIRT, cap="#1E1E1E"))])


target_symbol()


def target(points):
    place, first, last = path_keys(points)
    d = inst("Suspect", "point_mc", frames=[first, last])
    d.update(place)
    return d


def scene(anim, frames, backdrop, target_paths, extras, holder):
    kids = list(extras) + [target(p) for p in target_paths]
    sym(anim, frames, children=kids)
    sym(holder, 1, children=backdrop + [inst(anim, "ani_mc")])


# Level 1 "Football", 880 frames; re-arm at 166, 529, 691, 846.
scene("anim_191", 880, backdrop_football(), [
    [(1, 200, 560), (60, 300, 420), (130, 300, 420), (200, 520, 330), (330, 520, 330), (400, 760, 470),
     (470, 760, 470), (520, 900, 300)],
    [(580, 860, 260), (620, 640, 300), (700, 640, 300), (760, 400, 520), (860, 400, 520), (880, 300, 480)],
], [
    extra(patrol(880, 150, 450, 300, 90), "#1E6FD9"),
    extra(patrol(880, 600, 850, 380, 110, 1), "#1E6FD9"),
    extra(patrol(880, 250, 700, 520, 140), "#FFFFFF"),
    extra(patrol(880, 450, 800, 250, 70, 1), "#FFFFFF"),
    shapes(ellipse(0, 0, 9, 9, "#FFFFFF"), ellipse(0, 0, 4, 4, "#222222"), frames=[1, 880],
           **path_keys([(f, 200 + (f * 7) % 620, 300 + (f * 5) % 260) for f in range(1, 881, 40)] + [(880, 500, 420)])[0]),
], "FootballScene")

# Level 2 "Walk", 700 frames; re-arm at 205, 472, 576, 678. The suspect walks with a date.
walk = [(1, 160, 470), (120, 330, 470), (190, 330, 470), (300, 560, 520), (440, 560, 520), (500, 720, 450),
        (560, 720, 450), (620, 520, 420), (700, 480, 420)]
scene("bg2_beach_animation_395", 700, backdrop_beach(), [walk], [
    extra([(f, x + 34, y + 4) for f, x, y in walk], "#F06292", hair="#D4A017"),
    extra(patrol(700, 700, 950, 560, 150), "#26A69A"),
    extra(patrol(700, 60, 300, 600, 120, 1), "#FFB300"),
], "BeachScene")

# Level 3 "Club", 550 frames; re-arm at 88, 237, 394, 465.
scene("Bg3_level3_470", 550, backdrop_club(), [
    [(1, 260, 470), (40, 300, 460), (80, 300, 460), (140, 520, 500), (220, 520, 500), (270, 700, 430),
     (330, 700, 430)],
    [(395, 420, 380), (410, 400, 380), (460, 400, 380), (500, 600, 480), (550, 640, 480)],
], [
    bob((150, 480), "#8E24AA", 550),
    bob((380, 500), "#00ACC1", 550, period=10),
    bob((640, 470), "#FDD835", 550, period=14),
    bob((850, 500), "#43A047", 550, period=11),
    bob((760, 560), "#FB8C00", 550, period=9),
], "ClubScene")

# Level 4 "Classroom", 1003 frames; re-arm at 121, 343, 671, 760.
scene("Bg4_level4animation_544", 1003, backdrop_classroom(), [
    [(1, 120, 520), (60, 200, 520), (110, 200, 520), (170, 430, 500), (300, 430, 500), (380, 660, 520),
     (500, 660, 520), (560, 880, 500), (640, 880, 500), (720, 560, 400), (820, 560, 400), (900, 300, 520),
     (1003, 300, 520)],
], [
    bob((190, 400), "#5C6BC0", 1003, amp=3, period=20),
    bob((420, 400), "#26A69A", 1003, amp=3, period=24),
    bob((650, 400), "#EC407A", 1003, amp=3, period=18),
    bob((880, 400), "#8D6E63", 1003, amp=3, period=22),
    extra(patrol(1003, 300, 700, 260, 200), "#546E7A", hair="#9E9E9E"),
], "ClassroomScene")

# ---------------------------------------------------------------- the tutorial scene
sym("agentanim_2nd_125", 312, children=[
    target([(1, 120, 470), (60, 420, 400), (75, 420, 400), (150, 420, 400), (225, 700, 470), (312, 700, 470)]),
], labels={"2nd": 150})
sym("TutorialDancers", 48, children=[
    bob((240, 560), "#8E24AA", 48),
    bob((600, 560), "#00ACC1", 48, period=10),
    bob((860, 520), "#FDD835", 48, period=14),
])
sym("HitSpot", 1, children=[shapes(ellipse(0, 0, 60, 16, "#FFFFFF", alpha=0.12))])
sym("Touto_bg_dance_33", 4, children=[
    *backdrop_club(),
    inst("HitSpot", "hit1_mc", 420, 428),
    inst("HitSpot", "hit2_mc", 700, 498),
    inst("TutorialDancers", "ani1_mc"),
    inst("agentanim_2nd_125", "ani2_mc", frames=4),
], labels={"part3": 4})

# ---------------------------------------------------------------- flow screens


def screen_bg(top, bottom="#1B1A2E"):
    return shapes(rect(0, 0, W, H, bottom), rect(0, 0, W, 120, top))


sym("IntroPanel", 1, children=[
    shapes(rect(-300, -210, 600, 420, "#2B2B40", radius=24, alpha=0.9)),
    text("SNOOPWELL", [-300, -180, 600, 80], size=64, bold=True, align="center", color="#FFD23F"),
    text("Two cases. Four scenes. One camera.", [-300, -90, 600, 36], size=24, align="center"),
    shapes(ellipse(-30, 0, 40, 40, None, stroke="#FFD23F", width=10), poly([-2, 26, 8, 16, 52, 60, 42, 70], "#FFD23F")),
    inst("PlayButton", "play_btn", y=150),
])

PHONE_TEXT = [
    ["Mia:", "Jake says he trains with", "his football team tonight.", "Get me photos of him",
     "on the field. Two good", "shots will do!"],
    ["Mia:", "Someone saw Jake on the", "beach with a girl... I need", "four good photos of them",
     "together. Be careful!"],
    ["Zoe:", "Ben swears he stays home", "to study. My cousin saw", "him at the club! Two good",
     "photos, please."],
    ["Zoe:", "Ben says he never passes", "notes in class. Catch him", "at it: four good photos", "and the case is closed!"],
]
POSTS = [
    "Jake: Football practice all evening, no phone, sorry!",
    "Jake: Quiet walk alone tonight. Just me and the sea.",
    "Ben: Studying for the big test. Early night for me!",
    "Ben: Best student in class. Never any trouble!",
]
phone_kids = [
    shapes(rect(-150, -250, 300, 500, "#222228", radius=32), rect(-134, -210, 268, 400, "#EAF2FF", radius=8),
           ellipse(0, 222, 16, 16, "#444450")),
    text("NEW MESSAGE", [-134, -204, 268, 30], size=18, bold=True, align="center", color="#3A8DDE"),
]
for i, lines in enumerate(PHONE_TEXT):
    f = i + 1
    phone_kids.append(shapes(rect(-130, -164, 260, 34 + 26 * (len(lines) - 1), "#FFFFFF", radius=12), frames=f))
    for j, line in enumerate(lines):
        phone_kids.append(text(line, [-122, -160 + 26 * j, 248, 26], size=18, color="#2B2B33", bold=j == 0, frames=f))
phone_kids.append(inst("OkButton", "ok_mc", y=140))
sym("PhoneMessage", 4, children=phone_kids, labels={f"mobile{i}": i for i in range(1, 5)})

sym("TapHint", 24, children=[
    shapes(ellipse(0, 0, 18, 18, "#FFFFFF", alpha=0.85),
           keys=[key(12, scale=1.4, alpha=0.3), key(24, scale=1, alpha=0.85)]),
    text("TAP", [-25, 22, 50, 26], size=18, bold=True, align="center"),
])

post_kids = [
    shapes(rect(-330, -170, 660, 340, "#FFFFFF", radius=14), rect(-330, -170, 660, 56, "#3B5998", radius=14),
           ellipse(-270, -40, 36, 36, "#C5CAE9")),
    text("STATUS UPDATE", [-310, -160, 620, 36], size=24, bold=True, color="#FFFFFF"),
]
for i, post in enumerate(POSTS):
    f = i + 1
    who, what = post.split(": ", 1)
    post_kids.append(text(who, [-220, -70, 480, 30], size=22, bold=True, color="#3B5998", frames=f))
    post_kids.append(text(what, [-220, -36, 520, 60], size=20, color="#2B2B33", wrap=True, frames=f))
post_kids.append(text("Is that true? Go and take photos!", [-310, 40, 620, 30], size=18, color="#555A70", align="center"))
post_kids.append(inst("InvestigateButton", "fb_btn", y=115))
sym("StatusPost", 4, children=post_kids, labels={f"post{i}": i for i in range(1, 5)})

WIN_TEXT = [
    ("CASE 1: FIRST CLUE", "Jake was never at practice..."),
    ("CASE 1 SOLVED!", "Mia has all the proof she needs."),
    ("CASE 2: FIRST CLUE", "Ben is not studying at all..."),
    ("BOTH CASES SOLVED!", "You are the best snoop in town."),
]
win_kids = [shapes(rect(-360, -110, 720, 220, "#2B2B40", radius=20, stroke="#FFD23F", width=4))]
for i, (title, line) in enumerate(WIN_TEXT):
    f = i + 1
    win_kids.append(text(title, [-360, -80, 720, 60], size=44, bold=True, align="center", color="#FFD23F", frames=f))
    win_kids.append(text(line, [-360, 0, 720, 40], size=24, align="center", frames=f))
sym("WinArt", 4, children=win_kids)

FAIL_TEXT = {1: "The suspect slipped away in the club.", 2: "Jake left the field before you got him.",
             5: "Jake and his date walked off the beach.", 6: "Ben hid his notes just in time."}
fail_kids = [shapes(rect(-360, -110, 720, 220, "#2B2B40", radius=20, stroke="#D23A3A", width=4)),
             text("NOT ENOUGH PROOF", [-360, -80, 720, 60], size=44, bold=True, align="center", color="#FF6B6B")]
for f, line in FAIL_TEXT.items():
    fail_kids.append(text(line, [-360, 0, 720, 40], size=24, align="center", frames=f))
sym("FailArt", 6, children=fail_kids)
sym("NextArrow", 1, children=[shapes(poly([0, -14, 26, 0, 0, 14], "#FFD23F"))])

sym("lovemeter_360", 3, children=[
    shapes(rect(0, 0, 120, 24, "#5A5A66", radius=12)),
    shapes(rect(0, 0, 40, 24, "#FF4FA0", radius=12), frames=1),
    shapes(rect(0, 0, 80, 24, "#FF4FA0", radius=12), frames=2),
    shapes(rect(0, 0, 120, 24, "#FF4FA0", radius=12), frames=3),
])


def scene_over(level, span):
    two = level in (1, 3)
    names = {1: "Football", 2: "Walk", 3: "Club", 4: "Classroom"}
    goal = "2 good photos" if two else "4 good photos"
    kids = [
        shapes(rect(0, 0, W, 44, "#000000", alpha=0.45), frames=span),
        text(f"CASE {1 if level < 3 else 2} - {names[level].upper()}: {goal} of the suspect in red", [16, 8, 760, 30],
             size=20, bold=True, frames=span),
    ]
    for k in range(4):
        kids.append(inst("Paper", f"img{k + 1}_mc", 14 + 120 * k, 590, frames=span))
    kids.append(inst("EvidenceMeter2" if two else "EvidenceMeter4", "progress_meter" if two else "progress_meter2",
                     W - (34 * (2 if two else 4) + 14) - 100, 630, frames=span, stopped=True))
    kids.append(text("0/2" if two else "0/4", [W - 92, 632, 80, 36], size=26, bold=True, frames=span, name="progress_text"))
    kids.append(inst("nice_mc_155", "nice_mc", W / 2, 300, frames=span))
    kids.append(inst("Viewfinder", "mask_mc", 400, 240, frames=span))
    kids.append(inst("box_mc_362", "box_mc", W / 2, 320, frames=span))
    kids.append(inst("loose_mc_363", "loose_mc", W / 2, 320, frames=span))
    kids.append(text("", [16, 560, 600, 24], size=14, frames=span, name="t_txt", visible=False))
    return kids


LABELS = {"interactive": 2, "instruction": 7, "mobile": 12, "status": 18, "level3": 24, "level1": 30, "level2": 36,
          "level4": 42, "levelWin": 49, "gameWin": 56, "levelloose": 62}
SPANS = {"intro": [1, 1], "interactive": [2, 6], "instruction": [7, 11], "mobile": [12, 17], "status": [18, 23],
         "level3": [24, 29], "level1": [30, 35], "level2": [36, 41], "level4": [42, 48], "levelWin": [49, 55],
         "gameWin": [56, 61], "levelloose": [62, 67]}
GAME_FRAMES = 67

under = []
over = []

# intro
under.append(dict(screen_bg("#3A2F4F"), frames=SPANS["intro"]))
over.append(inst("IntroPanel", "intro_mc", W / 2, H / 2, frames=SPANS["intro"]))

# tutorial
sp = SPANS["interactive"]
under.append(inst("Touto_bg_dance_33", "gender_mc", frames=sp))
over += [
    shapes(rect(0, 0, W, 44, "#000000", alpha=0.45), frames=sp),
    # Low in its strip: the host's banner covers the strip's top edge.
    text("TRAINING: learn to use your spy camera", [16, 16, 700, 28], size=20, bold=True, frames=sp),
    *[inst("Paper", f"photo{k + 1}_mc", 14 + 120 * k, 590, frames=sp) for k in range(4)],
    inst("miss_mc_new_159", None, W / 2, 300, frames=sp),
    inst("Viewfinder", "mask_mc", 380, 230, frames=sp),
    inst("HintDrag", "inter1", 300, 160, frames=sp),
    inst("HintWindow", "inter2", 305, 60, frames=sp),
    inst("HintTap", "tap_mc", 520, 187, frames=sp, visible=False),
    inst("inter_4_128", "inter3", W / 2, 300, frames=sp),
    inst("miss_mc_158", "miss_mc", 520, 187, frames=sp),
    inst("ready_157", "ready_mc", 467, 187, frames=sp),
    inst("SkipButton", "skip_mc", W - 90, 22 + 60, frames=sp),
]

# instructions
sp = SPANS["instruction"]
under.append(dict(screen_bg("#3A8DDE"), frames=sp))
over += [
    text("HOW TO PLAY", [0, 30, W, 60], size=48, bold=True, align="center", frames=sp),
    text("Your friends need proof, and you have the camera.", [112, 170, 800, 36], size=26, align="center", frames=sp),
    text("Drag the viewfinder over the scene and follow the suspect in red.", [112, 230, 800, 32], size=22,
         align="center", frames=sp),
    text("While the red marker shows, the camera is ready: put the marker", [112, 280, 800, 32], size=22,
         align="center", frames=sp),
    text("in the window and tap the red shutter. The closer to the centre,", [112, 315, 800, 32], size=22,
         align="center", frames=sp),
    text("the better the photo.", [112, 350, 800, 32], size=22, align="center", frames=sp),
    text("You have four photos per scene, and the scene does not wait for you.", [112, 405, 800, 32], size=22,
         align="center", frames=sp),
    inst("InsButton", "ins_btn", W / 2, 520, frames=sp),
]

# phone message
sp = SPANS["mobile"]
under.append(dict(screen_bg("#7A5AC8"), frames=sp))
over += [
    inst("PhoneMessage", "mobile_mc", W / 2, H / 2 + 20, frames=sp, stopped=True),
    # Beside the OK button, on the phone's screen.
    inst("TapHint", "fbTap", W / 2 + 102, H / 2 + 148, frames=sp),
]

# status post
sp = SPANS["status"]
under.append(dict(screen_bg("#3B5998"), frames=sp))
over.append(inst("StatusPost", "fb_status", W / 2, H / 2, frames=sp, stopped=True))

# scenes
for level, holder in ((3, "ClubScene"), (1, "FootballScene"), (2, "BeachScene"), (4, "ClassroomScene")):
    sp = SPANS[f"level{level}"]
    under.append(inst(holder, "gender_mc", frames=sp))
    over += scene_over(level, sp)


def end_buttons(sp, with_next, select_x=220, again_x=520):
    kids = [inst("CasesButton", "btn_levelSelect", select_x, 520, frames=sp),
            inst("PlayAgainButton", "playagain_btn", again_x, 520, frames=sp)]
    if with_next:
        kids.append(inst("NextButton", "next_btn", 820, 520, frames=sp))
    kids += [inst("MoreGamesButton", "more_games_btn", 300, 620, frames=sp),
             inst("RateUsButton", "rate_us_btn", 512, 620, frames=sp),
             inst("FeedbackButton", "feedback_btn", 724, 620, frames=sp)]
    return kids


def score_text(sp):
    return text("0 Points", [0, 392, W, 50], size=36, bold=True, align="center", color="#FFD23F", frames=sp,
                name="score_txt")


sp = SPANS["levelWin"]
under.append(dict(screen_bg("#2FA84F"), frames=sp))
over += [inst("WinArt", "win_mc", W / 2, 255, frames=sp, stopped=True), score_text(sp)]
over += end_buttons(sp, True)

sp = SPANS["gameWin"]
under.append(dict(screen_bg("#FFB300"), frames=sp))
over += [inst("WinArt", "win_mc", W / 2, 255, frames=sp, stopped=True),
         inst("lovemeter_360", None, W / 2 - 60, 400, frames=sp)]
over += end_buttons(sp, False, 370, 670)

sp = SPANS["levelloose"]
under.append(dict(screen_bg("#D23A3A"), frames=sp))
over += [inst("FailArt", "fail_mc", W / 2, 255, frames=sp, stopped=True), score_text(sp),
         inst("NextArrow", "next_new", 940, 520, frames=sp)]
over += end_buttons(sp, True)

marker = inst("TargetMarker", "click_mc", -355, -355, visible=False)
sym("GameMc", GAME_FRAMES, children=under + [marker] + over, labels=LABELS)

# ---------------------------------------------------------------- case select
sym("CasePicture", 2, children=[
    shapes(rect(0, 0, 230, 110, "#3FA34D", radius=8), rect(0, 70, 230, 40, "#F4D58D", radius=8), frames=1),
    shapes(*person(TARGET_SHIRT, cap="#1E1E1E", scale=1.4), frames=1, x=80, y=60),
    shapes(*person("#F06292", hair="#D4A017", scale=1.4), frames=1, x=130, y=62),
    text("Case 1: Football Alibi", [0, 118, 230, 26], size=17, bold=True, color="#2B2B33", align="center", frames=1),
    shapes(rect(0, 0, 230, 110, "#1A1033", radius=8), rect(0, 70, 230, 40, "#B98B5E", radius=8), frames=2),
    shapes(*person(TARGET_SHIRT, cap="#1E1E1E", scale=1.4), frames=2, x=115, y=60),
    text("Case 2: Study Story", [0, 118, 230, 26], size=17, bold=True, color="#2B2B33", align="center", frames=2),
], labels={"LEVEL1": 1, "LEVEL2": 2})

STAMP = [rect(-70, -26, 140, 52, None, radius=8, stroke="#D23A3A", width=6)]
sym("StampArt", 1, children=[shapes(*STAMP),
                             text("SOLVED", [-70, -18, 140, 36], size=28, bold=True, color="#D23A3A", align="center")])
sym("SolvedStamp", 31, children=[
    inst("StampArt", rotation=-12,
         keys=[key(2, tween=False, scale=2.6, alpha=0), key(12, scale=1, alpha=1), key(16, scale=1.1),
               key(20, scale=1), key(31, tween=False, scale=1)]),
])
sym("LockArt", 1, children=[
    shapes(rect(0, 0, 250, 240, "#000000", radius=12, alpha=0.55), rect(100, 90, 50, 40, "#CCCCCC", radius=6),
           ellipse(125, 90, 18, 22, None, stroke="#CCCCCC", width=6)),
    text("LOCKED", [0, 140, 250, 30], size=22, bold=True, align="center")])
sym("LevelData", 3, children=[
    shapes(rect(0, 0, 250, 240, "#FFFFFF", radius=12, stroke="#7A5AC8", width=4)),
    inst("CasePicture", "levelScreen", 10, 10, stopped=True),
    inst("CaseButton", "btn", 125, 205),
    inst("SolvedStamp", "anim", 160, 60, frames=2, stopped=True),
    inst("LockArt", "level_lock", frames=3),
], labels={"UNLOCK": 1, "case": 2, "LOCK": 3})
sym("LVXLevelSelect", 1, children=[
    shapes(rect(-325, -250, ROOT_W, ROOT_H, "#000000", alpha=0.6)),
    shapes(rect(0, 0, 630, 360, "#F3EEFF", radius=20, stroke="#7A5AC8", width=5)),
    text("CHOOSE A CASE", [0, 18, 630, 44], size=32, bold=True, align="center", color="#4A3380"),
    inst("LevelData", "level_1", 50, 90),
    inst("LevelData", "level_2", 330, 90),
])

# ---------------------------------------------------------------- the root
sym("LoadingLens", 1, children=[shapes(ellipse(0, 0, 40, 40, None, stroke="#FFD23F", width=10),
                                       poly([26, 32, 36, 22, 86, 72, 76, 82], "#FFD23F"))])
lens_keys = []
for i in range(1, 9):
    a = i / 8 * 2 * math.pi
    lens_keys.append(key(i * 17, x=60 * math.cos(a), y=30 * math.sin(a)))
sym("loder_3", 140, children=[
    inst("LoadingLens", x=60, keys=lens_keys),
    text("Opening the case files...", [-200, 90, 400, 30], size=22, align="center"),
])
sym("DocumentClass", 4, children=[
    shapes(rect(0, 0, ROOT_W, ROOT_H, "#121122"), frames=[1, 2]),
    # Around the game clip only: what it covers is never drawn twice.
    shapes(rect(0, 0, ROOT_W, 16, "#121122"), rect(0, 16 + H, ROOT_W, ROOT_H - 16 - H, "#121122"),
           rect(0, 16, 128, H, "#121122"), rect(128 + W, 16, ROOT_W - 128 - W, H, "#121122"), frames=[3, 4]),
    text("SNOOPWELL", [0, 120, ROOT_W, 90], size=72, bold=True, align="center", color="#FFD23F", frames=1),
    inst("loder_3", None, ROOT_W / 2, 330, frames=1),
    inst("LoadingProgress", "loadingProgress", ROOT_W / 2, 520, frames=1),
    inst("GameMc", "game_mc", 128, 16, frames=[3, 4]),
], labels={"gameStart": 3})

# This library has always ended without a newline.
art.write(__file__, "snoopwell.json", (ROOT_W, ROOT_H), "#121122", SOUNDS, include=["kit_screens.json"], newline=False)
