# What the lava replay of "level 0-4" leaves in the save files, written by tools/content/tower_climb.py:
# a failed event credits nothing and records no score.
dump(Painfo account)
expect("${account}" 0 totalCoinCount)
dump(Levels map)
expect("${map}" 0 6 levels 3 completionScore)
