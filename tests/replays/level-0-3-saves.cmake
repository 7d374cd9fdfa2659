# What the replay level-0-3 leaves in the save files (written by tools/content/event_arenas.py).
dump(Levels levels)
expect("${levels}" 1710 6 levels 2 completionScore)
expect("${levels}" OFF 6 levels 3 isUnlocked)   # the next event
dump(Painfo account)
expect("${account}" 4 totalCoinCount)
expect("${account}" 5 totalDiamondCount)
