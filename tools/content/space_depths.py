"""The far half of Space: the scenes "level 3-13" to "level 3-24" and their routes, built on the chapter's
decks, rails, bulkheads and beams (space_levels.py).

These are the chapter's hardest levels, and each one puts two or three of Space's dangers together: drones
that fire at a ball in their range (stay behind the steel cover), lighthouse beams that sweep the deck (cross
behind the bar as it goes by), spinners, blowers, path-following lifts, keys and sliding doors, and the
gravity generators. A generator turns "down" towards +z when the ball touches it: the ball then falls
level across the void, through the coins strung there, into a second generator mounted on a catch wall
beyond, which turns "down" back to the floor (`chute`). The chapter ends at 3-24 with a run through all of it.
"""
import math
import sys

from common import box
from levels import levels_of
from space_levels import SpaceLevel, beam, laser_gate
from space_levels import drone as space_drone
from valley_levels import blower, chaser, patrol, spinner, turtle

# ====================================================================================== moving things =====


def drone(L, x, y, z, attack=10, interval=1.6):
    """A drone hovering in place (it never closes in) that fires at a ball within `attack`."""
    return space_drone(L, x, y, z, attack=attack, view=0, interval=interval)


def cover(L, x, z0, z1, height=2.0, top=0.0):
    """Steel cover along z at x, its top lit: a drone's shots end on it."""
    L.wall([x, top + height / 2, (z0 + z1) / 2], [0.5, height, z1 - z0])
    L.objects.append({"name": f"Wall {L.walls} Light", "position": [x, top + height + 0.015, (z0 + z1) / 2],
                      "scale": [0.52, 0.03, z1 - z0],
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "space edge"}}]})


def chute(L, x, z_from, z_to, top=0.0, width=6.0):
    """A gravity chute along +z at x: the generator that sends the ball falling at z_from, at the end of a
    deck, and the one that brings it down again at z_to, mounted on a catch wall `width` wide (a ball steered
    off the line in flight lands on the wall and rolls along it to the generator). The route touches the
    first and lets the ball fall; what it takes on the way is strung along the line between."""
    L.add("generator", [x, top + 0.5, z_from])
    L.add("generator", [x, top + 0.5, z_to])
    L.wall([x, top + 1.5, z_to + 0.8], [width, 3, 0.6])
    # The guide overhead: a rolling ball that bumps the first generator climbs its face, and the roof keeps
    # it on the line (and on the coins) instead of letting it drift up over the catch wall.
    z0, z1 = z_from - 2.5, z_to - 1.6
    n = sum(1 for o in L.objects if o.get("name", "").startswith("Roof "))
    L.objects.append(box(f"Roof {n + 1}", [x, top + 1.2, (z0 + z1) / 2], [1.6, 0.3, z1 - z0], "space hull"))
    for side in (-0.75, 0.75):
        L.objects.append(box(f"Roof {n + 1} Light {side:g}", [x + side, top + 1.04, (z0 + z1) / 2], [0.08, 0.03, z1 - z0],
                             "space edge", collider=False))
    L.pylon(x - 1.2, z_from - 0.8, top, warm=True); L.pylon(x + 1.2, z_from - 0.8, top, warm=True)
    # Settle on the line first: a ball that comes at the generator slantwise keeps its sideways drift in the
    # fall and passes beside the coins.
    L.go(x, z_from - 2.6)
    L.via(x, z_from - 1.6)
    L.via(x, z_from)
    # The fall: from rest, 9.81 along +z over the length of the chute, then a moment to settle.
    L.wait(round(math.sqrt(2 * (z_to - z_from) / 9.81) + 1.2, 1))


def lift(L, name, stops, top=0.0, leg=3, pause=2.5):
    """A path-following platform (its deck at `top`) going round `stops` (x, z) in turn, from the first."""
    first = stops[0]
    L.add("pathPlatform", [first[0], top - 0.2, first[1]], name=name,
          set={"": {"AdvancedObjectMovement": {"MovementPath": [[x, top - 0.2, z] for x, z in stops[1:] + stops[:1]],
                                               "eachMoveDuration": leg, "eachMoveWaitDuration": pause}}})
    xs, zs = [p[0] for p in stops], [p[1] for p in stops]
    L.ground(min(xs) - 1.5, max(xs) + 1.5, min(zs) - 1.5, max(zs) + 1.5)


def board(L, name, at, off, came_from, seconds=4.5):
    """The route onto a lift stopping at `at` that comes in from its stop `came_from`: wait for it to pass
    0.8 short of `at` on that last leg, roll aboard while it stops, ride `seconds`, roll off to `off`. (The
    lift's round must not pass that point on another leg: a lift about to leave is not one that arrives.)"""
    dx, dz = came_from[0] - at[0], came_from[1] - at[1]
    k = 0.8 / math.hypot(dx, dz)
    L.route.append(f"await {name} {at[0] + k * dx:.2f} {at[1] + k * dz:.2f} 0.3")
    L.go(*at)
    L.wait(seconds)
    L.via(*off)


def beam_clear(L, name, post, heading, length=7.0):
    """The route waits until the beam `name` turning round `post` (x, z) points along `heading` (degrees
    about y from +x, as beam() counts them): just past the lane, so the ball crosses behind its bar."""
    a = math.radians(heading)
    x, z = post[0] + length / 2 * math.cos(a), post[1] - length / 2 * math.sin(a)
    L.route.append(f"await {name} {x:.2f} {z:.2f} 0.5")


# ============================================================================================== levels =====

def level_3_13(out):
    """The gravity chute: a drone guards the deck from beyond its cover; at the deck's end a generator turns
    "down" towards the far deck, and the ball falls level through a line of coins over the void into the
    generator on the catch wall, which turns it back."""
    L = SpaceLevel(out, 13, time_counter=70)
    L.deck(-5, 5, -4, 34)
    L.rail(-5.15, -4, 34); L.rail(5.15, -4, 34)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign drone", 3.6, 5)
    drone(L, 6.5, 1.8, 17, attack=11)
    cover(L, 1, 6, 28)
    L.via(-3, 8)
    for coin in L.row("goldcoin", -3, 10, 26, step=4):
        L.via(coin)
    L.via(L.hourglass(-1.5, 28.5))
    L.via(L.checkpoint(0, 30))
    L.row("goldcoin", 0, 36, 46, step=2)        # strung over the void, taken in the fall
    L.deck(-6, 6, 48, 66)
    L.rail(-6.15, 48, 66); L.rail(6.15, 48, 66)
    chute(L, 0, 32.5, 56)
    L.via(L.pickup("goldcoin", -3, 54))
    L.via(L.pickup("kiwi", -4.5, 57))
    for coin in L.row("goldcoin", -3, 59, 61, step=2):
        L.via(coin)
    banana, strawberry = L.pickup("banana", 2, 61), L.pickup("strawberry", 3.5, 59)
    L.via(banana); L.via(strawberry)
    L.pylon(-5.4, 63); L.pylon(5.4, 63)
    L.finish((0, 0, 63.5), diamond=(4.5, 0, 52))


def level_3_14(out):
    """Lighthouse beams: laser bars turning flat over a wide deck. Wait outside each circle for the bar to
    pass the lane, then roll through behind it; the last two turn as a pair, and a patrol walks the end."""
    L = SpaceLevel(out, 14, time_counter=85)
    L.deck(-6, 6, -4, 72)
    L.rail(-6.15, -4, 72); L.rail(6.15, -4, 72)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign laser", 3.4, 6)
    beam(L, "Beam1", -5, 18, start=0)
    L.go(0, 9.5)
    beam_clear(L, "Beam1", (-5, 18), 95)
    for coin in L.row("goldcoin", 0, 13, 23, step=2):
        L.via(coin)
    beam(L, "Beam2", 5, 37, start=180)
    L.go(0, 27.5)
    beam_clear(L, "Beam2", (5, 37), 275)
    for coin in L.row("goldcoin", 0, 32, 42, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 45))
    L.via(L.hourglass(0, 46))
    # The pair: mirror images, half a turn apart, so both sweep the lane at once and leave it at once.
    beam(L, "Beam3", -5, 56, start=0); beam(L, "Beam4", 5, 56, start=180)
    L.go(0, 47.5)
    beam_clear(L, "Beam3", (-5, 56), 95)
    for coin in L.row("goldcoin", 0, 51, 61, step=2):
        L.via(coin)
    patrol(L, (-5.2, 66), (-1.2, 66))
    L.via(L.pickup("banana", 2.5, 62.5))
    for coin in L.row("goldcoin", 2.5, 64, 68, step=2):
        L.via(coin)
    L.via(L.pickup("strawberry", 4, 66.5))
    L.via(2.5, 69)
    L.pylon(-5.4, 9.5, warm=True); L.pylon(5.4, 27.5, warm=True); L.pylon(-5.4, 47.5, warm=True)
    L.finish((0, 0, 70), diamond=(-4.5, 0, 2))


def level_3_15(out):
    """Keys under the guns: two bulkheads, each key in the shelter of steel cover from a drone hovering off
    the deck; between them a beam sweeps the lane."""
    L = SpaceLevel(out, 15, time_counter=95, doors=2)
    L.deck(-6, 6, -4, 79)
    L.rail(-6.15, -4, 79); L.rail(6.15, -4, 79)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign drone", -3.6, 6)
    drone(L, -8.5, 2, 18, attack=10)
    cover(L, -2.5, 9, 26)
    L.via(2.4, 8.5)
    for i in range(11):
        L.via(L.pickup("goldcoin", 1.2 if i % 2 == 0 else 3.6, 10 + i * 1.5))
    L.go(L.key(1, 2.5, 27))
    L.door_wall(-6, 6, 30, -3.5, 1)
    L.wait(1.5)
    L.via(-3.5, 28.5); L.via(-3.5, 31.5)
    for coin in L.row("goldcoin", -3.5, 33, 37, step=2):
        L.via(coin)
    beam(L, "Beam1", 5, 45, start=180)
    L.go(-3, 37.5)
    beam_clear(L, "Beam1", (5, 45), 275)
    for coin in L.row("goldcoin", 0, 40, 50, step=2):
        L.via(coin)
    L.via(L.pickup("goldcoin", 0, 51.5))
    drone(L, 8.5, 2, 56, attack=9)
    cover(L, 2.5, 50.5, 57.5)
    L.go(L.key(2, 0, 53))
    L.door_wall(-6, 6, 58, -3.5, 2)
    L.wait(1.5)
    L.via(-3.5, 56.5); L.via(-3.5, 59.5)
    L.via(L.checkpoint(-1.5, 60.5))
    L.via(0, 61)
    for coin in L.row("goldcoin", 0, 62, 70, step=1):
        L.via(coin)
    banana, strawberry = L.pickup("banana", -1.5, 72), L.pickup("strawberry", 1.5, 74)
    L.via(banana); L.via(strawberry)
    L.pylon(-5.4, 37.5, warm=True); L.pylon(5.4, 61, warm=True)
    L.finish((0, 0, 76.5), diamond=(4.5, 0, 34))


def level_3_16(out):
    """The lifts' round: a coin slalom to the edge, a lift across the void, spinners on the middle deck, and a
    second lift out to the side to the last deck."""
    L = SpaceLevel(out, 16, time_counter=110)
    L.deck(-5, 5, -4, 28)
    L.rail(-5.15, -4, 28); L.rail(5.15, -4, 28)
    for i in range(17):
        L.via(L.pickup("goldcoin", -2 if i % 2 == 0 else 2, 2 + i * 1.5))
    L.sign("sign ride", 3.6, 27)
    lift(L, "Lift1", [(0, 29.6), (0, 38.4), (4, 34)])   # out along the coins, back round by the right
    L.row("goldcoin", 0, 31.5, 37.5, step=1.5)    # over the lift's way, taken riding
    L.go(0, 27)
    board(L, "Lift1", (0, 29.6), (0, 42), came_from=(4, 34))
    L.deck(-5, 5, 40, 62)
    L.rail(-5.15, 40, 55); L.rail(5.15, 40, 62)
    L.via(L.checkpoint(0, 41.5))
    spinner(L, -2.5, 46, speed=110); spinner(L, 2.5, 56, speed=130)
    L.via(3, 41.5)
    for coin in L.row("goldcoin", 3, 42, 50, step=1):
        L.via(coin)
    L.via(L.hourglass(0, 51.5))
    for coin in L.row("goldcoin", -3, 53, 58, step=1):
        L.via(coin)
    # The second lift leaves from the deck's open left side, out to the last deck.
    lift(L, "Lift2", [(-6.6, 59.5), (-17.4, 59.5), (-12, 66)])
    L.row("goldcoin", -9, 59.5, 59.5); L.row("goldcoin", -12, 59.5, 59.5); L.row("goldcoin", -15, 59.5, 59.5)
    L.go(-2.8, 59.5)
    board(L, "Lift2", (-6.6, 59.5), (-21, 59.5), came_from=(-12, 66))
    L.deck(-29, -19, 50, 71)
    L.rail(-29.15, 50, 71)
    for i in range(11):
        L.via(L.pickup("goldcoin", -22 if i % 2 == 0 else -26, 52.5 + i * 1.3))
    for kind, x, z in (("banana", -24, 66.5), ("strawberry", -21, 64), ("kiwi", -27.5, 62)):
        L.pickup(kind, x, z)
    L.via(-26, 62); L.via(-27.5, 62); L.via(-24, 64.5); L.via(-21, 64); L.via(-24, 66.5)
    L.pylon(-4.4, 27.4, warm=True); L.pylon(-4.4, 62, warm=True)
    L.finish((-24, 0, 69), diamond=(4, 0, 61))


def level_3_17(out):
    """Spinners in the wind: blowers beyond the rail push the ball across the deck, towards a spinner turning
    on the far side; the coins lie upwind, along the blower's side. A chaser waits at the end."""
    L = SpaceLevel(out, 17, time_counter=100)
    L.deck(-6, 6, -4, 82)
    L.rail(-6.15, -4, 82); L.rail(6.15, -4, 82)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign wind", 3.6, 7)
    for i, z in enumerate([12, 28, 44, 60]):
        side = -1 if i % 2 == 0 else 1
        L.wall([side * 7, 0.3, z + 4], [1.4, 0.6, 1.4], mat="space hull")
        blower(L, side * 7, z + 4, facing=90 if side < 0 else 270, top=0.6)
        spinner(L, -side * 2.8, z + 5, speed=100 + 20 * i)
        L.via(side * 3, z - 1.5)
        for coin in L.row("goldcoin", side * 3, z, z + 10.5, step=1.5):
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(0, 41))
            L.via(L.hourglass(-1.5, 42.5))
    chaser(L, -4.5, 77, view=5)
    L.via(2, 72)
    for coin in L.row("goldcoin", 2, 73, 79, step=1.5):
        L.via(coin)
    for kind, x, z in (("banana", 3.5, 74.5), ("strawberry", 3.5, 77.5)):
        L.pickup(kind, x, z)
    L.via(3.5, 77.5); L.via(3.5, 74.5)
    L.pickup("kiwi", 0, 75); L.pickup("pear", 0, 77)
    L.via(0, 75); L.via(0, 77)
    L.finish((0, 0, 80), diamond=(-4.5, 0, 2))


def level_3_18(out):
    """Guards at the gates: laser gates bar half the deck in turn, a hedgehog walks beside the open half or a
    chaser wakes past the bar, and a turtle keeps the last stretch."""
    L = SpaceLevel(out, 18, time_counter=100)
    L.deck(-6, 6, -4, 84)
    L.rail(-6.15, -4, 84); L.rail(6.15, -4, 84)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.sign("sign laser", -3.6, 8)
    for i, z in enumerate([14, 30, 46, 62]):
        side = -1 if i % 2 == 0 else 1
        laser_gate(L, side * 2.75, z, width=6)
        # One guard a gate, in turn: a hedgehog pacing beside the open half, or a chaser waiting past the bar.
        if i % 2:
            chaser(L, side * 4.5, z + 9, view=4.5)
        else:
            patrol(L, (-side * 5.2, z + 2.5), (-side * 5.2, z + 9.5), leg=3)
        L.via(-side * 2.5, z - 3)
        for coin in L.row("goldcoin", -side * 2.5, z - 2, z + 8, step=1.25):
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(0, 42))
            L.via(L.hourglass(0, 43.5))
    turtle(L, -4, 78, view=4)
    L.via(3, 74)
    for coin in L.row("goldcoin", 3, 75, 81, step=1.5):
        L.via(coin)
    L.via(L.pickup("banana", 1, 80.5)); L.via(L.pickup("strawberry", -1, 80))
    L.finish((0, 0, 82), diamond=(4.5, 0, 3))


def level_3_19(out):
    """The double chute: a coin slalom to the first generator, a long fall through a line of coins, a beam
    to cross on the middle deck, and a second chute out to the last deck's hoard."""
    L = SpaceLevel(out, 19, time_counter=100)
    L.deck(-5, 5, -4, 30.5)
    L.rail(-5.15, -4, 30.5); L.rail(5.15, -4, 30.5)
    for i in range(13):
        L.via(L.pickup("goldcoin", -2 if i % 2 == 0 else 2, 2 + i * 1.5))
    L.via(L.checkpoint(0, 24))
    L.row("goldcoin", 0, 31.5, 45.5, step=1.4)
    L.deck(-6, 6, 46, 81.5)
    L.rail(-6.15, 57, 81.5); L.rail(6.15, 57, 81.5)
    chute(L, 0, 29, 52)
    L.via(4.5, 51.5)
    for coin in L.row("goldcoin", 4.5, 53, 58, step=1):
        L.via(coin)
    L.via(L.hourglass(2, 59.5))
    beam(L, "Beam1", -5.5, 68, start=0)
    L.go(0, 60.5)
    beam_clear(L, "Beam1", (-5.5, 68), 95)
    for coin in L.row("goldcoin", 0, 63, 73, step=1.25):
        L.via(coin)
    L.via(L.checkpoint(0, 75.5))
    L.row("goldcoin", 0, 82.5, 96.5, step=1.4)
    L.deck(-6, 6, 98, 122)
    L.rail(-6.15, 98, 122); L.rail(6.15, 98, 122)
    chute(L, 0, 80, 104)
    L.via(-4.5, 103.5)
    for i in range(11):
        L.via(L.pickup("goldcoin", -2.5 if i % 2 == 0 else 2.5, 106.5 + i * 1.2))
    for kind, x, z in (("banana", 0, 118.5), ("strawberry", -3, 117.5), ("kiwi", 3, 117.5)):
        L.pickup(kind, x, z)
    L.via(3, 117.5); L.via(0, 118.5); L.via(-3, 117.5)
    L.via(L.pickup("pear", -3, 119.5))
    L.finish((0, 0, 120.5), diamond=(4.5, 0, 2))


def level_3_20(out):
    """The vault: four halls behind three bulkheads, each key won past one danger, a drone, a beam, two
    spinners, and the last hall's chute falls into the hoard before the portal."""
    L = SpaceLevel(out, 20, time_counter=120, doors=3)
    L.deck(-6, 6, -4, 90)
    L.rail(-6.15, -4, 90); L.rail(6.15, -4, 90)
    for i in range(14):
        L.via(L.pickup("goldcoin", -2 if i % 2 == 0 else 2, 2 + i * 1.5))
    L.go(L.key(1, 3.5, 24.5))
    L.door_wall(-6, 6, 28, -3.5, 1)
    L.wait(1.5)
    L.via(-3.5, 26.5); L.via(-3.5, 29.5)
    # Hall 2: the drone beyond the left rail, the cover down the middle; the coins and the key on its right.
    drone(L, -8.5, 2, 40, attack=10)
    cover(L, -1, 31, 50)
    L.via(2.5, 31)
    for coin in L.row("goldcoin", 2.5, 32, 47, step=1):
        L.via(coin)
    L.go(L.key(2, 3, 49.5))
    L.door_wall(-6, 6, 52, -3.5, 2)
    L.wait(1.5)
    L.via(-3.5, 50.5); L.via(-3.5, 53.5)
    # Hall 3: a beam from the right.
    L.via(L.checkpoint(-3, 55))
    beam(L, "Beam1", 5.5, 64, start=180)
    L.go(-2, 56)
    beam_clear(L, "Beam1", (5.5, 64), 275)
    for coin in L.row("goldcoin", -1, 58, 70, step=1):
        L.via(coin)
    L.go(L.key(3, -1, 72.5))
    L.door_wall(-6, 6, 76, 0, 3)
    L.wait(1.5)
    L.via(0, 74.5); L.via(0, 77.5)
    # Hall 4: two spinners either side of the lane, and the chute at its end.
    spinner(L, -3.8, 81, speed=120); spinner(L, 3.8, 85, speed=140)
    L.via(L.hourglass(0, 79))
    for coin in L.row("goldcoin", 0, 80.5, 86, step=1.1):
        L.via(coin)
    L.row("goldcoin", 0, 91, 101, step=1)
    L.deck(-6, 6, 102, 121)
    L.rail(-6.15, 102, 121); L.rail(6.15, 102, 121)
    chute(L, 0, 88.5, 108)
    L.via(4.5, 107.5)
    for kind, x, z in (("banana", 4.5, 110.5), ("strawberry", 2, 112), ("kiwi", -2, 112), ("pear", -4.5, 110.5)):
        L.via(L.pickup(kind, x, z))
    for coin in L.row("goldcoin", -2, 113.5, 114.5, step=1) + L.row("goldcoin", 2, 113.5, 114.5, step=1):
        L.via(coin)
    L.finish((0, 0, 118.5), diamond=(-4.5, 0, 22))


def level_3_21(out):
    """Lights out: a storm of darkness and flashes over the station; beams glowing in the dark and chasers
    waking in it. Wait for each bar, then go."""
    L = SpaceLevel(out, 21, time_counter=90)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.deck(-6, 6, -4, 70)
    L.rail(-6.15, -4, 70); L.rail(6.15, -4, 70)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    beam(L, "Beam1", 5, 20, start=180)
    L.go(0, 11)
    beam_clear(L, "Beam1", (5, 20), 275)
    for coin in L.row("goldcoin", 0, 14, 26, step=1.5):
        L.via(coin)
    chaser(L, -4.5, 32, view=5)
    L.via(L.checkpoint(0, 29.5))
    beam(L, "Beam2", -5, 42, start=0)
    L.go(2, 33.5)
    beam_clear(L, "Beam2", (-5, 42), 95)
    for coin in L.row("goldcoin", 1, 36, 48, step=1.5):
        L.via(coin)
    chaser(L, 4.5, 55, view=5)
    L.via(L.hourglass(-2.5, 52))
    for coin in L.row("goldcoin", -2.5, 53.5, 62, step=1.4):
        L.via(coin)
    L.via(L.pickup("banana", 0, 64)); L.via(L.pickup("strawberry", 2, 66))
    for x, z in ((-5.4, 11), (5.4, 33.5)):
        L.pylon(x, z, warm=True)
    L.finish((0, 0, 68), diamond=(-4.5, 0, 24))


def level_3_22(out):
    """Keys across the void: the first key lies on a deck out to the side, a lift's round there and back;
    the second on a ledge a hop off the deck's edge, past a beam."""
    L = SpaceLevel(out, 22, time_counter=110, doors=2)
    L.deck(-5, 5, -4, 58)
    L.rail(-5.15, -4, 58); L.rail(5.15, 12, 36); L.rail(5.15, 44, 58)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign ride", 3.8, 10.5)
    # The lift goes out along z = 6, back round by a corner nearer the start, so it comes in to each stop
    # from one side only.
    lift(L, "Lift1", [(6.6, 6), (15.4, 6), (11, 0.5)])
    L.go(3, 6)
    board(L, "Lift1", (6.6, 6), (18.6, 6), came_from=(11, 0.5), seconds=4.8)
    L.deck(17, 25, -2, 14)
    L.rail(25.15, -2, 14)
    for i, (x, z) in enumerate([(19.5, 8), (22.5, 9.5), (19.5, 11), (22.5, 12.5), (21, 13.3)]):
        L.via(L.pickup("goldcoin", x, z))
    L.go(L.key(1, 21, 3))
    for coin in L.row("goldcoin", 21, 0, 1.5, step=0.75):
        L.via(coin)
    L.go(18.3, 6)
    board(L, "Lift1", (15.4, 6), (3, 6), came_from=(6.6, 6), seconds=10.5)
    L.via(L.checkpoint(0, 10))
    L.door_wall(-5, 5, 20, -2, 1)
    L.wait(1)
    L.via(-2, 18.5); L.via(-2, 21.5)
    beam(L, "Beam1", -5, 30, start=0)
    L.go(0, 22.5)
    beam_clear(L, "Beam1", (-5, 30), 95)
    for coin in L.row("goldcoin", 0, 25, 35, step=1):
        L.via(coin)
    # The ledge with the second key, a hop off the deck's unrailed stretch.
    L.deck(6.6, 12, 36.5, 43.5)
    L.via(4.4, 38.5)
    L.jump(8.5, 38.8)
    L.via(L.key(2, 10, 40))
    L.via(L.pickup("goldcoin", 10, 42))
    L.via(6.9, 41.5)
    L.jump(2.5, 41.5)
    L.door_wall(-5, 5, 48, -2, 2)
    L.via(-2, 46.5); L.via(-2, 49.5)
    for coin in L.row("goldcoin", 0, 51, 54, step=1):
        L.via(coin)
    banana, strawberry = L.pickup("banana", -2.5, 55), L.pickup("strawberry", 2.5, 55)
    L.via(banana); L.via(strawberry)
    L.pylon(-4.4, 22.5, warm=True); L.pylon(-4.4, 37.2, warm=True)
    L.finish((0, 0, 56.5), diamond=(-4, 0, 2))


def level_3_23(out):
    """Over the bars: spinners turn beside the lane and low laser bars span the whole deck between them:
    hop each bar, keep off each spinner's circle; patrols pace beside the way."""
    L = SpaceLevel(out, 23, time_counter=100)
    L.deck(-6, 6, -4, 89)
    L.rail(-6.15, -4, 89); L.rail(6.15, -4, 89)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign jump", 3.6, 7)
    for i, z in enumerate([14, 32, 50, 68]):
        side = -1 if i % 2 == 0 else 1
        # A low bar the whole width, on lit posts at the rails: jump it.
        L.add("laserbar", [0, 0.25, z], scale=[12, 0.1, 0.1])
        for px in (-6.1, 6.1):
            L.wall([px, 0.45, z], [0.3, 0.9, 0.3], mat="space edge warm")
        if i != 2:
            L.via(0, z - 1.7)
        L.jump(0, z + 3)
        spinner(L, side * 3, z + 9, speed=110 + 15 * i)
        patrol(L, (-side * 5.3, z + 4), (-side * 5.3, z + 14), leg=4)
        for coin in L.row("goldcoin", -side * 2.8, z + 4, z + 14, step=1.25):
            L.via(coin)
        if i == 1:
            L.via(L.hourglass(-1.5, 46))
            L.via(L.checkpoint(0, 47.5))
            L.via(0, 48.3)
    for kind, x, z in (("banana", -2, 80), ("strawberry", 2, 81.5), ("kiwi", -2, 83)):
        L.via(L.pickup(kind, x, z))
    L.finish((0, 0, 86.5), diamond=(4.5, 0, 3))


def level_3_24(out):
    """The last station: everything Space has: a drone over the first hall, a key in its cover's shelter,
    two beams turning as one, a lift over the void, spinners, and the last gravity chute falling through a
    line of coins to the portal's deck."""
    L = SpaceLevel(out, 24, time_counter=130, doors=1)
    L.deck(-6, 6, -4, 60)
    L.rail(-6.15, -4, 60); L.rail(6.15, -4, 60)
    for i in range(13):
        L.via(L.pickup("goldcoin", -2 if i % 2 == 0 else 2, 2 + i * 1.5))
    drone(L, -8.5, 2, 29, attack=10)
    cover(L, -1.5, 20, 33)
    L.via(2.5, 21)
    for coin in L.row("goldcoin", 2.5, 22, 29, step=1):
        L.via(coin)
    L.go(L.key(1, 3, 31))
    L.door_wall(-6, 6, 34, 1.5, 1)
    L.wait(1.5)
    L.via(1.5, 32.5); L.via(1.5, 35.5)
    L.via(L.checkpoint(-1.5, 36.5))
    beam(L, "Beam1", -5.5, 47, start=0); beam(L, "Beam2", 5.5, 47, start=180)
    L.go(0, 38)
    beam_clear(L, "Beam1", (-5.5, 47), 95)
    for coin in L.row("goldcoin", 0, 41, 53, step=1):
        L.via(coin)
    L.via(L.hourglass(0, 56))
    lift(L, "Lift1", [(0, 61.6), (0, 70.4), (3.5, 66)])
    L.row("goldcoin", 0, 63, 69, step=1)
    L.go(0, 58.5)
    board(L, "Lift1", (0, 61.6), (0, 74), came_from=(3.5, 66), seconds=5)
    L.deck(-6, 6, 72, 95.5)
    L.rail(-6.15, 72, 95.5); L.rail(6.15, 72, 95.5)
    spinner(L, -3.2, 79, speed=130); spinner(L, 3.2, 86, speed=150)
    for x, z in ((2.5, 75.5), (2.5, 77), (2.5, 78.5), (2.5, 80), (0, 82.5), (-2.5, 84.5), (-2.5, 86),
                 (-2.5, 87.5), (-2.5, 89)):
        L.via(L.pickup("goldcoin", x, z))
    for kind, x, z in (("banana", 0, 90), ("strawberry", 2, 91), ("kiwi", -2, 91.5)):
        L.via(L.pickup(kind, x, z))
    # The last chute, out to the portal's deck.
    L.row("goldcoin", 0, 96.5, 109.7, step=1.2)
    L.deck(-6, 6, 106, 122)
    L.rail(-6.15, 106, 122); L.rail(6.15, 106, 122)
    chute(L, 0, 94, 112)
    L.via(4.2, 110.5); L.via(4.2, 114)
    L.via(L.pickup("pear", 2, 116))
    L.finish((0, 0, 117.5), diamond=(4.5, 0, 2))


def generate(out):
    for make in levels_of(sys.modules[__name__], 3):
        make(out)
