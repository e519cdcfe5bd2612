#!/usr/bin/env python3
"""Writes roguebeau.json, the game's placeholder art library (format: platform/include/pg/art.hpp).

The frame numbers, labels, frame counts and instance names that the game's code reads are fixed
here; the look and the placement are ours. Run it from anywhere, `python3 make_art.py [OUT.json]`:
without OUT it writes beside itself.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

W, H = 1024, 768

INK = "#2B1B2E"
SKIN = "#F2C7A5"
WHITE = "#FFFFFF"
PINK = "#E8558C"
RED = "#D8323C"

art = Library(digits=2, place_digits=5, tween_first=True, text_color=INK, text_align="center",
              order=("frames", "name", "x", "y", "scale", "scaleX", "rotation", "alpha", "visible", "stopped", "keys"))
sym, rect, ellipse, poly, bar = art.sym, art.rect, art.ellipse, art.poly, art.bar
shapes, inst, text, key = art.shapes, art.inst, art.text, art.key

# ---------------------------------------------------------------- building blocks


def heart_shape(cx, cy, s, fill, alpha=None):
    return [ellipse(cx - s * 0.5, cy - s * 0.25, s * 0.55, s * 0.5, fill, alpha=alpha),
            ellipse(cx + s * 0.5, cy - s * 0.25, s * 0.55, s * 0.5, fill, alpha=alpha),
            poly([cx - s * 1.02, cy - s * 0.1, cx + s * 1.02, cy - s * 0.1, cx, cy + s * 1.05], fill, alpha=alpha)]


def button(name, label, w, h, fill, over, down, size=None):
    size = size or int(h * 0.42)
    return art.button(name, label, w, h, (fill, over, down), size, 14, (-size * 0.72, size * 1.5))


# ---------------------------------------------------------------- people


def face(cx, cy, s, look=1, mood="calm", blush=False):
    """Eyes (looking left -1, ahead 0, right 1), brows and mouth of a head of radius ~28*s."""
    out = []
    ex = 5 * s * look
    if mood == "closed":
        out += [bar(cx - 13 * s, cy - 2 * s, cx - 5 * s, cy - 2 * s, INK, 2.4 * s),
                bar(cx + 5 * s, cy - 2 * s, cx + 13 * s, cy - 2 * s, INK, 2.4 * s)]
    else:
        r = 4.2 * s if mood != "wide" else 6 * s
        for side in (-1, 1):
            out.append(ellipse(cx + side * 9 * s, cy - 3 * s, r + 1.8 * s, r + 1.8 * s, WHITE))
            out.append(ellipse(cx + side * 9 * s + ex * 0.6, cy - 3 * s, r * 0.65, r * 0.65, INK))
    if mood in ("angry", "wide"):
        out += [bar(cx - 16 * s, cy - 15 * s, cx - 4 * s, cy - 10 * s, INK, 3 * s),
                bar(cx + 4 * s, cy - 10 * s, cx + 16 * s, cy - 15 * s, INK, 3 * s)]
    if mood == "sad":
        out += [ellipse(cx + 12 * s, cy + 6 * s, 2.5 * s, 4 * s, "#6EC6FF")]
    if blush:
        out += [ellipse(cx - 15 * s, cy + 7 * s, 5 * s, 3 * s, "#F48FB1", alpha=0.8),
                ellipse(cx + 15 * s, cy + 7 * s, 5 * s, 3 * s, "#F48FB1", alpha=0.8)]
    mouth = {"calm": bar(cx - 6 * s, cy + 12 * s, cx + 6 * s, cy + 12 * s, "#8C3B4A", 2.5 * s),
             "closed": ellipse(cx + 2 * s * look, cy + 12 * s, 5 * s, 3.5 * s, "#C2185B"),
             "angry": bar(cx - 8 * s, cy + 15 * s, cx + 8 * s, cy + 12 * s, "#5A1E1E", 3 * s),
             "wide": ellipse(cx, cy + 14 * s, 7 * s, 6 * s, "#5A1E1E"),
             "sad": bar(cx - 6 * s, cy + 15 * s, cx + 6 * s, cy + 15 * s, "#8C3B4A", 2.5 * s)}[mood]
    return out + [mouth]


def girl_figure(cx, lean=0.0, look=1, mood="calm", blush=False, dress="#EC407A", hair="#6D3B1F"):
    """The heroine, feet at y=150, about 300 tall."""
    hx, hy = cx + lean * 60, -95
    return [
        # hair behind
        ellipse(hx, hy + 18, 40, 52, hair),
        # legs
        bar(cx - 14, 60, cx - 18, 148, SKIN, 13), bar(cx + 14, 60, cx + 18, 148, SKIN, 13),
        ellipse(cx - 20, 150, 14, 6, INK), ellipse(cx + 20, 150, 14, 6, INK),
        # dress
        poly([cx + lean * 30 - 26, -50, cx + lean * 30 + 26, -50, cx + 48, 72, cx - 48, 72], dress),
        # arms, from inside the dress's top corners so that the shoulders join; the left one hangs
        # along the skirt's edge
        bar(cx + lean * 30 - 21, -46, cx - 43 + lean * 18, 30, SKIN, 11),
        bar(cx + lean * 30 + 21, -46, cx + 42 + lean * 90, 20 - lean * 40, SKIN, 11),
        # neck and head
        bar(cx + lean * 40, -70, cx + lean * 30, -50, SKIN, 14),
        ellipse(hx, hy, 30, 32, SKIN),
        poly([hx - 32, hy - 6, hx - 20, hy - 36, hx + 22, hy - 38, hx + 34, hy - 4, hx + 12, hy - 22], hair),
    ] + face(hx, hy, 1.0, look, mood, blush)


def boy_figure(shirt, hair, trousers="#37474F"):
    """The cute boy: the target of the hold. Origin at his middle, feet at y=150."""
    return [
        bar(-14, 50, -16, 146, trousers, 17), bar(14, 50, 16, 146, trousers, 17),
        ellipse(-18, 150, 15, 6, INK), ellipse(18, 150, 15, 6, INK),
        poly([-34, -55, 34, -55, 30, 58, -30, 58], shirt),
        bar(-32, -48, -44, 34, shirt, 13), bar(32, -48, 44, 34, shirt, 13),
        ellipse(-45, 38, 7, 7, SKIN), ellipse(45, 38, 7, 7, SKIN),
        bar(0, -75, 0, -55, SKIN, 15),
        ellipse(0, -100, 29, 31, SKIN),
        poly([-31, -104, -24, -132, 8, -140, 32, -120, 30, -100, 14, -118, -10, -114], hair),
    ] + face(0, -100, 1.0, -1, "calm")


def beefy_body(vest, skin="#E0A57E"):
    """The beefy boyfriend without his head. Origin at his middle, feet at y=170."""
    return [
        bar(-24, 60, -28, 166, "#263238", 26), bar(24, 60, 28, 166, "#263238", 26),
        ellipse(-30, 170, 22, 8, INK), ellipse(30, 170, 22, 8, INK),
        poly([-70, -70, 70, -70, 56, 66, -56, 66], vest),
        ellipse(-78, -56, 26, 24, skin), ellipse(78, -56, 26, 24, skin),
        bar(-84, -50, -96, 30, skin, 30), bar(84, -50, 96, 30, skin, 30),
        bar(0, -92, 0, -70, skin, 30),
    ]


def beefy_head(look, mood, skin="#E0A57E", hair="#212121"):
    hy = -120
    return [ellipse(0, hy, 34, 34, skin), rect(-30, hy - 40, 60, 16, hair, radius=6)] + face(0, hy, 1.15, look, mood)


# ---------------------------------------------------------------- small clips

sym("HitMark", children=[
    shapes(ellipse(0, 0, 22, 22, RED, stroke=WHITE, width=3)),
    text("!", (-20, -19, 40, 38), 30, WHITE, bold=True)])

sym("FlirtHearts", frames=24, children=[
    shapes(*heart_shape(0, 0, 9, "#FF4F8B"), x=-22, y=0, keys=[key(24, y=-40, alpha=0.1)]),
    shapes(*heart_shape(0, 0, 7, "#FF80AB"), x=16, y=-10, keys=[key(24, y=-50, alpha=0.1)]),
])

sym("HeartMeter", frames=2, children=[
    shapes(*heart_shape(0, 0, 15, RED), ellipse(-7, -7, 4, 3, "#FFCDD2"), frames=1),
    shapes(poly([-16, -12, -3, -12, 3, -2, -4, 6, 2, 16, 0, 17, -16, 2], "#9E9E9E"),
           poly([3, -12, 16, -12, 16, 2, 2, 17, 5, 8, -1, 0], "#9E9E9E"), frames=2),
])

# The flirt meter: frame k shows a fill of k out of 300.
METER_W = 300
sym("FlirtBar", frames=300, children=[
    shapes(rect(0, 0, METER_W, 26, "#4A2440", radius=6)),
    shapes(rect(0, 0, METER_W, 26, "#FF4F8B"), scaleX=1 / 300, keys=[key(300, scaleX=1)]),
    # The frame has always been spelled stroke first.
    shapes({"rect": [0, 0, METER_W, 26], "stroke": "#FFFFFF", "width": 2, "radius": 6}),
])
sym("FlirtMeter", children=[inst("FlirtBar", name="girl_flirt_bar")])
sym("FlirtPanel", children=[
    shapes(rect(0, 0, 360, 78, "#FFFFFF", radius=14, alpha=0.85, stroke=PINK, width=3)),
    text("FLIRT METER", (0, 6, 360, 22), 17, "#AD1457", bold=True),
    inst("FlirtMeter", name="flirtl_meter_mc", x=30, y=36),
    shapes(*heart_shape(0, 0, 10, PINK), x=345, y=50),
])

sym("heartSymbol", children=[
    shapes(rect(-230, -32, 460, 64, "#FFFFFF", radius=18, alpha=0.88, stroke=PINK, width=3)),
    *[inst("HeartMeter", name="heart_meter_%d" % n, x=-240 + 50 * n, stopped=True) for n in (1, 2, 3)],
    text("TIME", (-40, -12, 70, 24), 18, "#6A1B4D", bold=True),
    text("", (40, -20, 160, 40), 32, INK, bold=True, name="txt_timer"),
])


def popup(name, title, line, colour):
    sym(name, children=[
        shapes(rect(-260, -90, 520, 180, "#FFFFFF", radius=24, alpha=0.95, stroke=colour, width=6)),
        text(title, (-250, -70, 500, 60), 46, colour, bold=True),
        text(line, (-240, 5, 480, 60), 22, INK, wrap=True),
    ])


popup("LosePopup", "BUSTED!", "He caught you three times. No hearts left.", RED)
popup("TimeUpPopup", "TIME'S UP!", "The flirt meter did not fill in time.", "#EF6C00")

# ---------------------------------------------------------------- the girl and the boy


def pair(name, shirt, hair, dress):
    """Labels "look_boy" and "kiss_boy"; frame 4: caught for good. The boy is drawn above her
    so that nothing of hers takes the pointer away from him during a hold."""
    sym(name, frames=4, labels={"look_boy": 1, "kiss_boy": 2}, children=[
        shapes(*girl_figure(-95, 0, 1, "calm", dress=dress), frames=1),
        shapes(*girl_figure(-85, 0.45, 1, "closed", True, dress=dress), frames=[2, 3]),
        inst("FlirtHearts", frames=[2, 3], x=-20, y=-190),
        shapes(*girl_figure(-110, -0.1, -1, "sad", dress=dress), frames=4),
        text("Caught!", (-190, 160, 160, 30), 22, RED, bold=True, frames=4),
        inst(boy_symbol(name + "Boy", shirt, hair), name="boy_mc", x=70),
        inst("HitMark", name="hit2_mc", x=-140, y=-160),
    ])
    return name


def boy_symbol(name, shirt, hair):
    sym(name, children=[shapes(*boy_figure(shirt, hair))])
    return name


pair("Pair1", "#42A5F5", "#5D4037", "#EC407A")
pair("Pair2", "#66BB6A", "#FBC02D", "#AB47BC")
pair("Pair3", "#FFA726", "#212121", "#26C6DA")

# ---------------------------------------------------------------- the boyfriends

# Each watch cycle: (busy start, looking start) for phases 1 to 5, then where the cycle starts
# again, where the shock starts ("shocked"), where it is over ("shockover") and where it halts.
BOYFRIENDS = {
    "mainch_ani_level1_43": dict(phases=[(1, 151), (201, 291), (351, 521), (581, 731), (791, 911)],
                                 cycle_end=970, shocked=971, shockover=988, end=990,
                                 vest="#C62828", prop="dumbbell"),
    "Level2Beefy": dict(phases=[(1, 111), (181, 291), (361, 471), (541, 661), (731, 841)],
                        cycle_end=900, shocked=901, shockover=918, end=920, vest="#1565C0", prop="burger"),
    "Level3Beefy": dict(phases=[(1, 91), (171, 261), (341, 431), (511, 601), (681, 771)],
                        cycle_end=850, shocked=851, shockover=868, end=870, vest="#6A1B9A", prop="phone",
                        note="#E1BEE7"),
}
WARNING_FRAMES = 24


def prop_clip(kind):
    name = "Prop_" + kind
    if kind == "dumbbell":
        parts = [rect(-34, -5, 68, 10, "#616161"), rect(-46, -18, 14, 36, "#212121", radius=3),
                 rect(32, -18, 14, 36, "#212121", radius=3)]
    elif kind == "burger":
        parts = [ellipse(0, -8, 30, 14, "#D18B47"), rect(-30, -4, 60, 8, "#5D4037"), rect(-28, 4, 56, 5, "#7CB342"),
                 ellipse(0, 12, 30, 8, "#D18B47")]
    else:
        parts = [rect(-16, -28, 32, 56, "#212121", radius=6), rect(-12, -22, 24, 40, "#80DEEA")]
    sym(name, frames=24, children=[shapes(*parts, x=-100, y=-20, keys=[key(12, y=-60), key(24, y=-20)])])
    return name


def boyfriend(name, spec):
    labels = {}
    kids = [shapes(*beefy_body(spec["vest"]))]
    cycle_end, end = spec["cycle_end"], spec["end"]
    phases = spec["phases"]
    prop = prop_clip(spec["prop"])
    for i, (busy, look) in enumerate(phases, start=1):
        nxt = phases[i][0] if i < len(phases) else cycle_end + 1
        labels["distraction%d" % i] = busy
        labels["no_distraction%d" % i] = look
        warn = max(busy, look - WARNING_FRAMES)
        kids += [
            shapes(*beefy_head(-1, "calm"), frames=[busy, look - 1]),
            inst(prop, frames=[busy, look - 1]),
            text("busy...", (-110, -205, 220, 28), 20, spec.get("note", "#455A64"), frames=[busy, warn - 1]),
            text("?", (-30, -230, 60, 60), 52, "#EF6C00", bold=True, frames=[warn, look - 1]),
            shapes(*beefy_head(1, "angry"), frames=[look, nxt - 1]),
            shapes(poly([30, -125, 470, -230, 470, 170], "#FF1744", alpha=0.16), frames=[look, nxt - 1]),
            text("LOOKING!", (-120, -215, 240, 40), 30, RED, bold=True, frames=[look, nxt - 1]),
        ]
    shocked, shockover = spec["shocked"], spec["shockover"]
    labels["shocked"] = shocked
    labels["shockover"] = shockover
    kids += [
        shapes(*beefy_head(1, "wide", skin="#EF5350"), frames=[shocked, end]),
        text("HEY!!", (-120, -230, 240, 46), 40, RED, bold=True, frames=[shocked, end]),
    ]
    if name == "mainch_ani_level1_43":
        kids += [
            inst("ShockExclamation", frames=[shocked, end], name="exclamation", x=150, y=-150),
            inst("SecondBoy", frames=[shocked, end], name="boy2", x=-150, y=40),
            inst("SecondGirl", frames=[shocked, end], name="girl2", x=150, y=40),
        ]
    sym(name, frames=end, labels=labels, children=kids)


sym("ShockExclamation", frames=12, children=[
    text("!", (-25, -40, 50, 80), 70, RED, bold=True, keys=[key(6, y=-10), key(12, y=0)], y=0)])
sym("SecondBoy", children=[shapes(*boy_figure("#90A4AE", "#795548"), scale=0.55)])
sym("SecondGirl", children=[shapes(*girl_figure(0, 0, -1, "wide", dress="#FFEB3B", hair="#FFB300"), scale=0.55),
                            text("Who's she?!", (-90, -140, 180, 26), 18, "#6A1B4D", bold=True)])
for bf_name, bf_spec in BOYFRIENDS.items():
    boyfriend(bf_name, bf_spec)

# ---------------------------------------------------------------- levels

LEVELS = {
    1: dict(title="Level 1 - The Gym", wall="#CFD8DC", floor="#90A4AE", accent="#546E7A", boyfriend="mainch_ani_level1_43"),
    2: dict(title="Level 2 - The Diner", wall="#FFE0B2", floor="#A1887F", accent="#E65100", boyfriend="Level2Beefy"),
    3: dict(title="Level 3 - The Club", wall="#4A148C", floor="#311B92", accent="#F50057", boyfriend="Level3Beefy"),
}


def level(n, spec):
    light = n == 3
    kids = [
        shapes(rect(0, 0, W, H, spec["wall"]), rect(0, 560, W, H - 560, spec["floor"]),
               rect(0, 552, W, 10, spec["accent"])),
        text(spec["title"], (640, 120, 360, 30), 24, WHITE if light else INK, bold=True, align="right"),
        text("Hold on the boy while the boyfriend is busy. Let go before he looks!", (30, 620, 250, 60), 15,
             WHITE if light else INK, wrap=True, align="left"),
        # A boy that no code uses: kept, but never shown, so that nobody tries to hold him.
        inst(boy_symbol("Bystander%d" % n, "#BDBDBD", "#9E9E9E"), name="boy_mc", x=520, y=470, visible=False),
        inst(spec["boyfriend"], name="beefy_mc", x=250, y=420),
        inst("Pair%d" % n, name="pair_mc", x=760, y=440, stopped=True),
        inst("FlirtPanel", name="panel_mc", x=30, y=110),
        inst("LosePopup", name="lose_pop_mc", x=512, y=330),
        inst("TimeUpPopup", name="timerlose_pop_mc", x=512, y=330),
    ]
    sym("Level%d" % n, children=kids)


for lvl, lvl_spec in LEVELS.items():
    level(lvl, lvl_spec)

# ---------------------------------------------------------------- screens

button("PlayButton", "PLAY", 240, 84, PINK, "#F06292", "#C2185B", size=40)
button("PlayAgainButton", "Play Again", 260, 64, PINK, "#F06292", "#C2185B", size=26)
LINK_W = 200
button("MoreGamesButton", "More Games", LINK_W, 54, "#7E57C2", "#9575CD", "#5E35B1", size=22)
button("RateUsButton", "Rate Us", LINK_W, 54, "#FFA000", "#FFB300", "#FF8F00", size=22)
button("FeedbackButton", "Feedback", LINK_W, 54, "#26A69A", "#4DB6AC", "#00897B", size=22)
button("SkipButton", "Skip", 150, 56, "#546E7A", "#78909C", "#37474F", size=26)
button("StartTutButton", "Show me!", 230, 64, PINK, "#F06292", "#C2185B", size=28)
button("OkButton", "OK", 150, 60, PINK, "#F06292", "#C2185B", size=30)

sym("PauseButton", children=[shapes(ellipse(0, 0, 22, 22, "#FFFFFF"), rect(-9, -10, 6, 20, INK), rect(3, -10, 6, 20, INK))])


def backdrop(top, bottom):
    return shapes(rect(0, 0, W, H, bottom), rect(0, 0, W, H * 0.55, top))


sym("IntroScreen", children=[
    backdrop("#F8BBD0", "#F48FB1"),
    text("ROGUEBEAU", (0, 70, W, 100), 86, "#880E4F", bold=True),
    text("Flirt with the cute boy while her beefy boyfriend is distracted.", (112, 180, 800, 40), 26, INK),
    shapes(*beefy_body("#C62828"), *beefy_head(-1, "calm"), x=230, y=460, scale=0.8),
    shapes(*girl_figure(-85, 0.45, 1, "closed", True), x=760, y=470, scale=0.8),
    shapes(*boy_figure("#42A5F5", "#5D4037"), x=816, y=470, scale=0.8),
    inst("PlayButton", name="playBtn", x=512, y=600),
])

NEXT_W, NEXT_H = 260, 64
sym("NextButton", frames=2, children=[
    shapes(rect(-NEXT_W / 2, -NEXT_H / 2, NEXT_W, NEXT_H, "#43A047", radius=14, stroke=WHITE, width=3)),
    text("Next Level", (-NEXT_W / 2, -19, NEXT_W, 38), 26, WHITE, bold=True, frames=1),
    text("Back to Level 1", (-NEXT_W / 2, -19, NEXT_W, 38), 26, WHITE, bold=True, frames=2),
])


# The end screens' panel; their buttons stay inside its border.
PANEL = (162, 120, 700, 560)


def end_panel(border):
    return shapes(rect(*PANEL, "#FFFFFF", radius=30, stroke=border, width=6), name="panel")


def end_links():
    # Three links centred on the panel, 20 apart.
    step = LINK_W + 20
    return [inst("MoreGamesButton", name="MoreGamesBtn", x=512 - step, y=620),
            inst("RateUsButton", name="rateUsBtn", x=512, y=620),
            inst("FeedbackButton", name="feedbackBtn", x=512 + step, y=620)]


sym("LevelWinScreen", children=[
    shapes(rect(0, 0, W, H, "#1B0F1E", alpha=0.55)),
    end_panel(PINK),
    text("YOU WIN!", (162, 150, 700, 90), 72, "#AD1457", bold=True),
    text("The flirt meter is full and he never noticed.", (200, 250, 624, 40), 24, INK, wrap=True),
    shapes(*heart_shape(0, 0, 28, PINK), x=512, y=345),
    inst("PlayAgainButton", name="playAgain_btn", x=360, y=470),
    inst("NextButton", name="next_btn", x=664, y=470, stopped=True),
] + end_links())

sym("CauseClip", frames=2, children=[
    text("He caught her three times. No hearts left!", (-320, -20, 640, 40), 24, RED, bold=True, frames=1),
    text("Time ran out before the flirt meter was full!", (-320, -20, 640, 40), 24, "#EF6C00", bold=True, frames=2),
])

sym("GameOverScreen", children=[
    shapes(rect(0, 0, W, H, "#1B0F1E", alpha=0.55)),
    end_panel(RED),
    text("GAME OVER", (162, 150, 700, 90), 72, RED, bold=True),
    inst("CauseClip", name="cause_mc", x=512, y=290, stopped=True),
    shapes(*heart_shape(0, 0, 22, "#9E9E9E"), x=512, y=370),
    inst("PlayAgainButton", name="playAgain_btn", x=512, y=470),
] + end_links())

# ---------------------------------------------------------------- tutorial

# tut_mc halts on each labelled step until its button plays it on.
TUT = dict(cheat=1, first=41, second=81, stop=111)


def demo_scene(frames, meter_from=None, meter_to=None, looking=False, hand=True):
    first, last = frames
    kids = [
        shapes(*beefy_body("#C62828"), *beefy_head(1 if looking else -1, "angry" if looking else "calm"),
               frames=frames, x=300, y=470, scale=0.7),
        shapes(*girl_figure(-85, 0.45 if not looking else 0.0, 1, "closed" if not looking else "wide", not looking),
               frames=frames, x=700, y=480, scale=0.7),
        shapes(*boy_figure("#42A5F5", "#5D4037"), frames=frames, x=760, y=480, scale=0.7),
    ]
    if looking:
        kids.append(text("LOOKING!", (200, 290, 200, 40), 30, RED, bold=True, frames=frames))
        kids.append(shapes(*heart_shape(0, 0, 16, "#9E9E9E"), frames=frames, x=512, y=660))
    if hand:
        kids.append(shapes(ellipse(0, 0, 16, 16, "#FFFFFF", stroke=INK, width=3), frames=frames, x=900, y=700,
                           keys=[key(last, x=770, y=470)]))
    if meter_from is not None:
        kids.append(shapes(rect(0, 0, 300, 22, "#4A2440", radius=6), frames=frames, x=362, y=640))
        kids.append(shapes(rect(0, 0, 300, 22, "#FF4F8B"), frames=frames, x=362, y=640, scaleX=meter_from,
                           keys=[key(last, scaleX=meter_to)]))
    return kids


def page(frames, title, body):
    return [text(title, (112, 110, 800, 50), 40, "#880E4F", bold=True, frames=frames),
            text(body, (140, 170, 744, 80), 24, INK, wrap=True, frames=frames)]


tut_kids = [shapes(rect(0, 0, W, H, "#FCE4EC"))]
tut_kids += page([1, 40], "How to flirt", "Hold your finger on the cute boy: the heroine flirts and the flirt meter fills.")
tut_kids += demo_scene([1, 40], 0.05, 0.6)
tut_kids.append(inst("StartTutButton", frames=TUT["cheat"], name="cheat_mc", x=512, y=330))
tut_kids += page([41, 80], "Watch the boyfriend", "He looks over now and then. Let go before he turns: a \"?\" warns you.")
tut_kids += demo_scene([41, 80], looking=True, hand=False)
tut_kids.append(inst("OkButton", frames=TUT["first"], name="ok_btn1", x=512, y=330))
tut_kids += page([81, 110], "Three hearts", "Each catch breaks a heart; the third ends the level. Fill the meter before the time runs out!")
tut_kids += demo_scene([81, 110], 0.6, 1.0)
tut_kids.append(inst("OkButton", frames=TUT["second"], name="ok_btn2", x=512, y=330))
tut_kids.append(text("Good luck!", (0, 330, W, 60), 48, "#AD1457", bold=True, frames=[TUT["second"] + 1, TUT["stop"]]))
sym("TutorialAnimation", frames=TUT["stop"],
    labels={"cheat_frame": TUT["cheat"], "firststep": TUT["first"], "secondstep": TUT["second"], "stoptut": TUT["stop"]},
    children=tut_kids)

sym("Tutorial", children=[
    inst("TutorialAnimation", name="tut_mc"),
    inst("SkipButton", name="skip_mc", x=930, y=720),
])

# ---------------------------------------------------------------- the library

SOUNDS = {
    "Level1Sound": sound(24000, "music:rbx-gym", 0.4),
    "Level2Sound": sound(24000, "music:rbx-diner", 0.4),
    "Level3TutSound": sound(24000, "music:rbx-club", 0.4),
}

if __name__ == "__main__":
    art.write(__file__, "roguebeau.json", (W, H), "#F8BBD0", SOUNDS, layout="compact")
