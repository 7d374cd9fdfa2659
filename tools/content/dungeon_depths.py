"""The Dungeon's depths: the scenes "level 2-17" to "level 2-24" and their routes, the chapter's hardest levels.

They are built from the same halls, ledges, torches, door walls and keys as the first Dungeon levels
(dungeon_levels.py), and they combine what those levels taught one at a time: keys and swinging doors, ledges
over the pit, flames, acid, spikes, patrols, turtles, lightning, moving floors, drones and, at the end, the
turtle boss. Each level asks for more coins than the last, so the pickups lie thick along the way.
A new level here is one more function `level_2_N(out)`, written by its number.
"""
import sys

from common import box
from dungeon_levels import DungeonLevel
from levels import levels_of
from valley_levels import drone, patrol, raft, ride, turtle


# ============================================================================================== helpers =====
class DepthLevel(DungeonLevel):
    """A Dungeon level of the depths: its halls run far past the haze, like every Dungeon level's."""


def coins(L, x, z0, z1, step=1.5, kind="goldcoin", top=0.0):
    """A row of coins along z at x, taken one after the other."""
    for coin in L.row(kind, x, z0, z1, step=step, top=top):
        L.via(coin)


def cover(L, x, z0, z1, height=2.0):
    """A stone wall along z at x, named "Wall" so that a drone's shot ends on it: keep it between the ball and
    the drone. (The halls' own walls do not stop shots.)"""
    n = sum(1 for o in L.objects if o.get("name", "").startswith("Wall "))
    L.objects.append(box(f"Wall {n + 1}", [x, height / 2, (z0 + z1) / 2], [0.6, height, z1 - z0], "dungeon wall"))


def flames(L, *spots):
    """Flame vents in the floor, burning all the time."""
    for x, z in spots:
        L.add("Flames", [x, 0.1, z], rotation=[-90, 0, 0])


def door(L, number, key, z, x0=-4, x1=4):
    """The key lying at `key` (x, z), then its door in a wall across the hall at z: take the key, roll to the
    door while it swings open, go through."""
    L.go(L.key(number, *key))
    L.door_wall(x0, x1, z, -0.75, number)
    L.via(0, z - 1.5)
    L.wait(1.2)
    L.via(0, z); L.via(0, z + 1.5)


def ledge_run(L, z0, z1, step=1.5):
    """A bare 2-wide ledge over the pit from z0 to z1, jumped onto from the ground 1.5 short of it, with a row of
    gold coins down it; the route ends on the ledge's last coin."""
    L.ledge(-1, 1, z0, z1)
    L.jump(0, z0 + 2)
    coins(L, 0, z0 + 3, z1 - 1.5, step=step)


# ============================================================================================== levels =====

def level_2_17(out):
    """Keys in the fire: the first key lies past two flame vents, the second at the far end of a ledge over
    the pit; a hedgehog paces the last hall behind the second door."""
    L = DepthLevel(out, 17, time_counter=65, doors=2)
    L.hall(-5, 5, -4, 40)
    coins(L, 0, 2, 8, step=2)
    L.sign("sign fire", 3.2, 9)
    flames(L, (-3, 12), (3, 16), (-3, 20))
    for x, z in [(2.5, 12), (-2.5, 16), (2.5, 20)]:
        L.via(L.pickup("goldcoin", x, z))
    coins(L, 2.5, 21.5, 23)
    door(L, 1, (0, 24.5), 27)
    coins(L, 0, 30, 36)
    L.via(L.checkpoint(0, 37.5))
    L.via(L.hourglass(0, 38.5))
    ledge_run(L, 41.5, 54)
    L.hall(-5, 5, 55.5, 90)
    L.jump(0, 57.5)
    door(L, 2, (2.5, 59), 62)
    patrol(L, (-4.5, 70), (-0.8, 70))
    L.via(3, 65)
    coins(L, 3, 66, 73)
    coins(L, 0, 75, 79.5)
    L.via(L.pickup("banana", 1.5, 81))
    kiwi, strawberry = L.pickup("kiwi", -1.5, 83), L.pickup("strawberry", 0, 84.5)
    L.via(kiwi); L.via(strawberry)
    L.bones(-4, 33); L.bones(4, 88)
    L.finish((0, 0, 87.5), diamond=(-3.5, 0, 4))


def level_2_18(out):
    """Lightning in the guardroom: a storm over the halls dims the torchlight to black and flashes; hedgehogs
    pace across the lane, spikes close the gaps between them, and a ledge runs over the pit between halls."""
    L = DepthLevel(out, 18, time_counter=55)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.hall(-5, 5, -4, 32)
    coins(L, 0, 2, 8, step=2)
    L.sign("sign enemy", -3.2, 9)
    patrol(L, (-4.5, 14), (-0.8, 14))
    L.via(3, 10.5)
    coins(L, 3, 12, 16)
    patrol(L, (4.5, 23), (0.8, 23))
    L.add("spike", [1.6, 0.3, 19.5]); L.add("spike", [2.8, 0.3, 19.5])
    L.via(-3, 19.5)
    coins(L, -3, 21, 26)
    L.via(L.checkpoint(0, 28.5))
    L.via(L.hourglass(0, 30.5))
    ledge_run(L, 33.5, 44)
    L.hall(-5, 5, 45.5, 66)
    L.jump(0, 47.5)
    patrol(L, (-4.5, 53), (-0.8, 53), leg=2)
    L.via(3, 49.5)
    coins(L, 3, 50.5, 55)
    L.add("spike", [-0.6, 0.3, 58.5]); L.add("spike", [0.6, 0.3, 58.5])
    L.via(-2.5, 57)
    coins(L, -2.5, 58, 59.5)
    banana, strawberry = L.pickup("banana", 0, 61), L.pickup("strawberry", 0, 62.5)
    L.via(banana); L.via(strawberry)
    L.bones(4, 30); L.bones(-4, 64)
    L.finish((0, 0, 64.5), diamond=(3.5, 0, 28))


def level_2_19(out):
    """The lift over the pit: one stone floor goes round three ledges in turn. Ride it to the second, take
    its coins between two acid pools, and board again where it waits at the side for the last ledge."""
    L = DepthLevel(out, 19, time_counter=70)
    L.hall(-4, 4, -4, 14)
    L.sign("sign ride", -2.8, 10)
    coins(L, 0, 2, 8)
    L.via(L.pickup("kiwi", 0, 10))
    # The lift's round: off the first hall's far end, off the second ledge's near end, and between the second
    # ledge's east side and the last hall, where it bridges the two while it waits.
    stops = [(0, 15.6), (0, 24.4), (5.6, 30)]
    L.add("pathPlatform", [stops[0][0], -0.2, stops[0][1]], name="Lift1",
          set={"": {"AdvancedObjectMovement": {"MovementPath": [[x, -0.2, z] for x, z in stops[1:] + stops[:1]],
                                               "eachMoveDuration": 3, "eachMoveWaitDuration": 2.5}}})
    L.ground(-2, 8, 14, 32)
    L.row("goldcoin", 0, 18, 22, step=2)
    L.go(0, 12)
    ride(L, "Lift1", stops[0], (0, 27.5), seconds=4.5)
    L.hall(-4, 4, 26, 34, walls=(True, False), torches=0)
    L.sign("sign acid", -2.8, 27)
    L.add("acid", [-2.5, 0.1, 32], scale=[2.4, 0.2, 2.4])
    L.via(L.checkpoint(0, 28.5))
    L.via(L.hourglass(-1, 29.5))
    L.via(L.pickup("banana", 1, 32.5))
    L.pickup("goldcoin", 5.6, 30)
    L.go(2.3, 30)
    L.route.append("await Lift1 5.6 30 0.3")
    L.via(5.6, 30); L.via(9.5, 30)
    L.hall(7.2, 20, 26, 34, walls=(False, False), runner=False)
    L.add("acid", [16, 0.1, 27.6], scale=[5, 0.2, 2.4])
    coins(L, 11, 29, 33, step=2)
    L.via(13, 32)
    L.via(L.pickup("strawberry", 15.5, 31))
    L.bones(-3, 2); L.bones(19, 33)
    L.finish((18.5, 0, 30.5), diamond=(-2.5, 0, 33))


def level_2_20(out):
    """The drone gallery: two drones guard two long halls, each hall split by a stone wall; roll down the side
    the drone cannot see, its shots ending on the stone. Between the halls, a long ledge of coins."""
    L = DepthLevel(out, 20, time_counter=65)
    L.hall(-8, 8, -4, 38)
    coins(L, 0, 2, 8)
    L.sign("sign drone", 3, 7)
    drone(L, 6, 1.8, 22, attack=12, view=0)
    cover(L, 1, 10, 34)
    L.via(-3.5, 10)
    coins(L, -3.5, 11, 32)
    L.via(L.checkpoint(0, 35))
    L.via(L.hourglass(0, 36.5))
    ledge_run(L, 39.5, 56)
    L.hall(-8, 8, 57.5, 98)
    L.jump(0, 59.5)
    drone(L, -6, 1.8, 78, attack=12, view=0)
    cover(L, -1, 64, 90)
    L.via(3.5, 63)
    coins(L, 3.5, 64, 89)
    L.via(L.pickup("banana", 1, 90.5))
    for x, z in [(-1, 91.5), (1, 92.5), (-1, 93.5)]:
        L.via(L.pickup("goldcoin", x, z))
    kiwi, strawberry = L.pickup("kiwi", 1, 94.5), L.pickup("strawberry", 0, 95.5)
    L.via(kiwi); L.via(strawberry)
    L.bones(-6, 40 + 10); L.bones(6, 3)
    L.finish((0, 0, 96.5), diamond=(-6, 0, 3))


def level_2_21(out):
    """The turtles' cellars: awake turtles plod after a ball that comes near, one on each side of the hall in
    turn; pass on the far side where the coins lie. A stone slab carries the ball over the pit between the
    two cellars."""
    L = DepthLevel(out, 21, time_counter=85)
    L.hall(-6, 6, -4, 48)
    coins(L, 0, 2, 8, step=2)
    L.sign("sign enemy", 3.5, 9)
    for i, z in enumerate([16, 28, 40]):
        side = -1 if i % 2 == 0 else 1
        turtle(L, side * 3.5, z, view=5)
        L.via(-side * 3.5, z - 4.5)
        coins(L, -side * 3.5, z - 3, z + 3)
    L.via(L.checkpoint(0, 44.5))
    L.via(L.hourglass(0, 45.5))
    L.sign("sign ride", -3.5, 46)
    raft(L, "Raft1", (0, 49.6), (0, 56.4))
    L.row("goldcoin", 0, 51.5, 55.5, step=2)
    L.go(0, 46.5)
    ride(L, "Raft1", (0, 49.6), (0, 60))
    L.hall(-6, 6, 58, 104)
    for i, z in enumerate([68, 80, 92]):
        side = 1 if i % 2 == 0 else -1
        turtle(L, side * 3.5, z, view=5)
        L.via(-side * 3.5, z - 4.5)
        coins(L, -side * 3.5, z - 3, z + 3)
    L.via(L.checkpoint(0, 99))
    L.via(L.pickup("banana", 0, 101))
    ledge_run(L, 105.5, 118)
    L.hall(-4, 4, 119.5, 130)
    L.jump(0, 121.5)
    coins(L, 0, 122.5, 125.5)
    L.via(L.pickup("strawberry", 0, 126.5))
    L.bones(-5, 5); L.bones(5, 62)
    L.finish((0, 0, 128.5), diamond=(4.5, 0, 3))


def level_2_22(out):
    """The turtle boss's hall: first a long, rich corridor and a ledge over the pit; then the arena, where the
    huge boss sleeps with two drones behind it. Run the arena's near rim: the drones' shots at the ball strike
    the boss in between, and when it falls, its hoard shows."""
    L = DepthLevel(out, 22, time_counter=95)
    L.hall(-5, 5, -4, 30)
    coins(L, 0, 2, 8, step=2)
    L.add("spike", [-1.2, 0.3, 13]); L.add("spike", [0, 0.3, 13])
    L.via(2.5, 10.5)
    coins(L, 2.5, 11.5, 16)
    L.add("acid", [1.8, 0.1, 20.5])
    L.via(-2.5, 18)
    coins(L, -2.5, 19, 23.5)
    L.via(L.checkpoint(0, 26.5))
    L.via(L.hourglass(0, 28.5))
    ledge_run(L, 31.5, 44)
    L.hall(-5, 5, 45.5, 75)
    L.jump(0, 47.5)
    patrol(L, (-4.5, 54), (-0.8, 54))
    L.via(3, 49.5)
    coins(L, 3, 50.5, 58)
    flames(L, (3, 64))
    L.via(-2.5, 61)
    coins(L, -2.5, 62, 67)
    L.via(L.checkpoint(0, 70))
    L.via(L.pickup("banana", 0, 72))
    ledge_run(L, 76.5, 92)
    # The arena, 24 wide; a low wall across it south of the boss ends the shots that miss.
    a = 98.0   # the arena's near rim, where the route runs
    L.hall(-12, 12, 93.5, a + 32, torches=6)
    L.jump(0, 95.5)
    L.sign("sign drone", -7, 95.5)
    # The boss's name and life sit under the level's score panel, not over it.
    L.turtle_boss(a + 13, lambda z: L.objects.append(box("Wall Across", [0, 0.7, z], [24, 1.4, 0.6], "dungeon wall")),
                  name_y=-150, life_y=-188)
    for x, z in [(-4, 0), (-8, 1), (-10, 4), (-6, 4.5), (-2, 4.5), (2, 4.5), (6, 4.5), (10, 4), (8, 1), (4, 0)]:
        L.via(L.pickup("goldcoin", x, a + z))
    L.via(L.checkpoint(0, a))
    for x in (9, 4.5, -4.5, -9):
        L.via(L.pickup("silvercoin", x, a + 2))
    L.via(-3, a + 6); L.via(-1.5, a + 6); L.via(1.5, a + 6)   # the hoard, when the drones have brought the boss down
    L.via(L.pickup("banana", 3, a + 3)); L.via(L.pickup("strawberry", 0, a + 2))
    for x in (-2, 2):
        L.via(L.pickup("goldcoin", x, a - 1))
    L.bones(-4, 4); L.bones(11, a + 25)
    L.finish((10, 0, a - 3), diamond=(-10, 0, a + 26))


def level_2_23(out):
    """Storm over the ledges: lightning again, and the way is mostly ledges over the pit, one narrower than the
    last, with flames and spikes in the halls between and a slab to ride over the widest gap."""
    L = DepthLevel(out, 23, time_counter=75)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.hall(-4, 4, -4, 22)
    coins(L, 0, 2, 8, step=2)
    L.sign("sign gap", 2.8, 9)
    flames(L, (-2.5, 13), (2.5, 17))
    for x, z in [(2, 13), (-2, 17)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.checkpoint(0, 19))
    ledge_run(L, 23.5, 36)
    L.hall(-4, 4, 37.5, 50, walls=(True, False))
    L.jump(0, 39.5)
    L.add("spike", [0, 0.3, 43]); L.add("spike", [1.2, 0.3, 43])
    L.via(-2.5, 41.5)
    coins(L, -2.5, 42.5, 44)
    L.via(L.hourglass(0, 46))
    L.via(L.checkpoint(0, 47.5))
    raft(L, "Raft1", (0, 51.6), (0, 58.4))
    L.row("goldcoin", 0, 53.5, 57.5, step=2)
    L.go(0, 48.5)
    ride(L, "Raft1", (0, 51.6), (0, 62))
    L.ledge(-1.5, 1.5, 60, 72)
    coins(L, 0, 63.5, 70.5)
    ledge_run(L, 73.5, 84)
    L.hall(-4, 4, 85.5, 96)
    L.jump(0, 87.5)
    flames(L, (-2.5, 91))
    banana, strawberry = L.pickup("banana", 2, 90), L.pickup("strawberry", 0, 93)
    L.via(banana); L.via(strawberry)
    L.bones(3, 3); L.bones(-3, 94)
    L.finish((0, 0, 94.5), diamond=(-3, 0, 3))


def level_2_24(out):
    """The deepest hall, the Dungeon's end: everything the chapter taught on one long run under the storm,
    flames and a key for the first door, a ledge, a turtle and a hedgehog, a slab over the pit, a drone behind
    its wall, and a last ledge to the portal."""
    L = DepthLevel(out, 24, time_counter=120, doors=1)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.hall(-5, 5, -4, 36)
    coins(L, 0, 2, 8)
    flames(L, (-3, 12), (3, 16))
    for x, z in [(2.5, 12), (-2.5, 16)]:
        L.via(L.pickup("goldcoin", x, z))
    coins(L, -2.5, 17.5, 20.5)
    door(L, 1, (-2.5, 22), 25)
    coins(L, 0, 28, 32)
    L.via(L.checkpoint(0, 34.5))
    ledge_run(L, 37.5, 48)
    L.hall(-6, 6, 49.5, 84)
    L.jump(0, 51.5)
    turtle(L, 3.5, 60, view=5)
    L.via(-3.5, 54.5)
    coins(L, -3.5, 56, 62)
    patrol(L, (4.8, 70), (0.5, 70))
    L.via(-3, 64.5)
    coins(L, -3, 65.5, 71.5)
    L.via(L.checkpoint(0, 76))
    L.via(L.hourglass(0, 78))
    L.sign("sign ride", 3.5, 80)
    raft(L, "Raft1", (0, 85.6), (0, 92.4))
    L.row("goldcoin", 0, 87.5, 91.5, step=2)
    L.go(0, 82.5)
    L.route.append("await Raft1 0 92.4 0.3")   # board it as it comes back, with its whole stop to roll aboard
    ride(L, "Raft1", (0, 85.6), (0, 96))
    L.hall(-8, 8, 94, 132)
    L.sign("sign drone", -3, 97)
    drone(L, 6, 1.8, 114, attack=12, view=0)
    cover(L, 1, 102, 126)
    L.via(-3.5, 101)
    coins(L, -3.5, 102, 125)
    L.via(L.pickup("banana", 0, 128))
    L.via(L.checkpoint(0, 129.5))
    ledge_run(L, 133.5, 147)
    # The last hall: a slalom of coins and fruit between two flame vents to the portal.
    L.hall(-5, 5, 148.5, 176)
    L.jump(0, 150.5)
    flames(L, (-3.5, 160), (3.5, 166))
    for i in range(12):
        L.via(L.pickup("goldcoin", -1.5 if i % 2 == 0 else 1.5, 151.5 + i * 1.5))
    for x, z in [(-2, 170), (2, 171.5), (-2, 173)]:
        L.via(L.pickup("strawberry" if x < 0 else "banana", x, z))
    L.bones(4, 30); L.bones(-6, 80); L.bones(6.5, 130)
    L.finish((0, 0, 174.5), diamond=(4, 0, 3))


def generate(out):
    for make in levels_of(sys.modules[__name__], 2):
        make(out)
