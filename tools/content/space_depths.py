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
from space_levels import SpaceLevel, beam
from valley_levels import chaser, patrol, spinner, blower

# ====================================================================================== moving things =====


def drone(L, x, y, z, attack=10, interval=1.6):
    """A drone hovering in place (it never closes in) that fires at a ball within `attack`, with Space's
    shot sound."""
    return L.add("drone", [x, y, z], set={"": {
        "DroneScript": {"attackDistance": attack, "ViewDistance": 0, "shotinterval": interval},
        "AudioSource": {"clip": "spacelaser"}}})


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


def board(L, name, at, off, seconds=4.5):
    """The route onto a lift or shuttle stopping at `at`: wait for it there, roll aboard, ride `seconds`,
    roll off to `off`."""
    L.route.append(f"await {name} {at[0]:g} {at[1]:g} 0.3")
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


def generate(out):
    for make in levels_of(sys.modules[__name__], 3):
        make(out)
