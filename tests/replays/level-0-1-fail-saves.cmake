# What the replay level-0-1-fail leaves in the save files (written by tools/content/event_arenas.py).
dump(Levels levels)
expect("${levels}" 0 6 levels 0 completionScore)
expect("${levels}" OFF 6 levels 1 isUnlocked)   # the next event
dump(Painfo account)
expect("${account}" 0 totalCoinCount)
expect("${account}" 5 totalDiamondCount)
