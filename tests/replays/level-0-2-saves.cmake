# What the replay level-0-2 leaves in the save files (written by tools/content/event_arenas.py).
dump(Levels levels)
expect("${levels}" 1606 6 levels 1 completionScore)
expect("${levels}" OFF 6 levels 2 isUnlocked)   # the next event
dump(Painfo account)
expect("${account}" 19 totalCoinCount)
expect("${account}" 5 totalDiamondCount)
