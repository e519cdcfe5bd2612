#!/usr/bin/env python3
"""Writes games/meetmuse/art/meetmuse.json: the placeholder art library of the game, with the
readable texts of the questions, the answers, the profiles and the end screens.

Run it from anywhere, `python3 make_art.py [OUT.json]`: without OUT it writes beside itself.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art_tools"))
from art_tools import Library, sound  # noqa: E402

CAST = ["Max", "Dave", "Eduardo", "Blaze", "Sawyer", "Donald", "Bob", "Barry", "Norman"]

QUESTIONS = [
    "What do you do for fun?",
    "What is your idea of a perfect date?",
    "What is your favourite food?",
    "Where would you love to travel?",
    "What music do you listen to?",
    "How would your friends describe you?",
    "What is your dream job?",
    "Cats or dogs?",
    "What always makes you laugh?",
    "What are you looking for in a partner?",
]
SHORT = ["For fun", "Perfect date", "Favourite food", "Dream trip", "Music", "Friends say",
         "Dream job", "Cats or dogs?", "Makes me laugh", "Looking for"]

ANSWERS = {
 "Max": [
  "I run, I lift, I climb. Then I stretch and do it all again.",
  "A sunrise hike and a big breakfast at the top.",
  "Grilled chicken and rice. Cheat day: a huge burger.",
  "The Alps. Skiing all day, hot chocolate all night.",
  "Anything fast enough to work out to.",
  "Loyal, loud and always up early.",
  "Coaching a national team.",
  "Dogs! Mine comes jogging with me.",
  "My friends trying to keep up with me.",
  "Someone who can beat me in a race. Nobody has yet!"],
 "Dave": [
  "Board games, video games, any games. I make little games too.",
  "Pizza, a two-player game and a long chat about films.",
  "Pizza. With extra cheese. Every time.",
  "Tokyo: arcades, robots and the best noodles.",
  "Film soundtracks and old game music.",
  "Clever, a bit shy, and great with computers.",
  "Making a game millions of people love.",
  "Cats. They respect my gaming time.",
  "Bad puns. The worse, the better.",
  "Someone who laughs at my jokes and lets me win sometimes."],
 "Eduardo": [
  "I cook for my friends and dance salsa on weekends.",
  "A candlelit dinner that I cook just for you.",
  "My grandmother's paella. Nothing comes close.",
  "Italy, to eat my way from north to south.",
  "Latin music. It is impossible not to dance.",
  "Warm, passionate and always feeding someone.",
  "Owning a little restaurant by the sea.",
  "Dogs, as long as they stay out of the kitchen.",
  "My mother telling stories about me as a kid.",
  "Someone who loves life, and second helpings."],
 "Blaze": [
  "I play guitar in a band. Loud, every night.",
  "Front row at a rock concert, then a late-night diner.",
  "Hot wings. The hotter, the better.",
  "On tour around the world with my band.",
  "Rock, obviously. Turn it up!",
  "Wild, fearless and never on time.",
  "Rock star. I'm halfway there.",
  "Cats. Black ones, with attitude.",
  "Drummer jokes. Sorry, drummers.",
  "Someone who doesn't mind a little noise."],
 "Sawyer": [
  "Camping, fishing and building things out of wood.",
  "A picnic by a lake while the stars come out.",
  "Fish I caught myself, cooked over a campfire.",
  "The northern forests, with a tent and a canoe.",
  "Country songs around the fire.",
  "Calm, handy and a little bit quiet.",
  "Park ranger in the mountains.",
  "Dogs. A big one that loves the outdoors.",
  "Squirrels stealing my sandwich.",
  "Someone who is happy without wifi."],
 "Donald": [
  "Golf with clients and reading the markets.",
  "A rooftop restaurant with the best view in town.",
  "Steak and a fine glass of wine.",
  "New York for business, Paris for pleasure.",
  "Jazz, in a quiet bar.",
  "Ambitious, organised, always on the phone.",
  "Running my own company. Already working on it.",
  "Neither. They don't fit my schedule.",
  "A good deal. Not funny, but it makes me smile.",
  "Someone smart who knows what she wants."],
 "Bob": [
  "Sleeping in and watching TV. Is that a hobby?",
  "Takeaway on the sofa and a movie marathon.",
  "Anything I don't have to cook.",
  "My sofa is pretty nice. Maybe the beach.",
  "Whatever is on the radio.",
  "Easygoing. Very, very easygoing.",
  "Professional mattress tester.",
  "Cats. We nap at the same times.",
  "Cartoons. Still.",
  "Someone who likes a quiet night in."],
 "Barry": [
  "Stand-up comedy. I tell jokes for a living.",
  "A comedy club, then I walk you home telling more jokes.",
  "Tacos. It's hard to be sad around tacos.",
  "Anywhere with a stage and an audience.",
  "Funny songs. I write some of them.",
  "The funny one. Sometimes too funny.",
  "My own comedy show on TV.",
  "Dogs. They laugh at all my jokes.",
  "Myself, mostly. Ha!",
  "Someone with a great laugh. I'll do the rest."],
 "Norman": [
  "Reading, chess and visiting museums.",
  "A quiet walk through a library, then tea.",
  "Soup and fresh bread, like my mother made.",
  "Egypt, to see the pyramids I've read so much about.",
  "Classical music. Mostly Bach.",
  "Polite, patient and a little old-fashioned.",
  "Professor of history.",
  "Cats. One is named after a poet.",
  "Clever wordplay in old novels.",
  "Someone kind who enjoys long conversations."],
}

PROFILES = {
 "Max": ("Max, 27", "Personal trainer", "Sporty and full of energy. Up at five, in the gym by six."),
 "Dave": ("Dave, 25", "Game programmer", "Clever and a little shy. Happiest with a controller in his hand."),
 "Eduardo": ("Eduardo, 29", "Chef", "Romantic and warm. He will cook for you on the first date."),
 "Blaze": ("Blaze, 26", "Guitarist", "Loud, wild and fun. Life is one long rock concert."),
 "Sawyer": ("Sawyer, 30", "Carpenter", "Calm and handy. Never happier than by a campfire."),
 "Donald": ("Donald, 34", "Businessman", "Ambitious and busy. Dinner at the best places in town."),
 "Bob": ("Bob, 28", "Between jobs", "Easygoing and relaxed. Very, very relaxed."),
 "Barry": ("Barry, 31", "Comedian", "Always joking. You will laugh all evening."),
 "Norman": ("Norman, 33", "Librarian", "Kind and thoughtful. Knows a poem for every moment."),
}

WIN = {
 "Max": "Max is already planning your first hike together.",
 "Dave": "Dave has a two-player game ready for your first date.",
 "Eduardo": "Eduardo is cooking something special for you.",
 "Blaze": "Blaze is dedicating a song to you at tonight's show.",
 "Sawyer": "Sawyer is packing a picnic for the lake.",
 "Donald": "Donald has booked a table on the rooftop.",
 "Bob": "Bob has ordered takeaway for two.",
 "Barry": "Barry has saved you a seat in the front row.",
 "Norman": "Norman is choosing a book to read to you.",
}
LOSE = {
 "Max": "Max is going for a long run to forget you.",
 "Dave": "Dave is back to his games. Player two has left.",
 "Eduardo": "Eduardo will cook for his friends tonight.",
 "Blaze": "Blaze is writing a sad song about you.",
 "Sawyer": "Sawyer is going fishing alone.",
 "Donald": "Donald has a meeting anyway.",
 "Bob": "Bob did not even notice. He is asleep.",
 "Barry": "Barry is making a joke about it on stage.",
 "Norman": "Norman is reading a sad poem.",
}

# Portrait looks: skin, hair colour, hair style, extra.
LOOKS = {
 "Max": ("#F2C9A0", "#C8923C", "short", "headband"),
 "Dave": ("#F5D5B8", "#5A3A22", "messy", "glasses"),
 "Eduardo": ("#C98E5F", "#1E1410", "slick", "none"),
 "Blaze": ("#F0C4A2", "#B0201E", "spiky", "none"),
 "Sawyer": ("#E2AE83", "#7A4A22", "short", "beard"),
 "Donald": ("#F4D2B4", "#A8A8A8", "neat", "tie"),
 "Bob": ("#E8B893", "#3B2A1E", "messy", "stubble"),
 "Barry": ("#8D5A3B", "#111111", "curly", "none"),
 "Norman": ("#F6DCC4", "#6B4E33", "neat", "glasses"),
}


W, H = 1024, 600
PLUM, DEEP, PINK, CREAM, GOLD, INK = "#3A2446", "#24152E", "#E0457B", "#FFF3F7", "#F4C542", "#2B2138"
SIL = "#1C1224"

PINKS = (PINK, "#F0609A", "#B0305E")
GREENS = ("#3C9D5D", "#4DBE73", "#2C7745")
PURPLES = ("#7A4A9C", "#9463B8", "#5C3676")

art = Library(text_size=16, labels_first=True)
sym, rect, ellipse, shapes, text, inst, key = art.sym, art.rect, art.ellipse, art.shapes, art.text, art.inst, art.key


def poly(pts, fill, alpha=None):
    # Arcs and stars come out with long fractions: a tenth of a unit is plenty.
    return art.poly([round(v, 1) for v in pts], fill, alpha=alpha)


def arc(cx, cy, rx, ry, a0, a1, n=14):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts += [cx + rx * math.cos(a), cy + ry * math.sin(a)]
    return pts


def button(name, label, w, h, colours, size):
    return art.button(name, label, w, h, colours, size, 12, (round(-size * 0.65, 1), round(size * 1.4, 1)))


def frames_of(n, per_frame, shared=()):
    kids = list(shared)
    for f in range(1, n + 1):
        for k in per_frame(f):
            k = dict(k)
            k["frames"] = f
            kids.append(k)
    return kids

# ---- faces

def hair(style, c, sil=False):
    top = arc(0, -12, 37, 36, 180, 360)
    out = []
    if style == "curly":
        for i in range(9):
            a = math.radians(180 + i * 22.5)
            out.append(ellipse(30 * math.cos(a), -12 + 32 * math.sin(a), 13, 13, c))
    elif style == "spiky":
        out.append(poly(top, c))
        for i in range(6):
            x = -30 + i * 12
            out.append(poly([x - 7, -30, x, -66 + (i % 2) * 8, x + 7, -30], c))
    elif style == "slick":
        out.append(poly(top, c))
        out.append(poly([-37, -14, -40, -34, -10, -52, 30, -48, 40, -30, 20, -38, -20, -30], c))
    elif style == "messy":
        out.append(poly(top, c))
        for x in (-24, -8, 8, 24):
            out.append(poly([x - 9, -40, x - 3, -58, x + 9, -40], c))
    elif style == "neat":
        out.append(poly(top, c))
        if not sil: out.append(rect(-14, -48, 3, 18, "#000000", alpha=0.25))
    else:  # short
        out.append(poly(arc(0, -14, 36, 30, 180, 360), c))
    return out

def inside_circle(pts, cx, cy, r):
    """The points of an outline, those beyond the circle pulled in onto it: a shape inside a round
    frame, since masks clip only to their bounding rectangle."""
    out = []
    for x, y in zip(pts[::2], pts[1::2]):
        d = math.hypot(x - cx, y - cy)
        k = r / d if d > r else 1
        out += [cx + (x - cx) * k, cy + (y - cy) * k]
    return out

def face(name, sil=False, frame=None):
    """A head and shoulders; `frame` (cx, cy, r) keeps the shoulders inside a round frame."""
    skin, hc, style, extra = LOOKS[name]
    if sil: skin = hc = SIL
    body = SIL if sil else "#5F6FB8"
    if frame:
        items = [poly(inside_circle(arc(0, 92, 62, 40, 0, 360, 32), *frame), body)]
    else:
        items = [ellipse(0, 92, 62, 40, body)]
    if extra == "tie" and not sil:
        items.append(poly([0, 56, -8, 66, 0, 104, 8, 66], "#C0303C"))
    items.append(rect(-12, 30, 24, 26, skin))
    items.append(ellipse(0, 0, 34, 42, skin))
    items += hair(style, hc, sil)
    if not sil:
        items += [ellipse(-12, -2, 4, 5, "#2A1A12"), ellipse(12, -2, 4, 5, "#2A1A12"),
                  poly(arc(0, 14, 13, 9, 10, 170, 8) + arc(0, 16, 9, 5, 170, 10, 8), "#9E3A3A"),
                  ellipse(-22, 12, 6, 4, "#E88A8A", alpha=0.5), ellipse(22, 12, 6, 4, "#E88A8A", alpha=0.5)]
        if extra == "glasses":
            items += [ellipse(-13, -2, 11, 9, None, stroke="#222222", width=3), ellipse(13, -2, 11, 9, None, stroke="#222222", width=3),
                      rect(-3, -4, 6, 3, "#222222")]
        if extra == "beard":
            items.append(poly(arc(0, 8, 34, 36, 0, 180), hc))
            items.append(poly(arc(0, 17, 10, 5, 10, 170, 6) + arc(0, 19, 7, 3, 170, 10, 6), "#9E3A3A"))
        if extra == "stubble":
            items.append(poly(arc(0, 10, 33, 32, 0, 180), hc, alpha=0.3))
        if extra == "headband":
            items.append(rect(-36, -26, 72, 9, "#E53935", 3))
    return items

# ---- symbols

button("PlayButton", "PLAY", 220, 70, PINKS, 34)
button("NextButton", "NEXT", 150, 46, ("#3F6FD8", "#5A88EE", "#2E55AA"), 22)
button("StartButton", "START", 170, 54, PINKS, 26)
button("ContinueButton", "CONTINUE", 170, 46, GREENS, 20)
button("ChooseButton", "CHOOSE", 190, 52, PINKS, 24)
button("YesButton", "YES", 170, 56, GREENS, 28)
button("NoButton", "NO", 170, 56, ("#C0392B", "#E0574A", "#962D22"), 28)
button("PlayAgainButton", "PLAY AGAIN", 240, 60, PINKS, 26)
for name, label in (("FeedbackButton", "FEEDBACK"), ("RateButton", "RATE US"), ("MoreGamesButton", "MORE GAMES")):
    button(name, label, 180, 46, PURPLES, 18)

def hearts(cx, cy, r, c, a=None):
    """A heart of two round lobes over a point, as one outline: a translucent heart drawn from
    overlapping shapes would show darker seams where they overlap."""
    lobe, off = 0.55 * r, 0.5 * r
    # Where the left edge, from the tip up to (cx - 1.02r, cy + 0.15r), enters the left lobe: t
    # solves |tip + t * (edge) - lobe centre| = lobe radius for the root nearer the tip.
    ex, ey = -1.02 * r, -1.15 * r
    px, py = off, 1.3 * r
    qa, qb, qc = ex * ex + ey * ey, 2 * (px * ex + py * ey), px * px + py * py - lobe * lobe
    t = (-qb - math.sqrt(qb * qb - 4 * qa * qc)) / (2 * qa)
    enter = math.degrees(math.atan2(py + t * ey, px + t * ex))
    notch = math.degrees(math.atan2(-math.sqrt(lobe * lobe - off * off), off))
    left = arc(cx - off, cy, lobe, lobe, enter, 360 + notch, 12)
    right = [v for i in range(len(left) - 4, -1, -2) for v in (2 * cx - left[i], left[i + 1])]
    return [poly([cx, cy + 1.3 * r] + left + right, c, a)]

# Root and mask
sym("MaskClip", 1, None, [shapes(rect(0, 0, W, H, "#000000"))])
sym("DocumentClass_MT8", 3, None, [
    inst("mc_game_8", "game_mc", frames=3),
    inst("MaskClip", "maskClip", frames=3, visible=False)])

# Intro pager
page = shapes(rect(-330, -150, 660, 300, "#FFFFFF", 18, PINK, 4))
sym("Symbol2_19", 2, None, [
    page,
    text("Tonight you meet three mystery dates.", [-300, -125, 600, 40], 26, INK, True, "center", frames=1),
    text("You can't see them yet: they wait behind the curtain. Get to know them by their answers before you choose one.",
         [-300, -70, 600, 110], 20, INK, False, "center", True, frames=1),
    inst("NextButton", "next_btn1", x=0, y=100, frames=1),
    text("Ask five of ten questions.", [-300, -125, 600, 40], 26, INK, True, "center", frames=2),
    text("Each date answers every question in turn. Then compare all the answers, pick the date you like best and meet them!",
         [-300, -70, 600, 110], 20, INK, False, "center", True, frames=2),
    inst("StartButton", "next_btn", x=0, y=100, frames=2)])

sym("InfoIcon", 1, None, [shapes(ellipse(0, 0, 26, 26, GOLD, stroke="#FFFFFF", width=3)),
                          text("?", [-26, -20, 52, 40], 30, INK, True, "center")])
sym("Instructions", 2, {"HIDE": 1, "SHOW": 2}, [
    shapes(rect(-300, 0, 300, 230, "#FFFFFF", 14, GOLD, 3), frames=2),
    text("How to play", [-285, 12, 270, 30], 20, INK, True, frames=2),
    text("1. Pick a question from the list.\n2. Read what each date answers, then tap NEXT.\n3. After five questions, compare the answers, tap the date you like best and tap CHOOSE.\n4. Meet your date and say YES or NO.",
         [-285, 48, 270, 175], 15, INK, False, "left", True, frames=2)])

# Question entries, the large question, the list panel and its covers
for n in range(1, 11):
    sym("QuestionEntry%d" % n, 2, {"ON": 1, "OFF": 2}, [
        shapes(rect(0, 0, 600, 44, "#FFFFFF", 10, PINK, 3), frames=1),
        shapes(ellipse(26, 22, 16, 16, PINK), frames=1),
        text(str(n), [10, 10, 32, 24], 17, "#FFFFFF", True, "center", frames=1),
        text(QUESTIONS[n - 1], [52, 10, 540, 26], 19, INK, True, frames=1),
        shapes(rect(0, 0, 600, 44, "#8C7F93", 10, "#6E6175", 3), frames=2),
        text(str(n), [10, 10, 32, 24], 17, "#D8D0DC", True, "center", frames=2),
        text(QUESTIONS[n - 1] + "  (asked)", [52, 10, 540, 26], 19, "#D8D0DC", False, frames=2)])
sym("QuestionPanel", 1, None, [
    inst("QuestionEntry%d" % n, "ques%d_mc" % n, x=900, y=58 + 53 * (n - 1), stopped=True) for n in range(1, 11)])
sym("QuestionBlock", 10, None, [shapes(rect(-420, -42, 840, 84, "#FFFFFF", 16, PINK, 4))] +
    frames_of(10, lambda f: [text(QUESTIONS[f - 1], [-405, -18, 810, 40], 28, INK, True, "center")]))
sym("BlackPatch", 1, None, [shapes(rect(0, 0, W, H, "#000000", alpha=0.35))])
sym("ListCover", 1, None, [shapes(rect(0, 0, W, H, "#000000", alpha=0))])

def silhouette_body(name):
    return [shapes(ellipse(0, 80, 60, 75, SIL)), shapes(*face(name, True), y=-60)]

sym("DateSilhouette", 9, {n: i + 1 for i, n in enumerate(CAST)}, frames_of(9, lambda f: silhouette_body(CAST[f - 1]) + [
        shapes(rect(-70, 110, 140, 34, GOLD, 10)),
        text(CAST[f - 1], [-70, 116, 140, 24], 20, INK, True, "center")]))

lamp = lambda x: shapes(rect(x - 3, 60, 6, 200, "#6A4C2A"), poly([x - 40, 60, x + 40, 60, x + 24, 20, x - 24, 20], "#F7D98B"),
                        ellipse(x, 40, 90, 60, "#F7D98B", alpha=0.12))
sym("PanBackground", 1, None, [
    shapes(rect(0, 0, W, H, PLUM)),
    text("Pick a question for your dates", [0, 40, W, 40], 28, CREAM, True, "center"),
    shapes(rect(W, 0, W, H, "#5A2F4A"), rect(W, 470, W, 130, "#3B1E30"),
           rect(W + 60, 120, 900, 10, "#7A405F"), rect(W, 440, W, 30, "#2E1624")),
    lamp(W + 120), lamp(W + 900),
    inst("DateSilhouette", "date1_mc", x=W + 320, y=420, stopped=True),
    inst("DateSilhouette", "date2_mc", x=W + 520, y=420, stopped=True),
    inst("DateSilhouette", "date3_mc", x=W + 720, y=420, stopped=True),
    inst("QuestionBlock", "questionBlock_mc", x=W + 512, y=58, stopped=True),
    inst("BlackPatch", "blackPatch"),
    inst("QuestionPanel", "quesPanel", x=330, y=0),
    inst("ListCover", "noReason", x=0, y=0)])
sym("XLine", 1, None, [shapes(rect(0, 0, 1, 1, "#000000", alpha=0))])

labels90 = {"%s_%d" % (n, q): i * 10 + q for i, n in enumerate(CAST) for q in range(1, 11)}
def answer_of(f):
    i, q = (f - 1) // 10, (f - 1) % 10 + 1
    return CAST[i], ANSWERS[CAST[i]][q - 1]
sym("AnswerBalloon", 90, labels90, [
    shapes(rect(-150, 0, 300, 140, "#FFFFFF", 18, PINK, 3), poly([-18, 138, 18, 138, 0, 168], "#FFFFFF"))] +
    frames_of(90, lambda f: [text(answer_of(f)[0] + " says:", [-138, 8, 276, 24], 16, PINK, True),
                             text(answer_of(f)[1], [-138, 34, 276, 100], 18, INK, False, "left", True)]))
sym("AnswerCell", 90, labels90, [shapes(rect(0, 0, 220, 62, "#FFFFFF", 8, "#C9B6D3", 2))] +
    frames_of(90, lambda f: [text(answer_of(f)[1], [6, 4, 208, 56], 13, INK, False, "left", True)]))
sym("RowHeader", 10, None, [shapes(rect(0, 0, 230, 62, GOLD, 8))] +
    frames_of(10, lambda f: [text(QUESTIONS[f - 1], [8, 6, 214, 52], 14, INK, True, "left", True)]))

sym("DateFace", 9, None, frames_of(9, lambda f: [shapes(*face(CAST[f - 1], True)[1:])]))
sym("DateInner", 9, {n: i + 1 for i, n in enumerate(CAST)},
    [shapes(ellipse(0, 52, 58, 34, SIL)), inst("DateFace", "date_mc", x=0, y=-8, scale=0.85, stopped=True)] +
    frames_of(9, lambda f: [shapes(rect(-62, 64, 124, 26, GOLD, 8)), text(CAST[f - 1], [-62, 67, 124, 22], 17, INK, True, "center")]))
sym("DateFigure", 2, None, [
    shapes(rect(-105, -88, 210, 182, "#FCE4EE", 14, PINK, 4), frames=1),
    shapes(rect(-105, -88, 210, 182, "#8C7F93", 14, "#6E6175", 3), frames=2),
    inst("DateInner", "innerFirst", stopped=True, keys=[key(2, tween=False, alpha=0.55)])])
col = lambda k: 270 + 230 * (k - 1)
sym("SelectionMarker", 4, None, [
    shapes(rect(col(k) - 6, 6, 232, 548, GOLD, 16, alpha=0.35), frames=k) for k in (1, 2, 3)])
sym("PromptText", 2, None, [
    text("Tap the date you like best.", [0, 0, 600, 30], 22, CREAM, True, frames=1),
    text("Good choice? Tap CHOOSE to meet your date!", [0, 0, 600, 30], 22, CREAM, True, frames=2)])

# The face stands 18 higher than the frame's centre; its shoulders end at the ring's inner edge.
sym("Portrait", 9, None, [shapes(ellipse(0, 0, 92, 92, "#FCE4EE", stroke=PINK, width=4))] +
    frames_of(9, lambda f: [shapes(*face(CAST[f - 1], frame=(0, 18, 90)), y=-18)]))
sym("Profile", 9, None, frames_of(9, lambda f: [
    text(PROFILES[CAST[f - 1]][0], [0, 0, 360, 40], 30, PINK, True),
    text(PROFILES[CAST[f - 1]][1], [0, 44, 360, 28], 20, INK, True),
    text(PROFILES[CAST[f - 1]][2], [0, 80, 360, 90], 18, INK, False, "left", True)]))
sym("FinalMessage", 1, None, [
    shapes(rect(0, 0, 640, 385, "#FFFFFF", 22, PINK, 5)),
    text("Your date is...", [24, 16, 400, 30], 22, "#9A6A86", True),
    inst("Portrait", "person", x=130, y=160, stopped=True),
    inst("Profile", "info_mc", x=250, y=56, stopped=True),
    text("Do you want to go out with this date?", [250, 222, 370, 50], 18, INK, True, "left", True),
    inst("YesButton", "yes_btn", x=350, y=320),
    inst("NoButton", "no_btn", x=540, y=320)])

def star(r1, r2, n=12):
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n
        r = r1 if i % 2 == 0 else r2
        pts += [r * math.cos(a), r * math.sin(a)]
    return pts
sym("Blast", 1, None, [shapes(poly(star(150, 70), GOLD, 0.8))])
sym("Blast2", 1, None, [shapes(poly(star(120, 60, 8), PINK, 0.7))])
sym("Light", 1, None, [shapes(ellipse(0, 0, 420, 260, "#FFF6C8", alpha=0.12))])
sym("Symbol1_73", 146, None, [
    inst("Light", "light", alpha=0, keys=[key(30, alpha=1)]),
    inst("Blast", "blast", scale=0.1, keys=[key(30, scale=1.4), key(60, scale=1.6, rotation=30, alpha=0)]),
    inst("Blast2", "blast2", scale=0.1, rotation=15, keys=[key(36, scale=1.7, rotation=-20), key(70, scale=2, alpha=0)])] +
    [shapes(*hearts(0, 0, 14, PINK, 0.9), x=x, y=y, alpha=0,
            keys=[key(f0, tween=False, alpha=0), key(f0 + 20, y=y - 90, alpha=1), key(f0 + 50, y=y - 200, alpha=0)])
     for (x, y, f0) in [(-380, 220, 40), (360, 240, 55), (-200, 260, 80), (240, 250, 95)]])

def end_screen(title, lines, accent):
    kids = [shapes(rect(0, 0, W, H, "#2A1834"), *hearts(120, 110, 40, accent, 0.35), *hearts(900, 140, 55, accent, 0.35),
                   *hearts(820, 430, 30, accent, 0.3), rect(162, 70, 700, 300, "#FFFFFF", 24, accent, 5))]
    kids += frames_of(9, lambda f: [
        text(title % CAST[f - 1], [182, 100, 660, 60], 40, accent, True, "center"),
        text(lines[CAST[f - 1]], [202, 190, 620, 90], 24, INK, False, "center", True),
        shapes(*hearts(512, 310, 22, accent))])
    return kids

def end_buttons(play):
    return [inst("PlayAgainButton", play, x=512, y=430),
            inst("FeedbackButton", "feedback_btn", x=302, y=530),
            inst("RateButton", "rateus_btn", x=512, y=530),
            inst("MoreGamesButton", "moregames_btn", x=722, y=530)]

sym("WinScreenMc_116", 9, None, end_screen("It's a date with %s!", WIN, PINK) + end_buttons("gameWin"))
sym("LoseScreenMc_126", 9, None, end_screen("No date with %s", LOSE, "#7A8FC8") + end_buttons("gameLose"))

# The game clip: sections start on their label and stop on their script frame.
TITLE, INFO, QUES, SEL, REV, WIN_, LOSE_ = (1, 1), (6, 9), (10, 13), (14, 17), (18, 21), (22, 25), (26, 29)
game = []
game.append(shapes(rect(0, 0, W, H, PLUM), *hearts(170, 140, 60, PINK, 0.25), *hearts(860, 420, 80, PINK, 0.25),
                   *hearts(820, 120, 30, GOLD, 0.3), frames=TITLE))
game.append(text("MEETMUSE", [0, 120, W, 100], 84, CREAM, True, "center", frames=TITLE))
game.append(text("Three mystery dates. Five questions. One choice.", [0, 240, W, 40], 26, GOLD, False, "center", frames=TITLE))
game.append(inst("PlayButton", "playBtn", x=512, y=420, frames=TITLE))

game.append(shapes(rect(0, 0, W, H, PLUM), *hearts(90, 520, 40, PINK, 0.25), *hearts(950, 80, 36, PINK, 0.25), frames=INFO))
game.append(text("Meet your dates", [0, 40, W, 60], 44, CREAM, True, "center", frames=INFO))
game.append(inst("Symbol2_19", "intro", x=512, y=320, frames=INFO))
game.append(inst("InfoIcon", "inst_btn", x=960, y=60, frames=INFO))
game.append(inst("Instructions", "instrct", x=940, y=96, stopped=True, frames=INFO))

game.append(inst("PanBackground", "pan_bg", frames=QUES))
game.append(inst("XLine", "xline", x=0, y=0, frames=QUES))
game.append(inst("AnswerBalloon", "answer_mc", x=320, y=96, stopped=True, frames=QUES))
game.append(inst("NextButton", "nextAns_btn", x=293, y=282, frames=QUES))
game.append(inst("ContinueButton", "continue_btn", x=293, y=282, frames=QUES))

game.append(shapes(rect(0, 0, W, H, PLUM), frames=[SEL[0], REV[1]]))
game.append(text("Compare the answers", [20, 96, 240, 80], 26, CREAM, True, "left", True, frames=SEL))
game.append(inst("SelectionMarker", "guySelected", stopped=True, frames=SEL))
for i in range(5):
    game.append(inst("RowHeader", "question%d_mc" % i, x=20, y=200 + 70 * i, stopped=True, frames=SEL))
    for j in range(3):
        game.append(inst("AnswerCell", "date%d_ans%d" % (j, i), x=col(j + 1), y=200 + 70 * i, stopped=True, frames=SEL))
game.append(inst("PromptText", "txt", x=20, y=560, stopped=True, frames=SEL))
game.append(inst("ChooseButton", "chooseBtn", x=880, y=572, frames=SEL))
game.append(inst("Symbol1_73", "reveal", x=512, y=400, frames=REV))
for k in (1, 2, 3):
    game.append(inst("DateFigure", "date%d_mc" % k, x=col(k) + 110, y=100, stopped=True, frames=[SEL[0], REV[1]]))
game.append(inst("FinalMessage", "finalMessage", x=-700, y=205, frames=REV))

game.append(shapes(rect(0, 0, W, H, "#2A1834"), frames=[WIN_[0], LOSE_[1]]))
game.append(inst("WinScreenMc_116", "win", stopped=True, frames=WIN_))
game.append(inst("LoseScreenMc_126", "lose", stopped=True, frames=LOSE_))

sym("mc_game_8", 29, {"INFO": INFO[0], "QUESTION": QUES[0], "DATE_SELECTION": SEL[0],
                      "DATE_REVEALED": REV[0], "WIN": WIN_[0], "LOSE": LOSE_[0]}, game)

SOUNDS = {"IntroSound_MT8": sound(16000, "music:mt-intro", 0.4),
          "Meetmuse_snd_MT8": sound(24000, "music:mt-lounge", 0.35)}
art.write(__file__, "meetmuse.json", (W, H), DEEP, SOUNDS, include=["kit.json"])
