#!/usr/bin/env python3
"""Writes jiltwing.json, the game's placeholder art library (format: platform/include/pg/art.hpp).

The frame numbers, labels, frame counts and instance names that the game's code relies on are
fixed here; the look and the placement are ours. Run it from anywhere, `python3 make_art.py
[OUT.json]`: without OUT it writes beside itself.
"""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

W, H = 650, 500

SKIN = "#F6D2B8"
INK = "#3A2340"
HEROINE = "#E8558C"
RED = "#D8262E"
YELLOW = "#FFC93C"

art = Library(digits=2, place_digits=3, tween_first=True, text_color=INK,
              order=("frames", "name", "x", "y", "scale", "alpha", "rotation", "visible", "stopped", "keys"))
sym, rect, ellipse, poly, bar = art.sym, art.rect, art.ellipse, art.poly, art.bar
place, shapes, inst, text, key = art.place, art.shapes, art.inst, art.text, art.key


def button(name, label, w, h, fill, hi, lo, size=None):
    size = size or int(h * 0.45)
    return art.button(name, label, w, h, (fill, hi, lo), size, 10, (-size * 0.7, size * 1.45))


# ---------------------------------------------------------------- people (feet at 0, 0)


def person(body, hair, skin=SKIN, dress=False, facing=0, scale=1.0, hair_long=False):
    """A standing figure about 120 high; facing -1 left, 1 right, 0 front."""
    s = scale
    out = [rect(-14 * s, -40 * s, 10 * s, 40 * s, "#4A3A5A"), rect(4 * s, -40 * s, 10 * s, 40 * s, "#4A3A5A")]
    if dress:
        out.append(poly([-16 * s, -82 * s, 16 * s, -82 * s, 26 * s, -34 * s, -26 * s, -34 * s], body))
    else:
        out.append(rect(-18 * s, -84 * s, 36 * s, 48 * s, body, radius=6 * s))
    out.append(ellipse(0, -100 * s, 16 * s, 17 * s, skin))
    if hair_long:
        out.append(rect(-18 * s, -116 * s, 36 * s, 38 * s, hair, radius=12 * s))
        out.append(ellipse(0, -100 * s, 13 * s, 13 * s, skin))
    else:
        out.append(ellipse(0, -110 * s, 17 * s, 9 * s, hair))
    return out


def eyes(dx, colour=INK, s=1.0, y=-101):
    return [ellipse((dx - 6) * s, y * s, 2.2 * s, 2.5 * s, colour), ellipse((dx + 6) * s, y * s, 2.2 * s, 2.5 * s, colour)]


# ---------------------------------------------------------------- small effects


def heart():
    """A small heart centred on the origin."""
    return [ellipse(-4, 0, 5, 5, HEROINE), ellipse(4, 0, 5, 5, HEROINE), poly([-9, 1, 9, 1, 0, 11], HEROINE)]


def flirt_effect():
    # Hearts rising beside the boy's head, looping; "start_anim" is its first frame.
    kids = []
    for i, (x, start) in enumerate(((-26, 1), (22, 9), (-8, 16))):
        kids.append(shapes(*heart(), x=x, y=-120, keys=[key(24, y=-160, alpha=0.1)]))
    return sym("flirt_effect", 24, {"start_anim": 1}, kids)


def exclamation(name, colour):
    mark = [ellipse(0, 0, 13, 13, colour, stroke=INK, width=2), rect(-2.5, -9, 5, 11, INK), ellipse(0, 6, 2.6, 2.6, INK)]
    return sym(name, 15, None, [shapes(*mark, x=0, y=-140, scale=0.5, keys=[key(6, scale=1.2), key(15, scale=1.0)])])


def watching_badge(y=-142, s=1.0):
    # A red ring with an open eye: this one is looking at the boy.
    return [ellipse(0, y * s, 15 * s, 15 * s, "#FFFFFF", stroke=RED, width=3),
            ellipse(0, y * s, 10 * s, 6 * s, RED), ellipse(0, y * s, 3.5 * s, 3.5 * s, "#FFFFFF")]


# ---------------------------------------------------------------- boys, girls and couples


def boy(name, shirt, hair):
    base = person(shirt, hair)
    return sym(name, 3, {"flirt_girl": 2, "look_girl": 3}, [
        shapes(*base),
        shapes(*eyes(0), frames=1),
        shapes(*eyes(-5), ellipse(-10, -92, 4, 2.5, "#F29BB8"), ellipse(2, -92, 4, 2.5, "#F29BB8"), frames=2),
        shapes(*eyes(5), frames=3),
        inst("flirt_effect", name="effect_mc", visible=False, stopped=True),
    ])


def boy_shadow(name):
    return sym(name, 3, {"flirt_girl": 2, "look_girl": 3}, [
        shapes(ellipse(8, 2, 34, 6, "#000000", alpha=0.18), frames=[1, 1]),
        shapes(ellipse(-6, 2, 40, 6, "#000000", alpha=0.22), frames=2),
        shapes(ellipse(10, 2, 34, 6, "#000000", alpha=0.18), frames=3),
        inst("flirt_effect", name="effect_mc", visible=False, stopped=True, alpha=0.3),
    ])


def girl_look_frames(dress, hair, mark, first_frame=1):
    """Frames 1 "look_away", 2 "girl_warning" (the exclamation mark), 3 "look_boy"."""
    base = person(dress, hair, dress=True, hair_long=True)
    f1, f2, f3 = first_frame, first_frame + 1, first_frame + 2
    return [
        shapes(*base, frames=[f1, f3]),
        # Looking away: her face turned off to the right, humming.
        shapes(*eyes(8), frames=f1),
        text("la la", (14, -150, 60, 20), 13, "#8A7A90", frames=f1),
        shapes(*eyes(-5, s=1), frames=f2),
        inst(mark, frames=f2),
        shapes(*eyes(-6, colour=RED), bar(-14, -110, -4, -106, RED, 2.5), bar(2, -106, 12, -110, RED, 2.5),
               *watching_badge(), frames=f3),
    ]


def girl(name, dress, hair, mark="exlamationmark_mc_16"):
    return sym(name, 3, {"look_away": 1, "girl_warning": 2, "look_boy": 3}, girl_look_frames(dress, hair, mark))


def girl_with_power_up(name, dress, hair, anim):
    kids = girl_look_frames(dress, hair, "exlamationmark_mc_16")
    kids[0]["frames"] = [1, 4]
    kids.append(shapes(*eyes(7, y=-97), frames=4))
    kids.append(inst(anim, frames=4))
    return sym(name, 4, {"look_away": 1, "girl_warning": 2, "look_boy": 3, "power_up": 4}, kids)


def girl_four(name, dress, hair, mark):
    # Four still frames: the three looks, then her first look again.
    kids = girl_look_frames(dress, hair, mark)
    kids[0]["frames"] = [1, 4]
    kids.append(shapes(*eyes(8), frames=4))
    return sym(name, 4, {"look_away": 1, "girl_warning": 2, "look_boy": 3}, kids)


def meter(name, fill, frames=210, width=100, marks=(), fill_name=None):
    """A meter: frame k shows value k, its fill growing from the left over the frames."""
    bar = shapes(rect(0, 0, width, 10, fill, radius=4), name=fill_name, keys=[key(frames, scaleX=1.0)])
    bar["scaleX"] = round(1 / frames, 5)
    kids = [shapes(rect(-2, -2, width + 4, 14, "#FFFFFF", radius=5, stroke=INK, width=1.5)), bar]
    for m, colour in marks:
        kids.append(shapes(rect(width * m / frames - 1, -3, 2, 16, colour)))
    return sym(name, frames, None, kids)


def couple(name, boy_sym, girl_sym, bar_sym, gap=52, shadow=None, extra=(), girl_in_front=False):
    kids = []
    if shadow:
        kids.append(inst(shadow, name="boy_shadow_mc", stopped=True, x=0, y=2))
    girl_child = inst(girl_sym, name="girl_mc", x=gap)
    boy_child = inst(boy_sym, name="boy_mc", stopped=True)
    kids += [girl_child, boy_child] if not girl_in_front else [boy_child, girl_child]
    kids.append(inst(bar_sym, name="boy_bar_mc", x=gap / 2 - 50, y=-175))
    kids += list(extra)
    return sym(name, 1, None, kids)


# ---------------------------------------------------------------- the heroine


def heroine():
    arm = shapes(rect(-4, 0, 8, 34, SKIN, radius=4), ellipse(0, 36, 6, 6, SKIN))
    gesture = [key(18, rotation=-135), key(19, tween=False, rotation=-135), key(30, rotation=0)]
    sym("hand_47", 30, {"flirtdone": 19}, [
        place(arm, keys=gesture),
        shapes(*heart(), frames=[14, 22], x=30, y=-34),
    ])
    base = person(HEROINE, "#8B3B2B", dress=True, hair_long=True, scale=1.1)
    return sym("fgirl", 1, None, [
        shapes(*base),
        shapes(*eyes(5, s=1.1), ellipse(0, -98, 4, 2, "#C0395F")),
        text("you", (-30, -150, 60, 18), 13, HEROINE, bold=True, align="center"),
        inst("hand_47", name="girl_hand", x=14, y=-88),
    ])


# ---------------------------------------------------------------- the geek


def geek():
    meter("geek_bar", "#D8262E", marks=((140, "#FF9900"), (200, INK)))
    base = person("#6BAF5F", "#2B2B2B", scale=0.95)
    glasses = [ellipse(-6, -97, 6, 5, "#FFFFFF", stroke=INK, width=2), ellipse(7, -97, 6, 5, "#FFFFFF", stroke=INK, width=2),
               ellipse(-6, -97, 2, 2, INK), ellipse(7, -97, 2, 2, INK)]
    return sym("geek", 24, None, [
        shapes(*base, *glasses, keys=[key(12, y=-3), key(24, y=0)]),
        text("geek", (-30, -136, 60, 16), 12, "#3E7A35", bold=True, align="center"),
        # At his feet: above his head the bar would stand over the couples behind him.
        inst("geek_bar", name="enemy1_bar", x=-50, y=4),
    ])


# ---------------------------------------------------------------- watchers


def principal():
    suit = person("#5A5F6E", "#9A9A9A", scale=1.0)
    standing = [*eyes(-4), rect(-3, -84, 6, 22, RED)]
    # The walking legs (inner clip): idle 1, walk in 2-52, standing 53, walk off from "go".
    legs = [shapes(bar(-6, -40, -14, 0, "#2E2E38", 9), bar(6, -40, 12, 0, "#2E2E38", 9), frames=[f, min(f + 3, last)])
            for first, last in ((2, 52), (54, 99)) for f in range(first, last + 1, 8)]
    sym("principal_58", 99, {"go": 54}, legs)
    walk = [key(2, tween=False, x=700), key(50, x=430), key(95, tween=False, x=430), key(140, x=-80)]
    sym("prinicpal_mccopy_62", 140, {"enemy2start": 2}, [
        shapes(*suit, *standing, x=720, keys=walk),
        inst("principal_58", name="enemy_mc", stopped=True, x=720, keys=walk),
        shapes(*watching_badge(-150), frames=[50, 95], x=430),
        text("WATCHING", (-45, -190, 90, 18), 13, RED, bold=True, align="center", frames=[50, 95], x=430),
        text("principal", (-40, -136, 80, 16), 12, "#5A5F6E", align="center", x=720, keys=walk),
    ])
    sym("principal_shadow_walk", 99, {"go": 54}, [
        shapes(ellipse(0, 0, 34, 6, "#000000", alpha=0.2), keys=[key(30, scaleX=0.85), key(53, scaleX=1.0), key(99, scaleX=0.85)]),
    ])
    sym("prinicpal_mc_57", 140, {"enemy2start": 2}, [
        inst("principal_shadow_walk", name="shadow_mc", stopped=True, x=720, y=2, keys=walk),
    ])
    return sym("watcher_principal", 1, None, [
        inst("prinicpal_mc_57", name="principalshadow_mc"),
        inst("prinicpal_mccopy_62", name="principal_mc"),
    ])


def bouncer():
    sym("bouncer_eye", 25, None, [
        shapes(ellipse(0, 0, 12, 12, YELLOW, stroke=INK, width=2), rect(-2.5, -8, 5, 10, INK), ellipse(0, 5, 2.4, 2.4, INK),
               frames=[1, 24], keys=[key(12, scale=1.25), key(24, scale=1.0)]),
        shapes(*watching_badge(0), frames=25),
        text("WATCHING", (-45, -34, 90, 18), 13, RED, bold=True, align="center", frames=25),
    ])
    sym("bouncer_head", 2, None, [
        shapes(ellipse(0, 0, 19, 20, "#C89878")),
        shapes(ellipse(6, 0, 3, 3.5, INK), ellipse(15, 0, 3, 3.5, INK), frames=1),
        text("?", (18, -30, 20, 20), 16, "#8A7A90", bold=True, frames=1),
        shapes(ellipse(-15, 0, 3, 3.5, INK), ellipse(-6, 0, 3, 3.5, INK), bar(-18, -9, -4, -6, INK, 3), frames=2),
        inst("bouncer_eye", frames=2, y=-46),
    ])
    body = [rect(-26, -100, 52, 62, "#8A2E3E", radius=8, stroke="#FFFFFF", width=1.5),
            rect(-16, -40, 13, 40, "#3A3A48"), rect(3, -40, 13, 40, "#3A3A48")]
    back_head = [ellipse(0, -120, 19, 20, "#C89878"), ellipse(0, -128, 19, 11, "#2B2B2B")]
    return sym("gaurd3_159", 3, {"warning": 2, "away": 3}, [
        shapes(*body),
        shapes(*back_head, frames=1),
        shapes(*back_head, frames=3),
        text("SECURITY", (-35, -84, 70, 16), 11, "#FFFFFF", bold=True, align="center", frames=1),
        text("SECURITY", (-35, -84, 70, 16), 11, "#FFFFFF", bold=True, align="center", frames=3),
        inst("bouncer_head", name="head_mc", stopped=True, frames=2, y=-120),
        text("bouncer", (-40, 4, 80, 16), 12, "#FFC0DA", align="center"),
    ])


def principal_figure():
    suit = person("#5A5F6E", "#9A9A9A")
    return sym("principal_169", 120, None, [
        shapes(*suit, *eyes(0), rect(-3, -84, 6, 22, RED), keys=[key(61, tween=False), key(114, x=-60), key(120, x=0)]),
        text("principal", (-40, -136, 80, 16), 12, "#5A5F6E", align="center"),
    ])


# ---------------------------------------------------------------- power-ups, hints and props


def power_ups():
    gift = [rect(-14, -14, 28, 24, "#E86A92", radius=3), rect(-3, -14, 6, 24, YELLOW), rect(-14, -6, 28, 5, YELLOW)]
    sym("girl_pickup_anim_17", 47, None, [
        shapes(*gift, x=30, y=-10, keys=[key(20, y=-70), key(47, y=-60)]),
        text("A gift for me?", (-10, -210, 120, 18), 13, "#C0395F", bold=True, frames=[10, 47]),
    ])
    phone = [rect(-7, -12, 14, 24, "#2B2B2B", radius=3), rect(-5, -9, 10, 16, "#7FD3F7")]
    sym("level2powerupani_145", 100, None, [
        shapes(*phone, x=20, y=-100, keys=[key(10, y=-104), key(20, y=-100)]),
        text("Ring ring!", (-20, -210, 100, 18), 13, "#2E7FB0", bold=True, frames=[1, 26]),
        text("...", (10, -205, 60, 18), 15, "#2E7FB0", bold=True, frames=[27, 100]),
    ])
    sym("g1irl_285", 29, None, [
        shapes(ellipse(0, 0, 8, 8, YELLOW, stroke="#C08A00", width=2), x=10, y=-60, keys=[key(8, y=-150), key(29, y=-10)]),
        text("My ring!", (-30, -210, 100, 18), 13, "#C08A00", bold=True, frames=[1, 29]),
    ])


def hint(name, frames, end_frame, at):
    x, y = at
    arrow = [poly([-10, -40, 10, -40, 10, -12, 20, -12, 0, 6, -20, -12, -10, -12], YELLOW)]
    return sym(name, frames, None, [
        shapes(rect(-70, -78, 140, 30, "#FFFFFF", radius=8, stroke=INK, width=2), frames=[2, end_frame], x=x, y=y),
        text("Use the locker!", (-68, -73, 136, 22), 15, INK, bold=True, align="center", frames=[2, end_frame], x=x, y=y),
        shapes(*arrow, frames=[2, end_frame], x=x, y=y, keys=[key(min(end_frame, 12), y=y + 10), key(end_frame, y=y)]),
    ])


def props():
    sym("blank_mc_114", 30)
    button("locker_btn", "LOCKER", 74, 28, "#7B8FA8", "#94A8C0", "#5F7189", size=13)
    locker = shapes(rect(-26, -92, 52, 76, "#A9B8C9", radius=4, stroke=INK, width=2), rect(-16, -84, 32, 4, INK),
                    rect(-16, -76, 32, 4, INK), ellipse(14, -46, 8, 5, YELLOW, stroke="#C08A00", width=2))
    for look in ("up", "over", "down"):
        art.symbols["locker_btn"]["button"][look][:0] = [copy.deepcopy(locker)]
    art.symbols["locker_btn"]["button"]["hit"] = [shapes(rect(-37, -92, 74, 106, "#000000"))]
    car = [rect(-70, -40, 140, 30, "#D8262E", radius=8), rect(-40, -62, 80, 26, "#E85A60", radius=8),
           ellipse(-40, -8, 12, 12, "#2B2B2B"), ellipse(40, -8, 12, 12, "#2B2B2B"), rect(-32, -58, 28, 18, "#BFE8FF")]
    sym("car", 60, None, [shapes(*car, x=-120, keys=[key(2, tween=False, x=-120), key(60, x=800)]),
                          text("BEEP!", (-30, -90, 60, 18), 14, RED, bold=True, frames=[8, 40], x=-120,
                               keys=[key(40, x=500)])])
    sym("g_hand", 1, None, [shapes(rect(0, -4, 30, 8, SKIN, radius=4))])
    sym("companion_girl", 3, {"look_away": 1, "girl_warning": 2, "look_boy": 3}, [
        shapes(*person("#9C6ADE", "#4A2A1A", dress=True, hair_long=True, scale=0.9)),
        shapes(*eyes(8, s=0.9), frames=1),
        shapes(*eyes(-4, s=0.9), frames=2),
        shapes(*eyes(-6, colour=RED, s=0.9), frames=3),
    ])


# ---------------------------------------------------------------- the panel


def panel(name, full=True):
    meter("girl_health_bar", HEROINE, width=180, marks=((199, INK),))
    sym("girl_meter", 1, None, [
        text("FLIRT", (0, -18, 80, 16), 12, "#FFFFFF", bold=True),
        inst("girl_health_bar", name="girl_health_bar"),
    ])
    kids = [shapes(rect(0, 0, W, 56, "#6A2F5A")), inst("girl_meter", name="girl_meter_mc", x=16, y=30)]
    if full:
        face = []
        face.append(shapes(ellipse(0, 0, 20, 20, SKIN, stroke="#FFFFFF", width=2)))
        face.append(shapes(*eyes(0, y=-4), poly([-7, 6, 7, 6, 0, 11], "#C0395F"), frames=1))
        face.append(shapes(*eyes(0, y=-4), rect(-7, 8, 14, 3, "#C0395F"), ellipse(-8, 3, 2, 5, "#7FD3F7"),
                           frames=[2, 50], keys=[key(6, x=-2), key(12, x=2), key(18, x=0)]))
        face.append(shapes(ellipse(-6, -4, 4, 4, HEROINE), ellipse(6, -4, 4, 4, HEROINE), poly([-7, 5, 7, 5, 0, 11], "#C0395F"),
                           frames=51))
        sym("girl_face_meter", 51, None, face)
        strikes = [shapes(*[rect(i * 26, 0, 20, 20, "#FFFFFF", radius=4, alpha=0.35) for i in range(3)])]
        for f in range(2, 5):
            for i in range(f - 1):
                strikes.append(shapes(bar(i * 26 + 3, 3, i * 26 + 17, 17, RED, 4), bar(i * 26 + 17, 3, i * 26 + 3, 17, RED, 4),
                                      frames=[f, 4]))
        sym("life", 4, None, strikes)
        sym("score", 1, None, [
            text("TIME", (0, -18, 60, 16), 12, "#FFFFFF", bold=True),
            text("", (0, 0, 70, 26), 22, "#FFFFFF", bold=True, name="time_text"),
        ])
        # The middle of the panel stays empty: the host's banner stands over it.
        kids += [inst("girl_face_meter", name="girl_face_meter", x=452, y=28),
                 text("STRIKES", (484, 4, 80, 16), 12, "#FFFFFF", bold=True),
                 inst("life", name="life_mc", stopped=True, x=484, y=24),
                 inst("score", name="score_mc", x=572, y=24)]
    return sym(name, 1, None, kids)


# ---------------------------------------------------------------- backgrounds


def backdrop(kind):
    if kind == "school":
        return [shapes(rect(0, 0, W, 300, "#F4E3C1"), rect(0, 300, W, 200, "#C9A77C"),
                       *[rect(40 + i * 120, 150, 60, 120, "#B3C4D6", stroke="#8096AC", width=2) for i in range(5)])]
    if kind == "club":
        return [shapes(rect(0, 0, W, 300, "#2B1E3E"), rect(0, 300, W, 200, "#3E2F55"),
                       ellipse(120, 90, 40, 40, "#E8558C", alpha=0.35), ellipse(420, 70, 50, 50, "#5FC8E8", alpha=0.3),
                       rect(560, 150, 80, 150, "#15101F", stroke="#FFC93C", width=2)),
                text("EXIT", (570, 130, 60, 18), 13, YELLOW, bold=True, align="center")]
    if kind == "street":
        return [shapes(rect(0, 0, W, 270, "#BFE8FF"), rect(0, 270, W, 60, "#8C8C96"), rect(0, 330, W, 170, "#D9CFC0"),
                       *[rect(20 + i * 110, 296, 50, 6, "#FFFFFF") for i in range(6)],
                       rect(30, 120, 120, 150, "#E0A86A"), rect(480, 100, 140, 170, "#B5838D"))]
    return [shapes(rect(0, 0, W, H, kind))]


# ---------------------------------------------------------------- the screens of the game clip


# The tutorial's tip boxes; the principal's WATCHING label stands just right of them.
TIP_W = 500


def tutorial_art():
    button("ContinueButton", "CONTINUE", 150, 40, "#3C9D5D", "#4DBE73", "#2C7745", size=18)
    button("StartButton", "START", 170, 50, "#E0457B", "#F0609A", "#B0305E", size=26)
    button("SkipButton", "SKIP", 90, 34, "#7B8FA8", "#94A8C0", "#5F7189", size=16)

    def page(lines, with_continue=True, h=96):
        kids = [shapes(rect(0, 0, TIP_W, h, "#FFFFFF", radius=12, stroke=HEROINE, width=3)),
                text(lines, (14, 10, TIP_W - 28, h - 20), 16, INK, wrap=True)]
        if with_continue:
            kids.append(inst("ContinueButton", name="continue_mc", x=TIP_W - 90, y=h - 2))
        return kids

    sym("_2sttextcopy_70", 1, None, page("Careful: the principal walks by now and then. When he stops and looks "
                                         "at you, let go of the boy!"))
    sym("tut_page2_holder", 1, None, [inst("_2sttextcopy_70", name="text_mc")])
    sym("_3sttext_73", 1, None, page("He is watching! Flirting while he looks is a strike, and three strikes fail "
                                     "the level. In play he soon walks off again: wait for that, then flirt."))
    sym("tut_steps", 60, None, [
        inst("tut_page2_holder", frames=[1, 1], name="page_mc"),
        text("Here comes the principal...", (14, 10, TIP_W - 28, 30), 18, INK, bold=True, frames=[2, 59]),
        inst("_3sttext_73", name="text_mc", frames=60),
    ])
    sym("_2sttextcopy4_77", 1, None, page("Girls look at their boys now and then. A yellow '!' warns you: let go "
                                          "before she looks, or it is a strike."))
    sym("_2sttextcopy5_78", 1, None, page("Once per level, tap the LOCKER: the first girl gets busy for a while. "
                                          "Win all the boys' hearts to fill the FLIRT meter!"))
    sym("lastpopuup_76", 82, {"f2": 24, "f3": 57}, [
        inst("_2sttextcopy4_77", name="page1_mc", frames=[1, 23], x=0, y=-120, keys=[key(23, y=0)]),
        inst("_2sttextcopy5_78", name="page2_mc", frames=[24, 56], x=0, y=-120, keys=[key(40, y=0)]),
        shapes(rect(0, 0, TIP_W, 96, "#FFFFFF", radius=12, stroke=HEROINE, width=3), frames=[57, 82], y=-120,
               keys=[key(72, y=0)]),
        text("Ready? Press START!", (14, 14, TIP_W - 28, 30), 22, INK, bold=True, frames=[57, 82], y=-120, keys=[key(72, y=0)]),
        inst("StartButton", name="start_mc", frames=[57, 82], x=TIP_W // 2, y=-50, keys=[key(72, y=70)]),
    ])
    sym("tutorial_pages", 4, None, [
        shapes(rect(0, 0, TIP_W, 76, "#FFFFFF", radius=12, stroke=HEROINE, width=3), frames=1),
        text("Press and HOLD the boy to flirt with him. Keep holding until his bar is full!",
             (14, 10, TIP_W - 28, 60), 17, INK, wrap=True, frames=1),
        inst("tut_steps", name="steps_mc", frames=2),
        shapes(rect(0, 0, TIP_W, 76, "#FFFFFF", radius=12, stroke=HEROINE, width=3), frames=3),
        text("The geek is jealous: his bar rises every second. Press and HOLD him until his bar is empty!",
             (14, 10, TIP_W - 28, 60), 17, INK, wrap=True, frames=3),
        inst("lastpopuup_76", name="lastpopup_mc", frames=4),
    ])

    sym("tut_boy", 2, None, [shapes(*person("#4F7FD6", "#5A3A22")), shapes(*eyes(3), frames=1),
                             shapes(*eyes(-5), ellipse(-10, -92, 4, 2.5, "#F29BB8"), frames=2),
                             inst("flirt_effect", name="effect_mc", visible=False, stopped=True)])
    sym("tut_boy_shadow", 2, None, [shapes(ellipse(8, 2, 34, 6, "#000000", alpha=0.18), frames=1),
                                    shapes(ellipse(-6, 2, 40, 6, "#000000", alpha=0.22), frames=2),
                                    inst("flirt_effect", name="effect_mc", visible=False, stopped=True)])
    sym("tut_girl", 2, None, [shapes(*person("#5BB8A8", "#2B1A10", dress=True, hair_long=True)),
                              shapes(*eyes(-4), frames=1),
                              shapes(*eyes(-6, colour=RED), frames=2),
                              text("Hey!", (-20, -150, 60, 20), 16, RED, bold=True, frames=2)])
    couple("tut_pair", "tut_boy", "tut_girl", "couple_bar", shadow="tut_boy_shadow")
    for c in art.symbols["tut_pair"]["children"]:
        c["stopped"] = True   # the tutorial's couple has no frame scripts: the tutorial shows its frames
    panel("tut_panel", full=False)
    return [
        *backdrop("school"),
        inst("watcher_principal", name="princi_mc", x=150, y=262),
        inst("tut_panel", name="panel_mc"),
        inst("fgirl", name="fgirl_mc", x=110, y=380),
        inst("tut_pair", name="pair_mc", x=300, y=380),
        inst("geek", name="enemy1_mc", x=540, y=470),
        inst("tutorial_pages", name="tutorial_mc", x=20, y=66),
        inst("SkipButton", name="skip_mc", x=60, y=470),
    ]


def level_art(n):
    """The children of the level frame for level n (game clip frame 2 + n)."""
    kids = []
    common_top = [inst("panel", name="panel_mc")]
    if n == 1:
        kids += backdrop("school")
        kids.append(inst("watcher_principal", name="enemy2_mc", y=262))
        kids.append(inst("couple_l1_1", name="pair1_mc", x=300, y=380))
        kids.append(inst("fgirl", name="fgirl_mc", x=110, y=380))
        kids.append(inst("locker_btn", name="locker_key_mc", x=600, y=260))
        kids.append(inst("p_up_remain_109", name="popup_mc", x=0, y=0))
        kids.append(inst("geek", name="enemy1_mc", x=540, y=470))
    elif n == 2:
        kids += backdrop("club")
        kids.append(inst("gaurd3_159", name="enemy2_mc", x=600, y=300))
        kids.append(inst("couple_l2_1", name="pair1_mc", x=220, y=370))
        kids.append(inst("couple_l2_2", name="pair2_mc", x=390, y=370))
        kids.append(inst("fgirl", name="fgirl_mc", x=80, y=380))
        kids.append(inst("locker_btn", name="locker_key_mc", x=530, y=250))
        kids.append(inst("p_up_remain_l2_157", name="popup_mc"))
        kids.append(inst("geek", name="enemy1_mc", x=560, y=476))
    elif n == 3:
        kids += backdrop("street")
        kids.append(inst("principal_169", name="enemy2_mc", x=480, y=270))
        kids.append(inst("car", name="car_mc", y=320, stopped=True))
        kids.append(inst("couple_l3_1", name="pair1_mc", x=180, y=400))
        kids.append(inst("level3_cople2_185", name="pair2_mc", x=320, y=400))
        kids.append(inst("couple_l3_3", name="pair3_mc", x=460, y=400))
        kids.append(inst("fgirl", name="fgirl_mc", x=70, y=420))
        kids.append(inst("locker_btn", name="locker_key_mc", x=600, y=230))
        kids.append(inst("p_up_remain_109", name="popup_mc"))
        kids.append(inst("geek", name="enemy1_mc", x=585, y=478, scale=0.9))
    else:
        kids += backdrop("school")
        kids.append(inst("watcher_principal", name="enemy2_mc", y=240, scale=1.0))
        xs = [110, 215, 330, 455, 560]
        kids.append(inst("companion_girl", name="girl_dmy_mc", stopped=True, x=372, y=330, scale=0.85))
        kids.append(inst("companion_girl", name="girl_dmy3_mc", stopped=True, x=497, y=330, scale=0.85))
        kids.append(inst("g_hand", name="g_hand_girl4", x=352, y=258))
        for k in range(5):
            kids.append(inst("couple_l4_%d" % (k + 1), name="pair%d_mc" % (k + 1), x=xs[k] - 20, y=400, scale=0.82))
        kids.append(inst("fgirl", name="fgirl_mc", x=40, y=460, scale=0.9))
        kids.append(inst("locker_btn", name="locker_key_mc", x=612, y=180))
        kids.append(inst("p_up_remain_l4_330", name="popup_mc", x=12, y=-80))
        kids.append(inst("geek", name="enemy1_mc", x=580, y=480, scale=0.85))
    kids += common_top
    kids.append(inst("blank_mc_114", name="blank1_mc"))
    return kids


def level_symbols():
    flirt_effect()
    exclamation("exlamationmark_mc_16", YELLOW)
    exclamation("exlamationmark_mc_295", "#FFE27A")
    meter("couple_bar", HEROINE, marks=((199, INK),), fill_name="bar_fill")
    meter("couple_bar_green", "#3C9D5D", marks=((199, INK),), fill_name="bar_fill")
    boy("boy_a", "#4F7FD6", "#5A3A22")
    boy("boy_b", "#E38B2C", "#2B1A10")
    boy("boy_c", "#2FA39A", "#C8A040")
    boy_shadow("boy_shadow")
    girl("girl_a", "#9C6ADE", "#4A2A1A")
    girl("girl_b", "#5BB8A8", "#2B1A10")
    girl("girl_c", "#F2B33D", "#8B3B2B")
    power_ups()
    girl_with_power_up("girl_l1_c1", "#9C6ADE", "#4A2A1A", "girl_pickup_anim_17")
    girl_with_power_up("girl_l2_c1", "#5BB8A8", "#2B1A10", "level2powerupani_145")
    girl_with_power_up("girl_l4_c1", "#F2B33D", "#8B3B2B", "g1irl_285")
    # Level 3's first girl: the look frames, then her own power-up (she waves at the passing car).
    kids = girl_look_frames("#9C6ADE", "#4A2A1A", "exlamationmark_mc_16")
    kids[0]["frames"] = [1, 90]
    kids.append(shapes(*eyes(-12), frames=[4, 90]))
    kids.append(shapes(rect(-4, 0, 8, 30, SKIN, radius=4), frames=[4, 79], x=16, y=-84, rotation=200,
                       keys=[key(20, rotation=150), key(40, rotation=210), key(60, rotation=150), key(79, rotation=200)]))
    kids.append(text("What a car!", (-60, -210, 120, 18), 13, "#C0395F", bold=True, frames=[6, 79]))
    sym("girl_level3_c1_206", 90, {"look_away": 1, "girl_warning": 2, "look_boy": 3, "power_up": 4}, kids)
    girl_four("couple2_girl_7", "#E86A92", "#2B1A10", "exlamationmark_mc_16")
    sym("girl_shadow", 4, None, [shapes(ellipse(6, 2, 30, 5, "#000000", alpha=0.2), frames=[1, 1]),
                                 shapes(ellipse(-4, 2, 30, 5, "#000000", alpha=0.2), frames=[2, 3]),
                                 shapes(ellipse(6, 2, 30, 5, "#000000", alpha=0.2), frames=4)])
    girl_four("girl_dummy_269", "#F2B33D", "#8B3B2B", "exlamationmark_mc_295")
    girl_four("girl_dummy_couple3_313", "#5BB8A8", "#4A2A1A", "exlamationmark_mc_295")

    couple("couple_l1_1", "boy_a", "girl_l1_c1", "couple_bar", shadow="boy_shadow")
    couple("couple_l2_1", "boy_a", "girl_l2_c1", "couple_bar")
    couple("couple_l2_2", "boy_b", "couple2_girl_7", "couple_bar_green",
           extra=[inst("girl_shadow", name="shadow_mc", stopped=True, x=52, y=2)])
    couple("couple_l3_1", "boy_c", "girl_level3_c1_206", "couple_bar")
    couple("level3_cople2_185", "boy_a", "girl_b", "couple_bar", gap=34, girl_in_front=True)
    couple("couple_l3_3", "boy_b", "girl_c", "couple_bar_green", gap=34, girl_in_front=True)
    couple("couple_l4_1", "boy_a", "girl_l4_c1", "couple_bar")
    couple("couple_l4_2", "boy_b", "girl_a", "couple_bar")
    couple("couple_l4_3", "boy_c", "girl_dummy_269", "couple_bar")
    couple("couple_l4_4", "boy_a", "girl_dummy_couple3_313", "couple_bar_green")
    couple("couple_l4_5", "boy_b", "girl_b", "couple_bar_green")

    hint("p_up_remain_109", 60, 49, (600, 170))
    hint("p_up_remain_l2_157", 80, 70, (530, 160))
    hint("p_up_remain_l4_330", 60, 50, (600, 170))
    principal()
    bouncer()
    principal_figure()
    props()
    heroine()
    geek()
    panel("panel")


def end_screens():
    button("TryAgainButton", "TRY AGAIN", 170, 46, "#E0457B", "#F0609A", "#B0305E", size=20)
    button("NextButton", "NEXT", 170, 46, "#3C9D5D", "#4DBE73", "#2C7745", size=20)
    for name, label in (("MoreGamesButton", "MORE GAMES"), ("RateUsButton", "RATE US"), ("FeedbackButton", "FEEDBACK")):
        button(name, label, 150, 36, "#6A2F5A", "#834073", "#4E2042", size=14)
    colours = ["#F4E3C1", "#2B1E3E", "#BFE8FF", "#FBD3E0"]
    sym("end_bg", 4, None, [shapes(rect(0, 0, W, H, c), frames=i + 1) for i, c in enumerate(colours)])
    sym("win_msg", 4, None, [
        text("Level %d cleared!" % (i + 1), (0, 0, 500, 40), 32, HEROINE if i != 1 else "#FFC0DA", bold=True,
             align="center", frames=i + 1) for i in range(4)])
    links = [inst("MoreGamesButton", name="MoreGamesBtn", x=150, y=440),
             inst("RateUsButton", name="rateUsBtn", x=325, y=440),
             inst("FeedbackButton", name="feedback_btn", x=500, y=440)]
    card = shapes(rect(115, 110, 420, 250, "#FFFFFF", radius=18, stroke=HEROINE, width=4, alpha=0.92))
    fail = [inst("end_bg", name="bg_mc", stopped=True), card,
            text("Level failed!", (115, 140, 420, 44), 34, RED, bold=True, align="center"),
            text("Don't get caught, and keep the geek calm.", (135, 200, 380, 40), 16, INK, align="center", wrap=True),
            inst("TryAgainButton", name="playAgain_mc", x=325, y=300), *links]
    win = [inst("end_bg", name="bg_mc", stopped=True), card,
           inst("win_msg", name="msg_mc", stopped=True, x=75, y=140),
           text("The boys only had eyes for you.", (135, 200, 380, 40), 16, INK, align="center", wrap=True),
           inst("TryAgainButton", name="playAgain_mc", x=230, y=300), inst("NextButton", name="next_mc", x=420, y=300), *links]
    complete = [shapes(rect(0, 0, W, H, "#FBD3E0")), card,
                text("You won them all!", (115, 140, 420, 44), 34, HEROINE, bold=True, align="center"),
                text("Every level cleared. Play again from level 1, or replay level 4.", (135, 200, 380, 40), 16, INK,
                     align="center", wrap=True),
                inst("TryAgainButton", name="playAgain_mc", x=230, y=300), inst("NextButton", name="next_mc", x=420, y=300),
                *links]
    return fail, win, complete


def title_art():
    button("PlayButton", "PLAY", 200, 64, "#E0457B", "#F0609A", "#B0305E", size=30)
    return [shapes(rect(0, 0, W, H, "#FBD3E0"), ellipse(325, 520, 420, 200, "#F4B6CB")),
            text("JILTWING", (0, 60, W, 80), 64, HEROINE, bold=True, align="center"),
            text("Make the boys flirt with you - without getting caught!", (0, 150, W, 30), 18, INK, align="center"),
            shapes(*person(HEROINE, "#8B3B2B", dress=True, hair_long=True, scale=1.3), x=200, y=440),
            shapes(*person("#4F7FD6", "#5A3A22", scale=1.3), *eyes(-5, s=1.3), x=450, y=440),
            inst("PlayButton", name="play_mc", x=325, y=300)]


def main_clip():
    level_symbols()
    tutorial = tutorial_art()
    fail, win, complete = end_screens()
    kids = []
    for frame, art in [(1, title_art()), (2, tutorial)] + [(2 + n, level_art(n)) for n in range(1, 5)] + \
            [(7, fail), (8, win), (9, complete)]:
        kids += [place(copy.deepcopy(c), frames=frame) for c in art]
    labels = {"titleScreen": 1, "tutorial": 2, "level1": 3, "level2": 4, "level3": 5, "level4": 6,
              "levelFail": 7, "levelWin": 8, "gameComplete": 9}
    sym("main", 9, labels, kids)
    sym("DocumentClass", 2, {"game": 2}, [
        shapes(rect(0, 0, W, H, "#FBD3E0"), frames=1),
        text("Loading...", (0, 220, W, 40), 28, HEROINE, bold=True, align="center", frames=1),
        inst("main", name="game_mc", frames=2),
    ])


SOUNDS = {
    "IntroSound": sound(24000, "music:jwg-title", 0.4),
    "Level_1_3": sound(24000, "music:jwg-school", 0.35),
    "Level_2_4": sound(24000, "music:jwg-club", 0.35),
    "Level_Lose": sound(4000, "melody:E4 D4 C4 - A3 - - -", 0.45),
    "Level_Win": sound(12000, "music:jwg-win", 0.4),
}

if __name__ == "__main__":
    main_clip()
    art.write(__file__, "jiltwing.json", (W, H), "#FBD3E0", SOUNDS, include=["kit.json", "kit_screens.json"])
