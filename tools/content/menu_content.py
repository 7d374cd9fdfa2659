"""The menu content: the scenes "mainpage", "gamemode", "chapters", "levels" and "credits", the chapter, level
and daily-bonus button templates, the result panel and the pause menu templates, the sky of the space map.

The in-level canvas (level_content.py) places the result panel as its "gameCompletePanel" and the pause menu as
its first child.
"""
from common import (BALLS, BLACK, GOLD, STRETCH, WHITE, alert, backdrop, binding, button, canvas, comp, image, mesh, obj, pf,
                    rect, ref, scene_ref, text)


# =================================================================================== kept menu objects =====
# The main menu keeps the first of these across every later load; its later visits drop their own copies.
# The click object is also the "AudioController" that the mode selection looks up by name.
def kept_objects():
    return [
        obj("Menu Music", [comp("AudioSource", clip="menumusic", loop=True, playOnAwake=False)], tag="menuplayer"),
        obj("AudioController", [comp("AudioSource", clip="click", playOnAwake=False)], tag="audioplayer"),
        obj("GoogleAds", [comp("GoogleRewardAdsCreator"), comp("GoogleInterstitialAdsCreator")], tag="ads"),
    ]


# =========================================================================================== main menu =====
# The white ball, owned by every account, in the middle; the others join it outwards as they are bought.
SLOTS = [0, -1.2, 1.2, -2.4, 2.4, -3.6, 3.6]


def ball_display():
    # Owned balls stand in a row in front of the camera; only the white one, owned by every account, shows
    # before the setter has looked at the account.
    balls = [obj(name, [mesh("Sphere", mat)], active=(field == "simplewhite"), position=[SLOTS[i], 0, 0],
                 scale=[0.9, 0.9, 0.9])
             for i, (name, mat, _, field, _) in enumerate(BALLS)]
    # Below the buttons, in the free band at the foot of the screen.
    return obj("Ball Display", [comp("MainMenuBallSetter", **{f: ref("Ball Display/" + n) for n, _, _, f, _ in BALLS})],
               balls, position=[0, -2.5, 9.5])


MENU_BUTTONS = [("startGameBtn", "Start Button", "Play", (0, 120), "button-gold"),
                ("ShopBtn", "Shop Button", "Shop", (-470, -60), "button-blue"),
                ("achievementBtn", "Achievements Button", "Achievements", (0, -60), "button-blue"),
                ("optionBtn", "Options Button", "Options", (470, -60), "button-blue"),
                ("dailyRewardBtn", "Daily Reward Button", "Daily Reward", (-470, -200), "button-blue"),
                ("creditBtn", "Credits Button", "Credits", (0, -200), "button-blue"),
                ("ExitGameBtn", "Exit Button", "Exit", (470, -200), "button-blue")]
# Esc on the main menu is the way out: it presses Exit, whose question Esc answers with No.
MENU_ROLES = {"Exit Button": "back"}


def mainpage():
    fields = {f: ref("Canvas/" + n) for f, n, _, _, _ in MENU_BUTTONS}
    fields.update(musicobj=ref("Menu Music"), audioobj=ref("AudioController"))
    children = [backdrop([0.09, 0.2, 0.36, 0.0]),
                text("Title", "Tollivex World", pos=(0, 330), size=(1400, 160), font=120, color=GOLD)]
    children += [button(n, label, pos, sprite=s, role=MENU_ROLES.get(n)) for _, n, label, pos, s in MENU_BUTTONS]
    # The daily reward button turns gold while a reward waits: its white caption gets a ring to read on both.
    reward = next(c for c in children if c["name"] == "Daily Reward Button")
    reward["children"][0]["components"][1]["fields"]["outline"] = 2
    # The cart in the corner is a shortcut to the shop, like the decorations of the other screens.
    children.append(image("Shop Cart", pos=(-40, -40), size=(120, 120), sprite="coin",
                          amin=(1, 1), amax=(1, 1), pivot=(1, 1), extra=[comp("MainMenuClicker")]))
    children[-1]["tag"] = "shop"
    return {"objects": kept_objects() + [
        obj("Main Camera", [comp("Camera", fieldOfView=45, clearFlags="SolidColor",
                                 backgroundColor=[0.09, 0.2, 0.36, 1])], tag="MainCamera", position=[0, 0, 0]),
        obj("Sun", [comp("Light", color=[1, 0.95, 0.84, 1], intensity=1.1)], rotation=[40, -30, 0]),
        ball_display(),
        # The daily check runs here, on the first visit of each day; the daily reward button turns gold while
        # today's reward waits.
        canvas("Canvas", [alert(), comp("MainMenuScript", **fields),
                          comp("DailyRewardComponent", RewardSprite="button-gold", NoRewardSprite="button-blue",
                               RewardBtn=ref("Canvas/Daily Reward Button"))], children)]}


# ====================================================================================== mode selection =====
def bonus_button_template():
    # The daily bonus button: its picture says whether today's bonus level is still open (set by the mode
    # selection); a press is handled like a level button.
    return obj("bonusLevelButton", [rect(size=(360, 360)), comp("Image", sprite="bonus-open", color=WHITE),
                                    comp("LevelsJoyButton", BonusBtn=True, lockedSprite="bonus-closed")],
               # The mode selection colours the caption black (open) or white (closed); its ring keeps either readable on
               # the navy screen.
               [text("Caption", "Daily Bonus", pos=(0, -210), size=(420, 70), font=44, color=BLACK, outline=3)])


def gamemode():
    c = "Canvas/"
    return {"objects": [canvas("Canvas", [alert(), comp("GameModesScript", bonusLevel=ref(c + "DailyBonusLevel"),
                                                       mainMenu=ref(c + "Main Menu Button"),
                                                       normalButton=ref(c + "Normal Button"),
                                                       timeButton=ref(c + "Time Attack Button"),
                                                       eventButton=ref(c + "Events Button"),
                                                       closedLevelSprite="bonus-closed",
                                                       openedLevelSprite="bonus-open")], [
        backdrop([0.09, 0.2, 0.36, 1]),
        text("Title", "Choose a Mode", pos=(0, 410), size=(1200, 120), font=90, color=GOLD),
        button("Normal Button", "Chapters", (-560, 160), size=(480, 130), sprite="button-gold"),
        button("Time Attack Button", "Time Attack", (-560, 0), size=(480, 130)),
        button("Events Button", "Events", (-560, -160), size=(480, 130)),
        {"prefab": "bonusLevelButton", "name": "DailyBonusLevel",
         "set": {"": {"RectTransform": {"anchoredPosition": [400, 40]}}}},
        button("Main Menu Button", "Main Menu", (60, 60), size=(340, 100), amin=(0, 0), amax=(0, 0), pivot=(0, 0),
               role="back"),
    ])]}


# ============================================================================================= the map =====
def chapter_button_template():
    # Child 0 the picture and its button, child 1 the chapter's name, child 2 the star panel with its count.
    return obj("chapterButton", [rect(size=(480, 620))], [
        image("Picture", pos=(0, 40), size=(460, 460), sprite="chapter-valley", extra=[comp("Button")]),
        text("Name", "Chapter", pos=(0, -230), size=(460, 70), font=48),
        image("Stars", pos=(0, -290), size=(220, 60), sprite="panel", color=[1, 1, 1, 0.9], children=[
            text("Count", "0/72", pos=(20, 0), size=(160, 56), font=36),
            image("Star", pos=(-80, 0), size=(48, 48), sprite="star-lit", raycast=False)]),
    ])


def level_button_template():
    # The picture tells locked from open; child 0 the label, children 1 to 3 the stars earned on the map.
    return obj("levelButton", [rect(size=(150, 150)), comp("Image", sprite="level-open", color=WHITE),
                               comp("LevelsJoyButton", lockedSprite="level-locked")], [
        text("Label", "Level \n1", size=(150, 110), font=32, color=BLACK),
        image("Star 1", pos=(-45, -88), size=(44, 44), sprite="star-unlit", raycast=False),
        image("Star 2", pos=(0, -94), size=(44, 44), sprite="star-unlit", raycast=False),
        image("Star 3", pos=(45, -88), size=(44, 44), sprite="star-unlit", raycast=False),
    ])


def level_map(map_type, title):
    m = "LevelsCanvas/"
    script = comp("PlaceLevelsScript", type=map_type, chapterObject=pf("chapterButton"),
                  chapterSprites=["chapter-valley", "chapter-dungeon", "chapter-space", "chapter-valley-time",
                                  "chapter-dungeon-time", "chapter-space-time"],
                  levelsImage=pf("levelButton"), valley=ref(m + "Valley"), dungeon=ref(m + "Dungeon"),
                  space=ref(m + "Space"), spacemat="space sky", closedLevelSprite="level-locked",
                  openedLevelSprite="level-open", openedStarSprite="star-lit", closedStarSprite="star-unlit",
                  mainMenuBtn=ref(m + "Main Menu Button"), backBtn=ref(m + "Back Button"))
    # The first child holds the chapter buttons; the records place the three chapters at -1750, -1200 and
    # -650, so the holder shifts them onto the middle of the screen.
    return {"objects": [canvas("LevelsCanvas", [alert(), script], [
        obj("Chapters", [rect(pos=(1200, -40), **{k: v for k, v in STRETCH.items()})]),
        image("Valley", color=[0.35, 0.6, 0.3, 1], active=False, **STRETCH),
        image("Dungeon", color=[0.3, 0.24, 0.2, 1], active=False, **STRETCH),
        image("Space", color=[0.05, 0.04, 0.16, 1], active=False, **STRETCH),
        # The title says which map this is: the mode's chapters, a chapter's levels, or the events.
        obj("Title", [rect(pos=(0, -40), size=(1200, 110), amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1)),
                      comp("Text", text=title, fontSize=80, color=GOLD, alignment="MiddleCenter", raycastTarget=False,
                           outline=2),
                      comp("MapTitle", levelsMap=map_type == 1)]),
        button("Back Button", "Back", (60, 60), size=(300, 100), amin=(0, 0), amax=(0, 0), pivot=(0, 0), role="back"),
        button("Main Menu Button", "Main Menu", (-60, 60), size=(340, 100), amin=(1, 0), amax=(1, 0), pivot=(1, 0)),
    ])]}


# ============================================================================================= credits =====
def credits():
    return {"objects": [canvas("Canvas", [comp("CreditScript", mainmenuBtn=ref("Canvas/Main Menu Button"))], [
        backdrop([0.09, 0.2, 0.36, 1]),
        text("Title", "Credits", pos=(0, 380), size=(1000, 130), font=96, color=GOLD),
        text("Credits Text", "Tollivex World\n\nGame design, code, art and sound\nthe Tollivex team\n\n"
             "Physics by Bullet", pos=(0, 20), size=(1400, 520), font=48),
        button("Main Menu Button", "Main Menu", (0, -400), size=(380, 110), role="back"),
    ])]}


# =================================================================================== the result panel =====
# Inactive until the play ends; the in-level controller activates it. Every widget the panel drives is its
# own child, so a placement needs no references: {"prefab": "levelCompletedPanel", "name": "gameCompletePanel",
# "active": false} inside the canvas named "Canvas" (whose dialogs then open on top of it).
def result_panel_template():
    w = "Window/"
    script = comp("LevelCompletedScript",
                  levelTxt=ref(w + "Title"), scoreTxt=ref(w + "Score"), coinTxt=ref(w + "Coin"), timeTxt=ref(w + "Time"),
                  healthTxt=ref(w + "Health"), totalTxt=ref(w + "Total"), highScoreTxt=ref(w + "High Score"),
                  newhighScoreTxt=ref(w + "New High Score"), tryagainTxt=ref(w + "Try Again"), activeStar="star-lit",
                  levelStars=[ref(w + "Stars/Star 1"), ref(w + "Stars/Star 2"), ref(w + "Stars/Star 3")],
                  diamondImg=ref(w + "Diamond"), mainmenuBtn=ref(w + "Main Menu Button"),
                  nextLevelBtn=ref(w + "Next Level Button"), playAgainBtn=ref(w + "Play Again Button"),
                  showAdsBtn=ref(w + "Double Coins Button"))
    left = dict(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0, 0.5))
    window = image("Window", size=(1300, 900), sprite="panel", color=[0.11, 0.15, 0.27, 0.97], children=[
        text("Title", "Level", pos=(0, 370), size=(1200, 110), font=72, color=GOLD),
        obj("Stars", [rect(pos=(0, 230), size=(520, 160))], [
            image("Star 1", pos=(-170, -10), size=(140, 140), sprite="star-unlit", raycast=False),
            image("Star 2", pos=(0, 10), size=(160, 160), sprite="star-unlit", raycast=False),
            image("Star 3", pos=(170, -10), size=(140, 140), sprite="star-unlit", raycast=False)]),
        text("Score", "Score: 0", pos=(-520, 100), size=(560, 64), font=44, align="MiddleLeft", **left),
        text("Coin", "Coin: 0", pos=(-520, 30), size=(560, 64), font=44, align="MiddleLeft", **left),
        text("Time", "Time: 0", pos=(-520, -40), size=(560, 64), font=44, align="MiddleLeft", **left),
        text("Health", "Health: 0", pos=(-520, -110), size=(560, 64), font=44, align="MiddleLeft", **left),
        text("Total", "Total: 0", pos=(-520, -180), size=(560, 64), font=50, color=GOLD, align="MiddleLeft", **left),
        text("High Score", "High Score \n0", pos=(300, 40), size=(480, 140), font=48),
        text("New High Score", "New High Score!", pos=(300, -70), size=(480, 64), font=40, color=[0.3, 1, 0.4, 1],
             enabled=False),
        image("Diamond", pos=(300, -160), size=(90, 90), sprite="diamond", raycast=False),
        text("Try Again", "", pos=(0, 0), size=(1100, 260), font=46, active=False),
        button("Main Menu Button", "Main Menu", (-420, -360), size=(360, 110)),
        button("Play Again Button", "Play Again", (0, -360), size=(360, 110)),
        button("Next Level Button", "Next Level", (420, -360), size=(360, 110), sprite="button-gold"),
        button("Double Coins Button", "Watch Ad: x2 Coins", (300, -260), size=(480, 90), font=36, active=False),
    ])
    return obj("levelCompletedPanel", [rect(**STRETCH), comp("Image", color=[0, 0, 0, 0.7]), script], [window],
               active=False)


# ===================================================================================== the pause menu =====
# The pause control drives the in-level bar's menu, restart and pause buttons, which the placement names:
#   {"prefab": "pauseMenu", "set": {"": {"GameLevelMenu": {"menuBtn": {"ref": "levelBar/Menu Button"},
#    "restartBtn": {"ref": "levelBar/Restart Button"}, "pauseBtn": {"ref": "levelBar/Pause Button"}}}}}
# as the first child of the in-level canvas, so the bar stays on top of the panel and can resume. The pause
# button's picture must start as "icon-pause": the control reads the pause state from it.
# The panel's own buttons say in words what the bar's pictures do, and press those: Resume the pause button
# (Esc too), Restart and Main Menu the bar's buttons, so the pause control keeps its three buttons.
PAUSE_ACTIONS = [("Resume Button", "Resume", "Canvas/levelBar/Pause Button", "button-gold", "confirm"),
                 ("Restart Button", "Restart", "Canvas/levelBar/Restart Button", "button-blue", None),
                 ("Main Menu Button", "Main Menu", "Canvas/levelBar/Menu Button", "button-blue", None)]


def pause_menu_template():
    actions = [image(name, pos=(-440 + 440 * i, -110), size=(400, 120), sprite=sprite,
                     extra=[comp("Button"), comp("ClickRelay", target=scene_ref(target))] +
                     ([binding(role)] if role else []),
                     children=[text("Label", label, size=(364, 108), font=48,
                                    color=[0.11, 0.15, 0.27, 1] if sprite == "button-gold" else WHITE)])
               for i, (name, label, target, sprite, role) in enumerate(PAUSE_ACTIONS)]
    return obj("pauseMenu", [rect(**STRETCH),
                             comp("GameLevelMenu", pauseSprite="icon-pause", playSprite="icon-play",
                                  pausePanel=ref("Pause Panel"))], [
        image("Pause Panel", color=[0.02, 0.03, 0.08, 0.8], active=False, **STRETCH, children=[
            text("Title", "Paused", pos=(0, 150), size=(900, 150), font=110, color=GOLD),
            text("Hint", "Esc or Resume goes on playing", pos=(0, 40), size=(1300, 70), font=44)] + actions),
    ])


# ======================================================================================= the first scene =====
# The first-run setup beside the curtain that opens onto the main menu.
def startup():
    return {"objects": [
        obj("PlayerSetup", [comp("PlayerSetupComponent")]),
        canvas("CurtainCanvas", [comp("CurtainOpenScript", curtain=ref("CurtainCanvas/Curtain"))], [
            image("Backdrop", color=[0.09, 0.2, 0.36, 1], **STRETCH),
            text("Title", "Tollivex World", font=120, color=GOLD, **STRETCH),
            image("Curtain", color=BLACK, **STRETCH),
        ], order=10)]}


# ============================================================================================ the dialog =====
# The dialog every screen's canvas opens: a header, a text, and Yes and No or else OK (children 2/0, 2/1, 2/2).
def alert_dialog_template():
    # Return (or Space) answers Yes or the only button, Esc No or the only button.
    def answer(name, label, pos, sprite, roles, color=WHITE, label_color=WHITE, active=True):
        return image(name, pos=pos, size=(300, 110), sprite=sprite, color=color,
                     extra=[comp("Button")] + [binding(r) for r in roles],
                     active=active, children=[text("Text", label, font=44, color=label_color, **STRETCH)])
    # Opaque: a question reads the same over any screen.
    return image("alertDialog", size=(1000, 600), sprite="panel-solid", children=[
        text("Header", "Header", pos=(0, -30), size=(-80, 100), font=56, color=GOLD, amin=(0, 1), amax=(1, 1),
             pivot=(0.5, 1)),
        text("Content", "Content", pos=(0, 20), size=(-100, -320), font=40, color=[0.93, 0.93, 0.93, 1],
             amin=(0, 0), amax=(1, 1)),
        obj("Buttons", [rect(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(900, 110))], [
            answer("Yes", "Yes", (-220, 0), "button-gold", ["confirm"], label_color=[0.11, 0.15, 0.27, 1]),
            answer("No", "No", (220, 0), "button-blue", ["back"], color=[1, 0.62, 0.62, 1]),
            answer("Ok", "OK", (0, 0), "button-blue", ["confirm", "back"], active=False)]),
    ])


# ===================================================================================== the keys' help =====
# Over the first level played on a desktop: what each key does, down the left side between the bar and the
# movement stick, clear of the level's dialogs. Fingers pass through it except on its button.
CONTROLS_HELP = [("W A S D, arrows", "roll"), ("I J K L, right drag", "camera"), ("Space", "jump"),
                 ("Left Shift", "rush"), ("Esc", "pause, back"), ("Return", "answer"), ("F11", "full screen")]


def controls_help_template():
    rows = []
    for i, (keys, action) in enumerate(CONTROLS_HELP):
        y = 150 - 46 * i
        rows += [text(f"Keys {i + 1}", keys, pos=(-95, y), size=(250, 44), font=28, color=GOLD, align="MiddleRight"),
                 text(f"Does {i + 1}", action, pos=(124, y), size=(160, 44), font=28, align="MiddleLeft")]
    return image("controlsHelp", pos=(20, -170), size=(440, 520), sprite="panel-solid", raycast=False,
                 amin=(0, 1), amax=(0, 1), pivot=(0, 1),
                 extra=[comp("ControlsHelpScript", closeBtn=ref("Got It Button"))], children=[
        text("Title", "Keys", pos=(0, 205), size=(360, 60), font=42, color=GOLD)] + rows + [
        button("Got It Button", "Got it", (0, -200), size=(240, 86), font=38, sprite="button-gold",
               label_color=[0.11, 0.15, 0.27, 1])])


# ========================================================================================= the notice =====
# Placed over any screen when a button asks for one that is not made yet (src/ui/ScreenNotice.h).
def screen_notice_template():
    return canvas("screenNotice", [comp("ScreenNoticeScript", message=ref("Band/Message"))], [
        image("Band", pos=(0, -300), size=(1500, 120), sprite="panel-solid", raycast=False, children=[
            text("Message", "Coming soon!", size=(1420, 100), font=46, color=GOLD, outline=2)])], order=30)


# ============================================================================================== writing =====
def generate(out):
    for doc in [alert_dialog_template(), bonus_button_template(), chapter_button_template(), level_button_template(), result_panel_template(),
                pause_menu_template(), screen_notice_template(), controls_help_template()]:
        out.json(f"content/prefabs/{doc['name']}.json", doc)
    out.json("content/materials/space sky.json", {"shader": "Skybox", "color": [0.04, 0.03, 0.14, 1]})
    out.json("content/scenes/startup.json", startup())
    out.json("content/scenes/mainpage.json", mainpage())
    out.json("content/scenes/gamemode.json", gamemode())
    out.json("content/scenes/chapters.json", level_map(0, "Chapters"))
    out.json("content/scenes/levels.json", level_map(1, "Levels"))
    out.json("content/scenes/credits.json", credits())
