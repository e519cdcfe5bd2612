#!/usr/bin/env python3
"""Writes games/frisktide/art/frisktide.json: the placeholder art library of the game.

Run it from anywhere, `python3 make_art.py [OUT.json]`: without OUT it writes beside itself.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

W, H = 1024, 768

art = Library(text_size=20, text_color="#222222", text_align="center", align_always=True, labels_first=True,
              order=("name", "x", "y", "frames", "stopped", "visible", "keys", "scale", "rotation", "alpha"))
sym, rect, ellipse, poly, shapes, text, inst, key = (art.sym, art.rect, art.ellipse, art.poly, art.shapes, art.text,
                                                     art.inst, art.key)


def button(name, label, w, h, color="#E0457B", size=24):
    return art.button(name, label, w, h, (color, shade(color, 1.15), shade(color, 0.8)), size, 12,
                      (-size * 0.7, size * 1.5))


def shade(hexcolor, f):
    r, g, b = (int(hexcolor[i:i + 2], 16) for i in (1, 3, 5))
    c = lambda v: max(0, min(255, int(v * f)))
    return "#%02X%02X%02X" % (c(r), c(g), c(b))


def panel(x, y, w, h, fill="#FFFFFF", stroke="#7A4A68"):
    return rect(x, y, w, h, fill, radius=16, stroke=stroke, width=3)


# ---------------------------------------------------------------- people
SKIN = "#F2C7A5"


def body(shirt, pants, hair, skirt=False, lean=0, arms="down", scale=1.0):
    """Shapes of a person standing with feet at (0, 0); ~190 px tall."""
    s = scale
    items = []
    items.append(rect(-18 * s + lean, -80 * s, 14 * s, 80 * s, pants))   # legs
    items.append(rect(4 * s + lean, -80 * s, 14 * s, 80 * s, pants))
    if skirt:
        items.append(poly([-30 * s + lean, -60 * s, 30 * s + lean, -60 * s, 18 * s + lean, -110 * s, -18 * s + lean, -110 * s], pants))
    items.append(rect(-24 * s + lean * 1.5, -150 * s, 48 * s, 72 * s, shirt, radius=10 * s))   # torso
    if arms == "down":
        items.append(rect(-34 * s + lean * 1.5, -146 * s, 12 * s, 60 * s, SKIN, radius=5 * s))
        items.append(rect(22 * s + lean * 1.5, -146 * s, 12 * s, 60 * s, SKIN, radius=5 * s))
    elif arms == "reach":
        items.append(rect(-34 * s + lean * 1.5, -146 * s, 12 * s, 60 * s, SKIN, radius=5 * s))
        items.append(poly([22 * s + lean * 1.5, -146 * s, 70 * s + lean * 1.5, -130 * s, 66 * s + lean * 1.5, -118 * s, 22 * s + lean * 1.5, -130 * s], SKIN))
    elif arms == "up":
        items.append(poly([-24 * s, -146 * s, -44 * s, -200 * s, -32 * s, -204 * s, -14 * s, -146 * s], SKIN))
        items.append(poly([24 * s, -146 * s, 44 * s, -200 * s, 32 * s, -204 * s, 14 * s, -146 * s], SKIN))
    return items


def head_symbol(name, hair, facing="front", long_hair=False, angry=False):
    """A head centred at (0, 0) with its `eyes` child."""
    items = [ellipse(0, 0, 24, 26, "#E04040" if angry else SKIN)]
    if long_hair:
        items.insert(0, rect(-28, -24, 56, 60, hair, radius=18))
    items.append(poly([-26, -6, -22, -26, 0, -32, 22, -26, 26, -6, 14, -18, -14, -18], hair))
    if facing == "back":
        items = [ellipse(0, 0, 24, 26, hair)]
    ch = [shapes(*items)]
    if facing != "back":
        ch.append(inst("Eyes", "eyes", y=2))
        ch.append(shapes(poly([-8, 14, 8, 14, 0, 18], "#B0305E")))
    return sym(name, 1, None, ch)


sym("Eyes", 150, None, [
    shapes(ellipse(-9, 0, 4, 5, "#2A2A2A"), ellipse(9, 0, 4, 5, "#2A2A2A"), frames=[1, 140]),
    shapes(rect(-13, -1, 8, 2, "#2A2A2A"), rect(5, -1, 8, 2, "#2A2A2A"), frames=[141, 150]),
])
sym("Exclamation", 1, None, [shapes(ellipse(0, -16, 16, 20, "#FFE24A", stroke="#D23A3A", width=3)),
                             text("!", [-16, -34, 32, 36], 28, "#D23A3A", bold=True)])
sym("Empty")


def hearts(frames, x=0, y=-210):
    return {
        "shapes": [ellipse(-8, 0, 9, 8, "#F0609A"), ellipse(8, 0, 9, 8, "#F0609A"), poly([-16, 3, 16, 3, 0, 20], "#F0609A")],
        "frames": frames, "x": x, "y": y,
        "keys": [key(frames[0] + (frames[1] - frames[0]) // 2, x=x + 10, y=y - 30, alpha=0.4), key(frames[1], x=x + 16, y=y - 50, alpha=0.1)]}


def angry_marks(frames, x=0, y=-220):
    return text("#@!", [x - 40, y, 80, 30], 22, "#D23A3A", bold=True, frames=frames)


# ---------------------------------------------------------------- HUD, shared clips
sym("timerMovie", 1, None, [shapes(rect(-80, -28, 160, 56, "#FFFFFF", radius=14, stroke="#7A4A68", width=3),
                                   ellipse(-52, 0, 16, 16, "#FFE9A8", stroke="#7A4A68", width=2), rect(-53, -11, 2, 12, "#7A4A68"), rect(-53, -1, 10, 2, "#7A4A68")),
                            text("120", [-34, -20, 100, 40], 30, "#4A3344", bold=True, name="timer_txt")])
sym("HeartMeter", 2, None, [
    shapes(ellipse(-10, -6, 13, 12, "#E0304F"), ellipse(10, -6, 13, 12, "#E0304F"), poly([-22, -2, 22, -2, 0, 22], "#E0304F"), frames=1),
    shapes(ellipse(-10, -6, 13, 12, "#9A9A9A"), ellipse(10, -6, 13, 12, "#9A9A9A"), poly([-22, -2, 22, -2, 0, 22], "#9A9A9A"),
           poly([0, -12, -5, -2, 4, 4, -2, 14, 2, 14, 8, 4, 0, -2, 4, -12], "#FFFFFF"), frames=2),
])
sym("heart", 1, None, [inst("HeartMeter", "heart_meter_1", x=-70, stopped=True), inst("HeartMeter", "heart_meter_2", x=-10, stopped=True),
                       inst("HeartMeter", "heart_meter_3", x=50, stopped=True)])
sym("MeterFill", 1, None, [shapes(rect(0, 0, 512, 28, "#F0609A", radius=8))])
sym("bar", 100, None, [
    shapes(rect(16, 2, 528, 36, "#FFFFFF", radius=12, stroke="#7A4A68", width=3)),
    inst("MeterFill", x=24, y=6, keys=[key(100, scaleX=1.0)], scale=None) | {"scaleX": 0.01},
    text("LOVE", [16, 40, 528, 24], 16, "#FFFFFF", bold=True),
])
sym("MousePT", 1, None, [shapes(ellipse(0, 0, 12, 12, stroke="#FFFFFF", width=3), ellipse(0, 0, 3, 3, "#FFFFFF"))])
sym("LevelFail", 1, None, [shapes(panel(-220, -90, 440, 180, "#FFF4E0")), text("Time's up!", [-220, -60, 440, 50], 40, "#D23A3A", bold=True),
                           text("The love meter did not fill in time.", [-200, 10, 400, 30], 20, "#4A3344")])
sym("CaughtPopup", 1, None, [shapes(panel(-220, -90, 440, 180, "#FFF4E0")), text("Caught three times!", [-220, -60, 440, 50], 36, "#D23A3A", bold=True),
                             text("Her boyfriend has seen enough.", [-200, 10, 400, 30], 20, "#4A3344")])
sym("Busted", 40, None, [
    {"shapes": [rect(-150, -40, 300, 80, "#D23A3A", radius=16, stroke="#FFFFFF", width=4)], "frames": [2, 39], "scale": 0.4,
     "keys": [key(8, scale=1.1), key(12, scale=1.0)]},
    {"text": "BUSTED!", "box": [-150, -26, 300, 56], "size": 44, "color": "#FFFFFF", "bold": True, "align": "center", "frames": [2, 39],
     "scale": 0.4, "keys": [key(8, scale=1.1), key(12, scale=1.0)]},
])
sym("WatchSign", 1, None, [shapes(rect(-90, -22, 180, 44, "#FFE24A", radius=12, stroke="#D23A3A", width=3),
                                  ellipse(-62, 0, 14, 9, "#FFFFFF", stroke="#2A2A2A", width=2), ellipse(-62, 0, 5, 5, "#2A2A2A")),
                           text("He's looking!", [-46, -14, 134, 28], 18, "#D23A3A", bold=True)])
sym("Arrow", 24, None, [{"shapes": [poly([-12, 0, 12, 0, 12, 20, 24, 20, 0, 44, -24, 20, -12, 20], "#E0457B", stroke="#FFFFFF", width=2)],
                          "keys": [key(12, y=14), key(24, y=0)]}])
for name, fill, rim, bulb, label in (("HintBtn", "#FFD54A", "#7A4A68", "#FFFFFF", "#4A3344"),
                                     ("HintBtnDim", "#C8C0A0", "#8A8A8A", "#EEEEEE", "#8A8A8A")):
    sym(name, 1, None, [shapes(ellipse(0, 0, 34, 34, fill, stroke=rim, width=3), ellipse(0, -6, 12, 13, bulb), rect(-6, 6, 12, 9, "#B0B0B0")),
                        text("HINT", [-34, 14, 68, 20], 13, label, bold=True)])
sym("QuestionBtn", 1, None, [shapes(ellipse(0, 0, 28, 28, "#7FC8F8", stroke="#7A4A68", width=3)), text("?", [-28, -22, 56, 44], 34, "#FFFFFF", bold=True)])
for name, label, lit in (("SwitchOn", "ON", "#6CCB6C"), ("SwitchOff", "OFF", "#E07070")):
    sym(name, 2, None, [shapes(rect(0, 0, 70, 32, "#DDDDDD", radius=8), frames=1), shapes(rect(0, 0, 70, 32, lit, radius=8), frames=2),
                        text(label, [0, 5, 70, 24], 16, "#333333", bold=True)])


def hint_text(name, short, detail):
    return sym(name, 2, None, [text(short, [0, 0, 380, 70], 20, "#4A3344", wrap=True, frames=1),
                               text(detail, [0, 0, 380, 70], 17, "#4A3344", wrap=True, frames=2)])


def hint_panel(name, tasks):
    """One odd frame per task label; the switch spans every frame."""
    frames = 2 * len(tasks) - 1
    labels = {}
    # The switch row stands below the panel's top strip, which lies under the host's banner.
    ch = [shapes(panel(0, 0, 420, 150, "#FFFBEF")), text("HINT", [16, 10, 120, 26], 18, "#E0457B", bold=True, align="left"),
          text("More help:", [120, 42, 130, 24], 15, "#4A3344", align="right")]
    for i, (label, short, detail) in enumerate(tasks):
        f = 2 * i + 1
        labels[label] = f
        ch.append(inst(hint_text("%s_%s" % (name, label), short, detail), "txt", x=20, y=76, frames=[f, f], stopped=True))
    ch.append(inst("SwitchOn", "btn_on", x=262, y=38, stopped=True))
    ch.append(inst("SwitchOff", "btn_off", x=340, y=38, stopped=True))
    return sym(name, frames, labels, ch)


def level_play(n, tasks):
    """What level n lays over its scene: the catch banner, the hint button with its panel of
    (label, hint, more help) tasks, and the two losing popups."""
    return [
        inst("Empty", "emptyMC"),
        inst("Busted", "busted", x=512, y=200, stopped=True),
        inst(info_bubble("L%dInfo" % n, "Press the HINT button to start, then follow the hints!"), "info_mc", x=100, y=130),
        inst("HintBtn", "hint_mc", x=60, y=60),
        inst("QuestionBtn", "question_mc", x=140, y=60),
        inst(hint_panel("L%dPanel" % n, tasks), "panel_mc", x=200, y=20, stopped=True),
        inst("CaughtPopup", "lose_pop_mc", x=512, y=330),
        inst("LevelFail", "timerlose_pop_mc", x=512, y=330),
    ]


def info_bubble(name, message):
    return sym(name, 1, None, [shapes(panel(0, 0, 340, 90, "#FFFFFF"), poly([30, 0, 60, 0, 20, -30], "#FFFFFF", stroke="#7A4A68", width=3)),
                               text(message, [14, 12, 312, 66], 19, "#4A3344", wrap=True), inst("Arrow", "arrow", x=-30, y=10, rotation=180)])


# ---------------------------------------------------------------- flow screens
sym("Backdrop", 1, None, [shapes(rect(0, 0, W, H, "#3A2F4F"), ellipse(160, 140, 220, 160, "#4A3A63"), ellipse(880, 620, 260, 180, "#4A3A63"))])
button("PlayBtn", "PLAY", 240, 72, size=34)
sym("IntroScreen", 1, None, [inst("Backdrop"), shapes(ellipse(512, 300, 120, 110, "#F0609A", alpha=0.35)),
                             text("Frisktide", [112, 170, 800, 110], 84, "#FFFFFF", bold=True),
                             text("Flirt while he isn't looking!", [112, 290, 800, 40], 28, "#FFD6E6"),
                             inst("PlayBtn", "playBtn", x=512, y=520)])
sym("PauseButton", 1, None, [shapes(rect(-64, 0, 56, 56, "#FFFFFF", radius=12, stroke="#7A4A68", width=3), rect(-47, 14, 8, 28, "#7A4A68"), rect(-33, 14, 8, 28, "#7A4A68"))])
button("ResumeBtn", "RESUME", 260, 60)
button("HelpBtn", "HELP", 260, 60, "#7FA8F8")
button("ReplayBtn", "REPLAY", 260, 60, "#F8A85F")
sym("PauseMenuPanel", 1, None, [shapes(panel(-200, -190, 400, 380, "#FFF4FA")), text("Paused", [-200, -170, 400, 50], 40, "#7A4A68", bold=True),
                                inst("ResumeBtn", "resume_btn", y=-60), inst("HelpBtn", "help_btn", y=20), inst("ReplayBtn", "replay_btn", y=100)])
sym("PauseMenu", 22, {"back": 14}, [
    {"shapes": [rect(0, 0, W, H, "#000000", alpha=0.45)]},
    inst("PauseMenuPanel", "pause_menu", x=512, y=-260, keys=[key(13, y=380), key(14, tween=False, y=380), key(22, y=-260)]),
])
button("BackBtn", "BACK", 200, 56)
sym("InstructionScreen", 1, None, [inst("Backdrop"), text("How to play", [112, 60, 800, 60], 48, "#FFFFFF", bold=True),
                                   text("Hold your finger on the boy to fill the love meter. Her boyfriend must not see them: "
                                        "when he looks, let go! Tap the things the hint panel names to keep him busy; while he "
                                        "is busy the meter fills much faster. Three catches or the end of the countdown lose the level.",
                                        [162, 160, 700, 300], 26, "#FFFFFF", wrap=True),
                                   inst("BackBtn", "backBtn", x=512, y=620)])
button("YesBtn", "YES", 160, 56, "#6CCB6C")
button("NoBtn", "NO", 160, 56, "#E07070")
sym("rUSureReset", 1, None, [shapes(rect(0, 0, W, H, "#000000", alpha=0.5), panel(262, 250, 500, 260, "#FFF4FA")),
                             text("Play this level again from the start?", [292, 290, 440, 90], 30, "#4A3344", wrap=True),
                             inst("YesBtn", "yes", x=412, y=440), inst("NoBtn", "no", x=612, y=440)])
sym("NextBtnFace", 2, None, [shapes(rect(-130, -32, 260, 64, "#6CCB6C", radius=14, stroke="#FFFFFF", width=3)),
                             text("NEXT LEVEL", [-130, -18, 260, 40], 28, "#FFFFFF", bold=True, frames=1),
                             text("TO LEVEL 1", [-130, -18, 260, 40], 28, "#FFFFFF", bold=True, frames=2)])
button("PlayAgainBtn", "PLAY AGAIN", 260, 64, "#F8A85F", 26)
button("MoreGamesBtn", "MORE GAMES", 200, 50, "#7FA8F8", 20)
button("RateUsBtn", "RATE US", 200, 50, "#B07FF8", 20)
button("FeedbackBtn", "FEEDBACK", 200, 50, "#5FC8B8", 20)


def end_links():
    return [inst("MoreGamesBtn", "MoreGamesBtn", x=292, y=640), inst("RateUsBtn", "rateUsBtn", x=512, y=640),
            inst("FeedbackBtn", "feedback_btn", x=732, y=640)]


# A heart: two lobes and the point below them, whose sides run on from the lobes' tangents.
WIN_HEART = [ellipse(470, 190, 50, 50, "#F0609A"), ellipse(554, 190, 50, 50, "#F0609A"),
             poly([433, 224, 512, 200, 591, 224, 512, 310], "#F0609A")]
sym("LevelWinScreen", 1, None, [inst("Backdrop"), shapes(*WIN_HEART),
                                text("Level complete!", [112, 60, 800, 70], 56, "#FFFFFF", bold=True),
                                text("Love is in the air.", [112, 330, 800, 40], 28, "#FFD6E6"),
                                inst("NextBtnFace", "next_btn", x=512, y=430, stopped=True), inst("PlayAgainBtn", "playagain_btn", x=512, y=530)] + end_links())
sym("CauseClip", 2, {"Out of time": 1, "Out of Life": 2}, [
    text("Out of time", [-300, -30, 600, 60], 44, "#FFD54A", bold=True, frames=1),
    text("Out of Life", [-300, -30, 600, 60], 44, "#FF8A8A", bold=True, frames=2)])
sym("GameOverScreen", 1, None, [inst("Backdrop"), text("Level failed", [112, 90, 800, 70], 56, "#FFFFFF", bold=True),
                                inst("CauseClip", "cause_mc", x=512, y=260, stopped=True),
                                inst("PlayAgainBtn", "playagain_btn", x=512, y=470)] + end_links())

# ---------------------------------------------------------------- the beach (level 1 and the tutorial)


def beach_background():
    return [shapes(rect(0, 0, W, 300, "#9ED8F5"), ellipse(880, 80, 50, 50, "#FFE480"),
                   rect(0, 300, W, 110, "#3E9BD6"), poly([0, 320, 120, 312, 240, 322, 380, 310, 520, 322, 700, 310, 860, 322, 1024, 312, 1024, 330, 0, 330], "#6BB8E6"),
                   rect(0, 410, W, 250, "#F3DDA2"), rect(0, 660, W, 108, "#7A4A68"))]


head_symbol("HeroineHead", "#6B3A1E", long_hair=True)
head_symbol("FlirtBoyHead", "#222222")
head_symbol("BoyfriendHead", "#B8862B")
head_symbol("AngryHead", "#B8862B", angry=True)
head_symbol("BackHead", "#B8862B", facing="back")

HEROINE = ("#E0457B", "#7A2A4E", "#6B3A1E")
FLIRT = ("#4FB3A9", "#2F4A66", "#222222")
BF = ("#F59B2A", "#3A4A8A", "#B8862B")


def heroine_symbol(name):
    """Idle 1-59 (loop at 60), "flirt" 61-99 (loop at 100), "angry" 101."""
    return sym(name, 101, {"flirt": 61, "angry": 101}, [
        shapes(*body(*HEROINE, skirt=True), frames=[1, 60]),
        shapes(*body(*HEROINE, skirt=True, lean=8, arms="reach"), frames=[61, 100]),
        hearts([61, 100], x=40),
        shapes(*body(*HEROINE, skirt=True, arms="up"), frames=101),
        inst("HeroineHead", "head", y=-176, keys=[key(61, tween=False, x=10), key(101, tween=False, x=0)]),
        angry_marks(101),
    ])


heroine_symbol("L1Heroine")


def flirt_boy_symbol(name, glow=False):
    ch = []
    if glow:
        ch.append(shapes(ellipse(0, -110, 70, 120, "#FFF27A", alpha=0.55)))
    ch += [inst("FlirtBoyParts", "boy"), inst("FlirtBoyHead", "head", y=-176, keys=[key(61, tween=False, x=-10), key(101, tween=False, x=0)]), hearts([61, 100], x=-40), angry_marks(101)]
    return sym(name, 101, {"flirt": 61, "angry": 101}, ch)


sym("FlirtBoyParts", 1, None, [shapes(*body(*FLIRT))])
flirt_boy_symbol("L1FlirtBoy")
flirt_boy_symbol("GlowFlirtBoy", glow=True)
sym("GlowHolder", 1, None, [inst("GlowFlirtBoy", "flirtmanglow")])

# Level 1's boyfriend: watch loop 1-230, massage 231-389, ball hit 390-550, cold drink 551-711, angry 712-800.
sym("BoyfriendBody", 1, None, [shapes(*body(*BF))])
sym("BoyfriendLying", 1, None, [shapes(rect(-100, -40, 200, 16, "#8A5A3A"), rect(-90, -24, 10, 24, "#8A5A3A"), rect(80, -24, 10, 24, "#8A5A3A"),
                                       rect(-70, -62, 120, 24, BF[0], radius=10), rect(40, -58, 60, 16, BF[1]),
                                       rect(-20, -110, 60, 14, "#E0A0C0", radius=6), rect(10, -120, 14, 40, SKIN))])
sym("BoyfriendDizzy", 1, None, [shapes(*body(*BF, arms="up"))])
sym("Volleyball", 1, None, [shapes(ellipse(0, 0, 14, 14, "#FFFFFF", stroke="#3A4A8A", width=2), rect(-14, -1, 28, 2, "#3A4A8A"))])
sym("DrinkCup", 1, None, [shapes(poly([-10, -30, 10, -30, 7, 0, -7, 0], "#FF7AA8"), rect(2, -44, 3, 16, "#FFFFFF"))])
sym("AngerStar", 1, None, [inst("Empty", "inerstar"), shapes(poly([0, -10, 3, -3, 10, -3, 4, 2, 6, 10, 0, 5, -6, 10, -4, 2, -10, -3, -3, -3], "#FFE24A"))])
sym("AngerStars", 1, None, [inst("AngerStar", "star%d" % (i + 1), x=[-40, -26, -10, 6, 22, 36, 48][i], y=[-6, -14, -18, -16, -12, -6, 2][i]) for i in range(7)])
# Level 1's boyfriend keeps these parts inside `massage` for his angry pose; his pictures carry the look.
sym("PartStar", 1, None, [inst("Empty", "inerstar")])
sym("PartStars", 1, None, [inst("PartStar", "star%d" % (i + 1)) for i in range(7)])
sym("AngerHead", 1, None, [inst("PartStars", "star")])
sym("AngryMan", 1, None, [inst("AngerHead", "head")])
sym("MassageHead", 1, None, [inst("Empty", "eyes")])
sym("L1MassageParts", 1, None, [inst("AngryMan", "angryman"), inst("MassageHead", "head11"), inst("MassageHead", "head"),
                                inst("Empty", "hand"), inst("Empty", "hand1")])

L1_BF_FRAMES = 800
L1_BF_LABELS = {"towardGirl": 1, "massageStart": 231, "massageEnd": 380, "ballHitStart": 390, "ballHitEnd": 540,
                "coldDrinkStart": 551, "coldDrinkEnd": 705, "angry": 712, "stopAngry": 780}
sym("New_levels_Level_2_newboy_111", L1_BF_FRAMES, L1_BF_LABELS, [
    inst("L1MassageParts", "massage"),
    # watch loop: back turned, then looking at the pair
    inst("BoyfriendBody", frames=[1, 230]),
    inst("BackHead", frames=[1, 133], y=-176), inst("BackHead", frames=[230, 230], y=-176),
    inst("BoyfriendHead", "head", frames=[134, 229], y=-176),
    inst("Exclamation", "exclamation", frames=[134, 229], x=40, y=-220),
    # massage: walks to the table, lies down
    inst("BoyfriendBody", frames=[231, 250], keys=[key(250, x=-150, y=40)]),
    inst("BoyfriendLying", frames=[251, 389], x=-150, y=50),
    inst("BoyfriendHead", "head", frames=[251, 389], x=-200, y=-10),
    text("Aaah...", [-230, -120, 120, 30], 20, "#7A4A68", bold=True, frames=[260, 379]),
    # ball hit: goes near the players, the ball hits him, dizzy
    inst("BoyfriendBody", frames=[390, 440], keys=[key(420, x=120)]),
    inst("BoyfriendHead", "head", frames=[390, 440], y=-176, keys=[key(420, x=120, y=-176)]),
    inst("Volleyball", frames=[420, 440], x=320, y=-300, keys=[key(440, x=130, y=-200)]),
    inst("BoyfriendDizzy", frames=[441, 539], x=120),
    inst("AngryHead", frames=[441, 539], x=120, y=-176),
    text("Ouch!", [70, -260, 100, 30], 22, "#D23A3A", bold=True, frames=[441, 539]),
    inst("BoyfriendBody", frames=[540, 550], x=120, keys=[key(550, x=0)]),
    inst("BoyfriendHead", "head", frames=[540, 550], x=120, y=-176, keys=[key(550, x=0, y=-176)]),
    # cold drink: walks to the stall, drinks, comes back and looks
    inst("BoyfriendBody", frames=[551, 711], keys=[key(600, x=-480), key(670, tween=False, x=-480), key(705, x=0)]),
    inst("BackHead", frames=[551, 695], y=-176, keys=[key(600, x=-480, y=-176), key(670, tween=False, x=-480, y=-176), key(695, x=-35, y=-176)]),
    inst("DrinkCup", frames=[610, 670], x=-450, y=-140),
    inst("BoyfriendHead", "head", frames=[696, 711], y=-176, keys=[key(705, x=0, y=-176)]),
    # angry
    inst("BoyfriendDizzy", frames=[712, 800]),
    inst("AngryHead", "head", frames=[712, 800], y=-176),
    text("HEY!", [-60, -280, 120, 40], 34, "#D23A3A", bold=True, frames=[712, 779]),
])

sym("VolleyPlayer", 1, None, [shapes(*body("#8AD05A", "#3A6A2A", "#4A2A1A", arms="up", scale=0.9)), inst("FlirtBoyHead", y=-160, scale=0.9)])
# Both players are the level's tap target `boy`, as the hint names them.
sym("VolleyPair", 1, None, [inst("VolleyPlayer", x=-70), inst("VolleyPlayer", x=80)])
sym("VolleyPlayers", 49, {"static": 49}, [
    shapes(rect(-4, -200, 8, 200, "#FFFFFF"), rect(-4, -200, 8, 10, "#7A4A68"), poly([-4, -190, 4, -190, 4, -120, -4, -120], "#FFFFFF", alpha=0.6)),
    inst("VolleyPair", "boy"),
    inst("Volleyball", frames=[1, 48], x=-60, y=-230, keys=[key(24, x=0, y=-300), key(48, x=70, y=-230)]),
    inst("Volleyball", frames=[49, 49], x=-120, y=-20),
    # Above the ball's highest point (y -314), so that its flight never crosses the words.
    text("Tap to serve!", [-90, -350, 180, 26], 18, "#7A4A68", bold=True, frames=[1, 48]),
])
sym("LotionBottle", 1, None, [shapes(rect(-14, -50, 28, 50, "#FFFFFF", radius=6, stroke="#E0457B", width=2), rect(-6, -62, 12, 14, "#E0457B")),
                              text("SUN", [-14, -36, 28, 16], 10, "#E0457B", bold=True)])
sym("TutLotion", 1, None, [inst("LotionGlow", "glow_mc"), inst("LotionBottle")])
sym("LotionGlow", 1, None, [shapes(ellipse(0, -30, 40, 46, "#FFF27A", alpha=0.7))])
sym("Umbrella", 48, None, [{"shapes": [poly([-80, 0, 0, -40, 80, 0], "#F06090"), rect(-3, 0, 6, 140, "#8A5A3A")],
                             "keys": [key(24, rotation=4), key(48, rotation=0)]}])
sym("DrinkStall", 1, None, [shapes(rect(0, 120, 130, 110, "#C8864A", radius=6), rect(0, 120, 130, 24, "#FFFFFF")),
                            text("COLD DRINKS", [0, 150, 130, 24], 15, "#FFFFFF", bold=True), inst("Umbrella", "umbrella", x=65, y=-10)])
sym("DrinkVendor", 48, None, [{"shapes": body("#FFFFFF", "#555555", "#333333", scale=0.8), "keys": [key(24, y=-6), key(48, y=0)]},
                              inst("FlirtBoyHead", y=-141, scale=0.8, keys=[key(24, y=-147), key(48, y=-141)])])
# The sign stands over the table's left end, clear of the boyfriend's head beside the table.
sym("MassageSpot", 1, None, [shapes(rect(-10, -40, 200, 16, "#8A5A3A"), rect(0, -24, 10, 24, "#8A5A3A"), rect(170, -24, 10, 24, "#8A5A3A"),
                                    rect(20, -150, 90, 50, "#FFFFFF", radius=8, stroke="#7A4A68", width=2)),
                             text("MASSAGE", [20, -136, 90, 24], 15, "#7A4A68", bold=True)])
sym("Seagull", 2, None, [shapes(poly([-30, 0, -10, -10, 0, 0, 10, -10, 30, 0, 10, -4, 0, 4, -10, -4], "#FFFFFF"))])

sym("src.bottom.levels.Level1", 1, None, beach_background() + [
    inst("TowelZone", "visibleHit", x=110, y=470),
    inst("DrinkStall", "coldDrink_mc", x=20, y=300),
    inst("DrinkVendor", "colddrinkman", x=180, y=520),
    inst("MassageSpot", "massage_mc", x=430, y=480),
    inst("VolleyPlayers", "ballBoy_mc", x=860, y=520),
    inst("LotionBottle", "loation_mc", x=440, y=630),
    inst("New_levels_Level_2_newboy_111", "beachBoy_mc", x=660, y=590),
    inst("L1Heroine", "girlBeach_mc", x=250, y=600),
    inst("L1FlirtBoy", "flirtBoy_mc", x=350, y=600),
    inst("Seagull", "gap_mc", x=420, y=90),
    inst("WatchSign", "hintvisible", x=660, y=350),
    *level_play(1, [
        ("loation", "Tap the sun lotion.", "Tap the sun lotion, then tap her boyfriend: he goes for a massage."),
        ("loationHint", "He is busy: flirt now!", "The massage keeps him busy: hold the boy, the meter fills fast."),
        ("vollyball", "Tap the volleyball players.", "Tap the volleyball players, then tap her boyfriend to send the ball his way."),
        ("vollyballHint", "He is busy: flirt now!", "The ball keeps him busy for a while: hold the boy. Let go when he looks back!"),
        ("colddrink", "Tap her boyfriend, then the drink stall.", "He is thirsty: tap him, then tap the cold drink stall."),
        ("colddrinkHint", "He is busy: flirt now!", "He is at the drink stall: hold the boy. He looks back on his way!"),
    ]),
])
sym("TowelZone", 1, None, [shapes(rect(0, 0, 300, 90, "#FF9EC0", radius=10), rect(0, 20, 300, 12, "#FFFFFF"), rect(0, 58, 300, 12, "#FFFFFF"))])

# The tutorial's boyfriend: 1 idle, "startExcel" 2-210, "towardGirl" 211-259 (loop), "massageStart" 260,
# "moveMassage" 300-426 (loop), "massageEnd" 440, stops at 458, 619 and 725.
sym("BoyGlow", 1, None, [shapes(ellipse(0, -100, 60, 110, "#FFF27A", alpha=0.6))])
sym("Tuto_game_Level_2_newboy_392", 725, {"startExcel": 2, "towardGirl": 211, "massageStart": 260, "moveMassage": 300,
                                          "massageEnd": 440, "stretch": 459, "wave": 620}, [
    inst("BoyGlow", "glow_mc"),
    inst("BoyfriendBody", "boynew", frames=[1, 210], keys=[key(2, tween=False, y=0), key(20, y=-20), key(40, y=0), key(60, y=-20), key(80, y=0), key(210, tween=False, y=0)]),
    inst("BoyfriendHead", "head", frames=[1, 210], y=-176, keys=[key(2, tween=False, y=-176), key(20, y=-196), key(40, y=-176), key(60, y=-196), key(80, y=-176), key(210, tween=False, y=-176)]),
    text("Great serve!", [-80, -260, 160, 30], 20, "#7A4A68", bold=True, frames=[2, 210]),
    inst("BoyfriendBody", "boynew", frames=[211, 259], keys=[key(235, x=-30), key(259, x=0)]),
    inst("BackHead", "head", frames=[211, 259], y=-176, keys=[key(235, x=-30, y=-176), key(259, x=0, y=-176)]),
    inst("BoyfriendBody", "boynew", frames=[260, 299], keys=[key(299, x=-150, y=40)]),
    inst("BoyfriendLying", "boynew", frames=[300, 439], x=-150, y=50),
    inst("BoyfriendHead", "head", frames=[300, 439], x=-200, y=-10),
    text("Aaah...", [-230, -120, 120, 30], 20, "#7A4A68", bold=True, frames=[300, 426]),
    inst("BoyfriendBody", "boynew", frames=[440, 725], x=-150, keys=[key(458, x=0)]),
    inst("BoyfriendHead", "head", frames=[440, 725], x=-150, y=-176, keys=[key(458, x=0, y=-176)]),
])
button("CardGoBtn", "LET'S GO", 220, 60, size=26)
button("SkipBtn", "SKIP", 140, 50, "#7FA8F8", 22)
button("OkBtn", "OK", 140, 52, "#6CCB6C", 24)
button("StartBtn", "START LEVEL 1", 300, 64, "#E0457B", 26)
sym("TutCard", 1, None, [shapes(rect(0, 0, W, H, "#000000", alpha=0.45), panel(212, 150, 600, 380, "#FFF4FA")),
                         text("Welcome to the beach!", [212, 180, 600, 50], 38, "#E0457B", bold=True),
                         text("She wants to flirt with the cute boy, but her boyfriend is around. "
                              "Hold the boy to fill the love meter, and keep her boyfriend busy.", [252, 250, 520, 150], 24, "#4A3344", wrap=True),
                         inst("CardGoBtn", "skip_mc", x=512, y=470)])
sym("PointArrow", 24, None, [{"shapes": [poly([-12, -60, 12, -60, 12, -30, 26, -30, 0, 0, -26, -30, -12, -30], "#E0457B", stroke="#FFFFFF", width=3)],
                               "keys": [key(12, y=-14), key(24, y=0)]},
                              text("Hold here!", [-70, -94, 140, 28], 20, "#E0457B", bold=True)])
sym("TutPanel", 2, {"distract": 2}, [shapes(panel(0, 0, 420, 150, "#FFFBEF")), text("HINT", [16, 10, 120, 26], 18, "#E0457B", bold=True, align="left"),
                                     text("Tap the glowing sun lotion, then tap her boyfriend.", [20, 48, 380, 80], 22, "#4A3344", wrap=True, frames=1),
                                     text("The massage keeps him busy: hold the boy now!", [20, 48, 380, 80], 22, "#4A3344", wrap=True, frames=2)])
sym("FirstPopup", 1, None, [shapes(panel(-150, -40, 300, 80, "#FFFFFF")), text("Hold the boy!", [-150, -20, 300, 40], 26, "#E0457B", bold=True)])
sym("SecondPopup", 1, None, [shapes(panel(0, 0, 420, 230, "#FFFFFF")),
                             text("Well done! But watch out: her boyfriend will look at them now and then. "
                                  "The hint button tells how to keep him busy.", [20, 20, 380, 130], 22, "#4A3344", wrap=True),
                             inst("OkBtn", "ok_btn", x=210, y=185)])
sym("ThirdPopup", 1, None, [shapes(panel(-210, -330, 420, 230, "#FFFFFF")),
                            text("Great! While he is busy the meter fills fast. In the real game he catches you "
                                 "if he sees you: three catches and you lose.", [-190, -310, 380, 130], 22, "#4A3344", wrap=True),
                            inst("OkBtn", "ok_btn", y=-145)])
sym("TimePanel", 1, None, [shapes(rect(0, 0, W, H, "#000000", alpha=0.45), panel(262, 220, 500, 300, "#FFF4FA")),
                           text("You have 120 seconds", [262, 250, 500, 50], 36, "#E0457B", bold=True),
                           text("Fill the love meter before the countdown ends. It starts at your first press on the hint button.",
                                [292, 310, 440, 100], 22, "#4A3344", wrap=True),
                           inst("StartBtn", "start_mc", x=512, y=460)])
sym("src.screens.Tutorial", 1, None, beach_background() + [
    inst("MassageSpot", "massage_mc", x=430, y=480),
    inst("VolleyPlayers", "ballBoy_mc", x=860, y=520),
    inst("TutLotion", "loation_mc", x=440, y=630),
    inst("Tuto_game_Level_2_newboy_392", "beachBoy_mc", x=660, y=590),
    inst("L1Heroine", "girlBeach_mc", x=250, y=600),
    inst("L1FlirtBoy", "flirtBoy_mc", x=350, y=600),
    inst("GlowHolder", "flirty", x=350, y=600),
    inst("Seagull", "gap_mc", x=420, y=90),
    inst("PointArrow", "mouseArrow", x=350, y=380),
    inst(info_bubble("TutInfo", "Press the HINT button to see what to do next."), "info_mc", x=100, y=130, visible=False),
    inst("HintBtn", "hint_mc", x=60, y=60),
    inst("HintBtnDim", "hint_mc1", x=60, y=60),
    inst("QuestionBtn", "question_mc", x=140, y=60),
    inst("TutPanel", "panel_mc", x=200, y=20, stopped=True),
    inst("FirstPopup", "firstPopup_mc"),
    inst("SecondPopup", "secondPopup_mc"),
    inst("ThirdPopup", "thirdPopup_mc"),
    inst("TutCard", "mainIns"),
    inst("TimePanel", "time_mc", visible=False),
    inst("SkipBtn", "skip_mc", x=940, y=110),
])

# ---------------------------------------------------------------- the park (level 2)


def park_background():
    return [shapes(rect(0, 0, W, 330, "#BFE6FF"), ellipse(120, 330, 180, 90, "#6FB35A"), ellipse(900, 320, 220, 100, "#6FB35A"),
                   rect(0, 330, W, 330, "#8ACB6A"), poly([380, 660, 640, 660, 560, 330, 470, 330], "#D8C8A0"),
                   rect(60, 200, 24, 140, "#8A5A3A"), ellipse(72, 190, 70, 70, "#4E9A44"), rect(940, 190, 24, 150, "#8A5A3A"), ellipse(952, 180, 70, 70, "#4E9A44"),
                   rect(0, 660, W, 108, "#7A4A68"))]


sym("Blanket", 1, None, [shapes(rect(0, 0, 300, 90, "#F6C95A", radius=10), rect(0, 30, 300, 10, "#E07050"), rect(0, 60, 300, 10, "#E07050"))])
sym("Flowers", 1, None, [shapes(rect(-70, -10, 140, 20, "#5A8A3A", radius=8), *[ellipse(x, -24 - (i % 2) * 10, 12, 12, c) for i, (x, c) in enumerate(
    [(-50, "#F06090"), (-25, "#FFD54A"), (0, "#B07FF8"), (25, "#F06090"), (50, "#FFFFFF")])]),
    text("flowers", [-70, 10, 140, 22], 16, "#3A5A2A", bold=True)])
sym("BikePic", 1, None, [shapes(ellipse(-40, 0, 24, 24, stroke="#333333", width=4), ellipse(40, 0, 24, 24, stroke="#333333", width=4),
                                poly([-40, 0, -10, -34, 30, -34, 40, 0, 34, 0, 26, -28, -8, -28, -34, 0], "#3A7AD8"), rect(-16, -44, 24, 6, "#333333"))])
sym("BikeBoy", 1, None, [shapes(*body("#B07FF8", "#4A3A6A", "#222222", scale=0.9)), inst("FlirtBoyHead", y=-160, scale=0.9)])
sym("ExtraBike", 1, None, [inst("BikePic")])
sym("BikeClip", 1, None, [inst("BikePic"), text("tap the bike!", [-70, -80, 140, 24], 16, "#3A5A2A", bold=True)])
sym("FullBike", 1, None, [inst("BikePic", scale=1.2)])
sym("OilCanPic", 1, None, [shapes(rect(-16, -30, 32, 30, "#D05A3A", radius=4), poly([16, -26, 44, -44, 46, -40, 16, -18], "#D05A3A"))])
sym("OilCan", 1, None, [inst("OilCanPic"), text("oil can", [-40, 2, 80, 20], 15, "#5A2A1A", bold=True)])
sym("Bone", 1, None, [shapes(rect(-24, -6, 48, 12, "#FFFFFF", radius=5, stroke="#B0A080", width=2), ellipse(-26, -6, 7, 7, "#FFFFFF"), ellipse(-26, 6, 7, 7, "#FFFFFF"),
                             ellipse(26, -6, 7, 7, "#FFFFFF"), ellipse(26, 6, 7, 7, "#FFFFFF"))])
sym("DogTail", 12, None, [{"shapes": [poly([0, 0, 26, -20, 30, -14, 4, 6], "#B07840")], "keys": [key(6, rotation=20), key(12, rotation=0)]}])
sym("DogHead", 1, None, [shapes(ellipse(0, 0, 20, 18, "#B07840"), ellipse(-14, -12, 8, 12, "#8A5A2A"), ellipse(10, -2, 3, 3, "#222222"), ellipse(20, 4, 5, 4, "#222222"))])
sym("Leash", 1, None, [shapes(poly([0, 0, -40, -90, -34, -92, 6, -2], "#D23A3A"), ellipse(-38, -94, 10, 10, "#D23A3A")),
                       text("leash", [-80, -124, 80, 20], 15, "#7A2A2A", bold=True)])
for name, leash in (("Dog", [inst("Leash", "leash_mc", x=40, y=-40)]), ("TaskDog", [])):
    sym(name, 1, None, [shapes(rect(-40, -40, 80, 30, "#B07840", radius=12), rect(-34, -14, 10, 14, "#B07840"), rect(24, -14, 10, 14, "#B07840")),
                        inst("DogTail", "tail", x=-40, y=-34), inst("DogHead", "head", x=44, y=-44), *leash])
sym("Pocket", 1, None, [shapes(rect(-14, -12, 28, 24, "#2A3A7A", radius=4, stroke="#FFFFFF", width=2)), text("pocket", [-40, 12, 80, 20], 14, "#FFFFFF", bold=True)])


def figure(name, frames, watch_spans, label_text=None):
    """A boyfriend figure whose head turns to the pair, with an exclamation, on the watching spans."""
    ch = [inst("BoyfriendBody")]
    last = 1
    for a, b in watch_spans:
        if a > last:
            ch.append(inst("BackHead", "head", frames=[last, a - 1], y=-176))
        ch.append(inst("BoyfriendHead", "head", frames=[a, b], y=-176))
        ch.append(inst("Exclamation", "exclamation", frames=[a, b], x=40, y=-220))
        last = b + 1
    if last <= frames:
        ch.append(inst("BackHead", "head", frames=[last, frames], y=-176))
    return sym(name, frames, None, ch)


figure("New_levels_Level2_new_standingboyscardcopy_210", 430, [(91, 234), (334, 429)])
figure("New_levels_Level2_new_standingboyscardtask1copy_288", 275, [(155, 274)])
sym("AngryFigure", 1, None, [inst("BoyfriendDizzy"), inst("AngryHead", "head", y=-176), inst("AngerTwin", "star", y=-230),
                             text("HEY!", [-60, -300, 120, 40], 34, "#D23A3A", bold=True)])
sym("AngerTwin", 1, None, [inst("AngerStars", "star")])
sym("New_levels_Level2_new_boymoving_209", 48, {"frameboy": 1, "angry": 2}, [
    inst("New_levels_Level2_new_standingboyscardcopy_210", "boy", frames=1),
    inst("AngryFigure", "boy", frames=[2, 48]),
    inst("Pocket", "pocket_mc", x=-20, y=-100),
])

L2_HEROINE_LABELS = {"pivrel": 1, "flirt": 172, "collectBone": 242, "dogJump": 302, "collectFlower": 461, "onlyCollect": 610,
                     "flowerHand": 636, "bikeSit": 637, "bikehalt": 645, "canDrop": 646, "oilDrop": 670, "bikeStart": 671,
                     "flowerFlirt": 880, "angry": 927, "angryFlowers": 928}
sym("HandFlower", 1, None, [shapes(rect(-2, -30, 4, 30, "#5A8A3A"), ellipse(0, -34, 10, 10, "#F06090"), ellipse(0, -34, 4, 4, "#FFD54A"))])
sym("New_levels_Level2_new_girlfriendtask_226", 928, L2_HEROINE_LABELS, [
    shapes(*body(*HEROINE, skirt=True), frames=[1, 171]),
    shapes(*body(*HEROINE, skirt=True, lean=8, arms="reach"), frames=[172, 241]),
    hearts([172, 241], x=40),
    shapes(*body(*HEROINE, skirt=True), frames=[242, 879]),
    inst("HandFlower", frames=[610, 926], x=34, y=-96),
    shapes(*body(*HEROINE, skirt=True, lean=8, arms="reach"), frames=[880, 926]),
    hearts([880, 925], x=40),
    shapes(*body(*HEROINE, skirt=True, arms="up"), frames=[927, 928]),
    inst("HandFlower", frames=928, x=44, y=-196),
    angry_marks([927, 928]),
    inst("HeroineHead", "head", y=-176),
])

L2_TASK_LABELS = {"flirt": 172, "collectBone": 242, "swap": 269, "pocketBone": 301, "dogJump": 302, "dogOut": 456,
                  "collectFlower": 461, "withFlower": 604, "giveFlower": 606, "flowerHand": 636, "bikeSit": 637,
                  "bikehalt": 646, "canDrop": 647, "oilDrop": 670, "bikeStart": 671, "bikeStop": 890}
sym("Dummy", 1, None, [shapes(*body("#B07FF8", "#4A3A6A", "#222222", scale=0.9)), inst("FlirtBoyHead", "head", y=-160, scale=0.9)])
sym("New_levels_Level2_new_girlfriendtask_boy_nw_271", 900, L2_TASK_LABELS, [
    # the bone: he picks it up and pockets it
    inst("Bone", frames=[242, 270], x=-90, y=-10),
    # the dog runs off with him
    inst("TaskDog", "dog", frames=[302, 460], x=-120, keys=[key(330, x=-40), key(420, x=220), key(452, x=180), key(460, tween=False, x=180)]),
    # the flowers
    inst("HandFlower", frames=[520, 606], x=40, y=-100, scale=1.4),
    # the bike
    inst("BikePic", frames=[637, 900], x=60, y=-20, keys=[key(671, tween=False, x=60, y=-20), key(800, x=320, y=-20), key(881, x=60, y=-20)]),
    inst("OilCanPic", frames=[647, 670], x=110, y=-40),
    inst("Dummy", "dummy", frames=[671, 900], x=-100),
    inst("New_levels_Level2_new_standingboyscardtask1copy_288", "boy", frames=[242, 900],
         keys=[key(250, x=-90), key(300, x=0), key(302, tween=False, x=0), key(330, x=60), key(420, x=250), key(452, x=220),
               key(461, tween=False, x=0), key(520, x=180), key(604, x=40), key(636, x=0),
               key(637, tween=False, x=30), key(671, tween=False, x=30), key(800, x=250), key(881, x=30)]),
    inst("Exclamation", "exclamation", frames=[452, 460], x=260, y=-220),
    inst("Exclamation", "exclamation", frames=[602, 608], x=80, y=-220),
    inst("Exclamation", "exclamation", frames=[881, 900], x=70, y=-220),
    text("Fetch!", [-40, -260, 120, 30], 22, "#7A4A68", bold=True, frames=[302, 340]),
    text("For you!", [-40, -260, 120, 30], 22, "#7A4A68", bold=True, frames=[606, 636]),
])
sym("L2FlirtBoyBody", 1, None, [shapes(*body(*FLIRT))])
sym("New_levels_bodygrd01_318", 261, {"flirt": 216, "angry": 261}, [
    inst("L2FlirtBoyBody"), inst("FlirtBoyHead", "head", y=-176),
    hearts([216, 259], x=-40), angry_marks(261),
])
sym("CatchPause", 48)

sym("src.bottom.levels.Level2", 1, None, park_background() + [
    inst("Blanket", "visibleHit", x=110, y=490),
    inst("Flowers", "flowers_mc", x=820, y=600),
    inst("ExtraBike", "extraBike_mc", x=960, y=470),
    inst("BikeBoy", "bikeBoy_mc", x=880, y=520),
    inst("OilCan", "can_mc", x=690, y=650),
    inst("BikeClip", "bike_mc", x=790, y=470),
    inst("FullBike", "fullbike", x=790, y=470),
    inst("OilCanPic", "oilcan", x=700, y=610),
    inst("Dog", "dog_mc", x=520, y=620),
    inst("Bone", "bone_mc", x=470, y=640),
    inst("New_levels_Level2_new_girlfriendtask_226", "girl_mc", x=250, y=600),
    inst("New_levels_Level2_new_girlfriendtask_boy_nw_271", "girlFriend_mc", x=640, y=600, visible=False),
    inst("New_levels_bodygrd01_318", "flirtBoy_mc", x=350, y=600),
    inst("New_levels_Level2_new_boymoving_209", "boyFriend_mc", x=640, y=600),
    inst("CatchPause", "gap_mc"),
    *level_play(2, [
        ("bone", "Tap the bone, then his pocket.", "Tap the bone, then tap his pocket: he goes to fetch it. Then tap the dog's leash."),
        ("flowers", "He is busy with the dog: flirt!", "The dog keeps him busy: hold the boy, the meter fills fast."),
        ("bike", "Tap her boyfriend, then the flowers.", "He is back: tap him, then tap the flowers so he picks some for her."),
        ("barTable", "He is picking flowers: flirt!", "While he picks flowers the meter fills fast. He gives one to her!"),
        ("topClick", "Tap the boy with the bike.", "Tap the boy with the bike, then the oil can, then the bike."),
        ("boyClick", "He is riding: flirt!", "The bike ride keeps him busy: hold the boy. He comes back after a while."),
    ]),
    inst("Empty", "click_mc"),
])

SOUNDS = {
    "TitleSound": sound(16000, "music:fkt-title", 0.45),
    "IntroSound": sound(16000, "music:fkt-tutorial", 0.4),
    "Level1Sound": sound(24000, "music:fkt-beach", 0.4),
    "Level2Sound": sound(24000, "music:fkt-park", 0.4),
}

art.write(__file__, "frisktide.json", (W, H), "#3A2F4F", SOUNDS, layout="lines")
