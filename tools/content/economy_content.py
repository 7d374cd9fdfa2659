"""The screens between levels: the scenes "shop", "upgrade", "purchase" and "rewardpage".

The main menu that leads to them is menu_content's. Every screen is laid out on the menus' canvas of
1920 x 1080 (a phone held in landscape) in their look: the deep blue backdrop, gold titles, the painted pill
buttons and panels of tools/sprites.
"""
from common import (GOLD, NAVY, STRETCH, WHITE, alert, backdrop, button, canvas, comp, image, obj, picture, rect, ref,
                    text)
from common import BALLS as BALL_TABLE

CREAM = [0.98, 0.95, 0.86, 1]
CARD = [0.2, 0.27, 0.45, 0.96]
DEEP = [0.11, 0.15, 0.27, 0.92]
MUTED = [0.72, 0.78, 0.9, 1]


def title(s, font=88, width=1100):
    return text("Title", s, pos=(0, 480), size=(width, 120), font=font, color=GOLD)


def totals(coin_name, diamond_name):
    # The account's coins and diamonds in the top right corner, on every screen that spends or earns them.
    right = dict(amin=(1, 1), amax=(1, 1), pivot=(1, 1))
    return picture("Totals", pos=(-40, -30), size=(420, 150), sprite="panel", color=DEEP, **right, children=[
        picture("Coin Icon", pos=(-150, 35), size=(56, 56), sprite="coin"),
        text(coin_name, "0", pos=(40, 35), size=(300, 60), font=44, color=GOLD, align="MiddleLeft"),
        picture("Diamond Icon", pos=(-150, -35), size=(56, 56), sprite="diamond"),
        text(diamond_name, "0", pos=(40, -35), size=(300, 60), font=44, color=[0.6, 0.9, 1, 1], align="MiddleLeft"),
    ])


def event_system():
    # The purchase sound of the shop and the upgrades; the screens find it by the name "EventSystem".
    return obj("EventSystem", [comp("AudioSource", clip="coin", playOnAwake=False)])


def camera(background=NAVY, fov=45):
    return [obj("Main Camera", [comp("Camera", fieldOfView=fov, clearFlags="SolidColor", backgroundColor=background)],
                tag="MainCamera", position=[0, 0, 0]),
            obj("Sun", [comp("Light", color=[1, 0.95, 0.84, 1], intensity=1.1)], rotation=[40, -30, 0])]


# The seven ball kinds in their fixed order (the shared table's): name, field stem of the screens, picture,
# material of the 3D model, price and currency in the shop (none for the white ball, owned from the start).
SALE = {"Simple White Ball": ("SimpleWhiteBall", "ball-white", None, None),
        "Red Metallic Ball": ("RedMetallicBall", "ball-red-metallic", 1000, "coin"),
        "Blue Matte Ball": ("BlueMatteBall", "ball-blue-matte", 2500, "coin"),
        "Golf Ball": ("GolfBall", "ball-golf", 50, "diamond"),
        "Shiny Ball": ("ShinyBall", "ball-shiny", 10000, "coin"),
        "Wooden Ball": ("WoodenBall", "ball-wooden", 25000, "coin"),
        "Brick Ball": ("BrickBall", "ball-brick", 40000, "coin")}
BALLS = [(name, SALE[name][0], SALE[name][1], material, SALE[name][2], SALE[name][3])
         for name, material, *_ in BALL_TABLE]
BALL_SPRITES = [b[2] for b in BALLS]


def two_lines(name):
    # "Red Metallic Ball" -> "Red Metallic\nBall": the cards are narrow.
    words = name.split(' ')
    return ' '.join(words[:-1]) + '\n' + words[-1] if len(words) > 2 else name


# ================================================================================================ shop =====
# Shop button, item name on the card, count text, picture, price, currency.
ITEMS = [("LittleHourGlass", "Small\nHourglass", "item-psh", 125, "coin"),
         ("BigHourGlass", "Big\nHourglass", "item-pbh", 250, "coin"),
         ("NewHourGlass", "New\nHourglass", "item-pnh", 500, "coin"),
         ("CoinAttractor", "Coin Attractor\nFruit", "item-caf", 1, "diamond"),
         ("SmallHeal", "Small Heal\nFruit", "item-shf", 100, "coin"),
         ("BigHeal", "Big Heal\nFruit", "item-bhf", 200, "coin"),
         ("FreshHeal", "Fresh Heal\nFruit", "item-fhf", 350, "coin"),
         ("Resurection", "Resurrection\nFruit", "item-rf", 300, "coin")]
COLUMNS = [-770 + 220 * i for i in range(8)]
ITEM_ROW, BALL_ROW = 205, -170


def item_card(stem, label, sprite, price, currency, x):
    # The whole card is the button; its count says how many the player has.
    return image(stem + "Btn", pos=(x, ITEM_ROW), size=(200, 300), sprite="panel", color=CARD,
                 extra=[comp("Button")], children=[
        picture("Icon", pos=(0, 80), size=(120, 120), sprite=sprite),
        text("Name", label, pos=(0, -14), size=(196, 70), font=26),
        picture("Currency", pos=(-50, -76), size=(40, 40), sprite=currency),
        text("Price", str(price), pos=(30, -76), size=(110, 48), font=36, color=GOLD, align="MiddleLeft"),
        text(stem + "Count", "Have: 0", pos=(0, -122), size=(196, 40), font=28, color=MUTED),
    ])


def ball_card(name, stem, sprite, price, currency, x):
    # Sold balls are buttons; the white ball, owned by every account, is only shown. The text reads the
    # price until the ball is owned, then "Have".
    sold = price is not None
    children = [picture("Picture", pos=(0, 70), size=(130, 130), sprite=sprite),
                text("Name", two_lines(name), pos=(0, -28), size=(196, 70), font=26),
                text(stem + "Text", "Have" if not sold else str(price), pos=(0, -100), size=(196, 50), font=36,
                     color=GOLD)]
    if sold: children.append(picture("Currency", pos=(70, 120), size=(40, 40), sprite=currency))
    extra = [comp("Button")] if sold else []
    return image(stem + "Btn" if sold else stem, pos=(x, BALL_ROW), size=(200, 300), sprite="panel", color=CARD,
                 raycast=None if sold else False, extra=extra, children=children)


def shop():
    c = "Canvas/"
    items = {stem + "Btn": ref(c + stem + "Btn") for stem, *_ in ITEMS}
    items.update({stem + "Count": ref(c + stem + "Btn/" + stem + "Count") for stem, *_ in ITEMS})
    balls = {stem + "Btn": ref(c + stem + "Btn") for _, stem, _, _, price, _ in BALLS if price}
    balls.update({stem + "Text": ref(c + (stem + "Btn" if price else stem) + "/" + stem + "Text")
                  for _, stem, _, _, price, _ in BALLS})
    script = comp("ShopMenuButtons", BallUpgradeBtn=ref(c + "Upgrade Button"), MainMenuButton=ref(c + "Main Menu Button"),
                  PurchaseBtn=ref(c + "Offers Button"), CoinCountText=ref(c + "Totals/Coins"),
                  DiamondCountText=ref(c + "Totals/Diamonds"), **items, **balls)
    logic = comp("ShopLogicComponent", ballInfoBtn=ref(c + "Active Ball/Ball Info Button"), ballSprites=BALL_SPRITES)
    left = dict(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0, 0.5))
    children = [backdrop(raycast=False), title("Shop"), totals("Coins", "Diamonds"),
                text("Items Header", "Items", pos=(-870, 400), size=(600, 60), font=48, color=CREAM, align="MiddleLeft", **left),
                text("Items Hint", "Tap an item to buy one; use it from the bag in a level.", pos=(-560, 400),
                     size=(900, 60), font=30, color=MUTED, align="MiddleLeft", **left),
                text("Balls Header", "Balls", pos=(-870, 20), size=(600, 60), font=48, color=CREAM, align="MiddleLeft", **left),
                text("Balls Hint", "Make a bought ball your own on the upgrade screen.", pos=(-560, 20), size=(900, 60),
                     font=30, color=MUTED, align="MiddleLeft", **left)]
    children += [item_card(stem, label, sprite, price, cur, COLUMNS[i]) for i, (stem, label, sprite, price, cur) in enumerate(ITEMS)]
    children += [ball_card(name, stem, sprite, price, cur, COLUMNS[i]) for i, (name, stem, sprite, _, price, cur) in enumerate(BALLS)]
    # The eighth column of the ball row: the ball that levels are played with.
    children.append(picture("Active Ball", pos=(COLUMNS[7], BALL_ROW), size=(200, 300), sprite="panel",
                          color=[0.32, 0.4, 0.62, 1], children=[
        text("Caption", "Playing\nwith", pos=(0, 100), size=(196, 80), font=30, color=GOLD),
        image("Ball Info Button", pos=(0, -30), size=(150, 150), sprite="ball-white", extra=[comp("Button")]),
    ]))
    children += [button("Main Menu Button", "Main Menu", (-680, -450), size=(380, 110), role="back"),
                 button("Upgrade Button", "Upgrade Balls", (260, -450), size=(420, 110), sprite="button-gold"),
                 button("Offers Button", "Free Coins", (700, -450), size=(380, 110))]
    return {"objects": camera() + [event_system(), canvas("Canvas", [alert(), script, logic], children)]}


# ============================================================================================ upgrades =====
def showcase_material(ball_material):
    # "ball golf" -> "showcase golf", painted with "skin-golf": the marks go round as the model turns.
    return "showcase " + ball_material[len("ball "):]


def showcase_materials():
    for _, _, _, mat, _, _ in BALLS:
        skin = "skin-" + mat[len("ball "):].replace(" ", "-")
        yield "content/materials/%s.json" % showcase_material(mat), {
            "shader": "Standard", "color": [1, 1, 1, 1], "texture": skin, "floats": {"_Glossiness": 0.45}}


STATS = [("speed", "speed", "Speed: 5 + 0.1"), ("jump", "jump", "Jump: 5 + 0.1"),
         ("endurance", "health", "Health: 100 + 5"), ("rushpower", "rushpower", "Rush Power: 7 + 0.2"),
         ("rushduration", "rushduration", "Rush Duration: 0 + 0.5")]
STAT_X, STAT_TOP, STAT_STEP = 40, 250, 118
CHOOSE_FIELDS = ["simpleWhiteBallBtn", "redMetallicBallBtn", "blueMatteBallBtn", "GolfBallBtn", "ShinyBallBtn",
                 "WoodenBallBtn", "BrickBallBtn"]


def stat_row(code, line_field, sample, y):
    left = dict(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0, 0.5))
    pips = [picture("Pip %d" % (i + 1), pos=(-40 + 80 * i, -22), size=(68, 34), sprite="pip-off",
                  color=[137 / 255.0] * 3 + [1]) for i in range(5)]
    return picture("Stat " + code, pos=(STAT_X + 400, y), size=(880, 108), sprite="panel", color=CARD, children=[
        text("Line", sample, pos=(-420, 24), size=(520, 50), font=38, align="MiddleLeft", **left),
        obj("Pips", [rect(pos=(-350, 0), size=(400, 40))], pips),
        picture("Coin", pos=(160, 0), size=(48, 48), sprite="coin"),
        text("Cost", "50", pos=(195, 0), size=(150, 56), font=40, color=GOLD, align="MiddleLeft", **left),
        button("Upgrade Button", "Upgrade", (340, 0), size=(180, 84), sprite="button-gold", font=34),
    ])


def upgrade():
    c = "Canvas/"
    s = lambda code: c + "Stats/Stat " + code
    choose = {f: ref(c + "Choose/" + BALLS[i][1]) for i, f in enumerate(CHOOSE_FIELDS)}
    buttons = comp("UpgradeButtonsScript", **choose,
                   speedUpgBtn=ref(s("speed") + "/Upgrade Button"), jumpUpgBtn=ref(s("jump") + "/Upgrade Button"),
                   enduranceUpgBtn=ref(s("endurance") + "/Upgrade Button"),
                   rushpowerUpgBtn=ref(s("rushpower") + "/Upgrade Button"),
                   rushdurationUpgBtn=ref(s("rushduration") + "/Upgrade Button"),
                   activeBtn=ref(c + "Viewed Ball/Select Button"), mainmenuBtn=ref(c + "Main Menu Button"),
                   ultimateBtn=ref(c + "Ultimate/Unlock Button"), totalcoinTxt=ref(c + "Totals/Coins"),
                   totaldiamondTxt=ref(c + "Totals/Diamonds"))
    view = {"ballName": ref(c + "Viewed Ball/Name"), "ballImage": ref(c + "Viewed Ball/Badge"),
            "ultimatePowerCostText": ref(c + "Ultimate/Cost"), "acquiredImage": "pip-on",
            "notacquiredImage": "pip-off", "ultimatePowerImg": ref(c + "Ultimate/Pip"), "ballImages": BALL_SPRITES,
            "ActivateBtn": ref(c + "Viewed Ball/Select Button"), "ultimateContent": ref(c + "Ultimate"),
            "ActivateText": ref(c + "Viewed Ball/Select Button/Label")}
    for code, line_field, _ in STATS:
        view[line_field] = ref(s(code) + "/Line")
        view[code + "cost"] = ref(s(code) + "/Cost")
        view[code + "levelImages"] = [ref(s(code) + "/Pips/Pip %d" % (i + 1)) for i in range(5)]
    components = comp("UpgradesComponent", **view)

    choose_row = obj("Choose", [rect(pos=(-600, 330), size=(700, 110))], [
        image(stem, pos=(-300 + 100 * i, 0), size=(92, 92), sprite=sprite, extra=[comp("Button")])
        for i, (_, stem, sprite, _, _, _) in enumerate(BALLS)])
    viewed = obj("Viewed Ball", [rect(pos=(-600, -60), size=(700, 700))], [
        # The middle stays open: the turning 3D ball shows through it.
        text("Name", "Simple White Ball", pos=(0, -135), size=(700, 70), font=52, color=GOLD),
        picture("Badge", pos=(-300, -135), size=(64, 64), sprite="ball-white"),
        button("Select Button", "Selected", (0, -250), size=(400, 110)),
    ])
    stats = obj("Stats", [rect(size=(0, 0))], [stat_row(code, f, sample, STAT_TOP - STAT_STEP * i)
                                               for i, (code, f, sample) in enumerate(STATS)])
    ultimate = picture("Ultimate", pos=(STAT_X + 400, STAT_TOP - STAT_STEP * 5 - 10), size=(880, 108), sprite="panel",
                     color=[0.45, 0.3, 0.65, 0.96], active=False, children=[
        text("Label", "Ultimate Power", pos=(-250, 0), size=(420, 60), font=40, color=GOLD),
        picture("Pip", pos=(-10, 0), size=(68, 34), sprite="pip-off"),
        picture("Diamond", pos=(120, 0), size=(48, 48), sprite="diamond"),
        text("Cost", "20", pos=(210, 0), size=(120, 56), font=40, color=[0.6, 0.9, 1, 1]),
        button("Unlock Button", "Unlock", (340, 0), size=(180, 84), sprite="button-gold", font=34),
    ])
    children = [picture("Background", color=[0.09, 0.2, 0.36, 0], **STRETCH), title("Ball Upgrades"),
                totals("Coins", "Diamonds"),
                text("Choose Caption", "Your balls", pos=(-600, 410), size=(700, 50), font=34, color=MUTED),
                choose_row, viewed, stats, ultimate,
                text("Hint", "Upgrade the viewed ball; select it to play with it.", pos=(STAT_X + 400, 360),
                     size=(880, 50), font=30, color=MUTED),
                button("Main Menu Button", "Main Menu", (700, -460), size=(380, 110), role="back")]
    # The viewed ball in 3D, turning slowly in the open middle of the left half.
    models = [obj(name, [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": showcase_material(mat)}}],
                  active=(i == 0)) for i, (name, _, _, mat, _, _) in enumerate(BALLS)]
    showcase = obj("Ball Showcase", [comp("BallShowcase", balls=[ref("Ball Showcase/" + b[0]) for b in BALLS],
                                          turnSpeed=20)],
                   models, position=[-4.43, 0.59, 18], scale=[2.66, 2.66, 2.66], rotation=[15, 0, 0])
    # A narrow view keeps the ball round though it stands off the middle of the screen.
    return {"objects": camera(fov=25) + [showcase, event_system(),
                                   canvas("Canvas", [alert(), buttons, components], children)]}


# =========================================================================================== offers =====
def offer_card(name, x, sprite, headline, reward, button_label):
    return picture(name, pos=(x, 20), size=(700, 640), sprite="panel", color=CARD, children=[
        picture("Icon", pos=(0, 170), size=(200, 200), sprite=sprite),
        text("Headline", headline, pos=(0, 20), size=(640, 70), font=48, color=GOLD),
        text("Reward", reward, pos=(0, -50), size=(640, 60), font=34),
        button("Watch Button", button_label, (0, -150), size=(500, 110), sprite="button-gold"),
        text("Left", "10 Times Left", pos=(0, -250), size=(640, 60), font=36, color=MUTED),
    ])


def purchase():
    c = "Canvas/"
    script = comp("PurchaseScript", coinAdsBtn=ref(c + "Coin Offer/Watch Button"),
                  diamondAdsBtn=ref(c + "Diamond Offer/Watch Button"), coinAdsCostTxt=ref(c + "Coin Offer/Left"),
                  diamondAdsCostTxt=ref(c + "Diamond Offer/Left"), upgradeBtn=ref(c + "Upgrade Button"),
                  mainmenuBtn=ref(c + "Main Menu Button"), shopBtn=ref(c + "Shop Button"),
                  upgradeBtnCoinTxt=ref(c + "Totals/Coins"), upgradeBtnDiamondTxt=ref(c + "Totals/Diamonds"))
    children = [backdrop(raycast=False), title("Free Coins & Diamonds", font=76, width=980),
                totals("Coins", "Diamonds"),
                offer_card("Coin Offer", -420, "coin", "Coins", "Watch an advert for 100 to 249 coins", "Watch for Coins"),
                offer_card("Diamond Offer", 420, "diamond", "Diamonds", "Watch an advert for 1 or 2 diamonds",
                           "Watch for Diamonds"),
                text("Hint", "Ten of each a day; they come back tomorrow.", pos=(0, -330), size=(1400, 60), font=34,
                     color=MUTED),
                button("Main Menu Button", "Main Menu", (-560, -450), size=(380, 110), role="back"),
                button("Shop Button", "Shop", (0, -450), size=(380, 110)),
                button("Upgrade Button", "Upgrade Balls", (560, -450), size=(420, 110))]
    return {"objects": camera() + [canvas("Canvas", [alert(), script], children)]}


# ======================================================================================= daily reward =====
# The ten days of the streak: picture and what the day gives. The tenth repeats for every later day.
DAYS = [("coin", "75 Coins"), ("coin", "120 Coins"), ("diamond", "1 Diamond"), ("item-shf", "2 Small Heal Fruits"),
        ("coin", "250 Coins"), ("item-caf", "2 Coin Attractor Fruits"), ("diamond", "2 Diamonds"),
        ("coin", "500 Coins"), ("item-fhf", "3 Fresh Heal Fruits"), ("diamond", "250-999 Coins and 1-2 Diamonds")]


def day_card(i, sprite, reward):
    x, y = -720 + 360 * (i % 5), 215 - 355 * (i // 5)
    return picture("Day %d" % (i + 1), pos=(x, y), size=(320, 330), sprite="panel",
                 color=[0.32, 0.4, 0.62, 1] if i == 9 else CARD, children=[
        text("Day", "Day %d" % (i + 1) + ("+" if i == 9 else ""), pos=(0, 125), size=(300, 56), font=40, color=GOLD),
        picture("Icon", pos=(0, 35), size=(110, 110), sprite=sprite),
        text("Reward", reward, pos=(0, -58), size=(300, 70), font=28),
        text("State", "Later", pos=(0, -125), size=(300, 56), font=40, color=CREAM),
    ])


def rewardpage():
    c = "Canvas/"
    script = comp("RewardComponent", dayReward=[ref(c + "Days/Day %d/State" % (i + 1)) for i in range(10)],
                  takenRewardTxt=ref(c + "Taken Reward"), menuBtn=ref(c + "Main Menu Button"))
    days = obj("Days", [rect(pos=(0, 20), size=(0, 0))], [day_card(i, s, r) for i, (s, r) in enumerate(DAYS)])
    children = [backdrop(raycast=False), title("Daily Reward"), days,
                text("Taken Reward", "", pos=(0, -365), size=(1600, 70), font=48, color=GOLD),
                button("Main Menu Button", "Main Menu", (0, -465), size=(380, 100), role="back")]
    return {"objects": camera() + [canvas("Canvas", [alert(), script], children)]}


# ============================================================================================== writing =====
def generate(out):
    for path, doc in showcase_materials():
        out.json(path, doc)
    out.json("content/scenes/shop.json", shop())
    out.json("content/scenes/upgrade.json", upgrade())
    out.json("content/scenes/purchase.json", purchase())
    out.json("content/scenes/rewardpage.json", rewardpage())
