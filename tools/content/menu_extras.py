"""The rest of the screens between levels: "achievement" and "options", the simple menu's level list
"levelspage", and the quick levels "level 1" and "level 2", the Valley's first two levels played with the simple
result panel ("simpleResultPanel"), whose next-level button names levels by their number alone.

Laid out like the other menus on their canvas of 1920 x 1080, readable down to a 1280 x 720 window: the deep blue
backdrop, gold titles, the painted pill buttons and panels.
"""
import copy

from common import (GOLD, NAVY, STRETCH, WHITE, alert, binding, button, canvas, comp, image, obj, pf, picture, place, rect, ref,
                    text)
from economy_content import CARD, CREAM, DEEP, MUTED, camera, title
import level_content
import valley_levels


def band(name, height, top):
    """An opaque band across the top or the foot of the screen, drawn over the list that scrolls under it."""
    anchors = dict(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)) if top else dict(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0))
    return image(name, color=NAVY, **anchors, size=(0, height))


# ======================================================================================== achievements =====
# Entries are 830 x 180 on a step of 850 by 200: two columns, the list 1680 wide under the title.
LIST_TOP, LIST_BOTTOM, LIST_WIDTH = 360, -400, 1680
TOP_LEFT_PIVOT = dict(amin=(0, 1), amax=(0, 1), pivot=(0, 1))


def achievement_item():
    # Children in the order the screen fills them: mark, header, title, reward, claim. The entry and its
    # texts let fingers through to the list, so a drag anywhere on it scrolls.
    left = dict(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0, 0.5))
    return picture("achievementItem", size=(830, 180), sprite="panel", color=CARD, active=False, **TOP_LEFT_PIVOT,
                   children=[
        picture("Mark", pos=(-340, 0), size=(110, 110), sprite="star-unlit"),
        text("Header", "Achievement", pos=(-270, 48), size=(560, 56), font=42, color=GOLD, align="MiddleLeft", **left),
        text("Title", "Goal", pos=(-270, -2), size=(560, 48), font=32, align="MiddleLeft", **left),
        text("Reward", "Reward", pos=(-270, -50), size=(560, 44), font=30, color=MUTED, align="MiddleLeft", **left),
        button("Claim Button", "Claim", (315, 0), size=(170, 96), sprite="button-gold", font=36),
    ])


def achievement():
    c = "Canvas/"
    script = comp("AchievementScript", achievementItem=ref(c + "List/Content/achievementItem"),
                  contentPanel=ref(c + "List/Content"), doneSprite="star-lit", notDoneSprite="star-unlit",
                  collectSprite="button-gold", cantCollectedSprite="button-blue",
                  mainMenuBtn=ref(c + "Footer/Main Menu Button"))
    height = LIST_TOP - LIST_BOTTOM
    # The viewport catches the fingers (and the wheel) and moves its content; it is clear, the backdrop shows.
    listing = image("List", pos=(0, (LIST_TOP + LIST_BOTTOM) / 2), size=(LIST_WIDTH, height), color=[0, 0, 0, 0],
                    extra=[comp("ScrollView", content=ref(c + "List/Content"))], children=[
        obj("Content", [rect(pos=(0, 0), size=(LIST_WIDTH, 0), amin=(0, 1), amax=(0, 1), pivot=(0, 1))],
            [achievement_item()])])
    header = band("Header", 1080 // 2 - LIST_TOP, top=True)
    header["children"] = [text("Title", "Achievements", pos=(0, -100), size=(1100, 120), font=88, color=GOLD,
                               amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 0.5))]
    footer = band("Footer", 1080 // 2 + LIST_BOTTOM, top=False)
    footer["children"] = [
        button("Main Menu Button", "Main Menu", (-560, 70), size=(380, 110), amin=(0.5, 0), amax=(0.5, 0), role="back"),
        text("Hint", "Drag the list, turn the wheel or press Up and Down to see every goal.", pos=(200, 70),
             size=(1100, 60), font=30, color=MUTED, amin=(0.5, 0), amax=(0.5, 0))]
    children = [image("Background", color=NAVY, raycast=False, **STRETCH), listing, header, footer]
    return {"objects": camera() + [canvas("Canvas", [alert(), script], children)]}


# ============================================================================================= options =====
def switch_row(name, label, y, x=-440):
    # A switch is a button whose picture is the state: the lit pip on, the dark one off.
    return picture(name + " Row", pos=(x, y), size=(760, 120), sprite="panel", color=CARD, children=[
        text("Label", label, pos=(-110, 0), size=(480, 70), font=46, align="MiddleLeft"),
        image(name + " Switch", pos=(250, 0), size=(150, 76), sprite="pip-on", extra=[comp("Button")]),
    ])


def options():
    c = "Canvas/"
    speeds = {"slowBtn": "Slow", "normalBtn": "Normal", "fastBtn": "Fast"}
    script = comp("OptionScript", checkedSprite="pip-on", emptySprite="pip-off",
                  musicBtn=ref(c + "Music Row/Music Switch"), soundBtn=ref(c + "Sound Row/Sound Switch"),
                  tutorialBtn=ref(c + "Tutorials Row/Tutorials Switch"),
                  fullScreenBtn=ref(c + "Full Screen Row/Full Screen Switch"),
                  fineLookBtn=ref(c + "Fine Look Row/Fine Look Switch"),
                  menuBtn=ref(c + "Main Menu Button"),
                  **{f: ref(c + "Camera Panel/" + n + " Button") for f, n in speeds.items()},
                  volumeDownBtn=ref(c + "Volume Panel/Down Button"), volumeUpBtn=ref(c + "Volume Panel/Up Button"),
                  volumeText=ref(c + "Volume Panel/Value"))
    camera_panel = picture("Camera Panel", pos=(440, 225), size=(760, 270), sprite="panel", color=CARD, children=[
        text("Label", "Camera Speed", pos=(0, 75), size=(700, 70), font=46),
        button("Slow Button", "Slow", (-240, -45), size=(220, 100), font=40),
        button("Normal Button", "Normal", (0, -45), size=(220, 100), font=40),
        button("Fast Button", "Fast", (240, -45), size=(220, 100), font=40),
    ])
    volume_panel = picture("Volume Panel", pos=(440, -75), size=(760, 270), sprite="panel", color=CARD, children=[
        text("Label", "Master Volume", pos=(0, 75), size=(700, 70), font=46),
        button("Down Button", "-", (-240, -45), size=(150, 100), font=60),
        text("Value", "100%", pos=(0, -45), size=(260, 90), font=56, color=GOLD),
        button("Up Button", "+", (240, -45), size=(150, 100), font=60),
    ])
    # A note that comes up once the screen has settled: what the player changes here is kept at once.
    saved = text("Saved Note", "Every change is kept at once.", pos=(0, -385), size=(1400, 60), font=36,
                 color=[0.72, 0.78, 0.9, 0])
    children = [image("Background", color=NAVY, raycast=False, **STRETCH), title("Options"),
                switch_row("Sound", "Sound", 300), switch_row("Music", "Music", 150),
                switch_row("Tutorials", "Tutorials", 0), switch_row("Full Screen", "Full Screen", -150),
                switch_row("Fine Look", "Shadows and Fog", -290),
                camera_panel, volume_panel, saved,
                button("Main Menu Button", "Main Menu", (0, -470), size=(380, 110), role="back")]
    # The screen's own source follows the sound switch; it plays nothing.
    components = [alert(), comp("AudioSource", clip="click", playOnAwake=False), script,
                  comp("OnOffTextScript", lightedText=ref(c + "Saved Note"), isTwoWay=False, delayDuration=0.5)]
    return {"objects": camera() + [canvas("Canvas", components, children)]}


# ========================================================================================== levelspage =====
VALLEY_LEVELS = 12   # the Valley levels built so far


def level_button(scene, label, x, y, sprite="level-open", size=(200, 150), font=44):
    # Dark numbers on the light tile, as on the level map.
    return image(scene, pos=(x, y), size=size, sprite=sprite, extra=[comp("LevelsJoyButton")], children=[
        text("Label", label, size=size, font=font, color=[0.25, 0.16, 0.05, 1])])


def levelspage():
    c = "Canvas/"
    menu = comp("SimpleGameController", startGameBtn=ref(c + "Menu/Levels Button"), ShopBtn=ref(c + "Menu/Shop Button"),
                achievementBtn=ref(c + "Menu/Achievements Button"), ExitGameBtn=ref(c + "Menu/Exit Button"))
    grid = [level_button(f"level 1-{n}", f"1-{n}", -270 + 240 * ((n - 1) % 4), 200 - 190 * ((n - 1) // 4))
            for n in range(1, VALLEY_LEVELS + 1)]
    side = obj("Menu", [rect(pos=(650, 40), size=(420, 700))], [
        button("Levels Button", "Levels", (0, 240), size=(380, 110)),
        button("Shop Button", "Shop", (0, 100), size=(380, 110)),
        button("Achievements Button", "Achievements", (0, -40), size=(380, 110)),
        button("Exit Button", "Exit", (0, -180), size=(380, 110))])
    home = image("Home", pos=(40, -40), size=(110, 110), sprite="icon-home", amin=(0, 1), amax=(0, 1), pivot=(0, 1),
                 extra=[comp("MainMenuClicker"), binding("back")])
    home["tag"] = "mainmenu"
    children = [image("Background", color=NAVY, raycast=False, **STRETCH), title("Valley"),
                text("Hint", "Pick a level; the quick level shows the short result panel.", pos=(-150, 330),
                     size=(1200, 60), font=34, color=MUTED),
                obj("Levels", [rect(pos=(-150, 0), size=(0, 0))], grid),
                level_button("level 1", "Quick Level 1", -150, -400, sprite="button-gold", size=(520, 120), font=44),
                side, home]
    return {"objects": camera() + [canvas("Canvas", [alert(), menu], children)]}


# ================================================================================ the simple result panel =====
def simple_result_panel():
    w = "Window/"
    script = comp("ClickAction", scoreText=ref(w + "Score"), coinText=ref(w + "Coin"), timeText=ref(w + "Time"),
                  levelText=ref(w + "Title"), againText=ref(w + "Again"),
                  star1=ref(w + "Stars/Star 1"), star2=ref(w + "Stars/Star 2"), star3=ref(w + "Stars/Star 3"),
                  SuccessStar="star-lit", nextButton=ref(w + "Next Button"), mainmenuButton=ref(w + "Main Menu Button"),
                  tryButton=ref(w + "Try Button"), tryAgainButton=ref(w + "Try Again Button"))
    window = image("Window", size=(1100, 800), sprite="panel", color=[0.11, 0.15, 0.27, 0.97], children=[
        text("Title", "level", pos=(0, 310), size=(1040, 100), font=64, color=GOLD),
        obj("Stars", [rect(pos=(0, 170), size=(520, 160))], [
            picture("Star 1", pos=(-170, -10), size=(140, 140), sprite="star-unlit"),
            picture("Star 2", pos=(0, 10), size=(160, 160), sprite="star-unlit"),
            picture("Star 3", pos=(170, -10), size=(140, 140), sprite="star-unlit")]),
        text("Score", "", pos=(0, 30), size=(900, 64), font=46),
        text("Coin", "", pos=(0, -40), size=(900, 64), font=46),
        text("Time", "", pos=(0, -110), size=(900, 64), font=46),
        text("Again", "Try again: the portal is still waiting.", pos=(0, -40), size=(1000, 80), font=44, active=False),
        button("Main Menu Button", "Main Menu", (-360, -300), size=(320, 110)),
        button("Try Again Button", "Play Again", (0, -300), size=(320, 110)),
        button("Try Button", "Try Again", (0, -300), size=(320, 110), active=False),
        button("Next Button", "Next Level", (360, -300), size=(320, 110), sprite="button-gold"),
    ])
    return obj("simpleResultPanel", [rect(**STRETCH), comp("Image", color=[0, 0, 0, 0.7]), script], [window],
               active=False)


def simple_level_canvas():
    """The in-level canvas with the simple result panel in place of the result screen."""
    doc = copy.deepcopy(level_content.level_canvas())
    doc["name"] = "simpleLevelCanvas"
    for i, child in enumerate(doc["children"]):
        if child.get("name") == "gameCompletePanel":
            # The level's results become the panel's own keys as it opens, before the panel starts.
            doc["children"][i] = place("simpleResultPanel", name="gameCompletePanel", active=False,
                                       components=[comp("SimpleResultKeys")])
    return doc


class Capture:
    """An output that keeps what a level generator writes, to build another scene from it."""

    def __init__(self):
        self.files = {}
        self.generator = "menu_extras"

    def json(self, rel, doc): self.files[rel] = doc
    def text(self, rel, s): pass
    def note(self, message): pass


# The quick levels: Valley levels under their number alone, so the panel's next-level button leads on.
QUICK_LEVELS = 2


def quick_level(n):
    # The Valley level as it is; only its canvas carries the simple panel.
    made = Capture()
    getattr(valley_levels, f"level_1_{n}")(made)
    doc = made.files[f"content/scenes/level 1-{n}.json"]
    for o in doc["objects"]:
        if o.get("prefab") == "levelCanvas":
            o["prefab"] = "simpleLevelCanvas"
    return doc


# ============================================================================================== writing =====
def generate(out):
    out.json("content/scenes/achievement.json", achievement())
    out.json("content/scenes/options.json", options())
    out.json("content/scenes/levelspage.json", levelspage())
    out.json("content/prefabs/simpleResultPanel.json", simple_result_panel())
    out.json("content/prefabs/simpleLevelCanvas.json", simple_level_canvas())
    for n in range(1, QUICK_LEVELS + 1):
        out.json(f"content/scenes/level {n}.json", quick_level(n))
