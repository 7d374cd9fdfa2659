# What the new player's path leaves in the save files: level 2 of the Valley unlocked, level 1's high score and
# star recorded, and the coins of level 1-1 credited on top of the first-run account (0 coins, 5 diamonds).
dump(Levels levels)
expect("${levels}" ON 0 levels 1 isUnlocked)        # level 2 of the Valley
expect("${levels}" OFF 0 levels 2 isUnlocked)       # nothing further
expect("${levels}" 1550 0 levels 0 completionScore)
expect("${levels}" 1 0 levels 0 achievedStarCount)
expect("${levels}" 1 0 collectedStarCount)

dump(Painfo account)
expect("${account}" 6 totalCoinCount)               # the six coins of level 1-1
expect("${account}" 5 totalDiamondCount)            # no diamond on that path
